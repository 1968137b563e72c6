#pragma once

#include <QGeoCoordinate>
#include <memory>

#include "platform/ui/ViewController.h"

class DrivingRouteDisplay;

namespace platform {
class MapView;
class PointAnnotation;
}  // namespace platform

// "自驾路线": the driving route from the user to the station of the station map, following the
// user while the page shows.
class RouteByCarViewController : public platform::ViewController {
 public:
  explicit RouteByCarViewController(const QString& nibName);
  ~RouteByCarViewController() override;

  void LoadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The station; kept as given.
  void SetPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation);
  // Moves the station's mark.
  void SetPoint(const QGeoCoordinate& coordinate);

  const std::shared_ptr<platform::PointAnnotation>& FPointAnnotation() const { return FPointAnnotation_; }
  DrivingRouteDisplay* Route() const { return display_.get(); }

  platform::MapView* FMapView = nullptr;

 private:
  std::shared_ptr<platform::PointAnnotation> FPointAnnotation_;
  std::unique_ptr<DrivingRouteDisplay> display_;
};
