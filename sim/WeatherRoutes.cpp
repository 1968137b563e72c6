/*
 * Serves three weather documents, each looked up by city code in its own sample file. Route is
 * used directly, so any request method is answered.
 */
#include "sim/WeatherRoutes.h"

#include <QVariantMap>

#include "sim/OfficeService.h"

namespace platform {

namespace {

struct WeatherDocument {
  const char* route;
  const char* dataFile;  // city code -> document
};

const WeatherDocument kDocuments[] = {
    {"/data/cityinfo/*", "weather_cityinfo.json"},
    {"/data/sk/*", "weather_sk.json"},
    {"/data/zs/*", "weather_zs.json"},
};

}  // namespace

void InstallWeatherRoutes(OfficeService& service) {
  for (const WeatherDocument& document : kDocuments) {
    const QString dataFile = QString::fromLatin1(document.dataFile);
    service.Route(QString::fromLatin1(document.route), [&service, dataFile](const SimRequest& request) {
      // "/data/sk/123.html" gives key "123" once ".html" is chopped. Other endings, and codes
      // missing from the file, get 404. The file is loaded again on every request.
      QString name = request.path.section(QLatin1Char('/'), -1);
      if (!name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)) return SimResponse::Text("Not Found", 404);
      name.chop(5);
      const QVariantMap byCity = service.LoadData(dataFile).toMap();
      if (!byCity.contains(name)) return SimResponse::Text("Not Found", 404);
      return SimResponse::Json(byCity.value(name));
    });
  }
}

}  // namespace platform
