/*
 * Checks MapView's projection between coordinates and view points, marker placement with centre
 * offsets, region fitting around pins and their accessory boxes, polyline drawing, reuse of
 * annotation views, tap selection and drag panning. The fixture puts a 320 x 400 map in a root
 * widget, centred on kCentre with 0.02-degree spans and MapLog as delegate. MapLog hands out 20 x
 * 20 "pin" views, dequeuing before making one, plus red 4-wide polyline views, and records the
 * titles selected. A test that swaps in another delegate puts log_ back before it returns.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/ui/AnnotationView.h"
#include "platform/ui/MapView.h"
#include "platform/ui/MapViewDelegate.h"
#include "platform/ui/PointAnnotation.h"
#include "platform/ui/Polyline.h"
#include "platform/ui/PolylineView.h"
#include "platform/ui/UserActions.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// The latitude matters, because on screen a degree of longitude is scaled by cos(latitude)
// relative to one of latitude.
const QGeoCoordinate kCentre(30.6570, -149.9340);

// Markers 20 x 20 under the identifier "pin" (the annotation's title "off" makes a disabled one),
// red lines 4 wide; remembers selections and how many views it made.
struct MapLog : MapViewDelegate {
  AnnotationView* ViewForAnnotation(MapView* map, const std::shared_ptr<PointAnnotation>& annotation) override {
    // Dequeuing first lets a removed marker's view come back. `made` counts only fresh views,
    // which is why the reuse test can expect exactly 1.
    AnnotationView* view = map->DequeueReusableAnnotationView(QStringLiteral("pin"));
    if (!view) {
      view = new AnnotationView(annotation, QStringLiteral("pin"));
      view->resize(20, 20);
      ++made;
    }
    // Enabled state and callout are set on every return, reused views included, so a reused view
    // never keeps the previous annotation's settings.
    view->SetEnabled(annotation->Title() != QStringLiteral("off"));
    view->SetCanShowCallout(true);
    return view;
  }
  std::unique_ptr<OverlayView> ViewForOverlay(MapView*, const std::shared_ptr<Overlay>&) override {
    auto view = std::make_unique<PolylineView>();
    view->SetStrokeColor(Qt::red);
    view->SetLineWidth(4);
    return view;
  }
  // Titles are kept in order, so a test can tell which marker a tap selected and that a disabled
  // one added nothing.
  void DidSelectAnnotationView(MapView*, AnnotationView* view) override { selected << view->Annotation()->Title(); }
  int made = 0;
  QStringList selected;
};

class MapViewTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = std::make_unique<QWidget>();
    root_->resize(320, 400);
    map_ = new MapView(QRect(0, 0, 320, 400), root_.get());
    map_->SetDelegate(&log_);
    map_->SetRegion({kCentre, 0.02, 0.02}, false);
  }
  std::unique_ptr<QWidget> root_;
  MapView* map_ = nullptr;
  MapLog log_;
};

TEST_F(MapViewTest, ProjectionKeepsTheAspectAndShowsAtLeastTheRegion) {
  // The region's centre projects to the middle of the 320 x 400 view.
  EXPECT_EQ(map_->PointForCoordinate(kCentre), QPointF(160, 200));
  // Width is the tighter side: 0.02 degrees of longitude (times cos latitude), with the margin,
  // across 320 points.
  const QPointF east = map_->PointForCoordinate(QGeoCoordinate(kCentre.latitude(), kCentre.longitude() + 0.01));
  // +0.01 degrees is half the longitude span. It reaches the 160-point half-width shrunk by the
  // margin, so it lands at 160 + 160 / kRegionMargin.
  EXPECT_NEAR(east.x(), 160 + 160 / MapView::kRegionMargin, 0.01);
  const QPointF north = map_->PointForCoordinate(QGeoCoordinate(kCentre.latitude() + 0.01, kCentre.longitude()));
  // A degree of latitude is longer on screen than one of longitude by 1 / cos(latitude).
  EXPECT_NEAR(200 - north.y(), 160 / MapView::kRegionMargin / std::cos(kCentre.latitude() * M_PI / 180), 0.01);
  // Converting a point to a coordinate and back must return the same point to within 1e-6.
  const QGeoCoordinate back = map_->CoordinateForPoint(QPointF(10, 30));
  EXPECT_NEAR(map_->PointForCoordinate(back).x(), 10, 1e-6);
  EXPECT_NEAR(map_->PointForCoordinate(back).y(), 30, 1e-6);

  // A single point keeps spans of 0 as set and is drawn at the minimum span.
  map_->SetRegion({kCentre, 0, 0}, true);
  // Zero spans are kept in Region(). Projection instead uses kMinimumSpanDegrees, so half of it
  // lands exactly where the 0.01-degree offset did.
  EXPECT_EQ(map_->Region().latitudeDelta, 0);
  EXPECT_EQ(map_->Region().longitudeDelta, 0);
  const QPointF edge = map_->PointForCoordinate(
      QGeoCoordinate(kCentre.latitude(), kCentre.longitude() + MapView::kMinimumSpanDegrees / 2));
  EXPECT_NEAR(edge.x(), 160 + 160 / MapView::kRegionMargin, 0.01);
}

TEST_F(MapViewTest, MarkerStandsAtItsPointMovedByItsOffset) {
  auto station = std::make_shared<PointAnnotation>(QGeoCoordinate(30.66, -149.93), QStringLiteral("station"));
  map_->AddAnnotation(station);
  AnnotationView* view = map_->ViewForAnnotation(station);
  ASSERT_TRUE(view);
  const QPointF at = map_->PointForCoordinate(station->Coordinate());
  // QRect::center rounds down. For a 20-wide view at x, it gives x + 9 while the true middle is x
  // + 9.5, hence the + 0.5.
  EXPECT_NEAR(view->geometry().center().x() + 0.5, at.x(), 1);
  EXPECT_NEAR(view->geometry().center().y() + 0.5, at.y(), 1);

  // With a 20-high view, an offset of -10 lifts its centre so its bottom edge sits on the point.
  // QRect::bottom is top + height - 1, hence the + 1 below.
  view->SetCenterOffset(QPointF(0, -10));
  map_->SetRegion({kCentre, 0.04, 0.04}, false);  // a region change lays the markers out again
  const QPointF moved = map_->PointForCoordinate(station->Coordinate());
  EXPECT_NEAR(view->geometry().bottom() + 1, moved.y(), 1);  // the foot on the point
}

// Pins 24 x 36 standing on their points; the one titled "named" has a name box to the right
// of its middle, as the station markers do.
struct PinLog : MapViewDelegate {
  // A 36-high pin offset by -18 stands with its foot on the point. The "named" pin's 110-wide box
  // starts at its middle and reaches well to the right.
  AnnotationView* ViewForAnnotation(MapView*, const std::shared_ptr<PointAnnotation>& annotation) override {
    auto* view = new AnnotationView(annotation, QString());
    view->resize(24, 36);
    view->SetCenterOffset(QPointF(0, -18));
    if (annotation->Title() == QStringLiteral("named")) {
      auto* box = new QWidget();
      box->setGeometry(12, 6, 110, 24);
      view->AddAccessoryView(box);
    }
    return view;
  }
};

// Fitted to the points of its markers, a low map still shows every pin and name box whole, in
// whichever corner the points lie.
TEST_F(MapViewTest, ARegionLeavesRoomForItsMarkersAndTheirNameBoxes) {
  PinLog pins;
  map_->SetDelegate(&pins);
  // A map only 150 high leaves little vertical room, making the fit harder.
  map_->setGeometry(0, 0, 320, 150);
  const QGeoCoordinate northWest(kCentre.latitude() + 0.01, kCentre.longitude() - 0.02);
  const QGeoCoordinate southEast(kCentre.latitude() - 0.01, kCentre.longitude() + 0.02);
  // Running twice swaps which corner carries the name box, so room must be left on whichever side
  // it sticks out.
  for (const bool namedEast : {true, false}) {
    SCOPED_TRACE(namedEast ? "name box in the east" : "name box in the west");
    map_->RemoveAnnotations(map_->Annotations());
    map_->SetRegion(*CoordinateRegion::Enclosing({northWest, southEast}), false);
    map_->AddAnnotation(std::make_shared<PointAnnotation>(northWest, namedEast ? QStringLiteral("pin") : QStringLiteral("named")));
    map_->AddAnnotation(std::make_shared<PointAnnotation>(southEast, namedEast ? QStringLiteral("named") : QStringLiteral("pin")));
    for (const auto& annotation : map_->Annotations()) {
      AnnotationView* view = map_->ViewForAnnotation(annotation);
      ASSERT_TRUE(view);
      // Every pin and every accessory box must lie wholly inside the map, and each pin must still
      // stand on its point.
      EXPECT_TRUE(map_->rect().contains(view->geometry())) << annotation->Title().toStdString();
      for (QWidget* box : view->AccessoryViews()) EXPECT_TRUE(map_->rect().contains(box->geometry()));
      const QPointF at = map_->PointForCoordinate(annotation->Coordinate());
      EXPECT_NEAR(view->geometry().bottom() + 1, at.y(), 1) << "the pin still stands on its point";
    }
  }
  // `pins` is destroyed when the test returns, so the map is pointed back at the fixture's
  // delegate before that.
  map_->SetDelegate(&log_);
}

TEST_F(MapViewTest, PolylineIsDrawnWithItsViewsColourAndWidth) {
  const QGeoCoordinate west(kCentre.latitude(), kCentre.longitude() - 0.005);
  const QGeoCoordinate east(kCentre.latitude(), kCentre.longitude() + 0.005);
  // The line runs 0.01 degrees of longitude straight through the centre, so it crosses pixel (160,
  // 200) horizontally.
  auto line = std::make_shared<Polyline>(QList<QGeoCoordinate>{west, east});
  const QImage before = root_->grab().toImage();
  map_->AddOverlay(line);
  ASSERT_TRUE(map_->ViewForOverlay(line));
  const QImage drawn = root_->grab().toImage();
  EXPECT_NE(before.pixelColor(160, 200), QColor(Qt::red));
  EXPECT_EQ(drawn.pixelColor(160, 200), QColor(Qt::red));
  // A width of 4 covers rows 200 and 201 but not 206, and the far-left pixel lies beyond the
  // line's western end.
  EXPECT_EQ(drawn.pixelColor(160, 201), QColor(Qt::red));
  EXPECT_NE(drawn.pixelColor(160, 206), QColor(Qt::red));  // 4 wide, not more
  EXPECT_NE(drawn.pixelColor(20, 200), QColor(Qt::red));   // ends where the line ends

  // Removing every overlay leaves the centre pixel without red again.
  map_->RemoveOverlays(map_->Overlays());
  EXPECT_NE(root_->grab().toImage().pixelColor(160, 200), QColor(Qt::red));
}

TEST_F(MapViewTest, RemovedMarkersViewsAreReusedUnderTheirIdentifier) {
  auto first = std::make_shared<PointAnnotation>(kCentre, QStringLiteral("a"));
  map_->AddAnnotation(first);
  AnnotationView* view = map_->ViewForAnnotation(first);
  // Removal drops the annotation from the list and hides its view, queueing it for reuse under
  // "pin".
  map_->RemoveAnnotation(first);
  EXPECT_TRUE(map_->Annotations().isEmpty());
  EXPECT_FALSE(view->isVisible());

  auto second = std::make_shared<PointAnnotation>(kCentre, QStringLiteral("b"));
  map_->AddAnnotation(second);
  // The second annotation gets the same view, rebound to it. `made` stays at 1, and the queue is
  // empty afterwards.
  EXPECT_EQ(map_->ViewForAnnotation(second), view);
  EXPECT_EQ(view->Annotation(), second);
  EXPECT_EQ(log_.made, 1);
  EXPECT_FALSE(map_->DequeueReusableAnnotationView(QStringLiteral("pin")));
}

TEST_F(MapViewTest, TapSelectsAnEnabledMarkerOnly) {
  root_->show();
  auto on = std::make_shared<PointAnnotation>(QGeoCoordinate(30.66, -149.94), QStringLiteral("on"));
  auto off = std::make_shared<PointAnnotation>(QGeoCoordinate(30.65, -149.93), QStringLiteral("off"));
  map_->AddAnnotations({on, off});

  // The "off" marker's view is disabled by MapLog, so tapping it selects nothing and calls no
  // delegate method.
  UserActions::Tap(map_, map_->ViewForAnnotation(off)->geometry().center());
  EXPECT_TRUE(log_.selected.isEmpty());
  EXPECT_TRUE(map_->SelectedAnnotations().isEmpty());

  // The enabled marker is selected, reported once to the delegate, and its title shown in the
  // callout.
  UserActions::Tap(map_, map_->ViewForAnnotation(on)->geometry().center());
  EXPECT_EQ(log_.selected, QStringList{QStringLiteral("on")});
  EXPECT_EQ(map_->SelectedAnnotations().value(0), on);
  EXPECT_EQ(map_->CalloutText(), QStringLiteral("on"));

  UserActions::Tap(map_, QPoint(5, 5));  // bare ground
  // Tapping away from every marker clears the selection and the callout text.
  EXPECT_TRUE(map_->SelectedAnnotations().isEmpty());
  EXPECT_EQ(map_->CalloutText(), QString());
}

TEST_F(MapViewTest, DragPansTheRegion) {
  root_->show();
  // A drag keeps the ground under the finger. The coordinate that was under (100, 100) ends up
  // under (160, 200).
  const QGeoCoordinate under = map_->CoordinateForPoint(QPointF(100, 100));
  UserActions::Drag(map_, QPoint(100, 100), QPoint(160, 200));
  const QGeoCoordinate now = map_->CoordinateForPoint(QPointF(160, 200));
  EXPECT_NEAR(now.latitude(), under.latitude(), 1e-6);
  EXPECT_NEAR(now.longitude(), under.longitude(), 1e-6);
}

}  // namespace
