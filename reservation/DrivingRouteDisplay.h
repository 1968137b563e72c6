#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "platform/services/LocationManagerDelegate.h"
#include "platform/services/RouteSearchDelegate.h"
#include "platform/ui/MapViewDelegate.h"

namespace platform {
class LocationManager;
class MapView;
class PointAnnotation;
class RouteSearch;
}  // namespace platform

class RouteAnnotation;

// The driving route from the user's position to one station, on a page's map: start and end
// marks, a turned arrow per step with its instruction, way points and the line. It asks the
// route again whenever the user has moved 50 metres or more, while the page is shown: the page
// owns it and forwards its view-loaded and appear/disappear events.
//
// A station without a position gets no route and no region towards it: the map follows the
// user alone.
class DrivingRouteDisplay : public QObject,
                            public platform::MapViewDelegate,
                            public platform::RouteSearchDelegate,
                            public platform::LocationManagerDelegate {
 public:
  static constexpr double kRetryMetres = 50;

  explicit DrivingRouteDisplay(platform::MapView* map);
  ~DrivingRouteDisplay() override;

  // The station; its coordinate ends the route (invalid: no position).
  void SetStation(std::shared_ptr<platform::PointAnnotation> station) { FPointAnnotation = std::move(station); }
  const std::shared_ptr<platform::PointAnnotation>& Station() const { return FPointAnnotation; }

  // The page's view has loaded: map, search and location set up, map centred on the station,
  // location started.
  void SetUp();
  void WillAppear();
  void DidAppear();
  // Stops following: location stopped, every delegate detached, so nothing later is drawn.
  void WillDisappear();

  // Sends the search from the last start to the station.
  void GetFRoutesArray();
  // Fits the map to the coordinates; an empty list leaves the region alone.
  static void CenterMap(platform::MapView* map, const QList<QGeoCoordinate>& coordinates);
  platform::AnnotationView* getRouteAnnotationView(platform::MapView* map,
                                                   const std::shared_ptr<RouteAnnotation>& annotation);
  // The file inside the map resources ("mapapi.bundle"), or "" without a name or the bundle.
  static QString getMyBundlePath1(const QString& name);

  platform::LocationManager* LocationService() const { return locService.get(); }

  // platform::MapViewDelegate
  platform::AnnotationView* ViewForAnnotation(platform::MapView* map,
                                              const std::shared_ptr<platform::PointAnnotation>& annotation) override;
  std::unique_ptr<platform::OverlayView> ViewForOverlay(platform::MapView* map,
                                                        const std::shared_ptr<platform::Overlay>& overlay) override;
  // platform::RouteSearchDelegate
  void onGetDrivingRouteResult(platform::RouteSearch* search, const platform::DrivingRouteResult& result,
                               int errorCode) override;
  // platform::LocationManagerDelegate
  void DidUpdateLocation(platform::LocationManager* manager, const QGeoCoordinate& coordinate) override;
  void DidUpdateHeading(platform::LocationManager* manager, double degrees) override;
  void DidFailWithError(platform::LocationManager* manager, const platform::Error& error) override;
  void DidStopLocating(platform::LocationManager* manager) override;

  // The route's start: where the user was when the route was last asked (0, 0 at first).
  double startCoordainateXText = 0;
  double startCoordainateYText = 0;
  bool shouldRetry = true;

 private:
  void AddMark(const QGeoCoordinate& at, const QString& title, int type, int degree);

  QPointer<platform::MapView> FMapView;
  std::shared_ptr<platform::PointAnnotation> FPointAnnotation;
  std::unique_ptr<platform::RouteSearch> routesearch;
  std::unique_ptr<platform::LocationManager> locService;
};
