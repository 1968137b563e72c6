#pragma once

#include <QGeoCoordinate>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include "reservation/StationChoiceTwin.h"
#include "api/RequestCatalogue.h"
#include "platform/services/LocationManagerDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class LocationManager;
class TableView;
}  // namespace platform

// "选择服务站": the stations that can take the chosen service, with each one's distance from the
// user and the appointments it has left; a tap on a station with appointments left opens the
// booking page. The twin row says what differs between the office booking (this class's own
// row) and the calendar reservation.
class SelectServiceStationViewController : public platform::ViewController,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate,
                                           public platform::LocationManagerDelegate,
                                           public GetCapsWithserviceTypeIdDelegate,
                                           public GetBookingCapsDelegate {
 public:
  static StationChoiceTwin OfficeTwin();
  // Whole kilometres, half up, from the distance in metres.
  static int Kilometres(double metres);
  // The office order: nearest first, then the larger count; equal rows in the reverse of the
  // server's order.
  static QVariantList ByDistance(const QVariantList& rows, const QString& countKey);

  explicit SelectServiceStationViewController(const QString& nibName, StationChoiceTwin twin = OfficeTwin());
  ~SelectServiceStationViewController() override;

  // The office booking's hand-over: category id, service id and the applicant dictionary.
  void SetBusinessID(const QString& category, const QString& service, const QVariantMap& userInformation);

  void LoadView() override;
  void viewDidLoad() override;
  void InitTheData();

  const StationChoiceTwin& Twin() const { return twin_; }
  platform::LocationManager* FLocationManager() const { return locationManager_.get(); }

  void GetCapsWithserviceTypeIdFinish(const QVariantMap& reply) override { StationsArrived(reply); }
  void GetCapsWithserviceTypeIdError(const platform::Error& error) override { StationsFailed(error); }
  void GetBookingCapsFinish(const QVariantMap& reply) override { StationsArrived(reply); }
  void GetBookingCapsError(const platform::Error& error) override { StationsFailed(error); }

  void DidUpdateLocation(platform::LocationManager* manager, const QGeoCoordinate& coordinate) override;
  void DidFailWithError(platform::LocationManager* manager, const platform::Error& error) override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  // Invalid while there is no position.
  QGeoCoordinate FSelfLocation;
  QVariantList FServiceStationMutableArray;
  int FSelectItemIDInteger = 0;
  bool FisSelectItemBool = false;
  QPointer<platform::TableView> FServiceStationTableView;
  QString FMajorTypesBusinessString;
  QString FBusinessIDString;
  QVariantMap FUserInformationDict;

 private:
  void StationsArrived(const QVariantMap& reply);
  void StationsFailed(const platform::Error& error);
  QVariantMap WithDistance(QVariantMap row) const;

  StationChoiceTwin twin_;
  std::unique_ptr<platform::LocationManager> locationManager_;
};
