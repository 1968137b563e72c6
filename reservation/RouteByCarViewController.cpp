/*
 * Shows the driving route to a station on a full-page map by handing the map view and the station
 * annotation to DrivingRouteDisplay, then forwarding appearance events to it. The display exists
 * only after viewDidLoad. Until then, appearance callbacks do nothing and SetPointAnnotation just
 * stores the annotation, which viewDidLoad hands over.
 */
#include "reservation/RouteByCarViewController.h"

#include "reservation/DrivingRouteDisplay.h"
#include "reservation/ReservationPageSize.h"
#include "platform/ui/MapView.h"
#include "platform/ui/PointAnnotation.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

RouteByCarViewController::RouteByCarViewController(const QString& nibName) : platform::ViewController(nibName) {}

RouteByCarViewController::~RouteByCarViewController() = default;

void RouteByCarViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  FMapView = new platform::MapView(QRect(QPoint(0, 0), size), root);
  FMapView->setAutoFillBackground(false);
  SetView(root);
}

void RouteByCarViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("自驾路线"));
  display_ = std::make_unique<DrivingRouteDisplay>(FMapView);
  // The stored station, possibly null, is given before SetUp runs.
  display_->SetStation(FPointAnnotation_);
  display_->SetUp();
}

void RouteByCarViewController::viewWillAppear(bool) {
  if (display_) display_->WillAppear();
}

void RouteByCarViewController::viewDidAppear(bool) {
  if (display_) display_->DidAppear();
}

void RouteByCarViewController::viewWillDisappear(bool) {
  if (display_) display_->WillDisappear();
}

void RouteByCarViewController::SetPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation) {
  FPointAnnotation_ = std::move(annotation);
  // After viewDidLoad a new annotation also reaches the existing display at once.
  if (display_) display_->SetStation(FPointAnnotation_);
}

void RouteByCarViewController::SetPoint(const QGeoCoordinate& coordinate) {
  // Moves the current annotation in place; does nothing before an annotation is set.
  if (FPointAnnotation_) FPointAnnotation_->SetCoordinate(coordinate);
}
