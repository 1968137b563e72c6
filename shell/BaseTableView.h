#pragma once

#include <QPointer>
#include <QVariantList>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

// The owner of a paged list. Every operation is optional; BaseTableView itself only asks for
// the next page (UpDownRefresh).
class FRefreshTableHeaderDelegate : public platform::DelegateBase {
 public:
  virtual void PullDownRefresh(platform::TableView* table) {}
  virtual void UpDownRefresh(platform::TableView* table) {}
  virtual void tabelView(platform::TableView* table, platform::IndexPath indexPath) {}
  virtual void tableView(platform::TableView* table, int header) {}
};

// A table for lists the server delivers page by page: a load-more footer under the last row,
// and a drag of more than 40 points past the end, ask the refresh delegate for the next page.
// The owner puts the rows into `data`, sets `IsMore` once the last page is in, and calls
// reloadData() after every page (also after a failed one, to leave "正在加载...").
// The table is its own data source and delegate; derived tables answer for rows and cells.
class BaseTableView : public platform::TableView,
                      public platform::TableViewDataSource,
                      public platform::TableViewDelegate {
 public:
  static constexpr int kMoreButtonTag = 2013;

  explicit BaseTableView(platform::TableViewStyle style = platform::TableViewStyle::Plain, QWidget* parent = nullptr);
  BaseTableView(const QRect& frame, platform::TableViewStyle style, QWidget* parent = nullptr);
  ~BaseTableView() override;

  void MoreOnClick();
  // Reloads the rows, then brings the footer up to date (reloadDataFinish).
  void reloadData();
  void reloadDataFinish();

  bool IsRefresh() const { return isRefresh_; }
  // Yes also takes the table's header and footer views out of the table.
  void setIsRefresh(bool isRefresh);

  void SetRefreshDelegate(FRefreshTableHeaderDelegate* delegate) { refreshDelegate_.Set(delegate); }
  FRefreshTableHeaderDelegate* RefreshDelegate() const { return refreshDelegate_.Get(); }

  platform::Button* MoreButton() const { return moreButton_; }
  platform::ActivityIndicator* Activity() const { return activity_; }

  // The rows shown; the footer is hidden while it is empty.
  QVariantList data;
  // Yes once the last page has been loaded: the footer reads "加载完成" and hides, drags ask
  // for nothing.
  bool IsMore = false;

  // The table's own answers, which the data source calls below would otherwise hide.
  using platform::TableView::CellForRow;
  using platform::TableView::NumberOfRowsInSection;
  using platform::TableView::NumberOfSections;

  // Data source defaults: one row per entry of `data`, plain cells.
  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidEndDragging(platform::ScrollView* scrollView, bool willDecelerate) override;

 protected:
  void LayoutSubviews() override;

 private:
  void InitView();

  QPointer<platform::Button> moreButton_;
  QPointer<platform::ActivityIndicator> activity_;
  platform::WeakDelegate<FRefreshTableHeaderDelegate> refreshDelegate_;
  bool isRefresh_ = false;
};
