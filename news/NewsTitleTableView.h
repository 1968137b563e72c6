#pragma once

#include <QList>

#include "news/NewsTitleModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/WeakDelegate.h"

// Hears the category chosen in the panel (a row number).
class NewsTitleSelectDelegate : public platform::DelegateBase {
 public:
  virtual void didSelectRowAtIndexPath(int row) {}
};

// The slide-out category panel: one 36-point row per category, the chosen one in orange.
class NewsTitleTableView : public platform::TableView,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
 public:
  static const QColor kChosenColor;

  explicit NewsTitleTableView(const QRect& frame, QWidget* parent = nullptr);

  // A list other than the one held makes the first row the chosen one.
  void setTitleArray(const QList<NewsTitleModel>& titles);
  const QList<NewsTitleModel>& TitleArray() const { return titleArray_; }
  int lastIndex() const { return lastIndex_; }
  void SetSelectDelegate(NewsTitleSelectDelegate* delegate) { selectDelegate_.Set(delegate); }

  using platform::TableView::CellForRow;
  using platform::TableView::NumberOfRowsInSection;
  using platform::TableView::NumberOfSections;
  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

 private:
  QList<NewsTitleModel> titleArray_;
  int lastIndex_ = -1;
  platform::WeakDelegate<NewsTitleSelectDelegate> selectDelegate_;
};
