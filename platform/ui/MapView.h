#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QMap>
#include <QMargins>
#include <QPointF>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Geo.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class AnnotationView;
class Label;
class MapViewDelegate;
class Overlay;
class OverlayView;
class PointAnnotation;

// A map drawn by us: a plain land colour with a graticule (no tiles), overlays, markers, the
// user's position and a callout for the selected marker. The projection is equirectangular,
// kept in aspect (a degree of longitude is cos(latitude) of a degree of latitude), and shows at
// least the set region with a margin; the region lies inside the room its markers need, so a
// pin standing above its point or a name box beside it shows whole at the region's edges
// (markers never squeeze the region into less than a third of the map). A region smaller than
// kMinimumSpanDegrees (a single point has spans of 0) is drawn at that span around its centre,
// while Region() answers the region as set.
//
// A tap selects the topmost enabled marker under the finger (or deselects); a drag pans; the
// wheel zooms.
class MapView : public View {
 public:
  static constexpr double kMinimumSpanDegrees = 0.005;
  // The shown span over the region's span.
  static constexpr double kRegionMargin = 1.25;
  enum MapType { MapTypeNone = 0, MapTypeStandard = 1, MapTypeSatellite = 2 };
  enum TrackingMode { TrackingNone = 0, TrackingFollow = 1 };

  explicit MapView(QWidget* parent = nullptr);
  explicit MapView(const QRect& frame, QWidget* parent = nullptr);
  ~MapView() override;

  void SetDelegate(MapViewDelegate* delegate);
  MapViewDelegate* Delegate() const;
  void SetMapType(int type);
  int GetMapType() const { return mapType_; }

  // The user's position: shown while on and known; following moves the region's centre to it.
  void SetShowsUserLocation(bool shows);
  bool ShowsUserLocation() const { return showsUserLocation_; }
  void SetUserTrackingMode(int mode) { trackingMode_ = mode; }
  int UserTrackingMode() const { return trackingMode_; }
  void UpdateLocationData(const QGeoCoordinate& coordinate);
  void UpdateHeading(double degrees);
  const QGeoCoordinate& UserLocation() const { return userLocation_; }
  bool IsUserLocationVisible() const;

  // The page's appear and disappear events, forwarded.
  void ViewWillAppear() { appeared_ = true; }
  void ViewWillDisappear() { appeared_ = false; }
  bool IsAppeared() const { return appeared_; }

  // Markers. Adding asks the delegate for the marker's view at once.
  void AddAnnotation(const std::shared_ptr<PointAnnotation>& annotation);
  void AddAnnotations(const QList<std::shared_ptr<PointAnnotation>>& annotations);
  void RemoveAnnotation(const std::shared_ptr<PointAnnotation>& annotation);
  void RemoveAnnotations(const QList<std::shared_ptr<PointAnnotation>>& annotations);
  QList<std::shared_ptr<PointAnnotation>> Annotations() const;
  // The view the map shows for a marker of its own, or nullptr.
  AnnotationView* ViewForAnnotation(const std::shared_ptr<PointAnnotation>& annotation) const;
  // A view of a removed marker kept under the identifier, or nullptr.
  AnnotationView* DequeueReusableAnnotationView(const QString& identifier);
  void SelectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated);
  void DeselectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated);
  QList<std::shared_ptr<PointAnnotation>> SelectedAnnotations() const;
  // The callout's text while one shows, else "".
  QString CalloutText() const;

  // Overlays, drawn in the order added. Adding asks the delegate how to draw it at once.
  void AddOverlay(const std::shared_ptr<Overlay>& overlay);
  void RemoveOverlay(const std::shared_ptr<Overlay>& overlay);
  void RemoveOverlays(const QList<std::shared_ptr<Overlay>>& overlays);
  QList<std::shared_ptr<Overlay>> Overlays() const;
  const OverlayView* ViewForOverlay(const std::shared_ptr<Overlay>& overlay) const;

  // The animation of the phone is not drawn: the region changes at once.
  void SetRegion(const CoordinateRegion& region, bool animated);
  const CoordinateRegion& Region() const { return region_; }
  // Where a coordinate lies in the view, and back.
  QPointF PointForCoordinate(const QGeoCoordinate& coordinate) const;
  QGeoCoordinate CoordinateForPoint(const QPointF& point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  struct Marker {
    std::shared_ptr<PointAnnotation> annotation;
    AnnotationView* view = nullptr;
  };
  struct Drawn {
    std::shared_ptr<Overlay> overlay;
    std::unique_ptr<OverlayView> view;
  };

  void Init();
  // Pixels per degree of latitude.
  double Scale() const;
  // Where the region's centre lies: the middle of what the markers' room leaves.
  QPointF RegionCentrePoint() const;
  double LongitudeFactor() const;
  void LayoutMarkers();
  // How far the markers reach beyond their points on each side, as drawn now.
  QMargins MarkerRoom() const;
  void LayoutMarker(const Marker& marker);
  void UpdateCallout();
  void Retire(AnnotationView* view);
  void ChangeRegion(const CoordinateRegion& region, bool animated);
  AnnotationView* MarkerViewAt(const QPoint& point) const;
  void DrawGraticule(QPainter& painter) const;
  void DrawUserLocation(QPainter& painter) const;

  WeakDelegate<MapViewDelegate> delegate_;
  int mapType_ = MapTypeStandard;
  bool showsUserLocation_ = false;
  int trackingMode_ = TrackingNone;
  QGeoCoordinate userLocation_;
  std::optional<double> heading_;
  bool appeared_ = false;
  CoordinateRegion region_;
  QList<Marker> markers_;
  QMargins markerRoom_;
  std::vector<Drawn> overlays_;
  QMap<QString, QList<AnnotationView*>> reusable_;
  std::shared_ptr<PointAnnotation> selected_;
  Label* callout_ = nullptr;
  QPoint pressAt_;
  QPoint lastDragAt_;
  bool pressed_ = false;
  bool dragging_ = false;
};

}  // namespace platform
