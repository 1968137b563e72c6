#include "sim/OfficeService.h"
#include "sim/WeatherRoutes.h"

namespace platform {

void InstallDefaultRoutes(OfficeService& service) {
  // Liveness probe for scripts.
  service.Route(QStringLiteral("/ping"), [](const SimRequest&) { return SimResponse::Text("pong"); });
  InstallWeatherRoutes(service);
}

}  // namespace platform
