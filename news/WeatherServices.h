#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Guard.h"

class WeatherServicesDelegate {
 public:
  virtual ~WeatherServicesDelegate() = default;
  // The parsed document; an empty map when the body was not a JSON object.
  virtual void WeatherServicesFinish(const QVariantMap& document) {}
  // The connection's or the server's error; nothing when no connection could be made or the
  // body was empty or not UTF-8.
  virtual void WeatherServicesError(const std::optional<platform::Error>& error) {}
};

// Client of the outside weather service: one JSON document for the configured city per call.
// Each call runs on its own connection and buffer, so one client may fetch several documents at
// once. A running request keeps its client alive, so a caller may let go of the client right
// after asking.
class WeatherServices : public std::enable_shared_from_this<WeatherServices> {
 public:
  static std::shared_ptr<WeatherServices> Create();

  // Retained for as long as the client lives.
  void SetDelegate(std::shared_ptr<WeatherServicesDelegate> delegate);
  // For a delegate whose life is governed elsewhere (a widget in its parent): answers arriving
  // after the guard's owner has gone are dropped.
  void SetDelegate(WeatherServicesDelegate* delegate, platform::Guard guard);
  WeatherServicesDelegate* Delegate() const;

  void GetWeatherData();          // city forecast: "weatherinfo" with "temp1", "temp2", "weather"
  void GetRealTimeWeatherData();  // current conditions
  void GetIndex();                // living indices: "zs" with "xc_hint"

  // Build settings that the environment or Settings.plist may override.
  static QString ServiceAddress();  // VEHICLE_OFFICE_WEATHER_HOST, without a trailing "/"
  static QString CityCode();        // VEHICLE_OFFICE_WEATHER_CITY

  static constexpr double kTimeoutSeconds = 60;

 private:
  struct Exchange;

  WeatherServices() = default;
  void Request(const QString& documentPath);
  void Finished(const std::shared_ptr<Exchange>& exchange);
  void Release(const std::shared_ptr<Exchange>& exchange);
  void DeliverFinish(const QVariantMap& document);
  void DeliverError(const std::optional<platform::Error>& error);

  std::shared_ptr<WeatherServicesDelegate> retainedDelegate_;
  WeatherServicesDelegate* delegate_ = nullptr;
  platform::Guard delegateGuard_;
  std::vector<std::shared_ptr<Exchange>> exchanges_;
};
