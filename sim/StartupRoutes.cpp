#include <QBuffer>
#include <QImage>

#include "platform/core/Images.h"
#include "sim/SimRoutes.h"
#include "sim/SimState.h"

namespace platform {

namespace {

// Pictures named by the sample data (icons, news images, advertising) are drawn on demand.
SimResponse GeneratedPicture(const QString& path) {
  // A ".png" path gets a 96x96 PNG and anything else gets a 640x360 JPEG. The hue comes from the
  // lower-cased path, so differently cased URLs of one picture look alike.
  const bool png = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
  QImage image(png ? 96 : 640, png ? 96 : 360, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(static_cast<int>(qHash(path.toLower()) % 360), 120, 230));
  if (!png) return SimResponse::Text(EncodeJpeg(image, 0.8), 200, "image/jpeg");
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return SimResponse::Text(bytes, 200, "image/png");
}

}  // namespace

void InstallStartupRoutes(OfficeService& service, const SimStatePtr& state) {
  const QVariantMap startup = state->Data(QStringLiteral("startup"));

  // The configuration host is this stand-in too, so every address points back at it.
  RouteMethods(service, "GET", "/api/ServiceConfigApi/GetServiceConfigByType", [state, startup](const SimRequest& r) {
    // Only type=prod is known; any other type fails with an empty list as Data.
    if (r.Query(QStringLiteral("type")) != QLatin1String("prod"))
      return OfficeReply(false, QStringLiteral("未知的配置类型"), QVariantList());
    return OfficeReply(true, QString(), SimState::Expand(startup.value(QStringLiteral("ServiceConfig")), state->BaseFor(r)));
  });

  // The version answer is a bare JSON string, not the envelope.
  RouteMethods(service, "GET", "/api/VersionApi/GetVersionNumberApple", [startup](const SimRequest&) {
    // Encoding a one-element list and cutting the first and last characters leaves the value's own
    // JSON text, so a string version keeps its quotes.
    return SimResponse::Text(ToJson(QVariantList{startup.value(QStringLiteral("Version"))}).mid(1).chopped(1), 200,
                             "application/json; charset=utf-8");
  });
  RouteMethods(service, "GET", "/api/VersionApi/GetUpdateInfoApple", [startup](const SimRequest&) {
    return OfficeReply(true, QString(), Null(), {{"Description", startup.value(QStringLiteral("UpdateDescription"))}});
  });
  RouteMethods(service, "GET", "/api/AdvertisingApi/GetLastAdvertising", [startup](const SimRequest&) {
    return OfficeReply(true, QString(), startup.value(QStringLiteral("Advertising")));
  });
  RouteMethods(service, "GET", "/api/AgreementApi/GetAgreementByKey", [startup](const SimRequest& r) {
    const QVariantMap agreements = startup.value(QStringLiteral("Agreements")).toMap();
    const QString key = r.Query(QStringLiteral("key"));
    if (!agreements.contains(key)) return OfficeReply(false, QStringLiteral("条款不存在"));
    return OfficeReply(true, QString(), agreements.value(key));
  });

  // Web pages of the office's site, the share page and the insurer's site.
  const QVariantMap pages = startup.value(QStringLiteral("Pages")).toMap();
  for (auto it = pages.begin(); it != pages.end(); ++it) {
    const QVariantMap page = it.value().toMap();
    const QString title = TextOf(page.value(QStringLiteral("Title")));
    const QString body = TextOf(page.value(QStringLiteral("Body")));
    // Each key of Pages becomes a route path whose page is fixed at install time.
    RouteMethods(service, "GET", it.key(), [title, body](const SimRequest&) { return HtmlPage(title, body); });
  }
  RouteMethods(service, "GET", "/vovu/policy/*", [](const SimRequest& r) {
    // The last path segment is shown, escaped, as the policy number.
    return HtmlPage(QStringLiteral("保单信息"), QStringLiteral("<p>保单号：%1</p>").arg(r.path.section(QLatin1Char('/'), -1).toHtmlEscaped()));
  });

  RouteMethods(service, "GET", "/Content/*", [](const SimRequest& r) { return GeneratedPicture(r.path); });
  RouteMethods(service, "GET", "/Upload/*", [state](const SimRequest& r) {
    const auto bytes = state->Upload(r.path);
    if (!bytes) return SimResponse::Text("Not Found", 404);
    // Every stored upload is served as image/jpeg.
    return SimResponse::Text(*bytes, 200, "image/jpeg");
  });
}

}  // namespace platform
