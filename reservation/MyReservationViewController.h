#pragma once

#include <QPointer>
#include <QVariantList>

#include "api/RequestCatalogue.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class BusinessMessageView;

namespace platform {
class ActivityIndicator;
class Button;
class TableView;
}  // namespace platform

// "我的预约": the user's reservations as the server keeps them, five a page with a load-more
// footer; booked calendar reservations can be cancelled after a confirmation.
class MyReservationViewController : public platform::ViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public GetBookingDelegate,
                                    public CancelBookingDelegate {
 public:
  static constexpr int kPageSize = 5;

  explicit MyReservationViewController(const QString& nibName);
  ~MyReservationViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  void LoadNextData();
  void MoreOnClick();
  void SetMessage(const QString& text);
  void DefineButton();
  void CancelBookingButtonDwon(int businessId);
  void CancelBooking();
  // The row's height as the list lays it out.
  static int RowHeight(const QVariantMap& row, int mainWidth);

  void GetBookingFinish(const QVariantMap& reply) override;
  void GetBookingError(const platform::Error& error) override;
  void CancelBookingFinish(const QVariantMap& reply) override;
  void CancelBookingError(const platform::Error& error) override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidEndDragging(platform::ScrollView* scrollView, bool willDecelerate) override;

  int FPageIndex = 0;
  int FAllBusinessIndex = 0;
  QVariantList FMyBusinessArray;
  int FBusinessId = 0;
  QPointer<platform::TableView> FMainTableView;  // gone once the main screen clears the page
  QPointer<platform::Button> MoreButton;
  QPointer<platform::ActivityIndicator> FActivity;
  QPointer<BusinessMessageView> FTipView;

 private:
  void FooterIdle();
  void FooterLoading();
  int MainWidth() const;
};
