/*
 * Shows the driving route from the user's position to a station on a map. SetUp creates the route
 * search and the location manager, makes itself the delegate of both and of the map, centres on
 * the station and starts locating. Each position update that moves the start by at least
 * kRetryMetres re-centres on the user and the station and, while shouldRetry is set, sends a
 * driving search from the new start. The search result replaces every annotation and overlay with
 * start, end, step and waypoint marks and one polyline. WillDisappear stops locating and detaches
 * every delegate.
 */
#include "reservation/DrivingRouteDisplay.h"

#include <QDir>

#include "reservation/RouteAnnotation.h"
#include "platform/core/Geo.h"
#include "platform/core/Images.h"
#include "platform/core/Log.h"
#include "platform/services/LocationManager.h"
#include "platform/services/RouteSearch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AnnotationView.h"
#include "platform/ui/MapView.h"
#include "platform/ui/Polyline.h"
#include "platform/ui/PolylineView.h"

namespace {

// The mark views by route annotation type.
struct MarkKind {
  // Matched against RouteAnnotation's type; the identifier doubles as the map's reuse key for that
  // kind of view.
  int type;
  const char* identifier;
  const char* image;
  bool standsOnPoint;  // a pin: its foot, not its centre, is on the point
  bool turned;         // turned by the annotation's degree, set again on every request
};

// A route annotation whose type is absent from this table gets no view from
// getRouteAnnotationView.
const MarkKind kMarkKinds[] = {
    {RouteAnnotation::Start, "start_node", "images/icon_nav_start.png", true, false},
    {RouteAnnotation::End, "end_node", "images/icon_nav_end.png", true, false},
    {RouteAnnotation::BusStop, "bus_node", "images/icon_nav_bus.png", false, false},
    {RouteAnnotation::RailStop, "rail_node", "images/icon_nav_rail.png", false, false},
    {RouteAnnotation::DrivingStep, "route_node", "images/icon_direction.png", false, true},
    {RouteAnnotation::WayPoint, "waypoint_node", "images/icon_nav_waypoint.png", false, true},
};

// Linear search over the six kinds; nullptr for an unknown type.
const MarkKind* KindOf(int type) {
  for (const MarkKind& kind : kMarkKinds) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

platform::Image BundleImage(const char* name) {
  // When the bundle folder is missing the path is empty, so the image is loaded from an empty file
  // name.
  return platform::Image::WithFile(DrivingRouteDisplay::getMyBundlePath1(QString::fromLatin1(name)));
}

// Latitude then longitude, each with six decimals, used only in log lines.
QString CoordinateText(const QGeoCoordinate& c) { return QStringLiteral("%1,%2").arg(c.latitude(), 0, 'f', 6).arg(c.longitude(), 0, 'f', 6); }

}  // namespace

DrivingRouteDisplay::DrivingRouteDisplay(platform::MapView* map) : FMapView(map) {}

// The map's delegate is cleared only if it still points here, so a delegate set by another object
// is left alone.
DrivingRouteDisplay::~DrivingRouteDisplay() {
  if (FMapView && FMapView->Delegate() == this) FMapView->SetDelegate(nullptr);
}

// Set FPointAnnotation before calling this so the map opens centred on the station; without a
// valid station coordinate, centring waits for the first location update. The location, search and
// map delegates are set only here, so after WillDisappear, callbacks resume only after another
// SetUp.
void DrivingRouteDisplay::SetUp() {
  routesearch = std::make_unique<platform::RouteSearch>();
  locService = std::make_unique<platform::LocationManager>();
  shouldRetry = true;
  if (FMapView) {
    FMapView->SetMapType(platform::MapView::MapTypeStandard);
    FMapView->SetDelegate(this);
  }
  routesearch->SetDelegate(this);
  locService->SetDelegate(this);
  if (FPointAnnotation && FPointAnnotation->Coordinate().isValid()) CenterMap(FMapView, {FPointAnnotation->Coordinate()});
  locService->StartUpdatingLocation();
}

void DrivingRouteDisplay::WillAppear() {
  if (FMapView) FMapView->ViewWillAppear();
}

void DrivingRouteDisplay::DidAppear() {
  // Turns the user dot off, sets tracking to none, then turns the dot back on, so the position is
  // shown with no tracking mode.
  if (!FMapView) return;
  FMapView->SetShowsUserLocation(false);
  FMapView->SetUserTrackingMode(platform::MapView::TrackingNone);
  FMapView->SetShowsUserLocation(true);
}

void DrivingRouteDisplay::WillDisappear() {
  if (locService) locService->StopUpdatingLocation();
  if (FMapView) {
    FMapView->SetShowsUserLocation(false);
    FMapView->ViewWillDisappear();
    if (FMapView->Delegate() == this) FMapView->SetDelegate(nullptr);
  }
  if (routesearch) routesearch->SetDelegate(nullptr);
  if (locService) locService->SetDelegate(nullptr);
}

void DrivingRouteDisplay::GetFRoutesArray() {
  // The stored start holds latitude in the X field and longitude in the Y field, as
  // DidUpdateLocation writes them; with no station the end is an invalid coordinate.
  const QGeoCoordinate start(startCoordainateXText, startCoordainateYText);
  const QGeoCoordinate end = FPointAnnotation ? FPointAnnotation->Coordinate() : QGeoCoordinate();
  platform::Log(QStringLiteral("start %1 end %2").arg(CoordinateText(start), CoordinateText(end)));
  // A missing route search or a DrivingSearch that returns false shows the alert; otherwise the
  // route arrives later through onGetDrivingRouteResult.
  if (!routesearch || !routesearch->DrivingSearch(start, end)) {
    auto* alert = new platform::AlertView(QString(), QStringLiteral("地图检索发送失败"), nullptr, {QStringLiteral("确定")});
    alert->Show();
    return;
  }
  platform::Log(QStringLiteral("car检索发送成功"));
}

void DrivingRouteDisplay::CenterMap(platform::MapView* map, const QList<QGeoCoordinate>& coordinates) {
  if (!map) return;
  // When Enclosing gives no region, the map keeps its current region.
  if (const auto region = platform::CoordinateRegion::Enclosing(coordinates)) map->SetRegion(*region, true);
}

QString DrivingRouteDisplay::getMyBundlePath1(const QString& name) {
  // Returns an empty path for an empty name or a missing bundle; otherwise
  // "images/icon_nav_start.png" becomes ":/resources/mapapi.bundle/images/icon_nav_start.png".
  if (name.isEmpty()) return QString();
  const QString bundle = QStringLiteral(":/resources/mapapi.bundle");
  if (!QDir(bundle).exists()) return QString();
  return bundle + QLatin1Char('/') + name;
}

platform::AnnotationView* DrivingRouteDisplay::getRouteAnnotationView(platform::MapView* map,
                                                                      const std::shared_ptr<RouteAnnotation>& annotation) {
  const MarkKind* kind = KindOf(annotation->type);
  if (!kind || !map) return nullptr;
  const QString identifier = QString::fromLatin1(kind->identifier);
  // A new view gets its fixed image once, unless it is turned; a pin is shifted up by half its
  // height so its foot sits on the point, e.g. -20 for a view 40 high.
  platform::AnnotationView* view = map->DequeueReusableAnnotationView(identifier);
  if (!view) {
    view = new platform::AnnotationView(annotation, identifier);
    if (!kind->turned) view->SetImage(BundleImage(kind->image));
    if (kind->standsOnPoint) view->SetCenterOffset(QPointF(0, -view->height() / 2.0));
    view->SetCanShowCallout(true);
  } else if (kind->turned) {
    view->SetNeedsDisplay();
  }
  if (kind->turned) {
    // Turned kinds rebuild the rotated image on every request because each annotation carries its
    // own degree, keeping the source image's scale and name.
    const platform::Image arrow = BundleImage(kind->image);
    view->SetImage(platform::Image::WithImage(platform::RotatedByDegrees(arrow.Pixels(), annotation->degree),
                                              arrow.Scale(), arrow.Name()));
  }
  // Reused views are re-pointed at the current annotation as well.
  view->SetAnnotation(annotation);
  return view;
}

platform::AnnotationView* DrivingRouteDisplay::ViewForAnnotation(
    platform::MapView* map, const std::shared_ptr<platform::PointAnnotation>& annotation) {
  // Only route annotations get a view here; any other annotation gets nullptr.
  if (auto route = std::dynamic_pointer_cast<RouteAnnotation>(annotation)) return getRouteAnnotationView(map, route);
  return nullptr;
}

std::unique_ptr<platform::OverlayView> DrivingRouteDisplay::ViewForOverlay(platform::MapView*,
                                                                           const std::shared_ptr<platform::Overlay>& overlay) {
  // Only polylines get a view: cyan fill, blue stroke at 0.7 alpha, 3 wide.
  if (!std::dynamic_pointer_cast<platform::Polyline>(overlay)) return nullptr;
  auto view = std::make_unique<platform::PolylineView>();
  view->SetFillColor(QColor(0, 255, 255));
  QColor stroke(0, 0, 255);
  stroke.setAlphaF(0.7);
  view->SetStrokeColor(stroke);
  view->SetLineWidth(3);
  return view;
}

// Uses FMapView without a null check, so callers must make sure the map is set.
void DrivingRouteDisplay::AddMark(const QGeoCoordinate& at, const QString& title, int type, int degree) {
  auto mark = std::make_shared<RouteAnnotation>(at, title);
  mark->type = type;
  mark->degree = degree;
  FMapView->AddAnnotation(mark);
}

void DrivingRouteDisplay::onGetDrivingRouteResult(platform::RouteSearch*, const platform::DrivingRouteResult& result,
                                                  int errorCode) {
  if (!FMapView) return;
  // Every annotation and overlay is cleared first, so an error or an empty result leaves the map
  // with no marks and no route.
  FMapView->RemoveAnnotations(FMapView->Annotations());
  FMapView->RemoveOverlays(FMapView->Overlays());
  if (errorCode != 0 || result.routes.isEmpty()) return;

  const platform::DrivingRoute& route = result.routes.first();
  QList<QGeoCoordinate> points;
  // Only the first route is drawn. The first step also adds the start mark, the last step adds the
  // end mark, and every step adds a turned mark at its entrance.
  for (int i = 0; i < route.steps.size(); ++i) {
    const platform::RouteStep& step = route.steps[i];
    if (i == 0) {
      AddMark(route.starting.location, QStringLiteral("起点"), RouteAnnotation::Start, 0);
    } else if (i == route.steps.size() - 1) {
      AddMark(route.terminal.location, QStringLiteral("终点"), RouteAnnotation::End, 0);
    }
    // The step direction is scaled by 30 degrees, so direction 3 turns the arrow by 90.
    AddMark(step.entrance.location, step.entranceInstruction, RouteAnnotation::DrivingStep, step.direction * 30);
    // The polyline joins the points of all the steps in step order.
    points += step.points;
  }
  for (const platform::RouteWayPoint& way : route.wayPoints) AddMark(way.point, way.name, RouteAnnotation::WayPoint, 0);
  FMapView->AddOverlay(std::make_shared<platform::Polyline>(points));
}

void DrivingRouteDisplay::DidUpdateLocation(platform::LocationManager*, const QGeoCoordinate& coordinate) {
  if (FMapView) FMapView->UpdateLocationData(coordinate);
  const QGeoCoordinate start(startCoordainateXText, startCoordainateYText);
  // Moves shorter than kRetryMetres only update the map's user dot, which keeps the map from
  // searching again on small jitter.
  if (platform::DistanceInMetres(coordinate, start) < kRetryMetres) return;
  startCoordainateXText = coordinate.latitude();
  startCoordainateYText = coordinate.longitude();
  const bool stationKnown = FPointAnnotation && FPointAnnotation->Coordinate().isValid();
  // Until the station's coordinate is known, the map follows the user alone and no search is sent.
  if (!stationKnown) {
    CenterMap(FMapView, {coordinate});
    return;
  }
  CenterMap(FMapView, {coordinate, FPointAnnotation->Coordinate()});
  if (shouldRetry) GetFRoutesArray();
}

void DrivingRouteDisplay::DidUpdateHeading(platform::LocationManager*, double degrees) {
  if (FMapView) FMapView->UpdateHeading(degrees);
}

void DrivingRouteDisplay::DidFailWithError(platform::LocationManager*, const platform::Error&) {
  platform::Log(QStringLiteral("location error"));
}

void DrivingRouteDisplay::DidStopLocating(platform::LocationManager*) { platform::Log(QStringLiteral("stop locate")); }
