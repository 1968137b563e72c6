/*
 * A table view that is its own data source and delegate and shows each entry of data as one plain
 * text cell, with a footer button for the next page. A tap on the button, or a drag that ends more
 * than kPullDistance past the content's end, calls MoreOnClick, which shows a loading state and
 * asks RefreshDelegate for more. reloadData then sets the button from data and IsMore.
 * setIsRefresh(true) removes the header and footer views.
 */
#include "shell/BaseTableView.h"

#include "platform/core/Values.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"

namespace {
constexpr int kFooterHeight = 40;
// How far past the end of the content a drag must end to ask for the next page.
constexpr int kPullDistance = 40;
// One identifier for dequeuing and for creating cells, so created cells can be reused.
const QString kCellIdentifier = QStringLiteral("BaseTableViewCell");
}  // namespace

BaseTableView::BaseTableView(platform::TableViewStyle style, QWidget* parent) : platform::TableView(style, parent) {
  InitView();
}

BaseTableView::BaseTableView(const QRect& frame, platform::TableViewStyle style, QWidget* parent)
    : platform::TableView(frame, style, parent) {
  InitView();
}

BaseTableView::~BaseTableView() = default;

void BaseTableView::InitView() {
  SetDataSource(this);
  SetDelegate(this);

  // The table shows its footer view on every layout, so the button sits in a holder of its own
  // and can stay hidden.
  auto* footer = new platform::View(QRect(0, 0, width(), kFooterHeight));
  moreButton_ = new platform::Button(QRect(0, 0, width(), kFooterHeight), footer);
  platform::SetTag(moreButton_, kMoreButtonTag);
  platform::SetBackgroundColor(moreButton_, Qt::transparent);
  moreButton_->SetTitleColor(Qt::black);
  moreButton_->SetTitle(QStringLiteral("上拉加载更多"));
  activity_ = new platform::ActivityIndicator(platform::ActivityIndicatorStyle::Gray, moreButton_);
  // The spinner sits inside the button, 80 pixels from its left edge.
  activity_->setGeometry(80, 0, 40, 40);
  moreButton_->AddAction([this] { MoreOnClick(); });
  SetTableFooterView(footer);
}

void BaseTableView::LayoutSubviews() {
  platform::TableView::LayoutSubviews();
  // The width read in InitView may not be final, so each layout stretches the button to the
  // table's current width.
  if (moreButton_) moreButton_->setGeometry(0, 0, width(), kFooterHeight);
}

void BaseTableView::MoreOnClick() {
  if (moreButton_) {
    // Disabled while loading so that a second tap cannot ask twice; reloadDataFinish enables it
    // again.
    moreButton_->SetEnabled(false);
    moreButton_->SetTitle(QStringLiteral("正在加载..."));
  }
  if (activity_) activity_->StartAnimating();
  if (auto* delegate = RefreshDelegate()) delegate->UpDownRefresh(this);
}

void BaseTableView::reloadData() {
  ReloadData();
  reloadDataFinish();
}

void BaseTableView::reloadDataFinish() {
  if (!moreButton_) return;
  // Empty data hides the button. When IsMore is true everything is loaded, so the button is hidden
  // and disabled. Otherwise it is shown and enabled.
  if (data.isEmpty()) {
    moreButton_->SetHidden(true);
    if (activity_) activity_->StopAnimating();
    return;
  }
  moreButton_->SetHidden(false);
  moreButton_->SetEnabled(true);
  moreButton_->SetTitle(QStringLiteral("点击加载更多"));
  if (activity_) activity_->StopAnimating();
  if (IsMore) {
    moreButton_->SetTitle(QStringLiteral("加载完成"));
    moreButton_->SetHidden(true);
    moreButton_->SetEnabled(false);
  }
}

void BaseTableView::setIsRefresh(bool isRefresh) {
  isRefresh_ = isRefresh;
  if (!isRefresh) return;
  if (QWidget* footer = TableFooterView(); footer && footer->parentWidget()) platform::RemoveFromSuperview(footer);
  if (QWidget* header = TableHeaderView(); header && header->parentWidget()) platform::RemoveFromSuperview(header);
}

int BaseTableView::NumberOfRowsInSection(platform::TableView*, int) { return static_cast<int>(data.size()); }

platform::TableViewCell* BaseTableView::CellForRow(platform::TableView*, platform::IndexPath indexPath) {
  platform::TableViewCell* cell = DequeueReusableCell(kCellIdentifier);
  if (!cell) cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, kCellIdentifier);
  // A row past the end of data gets an empty value and so empty text.
  const QVariant row = indexPath.row < data.size() ? data.at(indexPath.row) : QVariant();
  cell->TextLabel()->SetText(platform::TextOf(row));
  return cell;
}

void BaseTableView::DidEndDragging(platform::ScrollView*, bool) {
  // IsMore true means there is nothing left to load.
  if (IsMore) return;
  // With height 600, content height 1000 and offset 450, beyondEnd = 600 - 550 = 50, which is over
  // 40, so a load starts; at offset 420 it is 30 and nothing happens.
  const int beyondEnd = height() - (ContentSize().height() - ContentOffset().y());
  if (beyondEnd > kPullDistance) MoreOnClick();
}
