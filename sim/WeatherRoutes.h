#pragma once

namespace platform {

class OfficeService;

// The outside weather service: city forecast, current conditions and living indices, each a
// JSON document at "/data/<kind>/<city code>.html", from sim/data/weather_<kind>.json.
void InstallWeatherRoutes(OfficeService& service);

}  // namespace platform
