/*
 * Installs the whole simulated office on one service: a ping route, then one SimState shared by
 * every route group that keeps state, then the weather routes, which take no state.
 */
#include "sim/OfficeService.h"
#include "sim/SimRoutes.h"
#include "sim/SimState.h"
#include "sim/WeatherRoutes.h"

namespace platform {

void InstallDefaultRoutes(OfficeService& service) {
  // Liveness probe for scripts.
  service.Route(QStringLiteral("/ping"), [](const SimRequest&) { return SimResponse::Text("pong"); });

  auto state = std::make_shared<SimState>(service);
  InstallStartupRoutes(service, state);
  InstallAccountRoutes(service, state);
  InstallBindingRoutes(service, state);
  InstallBusinessRoutes(service, state);
  InstallBookingRoutes(service, state);
  InstallNewsRoutes(service, state);
  InstallInfoRoutes(service, state);
  InstallCannedRoutes(service, state);
  InstallWeatherRoutes(service);
}

}  // namespace platform
