#pragma once

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "reservation/SelectBookingOfficesTimeView.h"
#include "api/RequestCatalogue.h"
#include "platform/ui/ViewController.h"

class DrivingRouteDisplay;

namespace platform {
class Label;
class MapView;
class PointAnnotation;
}  // namespace platform

// The office booking page: the station on the map with the driving route from the user, its
// address, distance and the hotline, a slot of tomorrow or the day after (never on a weekend),
// and the submit button. A kept booking is recorded here, announced in a panel and a "预约"
// message, and reminded an hour before its slot.
class BookingOfficesViewController : public platform::ViewController,
                                     public SelectBookingOfficesTimeDelegate,
                                     public GetBookingOfficesTimesDelegate,
                                     public SubmitReservationInformationDelegate {
 public:
  static constexpr int kReminderLeadSeconds = 3600;
  // The reminder keeps each text it is made of (the station's name, the slot, the business, the
  // hotline, what the applicant gave) to this many characters, far past any real one.
  static constexpr int kReminderTextLength = 100;

  // Whether tomorrow's and the day after's slots stay, by today's weekday (Qt::Monday ...).
  struct WeekdayRule {
    bool keepTomorrow;
    bool keepDayAfter;
  };
  static WeekdayRule KeptDays(int dayOfWeek);
  // The start of a slot on a day: the "BookTime" before the first "-", trimmed, as hours and
  // minutes; none when it does not read as a time.
  static std::optional<QDateTime> SlotStart(const QDate& day, const QString& bookTime);
  // The business name of the service in ":/resources/BusinessList.plist" ("" when missing).
  static QString BusinessName(const QString& category, const QString& service);

  explicit BookingOfficesViewController(const QString& nibName);
  ~BookingOfficesViewController() override;

  void SetBusinessID(const QString& category, const QString& service, const QVariantMap& station,
                     const QVariantMap& userInformation);
  void SetPointAnnotation(const std::shared_ptr<platform::PointAnnotation>& annotation);

  void LoadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void SelectTimesButtonDown();
  void SubimtButtonDown();
  void CallButtonDown();
  void CloseBookingOfficesSuccessView();
  // The booked day: the day the slots arrived plus the chosen day type; invalid before.
  QDate BookedDay() const;
  // The booking body as it would be posted now.
  QVariantMap BookingBody() const;
  QVariantMap ChosenSlot() const;

  // Schedules the reminder of the slot on the booked day, an hour before it starts.
  void PushMessageWithMessage(const QString& body, const QDate& day, const QString& bookTime, const QVariantMap& record);
  void PushMessage(const QString& body, double interval, const QVariantMap& record);

  void SelectItemWithDaysType(int daysType, int daysId, bool isCloseView) override;
  void GetBookingOfficesTimesFinish(const QVariantMap& reply) override;
  void GetBookingOfficesTimesError(const platform::Error& error) override;
  void SubmitReservationInformationFinish(const QVariantMap& reply) override;
  void SubmitReservationInformationError(const platform::Error& error) override;

  QString FMajorTypesBusinessString;
  QString FBusinessIDString;
  QVariantMap FServiceStationDict;
  QVariantMap FUserInformationDict;
  QVariantList FTomorrowBookingOfficesTimesArray;
  QVariantList FDayAfterTomorrowBookingOfficesTimesArray;
  int FSelectDaysTypeInteger = 1;
  int FSelectDaysIDInteger = -1;
  // Today as the slots arrived: the one day every later date is counted from.
  QDate FSlotsDay;
  std::shared_ptr<platform::PointAnnotation> FPointAnnotation;
  QPointer<QWidget> FShadowLayerView;
  QPointer<QWidget> FBookingOfficesSuccessView;
  QPointer<SelectBookingOfficesTimeView> FChooser;

  platform::MapView* FMapView = nullptr;
  platform::Label* FDateLabel = nullptr;
  platform::Label* FTimeLabel = nullptr;
  platform::Label* FAddressLabel = nullptr;
  platform::Label* FDistanceLabel = nullptr;
  platform::Label* FPhoneLabel = nullptr;

  DrivingRouteDisplay* Route() const { return display_.get(); }

 private:
  void RunSuccessSteps();
  // Shows a panel of the page over a shade of the main screen (centred unless placed `at`); returns
  // the shade.
  QWidget* ShowPanel(QWidget* panel, std::optional<QPoint> at = std::nullopt);

  std::unique_ptr<DrivingRouteDisplay> display_;
};
