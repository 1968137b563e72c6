/*
 * Draws a flat map of a coordinate region (land fill, a graticule, delegate-drawn overlays and the
 * user's location) and keeps marker views placed over it. The projection is linear. Offsets from
 * region_.center are multiplied by Scale(), with longitude first shrunk by LongitudeFactor(), and
 * measured from the middle of the area left after markerRoom_. ChangeRegion carries every region
 * change from SetRegion, location updates, dragging and the wheel: it lays out markers, repaints
 * and tells the delegate. Each marker pairs an annotation with an optional delegate view. Removed
 * views are pooled by reuse identifier or deleted, and the one selected annotation drives a title
 * callout.
 */
#include "platform/ui/MapView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/services/Location.h"
#include "platform/ui/AnnotationView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapViewDelegate.h"
#include "platform/ui/OverlayView.h"
#include "platform/ui/PointAnnotation.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {

const QColor kLand(0xef, 0xe9, 0xdc);
const QColor kGraticule(0xd9, 0xd1, 0xbf);
const QColor kUserDot(0x1e, 0x7c, 0xf2);
constexpr int kTapSlop = 6;
// Graticule spacings in degrees, smallest first. DrawGraticule takes the first one that gives at
// most 8 steps over the visible latitude span.
constexpr double kGraticuleSteps[] = {0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 45};

}  // namespace

MapView::MapView(QWidget* parent) : View(parent) { Init(); }

MapView::MapView(const QRect& frame, QWidget* parent) : View(frame, parent) { Init(); }

MapView::~MapView() = default;

void MapView::Init() {
  region_.center = Location::DefaultCoordinate();
  region_.latitudeDelta = 0.1;
  region_.longitudeDelta = 0.1;
  setMouseTracking(false);
  callout_ = new Label(this);
  callout_->SetFont(SystemFont(12));
  callout_->SetTextAlignment(Qt::AlignHCenter);
  SetBackgroundColor(callout_, Qt::white);
  SetCornerRadius(callout_, 6);
  SetBorder(callout_, 1, QColor(0xb0, 0xb0, 0xb0));
  // Clicks pass through the callout to the map, so tapping it counts as a tap on the map.
  callout_->setAttribute(Qt::WA_TransparentForMouseEvents);
  callout_->hide();
}

void MapView::SetDelegate(MapViewDelegate* delegate) { delegate_.Set(delegate); }

MapViewDelegate* MapView::Delegate() const { return delegate_.Get(); }

void MapView::SetMapType(int type) {
  mapType_ = type;
  update();
}

void MapView::SetShowsUserLocation(bool shows) {
  showsUserLocation_ = shows;
  update();
}

void MapView::UpdateLocationData(const QGeoCoordinate& coordinate) {
  // An invalid fix is dropped before it is stored, so it never replaces a valid location.
  if (!coordinate.isValid()) return;
  userLocation_ = coordinate;
  // While tracking, the region keeps its spans and only its centre moves to the fix.
  if (trackingMode_ != TrackingNone) {
    CoordinateRegion followed = region_;
    followed.center = coordinate;
    ChangeRegion(followed, false);
  }
  update();
  if (auto* delegate = delegate_.Get()) delegate->DidUpdateUserLocation(this, coordinate);
}

void MapView::UpdateHeading(double degrees) {
  heading_ = degrees;
  update();
}

bool MapView::IsUserLocationVisible() const {
  // The frame includes the marker-room margins, so a point projected there counts as visible.
  return showsUserLocation_ && userLocation_.isValid() && rect().contains(PointForCoordinate(userLocation_).toPoint());
}

// Markers.

void MapView::AddAnnotation(const std::shared_ptr<PointAnnotation>& annotation) {
  if (!annotation) return;
  // The same shared pointer added twice is ignored.
  for (const Marker& marker : markers_) {
    if (marker.annotation == annotation) return;
  }
  Marker marker{annotation, nullptr};
  // Without a delegate, or when the delegate returns no view, the marker is kept as data only: it
  // is listed but never drawn or hit.
  if (auto* delegate = delegate_.Get()) marker.view = delegate->ViewForAnnotation(this, annotation);
  if (marker.view) {
    marker.view->SetAnnotation(annotation);
    marker.view->SetSelected(false);
    // The view may have come from a reuse pool. Taking it out of every pool keeps it from being
    // handed out again while it is shown.
    for (auto& pool : reusable_) pool.removeAll(marker.view);
  }
  markers_.append(marker);
  if (marker.view) {
    // The new marker may need more room: every marker moves with the projection.
    LayoutMarkers();
    update();
    marker.view->SetShown(true);
    callout_->raise();
  }
}

void MapView::AddAnnotations(const QList<std::shared_ptr<PointAnnotation>>& annotations) {
  for (const auto& annotation : annotations) AddAnnotation(annotation);
}

void MapView::RemoveAnnotation(const std::shared_ptr<PointAnnotation>& annotation) {
  for (int i = 0; i < markers_.size(); ++i) {
    if (markers_[i].annotation != annotation) continue;
    // Only the first match is removed; AddAnnotation refuses duplicates, so there is no second
    // one.
    const Marker marker = markers_.takeAt(i);
    if (selected_ == annotation) {
      selected_.reset();
      UpdateCallout();
    }
    if (marker.view) {
      Retire(marker.view);
      // The remaining markers may need less room, which changes the projection.
      LayoutMarkers();
      update();
    }
    return;
  }
}

void MapView::RemoveAnnotations(const QList<std::shared_ptr<PointAnnotation>>& annotations) {
  for (const auto& annotation : annotations) RemoveAnnotation(annotation);
}

QList<std::shared_ptr<PointAnnotation>> MapView::Annotations() const {
  QList<std::shared_ptr<PointAnnotation>> annotations;
  for (const Marker& marker : markers_) annotations << marker.annotation;
  return annotations;
}

AnnotationView* MapView::ViewForAnnotation(const std::shared_ptr<PointAnnotation>& annotation) const {
  for (const Marker& marker : markers_) {
    if (marker.annotation == annotation) return marker.view;
  }
  return nullptr;
}

void MapView::Retire(AnnotationView* view) {
  view->SetSelected(false);
  view->SetShown(false);
  // Views without a reuse identifier are deleted. Others lose their annotation and wait in their
  // pool for DequeueReusableAnnotationView.
  if (view->ReuseIdentifier().isEmpty()) {
    view->deleteLater();
    return;
  }
  view->SetAnnotation(nullptr);
  reusable_[view->ReuseIdentifier()].append(view);
}

AnnotationView* MapView::DequeueReusableAnnotationView(const QString& identifier) {
  auto it = reusable_.find(identifier);
  if (it == reusable_.end() || it->isEmpty()) return nullptr;
  // The most recently retired view is handed out first.
  return it->takeLast();
}

void MapView::SelectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool) {
  AnnotationView* view = ViewForAnnotation(annotation);
  // Ignored for an annotation with no view, a disabled view or the current selection, so the
  // delegate hears only real changes.
  if (!view || !view->IsEnabled() || selected_ == annotation) return;
  // Only one annotation is selected at a time. The old one is deselected first, and its delegate
  // call comes before the new selection's.
  if (selected_) DeselectAnnotation(selected_, false);
  selected_ = annotation;
  view->SetSelected(true);
  UpdateCallout();
  if (auto* delegate = delegate_.Get()) delegate->DidSelectAnnotationView(this, view);
}

void MapView::DeselectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool) {
  if (!annotation || selected_ != annotation) return;
  selected_.reset();
  AnnotationView* view = ViewForAnnotation(annotation);
  if (view) view->SetSelected(false);
  UpdateCallout();
  if (view) {
    if (auto* delegate = delegate_.Get()) delegate->DidDeselectAnnotationView(this, view);
  }
}

QList<std::shared_ptr<PointAnnotation>> MapView::SelectedAnnotations() const {
  if (!selected_) return {};
  return {selected_};
}

QString MapView::CalloutText() const { return callout_->isVisible() ? callout_->Text() : QString(); }

void MapView::UpdateCallout() {
  AnnotationView* view = selected_ ? ViewForAnnotation(selected_) : nullptr;
  // No callout when the view refuses one or the annotation has no title.
  if (!view || !view->CanShowCallout() || selected_->Title().isEmpty()) {
    callout_->hide();
    return;
  }
  callout_->SetText(selected_->Title());
  // Measured on one unbounded line, then padded by 20 x 12 and kept within the map width less 8. A
  // 60 x 15 title gives an 80 x 27 callout.
  const QSize text = callout_->SizeThatFits(0);
  const int w = std::min(width() - 8, text.width() + 20);
  const int h = text.height() + 12;
  const QRect frame = view->geometry();
  // Centred over the marker view, with its bottom 4 points above the view's top.
  callout_->setGeometry(frame.center().x() - w / 2, frame.top() - h - 4, w, h);
  callout_->show();
  callout_->raise();
}

// Overlays.

void MapView::AddOverlay(const std::shared_ptr<Overlay>& overlay) {
  if (!overlay) return;
  Drawn drawn{overlay, nullptr};
  // An overlay without a view is kept and listed but never drawn. The same overlay may be added
  // more than once.
  if (auto* delegate = delegate_.Get()) drawn.view = delegate->ViewForOverlay(this, overlay);
  overlays_.push_back(std::move(drawn));
  update();
}

void MapView::RemoveOverlay(const std::shared_ptr<Overlay>& overlay) {
  // Removes every entry for the overlay, so one added twice goes entirely.
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                 [&](const Drawn& drawn) { return drawn.overlay == overlay; }),
                  overlays_.end());
  update();
}

void MapView::RemoveOverlays(const QList<std::shared_ptr<Overlay>>& overlays) {
  for (const auto& overlay : overlays) RemoveOverlay(overlay);
}

QList<std::shared_ptr<Overlay>> MapView::Overlays() const {
  QList<std::shared_ptr<Overlay>> list;
  for (const Drawn& drawn : overlays_) list << drawn.overlay;
  return list;
}

const OverlayView* MapView::ViewForOverlay(const std::shared_ptr<Overlay>& overlay) const {
  for (const Drawn& drawn : overlays_) {
    if (drawn.overlay == overlay) return drawn.view.get();
  }
  return nullptr;
}

// Region and projection.

void MapView::SetRegion(const CoordinateRegion& region, bool animated) { ChangeRegion(region, animated); }

void MapView::ChangeRegion(const CoordinateRegion& region, bool animated) {
  // An invalid centre leaves the region unchanged and the delegate unnotified.
  if (!region.center.isValid()) return;
  region_ = region;
  LayoutMarkers();
  update();
  if (auto* delegate = delegate_.Get()) delegate->RegionDidChange(this, animated);
}

double MapView::LongitudeFactor() const {
  // A degree of longitude shrinks on screen by the cosine of the latitude (0.5 at 60°). The 0.01
  // floor keeps near-polar regions from dividing by zero in CoordinateForPoint.
  return std::max(0.01, std::cos(region_.center.latitude() * M_PI / 180.0));
}

double MapView::Scale() const {
  // Pixels per degree: the padded spans must fit both the height and the width left after the
  // marker room, and the tighter axis wins. For a 300 x 600 area at the equator with both deltas
  // 0.1, the width limits the scale.
  const double latSpan = std::max(std::abs(region_.latitudeDelta), kMinimumSpanDegrees) * kRegionMargin;
  const double lonSpan = std::max(std::abs(region_.longitudeDelta), kMinimumSpanDegrees) * LongitudeFactor() * kRegionMargin;
  // At least 1, so marker room filling the view never gives a zero or negative scale.
  const double w = std::max(1, width() - markerRoom_.left() - markerRoom_.right());
  const double h = std::max(1, height() - markerRoom_.top() - markerRoom_.bottom());
  return std::min(h / latSpan, w / lonSpan);
}

QPointF MapView::RegionCentrePoint() const {
  // The middle of the area inside the marker room, not of the widget; region_.center is drawn
  // here.
  return QPointF(markerRoom_.left() + (width() - markerRoom_.left() - markerRoom_.right()) / 2.0,
                 markerRoom_.top() + (height() - markerRoom_.top() - markerRoom_.bottom()) / 2.0);
}

QPointF MapView::PointForCoordinate(const QGeoCoordinate& coordinate) const {
  const double scale = Scale();
  const QPointF centre = RegionCentrePoint();
  // Screen y grows downwards, so a higher latitude gives a smaller y.
  return QPointF(centre.x() + (coordinate.longitude() - region_.center.longitude()) * LongitudeFactor() * scale,
                 centre.y() - (coordinate.latitude() - region_.center.latitude()) * scale);
}

QGeoCoordinate MapView::CoordinateForPoint(const QPointF& point) const {
  const double scale = Scale();
  const QPointF centre = RegionCentrePoint();
  // The inverse of PointForCoordinate, with the same scale and centre.
  return QGeoCoordinate(region_.center.latitude() - (point.y() - centre.y()) / scale,
                        region_.center.longitude() + (point.x() - centre.x()) / (LongitudeFactor() * scale));
}

QMargins MapView::MarkerRoom() const {
  int left = 0, top = 0, right = 0, bottom = 0;
  for (const Marker& marker : markers_) {
    if (!marker.view) continue;
    // The view's top-left relative to its point, as LayoutMarker places it. Extent is shifted by
    // this to find how far the view reaches left of, above, right of and below the point.
    const QPointF origin = marker.view->CenterOffset() - QPointF(marker.view->width() / 2.0, marker.view->height() / 2.0);
    const QRect reach = marker.view->Extent().translated(origin.toPoint());
    left = std::max(left, -reach.left());
    top = std::max(top, -reach.top());
    // QRect's right and bottom are inclusive, hence the +1.
    right = std::max(right, reach.right() + 1);
    bottom = std::max(bottom, reach.bottom() + 1);
  }
  const auto share = [](int& before, int& after, int size) {
    // Margins on one axis that together pass two thirds of the size are scaled down to two thirds,
    // so the map keeps at least a third. For example, width 300 with left 40 and right 200: most
    // 200 and total 240 give left 33 and right 166.
    const int most = size * 2 / 3;
    if (before + after <= most) return;
    const int total = before + after;
    before = before * most / total;
    after = after * most / total;
  };
  share(left, right, width());
  share(top, bottom, height());
  return QMargins(left, top, right, bottom);
}

void MapView::LayoutMarkers() {
  // The room must be set before markers are placed, since Scale and RegionCentrePoint read it. The
  // callout then follows the selected view's new place.
  markerRoom_ = MarkerRoom();
  for (const Marker& marker : markers_) LayoutMarker(marker);
  UpdateCallout();
}

void MapView::LayoutMarker(const Marker& marker) {
  if (!marker.view) return;
  // The view's centre goes to the projected point plus CenterOffset, and its top-left is rounded
  // to whole pixels.
  const QPointF at = PointForCoordinate(marker.annotation->Coordinate()) + marker.view->CenterOffset();
  const QSize size = marker.view->size();
  marker.view->PlaceAt(QPoint(static_cast<int>(std::lround(at.x() - size.width() / 2.0)),
                              static_cast<int>(std::lround(at.y() - size.height() / 2.0))),
                       this);
}

// Drawing.

void MapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Later layers paint over earlier ones. The graticule comes before the antialiasing hint, so its
  // lines stay crisp.
  painter.fillRect(rect(), kLand);
  DrawGraticule(painter);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const Drawn& drawn : overlays_) {
    if (drawn.view) drawn.view->Draw(painter, *this, *drawn.overlay);
  }
  DrawUserLocation(painter);
}

void MapView::DrawGraticule(QPainter& painter) const {
  const QGeoCoordinate topLeft = CoordinateForPoint(QPointF(0, 0));
  const QGeoCoordinate bottomRight = CoordinateForPoint(QPointF(width(), height()));
  // The span of the whole widget, marker room included.
  const double latSpan = topLeft.latitude() - bottomRight.latitude();
  double step = kGraticuleSteps[std::size(kGraticuleSteps) - 1];
  for (double candidate : kGraticuleSteps) {
    if (latSpan / candidate <= 8) {
      step = candidate;
      break;
    }
  }
  painter.setPen(QPen(kGraticule, 1));
  // Starts at the multiple of step at or below the bottom edge, so lines fall on round values;
  // step 0.05 with the bottom at 51.43 starts at 51.40.
  for (double lat = std::floor(bottomRight.latitude() / step) * step; lat <= topLeft.latitude(); lat += step) {
    const double y = PointForCoordinate(QGeoCoordinate(lat, region_.center.longitude())).y();
    painter.drawLine(QPointF(0, y), QPointF(width(), y));
  }
  // Longitude lines use the latitude step, so they stand closer together on screen away from the
  // equator.
  for (double lon = std::floor(topLeft.longitude() / step) * step; lon <= bottomRight.longitude(); lon += step) {
    const double x = PointForCoordinate(QGeoCoordinate(region_.center.latitude(), lon)).x();
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
  }
}

void MapView::DrawUserLocation(QPainter& painter) const {
  if (!showsUserLocation_ || !userLocation_.isValid()) return;
  const QPointF at = PointForCoordinate(userLocation_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(kUserDot.red(), kUserDot.green(), kUserDot.blue(), 50));
  painter.drawEllipse(at, 14, 14);
  // A heading once set draws an arrow even at 0°. The arrow points up at 0 and turns clockwise as
  // the degrees grow.
  if (heading_) {
    painter.save();
    painter.translate(at);
    painter.rotate(*heading_);
    painter.setBrush(kUserDot);
    painter.drawPolygon(QPolygonF({QPointF(0, -16), QPointF(-5, -8), QPointF(5, -8)}));
    painter.restore();
  }
  // The inner dot is drawn last, over the halo and the arrow's base.
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(kUserDot);
  painter.drawEllipse(at, 6, 6);
}

void MapView::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  // A new size changes Scale and the marker room, so every marker is placed again.
  LayoutMarkers();
}

// Touches.

AnnotationView* MapView::MarkerViewAt(const QPoint& point) const {
  // Searched from the last added marker back; the first visible, enabled view whose frame holds
  // the point wins.
  for (auto it = markers_.rbegin(); it != markers_.rend(); ++it) {
    AnnotationView* view = it->view;
    if (view && view->isVisibleTo(this) && view->IsEnabled() && view->geometry().contains(point)) return view;
  }
  return nullptr;
}

void MapView::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  dragging_ = false;
  pressAt_ = lastDragAt_ = event->position().toPoint();
  event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  const QPoint at = event->position().toPoint();
  // Moves within kTapSlop of the press are ignored so a shaky tap still selects. Once past it,
  // dragging_ stays set until the next press.
  if (!dragging_ && (at - pressAt_).manhattanLength() < kTapSlop) return;
  dragging_ = true;
  // The delta is measured from the previous move, not from the press, so each move shifts the map
  // only by its new distance.
  const QPoint delta = at - lastDragAt_;
  lastDragAt_ = at;
  const double scale = Scale();
  CoordinateRegion moved = region_;
  // Dragging down (positive delta.y) raises the centre latitude so the map follows the finger. The
  // latitude is clamped to ±89.
  moved.center = QGeoCoordinate(std::clamp(region_.center.latitude() + delta.y() / scale, -89.0, 89.0),
                                region_.center.longitude() - delta.x() / (LongitudeFactor() * scale));
  ChangeRegion(moved, false);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) return;
  pressed_ = false;
  // Releasing a drag selects nothing.
  if (dragging_) return;
  if (AnnotationView* view = MarkerViewAt(event->position().toPoint())) {
    SelectAnnotation(view->Annotation(), true);
  } else if (selected_) {
    DeselectAnnotation(selected_, true);
  }
}

void MapView::wheelEvent(QWheelEvent* event) {
  // One wheel notch is 120 units. One notch up gives factor 0.8, so the spans shrink by a fifth
  // (zoom in); one notch down gives 1.25.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) return;
  CoordinateRegion zoomed = region_;
  const double factor = std::pow(0.8, steps);
  // The spans are clamped to between 0.001 and 120 degrees of latitude and 240 degrees of
  // longitude, whatever the wheel speed.
  zoomed.latitudeDelta = std::clamp(std::max(region_.latitudeDelta, kMinimumSpanDegrees) * factor, 0.001, 120.0);
  zoomed.longitudeDelta = std::clamp(std::max(region_.longitudeDelta, kMinimumSpanDegrees) * factor, 0.001, 240.0);
  ChangeRegion(zoomed, true);
  event->accept();
}

}  // namespace platform
