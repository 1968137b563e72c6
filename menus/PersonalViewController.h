#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <memory>

#include "account/binding/BindingDelegates.h"
#include "api/RequestCatalogue.h"
#include "news/PersonalNewsCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "shell/MainViewController.h"

namespace platform {
class BadgeView;
}  // namespace platform

// The logged-in citizen's home: the advertising carousel, the rows of the personal information,
// vehicles, driver licence, businesses and reservations, and the message centre, with badges
// for new business changes, bookings and unread messages. Each row opens what the user's
// examination states call for. While it is on top, the title bar carries the settings button.
// After the office accepted a submission or correction of the personal information or the
// licence, that binding is synced again when the centre shows again, so its row routes by what
// the office now holds.
class PersonalViewController : public platform::ViewController,
                               public PersonalNewsSelectDelegate,
                               public ViewControllerWillShowDeleagte,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public GetDriverStatusDelegate,
                               public GetMyMessageStatusDelegate,
                               public GetNewChangeCountDelegate {
 public:
  static constexpr int kCarouselRowHeight = 215;
  static constexpr int kRowHeight = 45;
  static constexpr int kBadgeTag = 7301;
  static constexpr int kBadgeOffset = 80;
  static constexpr int kSettingsButtonSide = 44;

  explicit PersonalViewController(const QString& nibName = QString());
  ~PersonalViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Three sections of {"title", "image"}: the two carousel pages, the five binding and list
  // rows, the message centre.
  void getProfileConfigureArray();
  void GetNewChangeCount();
  void GetNewChangeCountFinish(const QVariantMap& reply) override;
  void GetNewChangeCountError(const platform::Error& error) override;
  // Counts the account's unread messages again.
  void reloadMessageCount();
  void GetDriverStatusOver(const QList<QVariantMap>& rows) override;
  void GetMyMessageStatusOver() override;

  int NumberOfSections(platform::TableView* table) override;
  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForHeaderInSection(platform::TableView* table, int section) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  // The carousel: odd pages are the insurer's.
  void SelectHeaderNewIndex(int index) override;
  // The main view controller is about to show `shown`: the settings button while it is a
  // personal centre.
  void ViewControllerWillShowViewController(const std::shared_ptr<platform::ViewController>& shown) override;
  void SetingButtonAction();

  void setMyBusinessCount(int count);
  void setMyReservationCount(int count);
  void setMessageCount(int count);
  int MyBusinessCount() const { return myBusinessCount_; }
  int MyReservationCount() const { return myReservationCount_; }
  int MessageCount() const { return messageCount_; }

  platform::TableView* PersonalTableView() const { return table_; }
  const QList<QVariantList>& dataSource() const { return dataSource_; }
  // The badge a row carries now (nullptr when it has none or is off screen).
  platform::BadgeView* BadgeOfRow(platform::IndexPath indexPath) const;

 private:
  void SelectBindingRow(int row);
  static void Push(const QString& className, const QVariant& argument = QVariant());

  // Cleared when the main screen empties this screen on its way home while a request still runs.
  QPointer<platform::TableView> table_;
  QList<QVariantList> dataSource_;
  int myBusinessCount_ = 0;
  int myReservationCount_ = 0;
  int messageCount_ = 0;
  // Submitted or corrected since the last sync: synced again when the centre shows again.
  bool personalStale_ = false;
  bool licenceStale_ = false;
  // Watches the notification registration made at creation (no shared_ptr exists yet then).
  QObject lifetime_;
};
