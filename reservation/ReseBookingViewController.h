#pragma once

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include "reservation/CheckCode.h"
#include "reservation/MonthCalendarDelegate.h"
#include "reservation/SelectReseDateView.h"
#include "api/RequestCatalogue.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

class BusinessMessageView;
class DrivingRouteDisplay;
class ReseCalendarView;

namespace platform {
class Button;
class ImageView;
class Label;
class MapView;
class PointAnnotation;
class ScrollView;
class TextField;
class View;
}  // namespace platform

// "选择预约时间": the last page of a calendar reservation. The chosen station with the route
// to it, its free days in the reservation calendar, the picked day's note and slots, and the
// check code the citizen types before the reservation is sent.
class ReseBookingViewController : public platform::ViewController,
                                  public platform::TextFieldDelegate,
                                  public ReseCalendarDelegate,
                                  public SelectReseDateDelegate,
                                  public GetBookingCountDelegate,
                                  public PostBookingDataDelegate {
 public:
  static constexpr int kSlotButtonTag = 31;
  static constexpr int kCallButtonTag = 32;
  static constexpr int kNewCodeButtonTag = 33;
  static constexpr int kSubmitButtonTag = 34;

  explicit ReseBookingViewController(const QString& nibName);
  ~ReseBookingViewController() override;

  // The station's point; the page keeps a copy of its own.
  void SetPointAnnotation(const std::shared_ptr<platform::PointAnnotation>& annotation);
  // Where the check code's randomness comes from (tests give a fixed one).
  void SetRandomSource(CheckCode::Uniform uniform) { random_ = std::move(uniform); }

  void LoadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void SelectDateButtonDwon();
  void CallButtonDown();
  void CheckCodeNumberButtonDwon() { CheckCodeNumber(); }
  void SubDataButtonDwon();
  void CheckCodeNumber();
  void HiddenKeyboard();

  void calendar(MonthCalendarView* calendar, const QDate& date) override;
  void SelectTypeTableViewTypeWithID(int index) override;
  void GetBookingCountFinish(const QVariantMap& reply) override;
  void GetBookingCountError(const platform::Error& error) override;
  void PostBookingDataFinish(const QVariantMap& reply) override;
  void PostBookingDataError(const platform::Error& error) override;
  void DidBeginEditing(platform::TextField* field) override;

  DrivingRouteDisplay* Route() const { return route_.get(); }

  QVariantList FDateArray;
  QVariantMap FSelectDateDict;
  int FSelectDateInteger = -1;
  QString FCode;
  std::shared_ptr<platform::PointAnnotation> FPointAnnotation;

  QPointer<platform::ScrollView> FMainScrollView;
  QPointer<platform::View> FItemView;
  QPointer<platform::MapView> FMapView;
  QPointer<platform::Label> FAddressLabel;
  QPointer<platform::Label> FDistanceLabel;
  QPointer<platform::Label> FPhoneLabel;
  QPointer<platform::View> FCalendarView;
  QPointer<platform::View> FDateView;
  QPointer<platform::Label> FShowCountLabel;
  QPointer<platform::TextField> FShowSelectDataTextField;
  QPointer<platform::ImageView> FSelectTimeImageView;
  QPointer<platform::Label> FCheckCodeNumberLabel;
  QPointer<platform::TextField> FCodeEditTextField;
  QPointer<ReseCalendarView> FReseCalendarView;
  QPointer<SelectReseDateView> FSelectReseDateView;
  QPointer<BusinessMessageView> FMessageView;

 private:
  QVariantMap Station() const;
  void HideSlotList();
  // Ends the code's editing and brings the page back down from above the keyboard.
  void PutKeyboardAway();
  // The page's content reaches below an open slot list.
  void FitContentToSlotList();
  void ShowMessage(const QString& text, bool booked);

  CheckCode::Uniform random_ = CheckCode::SystemRandom();
  std::unique_ptr<DrivingRouteDisplay> route_;
};
