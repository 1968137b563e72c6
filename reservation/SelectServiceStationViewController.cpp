/*
 * Lists service stations for a chosen service, nearest first, and hands the chosen one to the next
 * page. What varies by use lives in a StationChoiceTwin: the request and its parameters, the reply
 * key, row building, display keys, sorting and the next step; OfficeTwin builds the one for office
 * booking. viewDidLoad starts location updates, and the first fix, or a failure with the default
 * position, calls InitTheData to send the request. StationsArrived gives each row a Distance,
 * sorts if asked and reloads. DidSelectRow refuses a zero count, builds a map mark and runs the
 * twin's next step.
 */
#include "reservation/SelectServiceStationViewController.h"

#include <cmath>

#include "reservation/BookingOfficesViewController.h"
#include "reservation/ReservationPageSize.h"
#include "reservation/ReservationReply.h"
#include "reservation/ReservationSettings.h"
#include "reservation/ServiceStationTableViewCell.h"
#include "reservation/StationPosition.h"
#include "platform/core/Geo.h"
#include "platform/core/Values.h"
#include "platform/services/LocationManager.h"
#include "platform/ui/PointAnnotation.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ResourceList.h"

namespace {

QString Key(const char* key) { return QString::fromLatin1(key); }

}  // namespace

// Office booking sends serviceTypeId and noPlateTypeId; with no PlateTypes in the user information
// it sends "0".
StationChoiceTwin SelectServiceStationViewController::OfficeTwin() {
  StationChoiceTwin twin;
  twin.request = [](const QVariantMap& parameters, const std::shared_ptr<SelectServiceStationViewController>& page) {
    GetCapsWithserviceTypeId::Send(parameters, page);
  };
  twin.parameters = [](const SelectServiceStationViewController& page) {
    const QVariant plateType = page.FUserInformationDict.value(Key("PlateTypes"));
    return QVariantMap{{Key("serviceTypeId"), page.FBusinessIDString},
                       {Key("noPlateTypeId"), plateType.isValid() ? platform::TextOf(plateType) : QStringLiteral("0")}};
  };
  twin.payloadKey = Key("AllCaps");
  // A row keeps only CentreId and RemainingCap from the reply. A centre missing from the bundled
  // list gets no name or position, so WithDistance gives it no Distance.
  twin.row = [](const QVariantMap& entry) {
    QVariantMap row{{Key("CentreId"), entry.value(Key("CentreId"))}, {Key("RemainingCap"), entry.value(Key("RemainingCap"))}};
    // Name, address and position come with the app, by centre id; read afresh at each reply.
    const QVariantMap place = ResourceList::Dictionary(QStringLiteral("ServiceStationCoordinates"))
                                  .value(platform::TextOf(entry.value(Key("CentreId"))))
                                  .toMap();
    if (!place.isEmpty()) {
      for (const char* key : {"Name", "Address", "Longitude", "Latitude"}) row.insert(Key(key), place.value(Key(key)));
    }
    return row;
  };
  twin.nameKey = Key("Name");
  twin.addressKey = Key("Address");
  twin.countKey = Key("RemainingCap");
  twin.byDistance = true;
  // With location services off, no fix would ever come, so loading starts in viewDidLoad.
  twin.loadsWithoutLocationServices = true;
  // The booking page gets the category, service, station row, user information and the station's
  // mark.
  twin.next = [](SelectServiceStationViewController& page, const QVariantMap& row,
                 const std::shared_ptr<platform::PointAnnotation>& station) {
    auto booking = std::make_shared<BookingOfficesViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("BookingOfficesViewController")));
    booking->SetBusinessID(page.FMajorTypesBusinessString, page.FBusinessIDString, row, page.FUserInformationDict);
    booking->SetPointAnnotation(station);
    if (auto main = AppDelegate::SharedMainViewController()) main->PushViewController(booking);
  };
  return twin;
}

// Rounds half up to whole kilometres: 2499 m gives 2.499, so 2; 2500 m gives 2.5, so 3.
int SelectServiceStationViewController::Kilometres(double metres) {
  const double km = metres / 1000.0;
  const double whole = std::trunc(km);
  return static_cast<int>(km - whole >= 0.5 ? whole + 1 : whole);
}

// Insertion sort by Distance ascending, then count descending. For example, rows (3 km, 5), (1
// km), (3 km, 9) come out as 1 km, then (3, 9), then (3, 5). Rows are walked backwards and each
// goes before the first farther or lower-count entry, so exact ties end up in reverse of reply
// order.
QVariantList SelectServiceStationViewController::ByDistance(const QVariantList& rows, const QString& countKey) {
  auto distance = [](const QVariant& row) { return platform::IntValue(row.toMap().value(Key("Distance"))); };
  auto count = [&countKey](const QVariant& row) { return platform::IntValue(row.toMap().value(countKey)); };
  QVariantList placed;
  for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
    auto at = placed.begin();
    for (; at != placed.end(); ++at) {
      if (distance(*at) > distance(*it) || (distance(*at) == distance(*it) && count(*at) < count(*it))) break;
    }
    placed.insert(at, *it);
  }
  return placed;
}

SelectServiceStationViewController::SelectServiceStationViewController(const QString& nibName, StationChoiceTwin twin)
    : platform::ViewController(nibName), twin_(std::move(twin)) {}

// The manager holds this page as its delegate; it is cleared before the page goes.
SelectServiceStationViewController::~SelectServiceStationViewController() {
  if (locationManager_) locationManager_->SetDelegate(nullptr);
}

void SelectServiceStationViewController::SetBusinessID(const QString& category, const QString& service,
                                                       const QVariantMap& userInformation) {
  FMajorTypesBusinessString = category;
  FBusinessIDString = service;
  FUserInformationDict = userInformation;
}

void SelectServiceStationViewController::LoadView() {
  const QSize size = ReservationPageSize();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  FServiceStationTableView = new platform::TableView(QRect(QPoint(0, 0), size), platform::TableViewStyle::Plain, root);
  SetView(root);
}

void SelectServiceStationViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("选择服务站"));
  locationManager_ = std::make_unique<platform::LocationManager>();
  locationManager_->SetDelegate(this);
  locationManager_->SetDesiredAccuracy(platform::LocationManager::kAccuracyBestForNavigation);
  locationManager_->SetDistanceFilter(1000);
  // Updates are stopped and then started, so a fresh fix is asked for each time the page loads; a
  // 1000 m filter limits repeats.
  locationManager_->RequestWhenInUseAuthorization();
  locationManager_->StopUpdatingLocation();
  locationManager_->StartUpdatingLocation();

  FServiceStationTableView->SetDelegate(this);
  FServiceStationTableView->SetDataSource(this);
  platform::SetBackgroundColor(FServiceStationTableView, Qt::transparent);
  FServiceStationTableView->SetSeparatorColor(Qt::transparent);
  FServiceStationTableView->SetRowHeight(ServiceStationTableViewCell::kHeight);

  // Otherwise nothing loads until DidUpdateLocation or DidFailWithError runs.
  if (twin_.loadsWithoutLocationServices && !platform::LocationManager::LocationServicesEnabled()) InitTheData();
}

// Updates stop after any fix, and later fixes do not reload.
void SelectServiceStationViewController::DidUpdateLocation(platform::LocationManager* manager, const QGeoCoordinate& coordinate) {
  // Only the first fix counts.
  if (!FSelfLocation.isValid()) {
    FSelfLocation = coordinate;
    InitTheData();
  }
  manager->StopUpdatingLocation();
}

// Each failure alerts, falls back to the default position and loads again.
void SelectServiceStationViewController::DidFailWithError(platform::LocationManager*, const platform::Error&) {
  ReservationReply::Alert(QStringLiteral("定位失败，请重新开启定位服务。"));
  FSelfLocation = ReservationSettings::DefaultPosition();
  InitTheData();
}

// The reply reaches this page through shared_from_this, so the page must be shared-owned.
void SelectServiceStationViewController::InitTheData() {
  ReservationReply::Begin(QStringLiteral("正在加载数据..."));
  twin_.request(twin_.parameters(*this), std::static_pointer_cast<SelectServiceStationViewController>(shared_from_this()));
}

// Distance is stored as text of whole kilometres. With no valid own location every station gets
// "0", so sorting falls to the count alone.
QVariantMap SelectServiceStationViewController::WithDistance(QVariantMap row) const {
  // A station without a position (none, null or 0, 0) has no distance, as on the booking pages.
  const auto position = StationPosition(row);
  if (!position) return row;
  const double metres = FSelfLocation.isValid() ? platform::DistanceInMetres(FSelfLocation, *position) : 0;
  row.insert(Key("Distance"), QString::number(Kilometres(metres)));
  return row;
}

// A rejected reply, or a missing or null payload, leaves the list unchanged. A new list resets the
// highlight to the first row.
void SelectServiceStationViewController::StationsArrived(const QVariantMap& reply) {
  if (!ReservationReply::Accepted(reply)) return;
  const QVariant payload = reply.value(twin_.payloadKey);
  if (!payload.isValid() || platform::IsNull(payload)) return;
  QVariantList rows;
  for (const QVariant& entry : payload.toList()) rows.append(WithDistance(twin_.row(entry.toMap())));
  FServiceStationMutableArray = twin_.byDistance ? ByDistance(rows, twin_.countKey) : rows;
  FSelectItemIDInteger = 0;
  if (FServiceStationTableView) FServiceStationTableView->ReloadData();
}

void SelectServiceStationViewController::StationsFailed(const platform::Error& error) { ReservationReply::Failed(error); }

int SelectServiceStationViewController::NumberOfRowsInSection(platform::TableView*, int) {
  return static_cast<int>(FServiceStationMutableArray.size());
}

platform::TableViewCell* SelectServiceStationViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  auto* cell = dynamic_cast<ServiceStationTableViewCell*>(table->DequeueReusableCell(QStringLiteral("ServiceStationTableViewCell")));
  if (!cell) cell = new ServiceStationTableViewCell;
  // The highlight is drawn from the chosen row at every fill, so a reused cell never keeps it.
  cell->Fill(FServiceStationMutableArray.value(indexPath.row).toMap(), twin_.nameKey, twin_.addressKey, twin_.countKey,
             indexPath.row == FSelectItemIDInteger);
  return cell;
}

// FisSelectItemBool turns away taps that arrive while the next step runs; it is cleared once that
// step returns.
void SelectServiceStationViewController::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  if (FisSelectItemBool) return;
  const QVariantMap row = FServiceStationMutableArray.value(indexPath.row).toMap();
  if (platform::IntValue(row.value(twin_.countKey)) == 0) {
    ReservationReply::Alert(QStringLiteral("预约数为0,无法继续预约！"));
    return;
  }
  FisSelectItemBool = true;
  FSelectItemIDInteger = indexPath.row;
  // Only visible cells are repainted here; the others take the highlight when next filled.
  for (platform::TableViewCell* visible : table->VisibleCells()) {
    if (auto* cell = dynamic_cast<ServiceStationTableViewCell*>(visible)) {
      const auto path = table->IndexPathForCell(cell);
      cell->SetHighlighted(path && path->row == FSelectItemIDInteger);
    }
  }
  const auto position = StationPosition(row);
  // A station without a position gets a mark at an invalid QGeoCoordinate.
  auto station = std::make_shared<platform::PointAnnotation>(position.value_or(QGeoCoordinate()),
                                                             platform::TextOf(row.value(twin_.nameKey)));
  auto self = shared_from_this();  // the next page may be pushed while this one is being left
  twin_.next(*this, row, station);
  FisSelectItemBool = false;
}
