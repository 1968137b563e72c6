/*
 * Declares the weekend stations screen. It acts as its own table data source and table delegate,
 * as the weekend calendar's delegate, and as the delegate of both requests, so every callback
 * lands on this one object. Its fields hold the tip title, the station rows, the row height, the
 * picked day and weak links to the views built in LoadView.
 */
#pragma once

#include <QDate>
#include <QPointer>
#include <QRect>
#include <QVariantList>

#include "reservation/MonthCalendarDelegate.h"
#include "api/RequestCatalogue.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class OrvelView;

namespace platform {
class Button;
class TableView;
class TextField;
class View;
}  // namespace platform

// The stations open on a weekend day: the server's working weekend days in the weekend
// calendar, the picked day's stations listed, each leading to its station map.
class WeekendLimitedViewController : public platform::ViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public OrvelDelegate,
                                     public GetDatesDelegate,
                                     public GetStationsDelegate {
 public:
  // Tags that LoadView sets on the query, calendar opener and close buttons.
  static constexpr int kQueryButtonTag = 11;
  static constexpr int kShowDateButtonTag = 12;
  static constexpr int kHideDateButtonTag = 13;

  explicit WeekendLimitedViewController(const QString& nibName);
  ~WeekendLimitedViewController() override;

  // Must be called before the view loads, because viewDidLoad copies this text into the screen
  // title.
  void SetTipString(const QString& text) { FTipString = text; }

  void LoadView() override;
  void viewDidLoad() override;

  void QueryButtonDown();
  void ShowSelectDateButtonDown();
  void HiddenSelectDateButtonDown();
  // true hides the hint strip and the calendar; false shows them and raises them.
  void SHowOrHiddenSelectDateView(bool hidden);

  void calendar(MonthCalendarView* calendar, const QDate& date) override;
  void GetDatesFinish(const QVariantMap& reply) override;
  void GetDatesError(const platform::Error& error) override;
  void GetStationsFinish(const QVariantMap& reply) override;
  void GetStationsError(const platform::Error& error) override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  QString FTipString;
  // Rows from the last successful station reply, one map per station. The list is emptied when the
  // view loads and before each refill.
  QVariantList FDatasArray;
  QRect FTableViewCellRect;
  // Each QPointer field reads null once its view is destroyed, and several methods test them
  // before use.
  QPointer<OrvelView> FOrvelView;
  // The day last picked in the calendar.
  QDate FSelectItemDate;
  QPointer<platform::TableView> FServiceOutletsTableView;
  QPointer<platform::TextField> FDateTextField;
  QPointer<platform::View> FControlDateView;
  QPointer<platform::View> FTopView;
};
