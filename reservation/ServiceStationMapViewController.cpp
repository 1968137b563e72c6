/*
 * Shows one service station: its telephone, address, hours and bus guide above a map carrying the
 * station's marker. LoadView builds a fixed layout. viewDidLoad fills the texts from
 * FServiceStationDictionary, grows the labels to fit, shrinks the map to match, places the
 * annotation and centres the region, so the dictionary must be set before the view loads. The call
 * button dials the station's number once it passes validation. The route button pushes
 * RouteByCarViewController with the same annotation. ViewForAnnotation supplies the marker view.
 */
#include "reservation/ServiceStationMapViewController.h"

#include "reservation/ReservationPageSize.h"
#include "reservation/ReservationSettings.h"
#include "reservation/RouteByCarViewController.h"
#include "reservation/StationPosition.h"
#include "reservation/TTCustomAnnotationViewMK.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapView.h"
#include "platform/ui/PointAnnotation.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PhoneCall.h"
#include "shell/PublicFunction.h"

namespace {

constexpr int kMargin = 10;
constexpr int kLabelGap = 5;
constexpr int kButtonWidth = 72;
// Span of the shown region in degrees, used for both latitude and longitude around the centre.
constexpr double kStationSpanDegrees = 0.1;

platform::Label* InfoLabel(const QRect& frame, QWidget* parent) {
  auto* label = new platform::Label(frame, parent);
  label->SetFont(platform::SystemFont(13));
  label->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));
  return label;
}

platform::Button* ActionButton(const QRect& frame, const QString& title, const char* color, QWidget* parent) {
  auto* button = new platform::Button(frame, parent);
  button->SetTitle(title);
  button->SetTitleColor(Qt::white);
  button->SetTitleFont(platform::SystemFont(13));
  platform::SetBackgroundColor(button, PublicFunction::GetColorWithString(QString::fromLatin1(color)));
  platform::SetCornerRadius(button, 4);
  return button;
}

// Keeps the label's origin and takes the height its text needs at its width; answers its bottom.
int FitBelow(platform::Label* label, int top) {
  // The label moves to the given top, keeps its x, and may wrap onto any number of lines.
  label->move(label->x(), top);
  label->SetNumberOfLines(0);
  label->SizeToFit();
  // QRect::bottom() is top + height - 1, so adding 1 gives the first y below the label.
  return label->geometry().bottom() + 1;
}

}  // namespace

ServiceStationMapViewController::ServiceStationMapViewController(const QString& nibName)
    : platform::ViewController(nibName) {}

ServiceStationMapViewController::~ServiceStationMapViewController() = default;

void ServiceStationMapViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Qt::white);
  const int textWidth = size.width() - 2 * kMargin;
  // Two 72-point buttons with a 6-point gap are right-aligned inside the margin. For a width of
  // 320 this gives 320 - 10 - 144 - 6 = 160, leaving the phone label 160 - 10 - 4 = 146 points.
  const int buttonsLeft = size.width() - kMargin - 2 * kButtonWidth - 6;

  FTepLabel = InfoLabel(QRect(kMargin, 8, buttonsLeft - kMargin - 4, 26), root);
  FCallButton = ActionButton(QRect(buttonsLeft, 8, kButtonWidth, 26), QStringLiteral("拨打电话"), "#2ea84f", root);
  FCallButton->AddAction([this] { CallButtonDown(); });
  FRouteButton = ActionButton(QRect(buttonsLeft + kButtonWidth + 6, 8, kButtonWidth, 26), QStringLiteral("自驾路线"),
                              "#2b7be0", root);
  FRouteButton->AddAction([this] { ButtonDown(); });
  FAddressLabel = InfoLabel(QRect(kMargin, 40, textWidth, 20), root);
  FOfficeTimeLabel = InfoLabel(QRect(kMargin, 65, textWidth, 20), root);
  FBusLinesLabel = InfoLabel(QRect(kMargin, 90, textWidth, 20), root);
  // The map's starting top of 115 is only a placeholder; viewDidLoad moves it below the refitted
  // labels.
  FMapView = new platform::MapView(QRect(0, 115, size.width(), size.height() - 115), root);

  // The booking bar is a 50-point strip laid over the bottom of the map, nearly opaque at alpha
  // 230. It is created after the map, so it draws above it.
  FShowBespeakView = new platform::View(QRect(0, size.height() - 50, size.width(), 50), root);
  platform::SetBackgroundColor(FShowBespeakView, QColor(255, 255, 255, 230));
  auto* bespeak = ActionButton(QRect(kMargin, 7, size.width() - 2 * kMargin, 36), QStringLiteral("预约"), "#fe5000",
                               FShowBespeakView);
  bespeak->AddAction([this] { ShowBespeakButtonDown(); });
  SetView(root);
}

void ServiceStationMapViewController::viewDidLoad() {
  const QVariantMap& station = FServiceStationDictionary;
  auto text = [&station](const char* key) { return platform::TextOf(station.value(QString::fromLatin1(key))); };
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(text("Title"));
  // The bar stays visible only if SetShowBespeak was called before this point.
  if (!FIsShowBespeak) FShowBespeakView->hide();

  FTepLabel->SetText(QStringLiteral("电话:%1").arg(text("Tel")));
  FAddressLabel->SetText(QStringLiteral("地址:%1").arg(text("Addr")));
  FOfficeTimeLabel->SetText(QStringLiteral("办公时间:%1").arg(text("BusinessHours")));
  FBusLinesLabel->SetText(QStringLiteral("公交指南:%1").arg(text("Traffic")));
  // The address keeps its own top of 40. Each following label starts 5 points below the previous
  // one's bottom.
  int bottom = FitBelow(FAddressLabel, FAddressLabel->y());
  bottom = FitBelow(FOfficeTimeLabel, bottom + kLabelGap);
  bottom = FitBelow(FBusLinesLabel, bottom + kLabelGap);
  // Long texts shrink the map from the top; its bottom edge stays.
  const QRect map = FMapView->geometry();
  const int top = bottom + kLabelGap;
  // The height is the old bottom + 1 - top, so only the top edge moves. For example, with a page
  // 480 high (map bottom 479) and labels ending at 150, the map runs from 155 with a height of
  // 325.
  FMapView->setGeometry(map.x(), top, map.width(), map.bottom() + 1 - top);

  FMapView->SetDelegate(this);
  FMapView->SetMapType(platform::MapView::MapTypeStandard);
  FMapView->SetShowsUserLocation(false);

  const auto position = StationPosition(station);
  // The annotation is created even without a position, holding an invalid coordinate, so the route
  // page always receives one. It is added to the map only when a position exists.
  FPointAnnotation = std::make_shared<platform::PointAnnotation>(position.value_or(QGeoCoordinate()), text("Title"),
                                                                 text("Addr"));
  if (position) FMapView->AddAnnotation(FPointAnnotation);
  platform::CoordinateRegion region;
  // Without a station position, the region centres on the default position from the settings.
  region.center = position.value_or(ReservationSettings::DefaultPosition());
  region.latitudeDelta = kStationSpanDegrees;
  region.longitudeDelta = kStationSpanDegrees;
  FMapView->SetRegion(region, true);
}

void ServiceStationMapViewController::viewWillDisappear(bool) {
  // The delegate is dropped on leaving so the map stops calling back into this controller. The
  // null check covers a view that never loaded.
  if (FMapView) FMapView->SetDelegate(nullptr);
}

void ServiceStationMapViewController::ButtonDown() {
  auto route = std::make_shared<RouteByCarViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("RouteByCarViewController")));
  route->SetPointAnnotation(FPointAnnotation);
  if (auto main = AppDelegate::SharedMainViewController()) main->PushViewController(route);
}

void ServiceStationMapViewController::CallButtonDown() {
  const QString tel = platform::TextOf(FServiceStationDictionary.value(QStringLiteral("Tel")));
  // Dialling happens only when checkTelWithRod accepts the number; otherwise the tap does nothing.
  if (PublicFunction::checkTelWithRod(tel)) PhoneCall::Dial(tel);
}

platform::AnnotationView* ServiceStationMapViewController::ViewForAnnotation(
    platform::MapView* map, const std::shared_ptr<platform::PointAnnotation>& annotation) {
  // Annotation views are supplied only for this page's own map.
  if (map != FMapView) return nullptr;
  platform::AnnotationView* view = map->DequeueReusableAnnotationView(QStringLiteral("pin"));
  // When no reusable view is found, a new station marker is labelled with the annotation's title,
  // or with an empty text when there is no annotation.
  if (!view) {
    const QString name = FPointAnnotation ? FPointAnnotation->Title() : QString();
    view = new TTCustomAnnotationViewMK(annotation, name, name, TTCustomAnnotationViewMK::kStationIcon);
  }
  // These settings are applied to reused and new views alike, so the marker can never be dragged,
  // tapped or show a callout.
  view->SetDraggable(false);
  view->SetEnabled(false);
  view->SetCanShowCallout(false);
  return view;
}
