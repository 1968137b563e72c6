/*
 * Puts a marker on the map for every station in the list that has a position, fits the map to
 * those markers, and opens the map page of the station whose title matches a tapped marker.
 * viewDidLoad builds FAnnotationsArray from FServiceOutletsArray, so SetServiceOutletsData must be
 * called before the view loads. IsOwnAnnotation then tells these markers apart from any other
 * annotations the map shows.
 */
#include "reservation/ServiceOutletsMapListViewController.h"

#include "reservation/DrivingRouteDisplay.h"
#include "reservation/ReservationPageSize.h"
#include "reservation/ServiceStationMapViewController.h"
#include "reservation/StationPosition.h"
#include "reservation/TTCustomAnnotationViewMK.h"
#include "platform/core/Values.h"
#include "platform/ui/AnnotationView.h"
#include "platform/ui/MapView.h"
#include "platform/ui/PointAnnotation.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

ServiceOutletsMapListViewController::ServiceOutletsMapListViewController(const QString& nibName)
    : platform::ViewController(nibName) {}

ServiceOutletsMapListViewController::~ServiceOutletsMapListViewController() = default;

void ServiceOutletsMapListViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  FMapView = new platform::MapView(QRect(QPoint(0, 0), size), root);
  SetView(root);
}

void ServiceOutletsMapListViewController::viewDidLoad() {
  FMapView->SetMapType(platform::MapView::MapTypeStandard);
  FMapView->SetDelegate(this);
  FMapView->SetShowsUserLocation(false);
  // With no stations there are no markers and no centring.
  if (FServiceOutletsArray.isEmpty()) return;
  for (const QVariant& entry : FServiceOutletsArray) {
    const QVariantMap station = entry.toMap();
    const auto position = StationPosition(station);
    // A station without a usable position gets no marker, so it cannot be opened from this map.
    if (!position) continue;
    FAnnotationsArray.append(std::make_shared<platform::PointAnnotation>(
        *position, platform::TextOf(station.value(QStringLiteral("Title")))));
  }
  FMapView->AddAnnotations(FAnnotationsArray);
  CenterMap(FMapView);
}

void ServiceOutletsMapListViewController::viewDidAppear(bool) {
  // Tracking is set to none while the user's dot is hidden, and then the dot is shown, so the
  // position is displayed without the map following it.
  FMapView->SetShowsUserLocation(false);
  FMapView->SetUserTrackingMode(platform::MapView::TrackingNone);
  FMapView->SetShowsUserLocation(true);
}

void ServiceOutletsMapListViewController::viewWillDisappear(bool) {
  // Detaching the delegate stops map callbacks from reaching this page once it leaves the screen.
  if (FMapView) FMapView->SetDelegate(nullptr);
}

void ServiceOutletsMapListViewController::CenterMap(platform::MapView* map) {
  QList<QGeoCoordinate> coordinates;
  for (const auto& annotation : FAnnotationsArray) coordinates << annotation->Coordinate();
  DrivingRouteDisplay::CenterMap(map, coordinates);
}

void ServiceOutletsMapListViewController::SelectServiceOutletWithTip(const QString& title) {
  // Stations are matched by title alone, so when two stations share a title the first one in the
  // list opens.
  for (const QVariant& entry : FServiceOutletsArray) {
    const QVariantMap station = entry.toMap();
    if (platform::TextOf(station.value(QStringLiteral("Title"))) != title) continue;
    auto page = std::make_shared<ServiceStationMapViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("ServiceStationMapViewController")));
    page->SetServiceStationDictionary(station);
    if (auto main = AppDelegate::SharedMainViewController()) main->PushViewController(page);
    return;
  }
}

void ServiceOutletsMapListViewController::ClickMapListViewControllerBack() {
  if (auto main = AppDelegate::SharedMainViewController()) main->Back();
}

bool ServiceOutletsMapListViewController::IsOwnAnnotation(const std::shared_ptr<platform::PointAnnotation>& annotation) const {
  // contains compares the shared pointers, so only these exact marker objects count, not another
  // annotation with the same title or position.
  return FAnnotationsArray.contains(annotation);
}

platform::AnnotationView* ServiceOutletsMapListViewController::ViewForAnnotation(
    platform::MapView* map, const std::shared_ptr<platform::PointAnnotation>& annotation) {
  if (map != FMapView) return nullptr;
  // Views are looked up by the marker's title. A new view is made only when none is found, and
  // markers this page did not add get empty texts.
  platform::AnnotationView* view = map->DequeueReusableAnnotationView(annotation->Title());
  if (!view) {
    const QString text = IsOwnAnnotation(annotation) ? annotation->Title() : QString();
    view = new TTCustomAnnotationViewMK(annotation, text, text, TTCustomAnnotationViewMK::kStationIcon);
  }
  view->SetDraggable(false);
  view->SetEnabled(true);
  view->SetCanShowCallout(false);
  return view;
}

void ServiceOutletsMapListViewController::DidSelectAnnotationView(platform::MapView* map, platform::AnnotationView* view) {
  if (map != FMapView) return;
  const std::shared_ptr<platform::PointAnnotation> annotation = view->Annotation();
  // The marker is deselected at once so it can be tapped again to reopen its station.
  map->DeselectAnnotation(annotation, false);
  if (IsOwnAnnotation(annotation)) SelectServiceOutletWithTip(annotation->Title());
}
