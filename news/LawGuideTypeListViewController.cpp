/*
 * Lists the guide items of one category, numbered from 1, and opens an item's content page.
 * viewDidLoad sets the title, wires the table to this controller and sends the category request
 * with the category number; the reply's data list fills the table. lastIndex_ remembers the one
 * highlighted row, so a reused cell is redrawn with the right mark and a new selection clears the
 * old one. SetLawGuideType and SetLawguideTypeTitle must run before viewDidLoad.
 */
#include "news/LawGuideTypeListViewController.h"

#include "news/LawGuideContentViewController.h"
#include "platform/core/Values.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

namespace {

const char kCellIdentifier[] = "LawGuideTypeCell";
const char kHighlight[] = "#3CA3F7";

// The row as its cell nib laid it out: a round mark holding the number, the title beside it.
platform::TableViewCell* MakeCell() {
  // The identifier matches the one CellForRow dequeues, so built cells return for reuse. Selection
  // style None leaves all highlighting to Mark.
  auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, QString::fromLatin1(kCellIdentifier));
  cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  QWidget* content = cell->ContentView();
  struct Mark {
    int tag;
    const char* color;
  };
  // Both marks are stacked on the same 30-point square with a 15-point radius, making circles, and
  // Mark shows exactly one of them. The number label lies over them in the same square.
  for (const Mark& mark : {Mark{LawGuideTypeListViewController::kNormalMarkTag, "#B8C0CA"},
                           Mark{LawGuideTypeListViewController::kHighlightMarkTag, kHighlight}}) {
    auto* view = new platform::View(QRect(15, 23, 30, 30), content);
    platform::SetTag(view, mark.tag);
    platform::SetBackgroundColor(view, platform::ColorWithString(QString::fromLatin1(mark.color)));
    platform::SetCornerRadius(view, 15);
  }
  auto* number = new platform::Label(QRect(15, 23, 30, 30), content);
  platform::SetTag(number, LawGuideTypeListViewController::kNumberTag);
  number->SetTextColor(Qt::white);
  number->SetFont(platform::BoldSystemFont(14));
  number->SetTextAlignment(Qt::AlignHCenter);
  // The title fills the 76-point height beside the mark, and the 1-point line at y 76 takes the
  // 77th point that HeightForRow gives.
  auto* title = new platform::Label(QRect(58, 0, 250, 76), content);
  platform::SetTag(title, LawGuideTypeListViewController::kTitleTag);
  title->SetFont(platform::SystemFont(16));
  auto* line = new platform::View(QRect(15, 76, 290, 1), content);
  platform::SetBackgroundColor(line, platform::ColorWithString(QStringLiteral("#E1E4E8")));
  return cell;
}

}  // namespace

LawGuideTypeListViewController::LawGuideTypeListViewController(const QString& nibName) : platform::ViewController(nibName) {}

LawGuideTypeListViewController::~LawGuideTypeListViewController() = default;

platform::TableView* LawGuideTypeListViewController::FLawGuideTypeListTableView() const { return tableView_; }

void LawGuideTypeListViewController::LoadView() {
  tableView_ = new platform::TableView(QRect(QPoint(0, 0), platform::Device::ScreenSize()), platform::TableViewStyle::Plain);
  platform::SetBackgroundColor(tableView_, Qt::white);
  tableView_->SetSeparatorStyle(platform::TableViewSeparatorStyle::None);
  SetView(tableView_);
}

void LawGuideTypeListViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(lawGuideTypeTitle_);
  // -1 means no row is highlighted; it is reset each time the view loads.
  lastIndex_ = -1;
  tableView_->SetDataSource(this);
  tableView_->SetDelegate(this);
  createRequest();
}

void LawGuideTypeListViewController::createRequest() {
  if (auto main = AppDelegate::SharedMainViewController())
    main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在读取数据..."));
  // The param is a one-element list holding the category number as text, and this controller
  // receives the reply as the delegate.
  GetServiceguideCategory::Send({{QStringLiteral("param"), QVariantList{QString::number(fLawGuideTypeInteger_)}}},
                                std::dynamic_pointer_cast<LawGuideTypeListViewController>(shared_from_this()));
}

void LawGuideTypeListViewController::getServiceguideCategoryFinish(const QVariantMap& reply) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  // A reply without a list under data leaves the array empty and the table with no rows.
  fLawGuideTypeArray_ = reply.value(QStringLiteral("data")).toList();
  tableView_->ReloadData();
}

void LawGuideTypeListViewController::getServiceguideCategoryError(const platform::Error&) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
}

int LawGuideTypeListViewController::NumberOfRowsInSection(platform::TableView*, int) {
  return static_cast<int>(fLawGuideTypeArray_.size());
}

int LawGuideTypeListViewController::HeightForRow(platform::TableView*, platform::IndexPath) { return 77; }

void LawGuideTypeListViewController::Mark(platform::TableViewCell* cell, bool highlighted) {
  // A null cell is skipped, since DidSelectRow passes whatever the table returns for the old row.
  if (!cell) return;
  if (auto* title = platform::ViewWithTag<platform::Label>(cell, kTitleTag))
    title->SetTextColor(highlighted ? platform::ColorWithString(QString::fromLatin1(kHighlight)) : QColor(Qt::black));
  platform::ViewWithTag(cell, kNormalMarkTag)->setVisible(!highlighted);
  platform::ViewWithTag(cell, kHighlightMarkTag)->setVisible(highlighted);
}

platform::TableViewCell* LawGuideTypeListViewController::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  platform::TableViewCell* cell = table->DequeueReusableCell(QString::fromLatin1(kCellIdentifier));
  if (!cell) cell = MakeCell();
  const QVariantMap item = fLawGuideTypeArray_.value(indexPath.row).toMap();
  platform::ViewWithTag<platform::Label>(cell, kTitleTag)->SetText(platform::TextOf(item.value(QStringLiteral("Title"))));
  platform::ViewWithTag<platform::Label>(cell, kNumberTag)->SetText(QString::number(indexPath.row + 1));
  // A dequeued cell may still carry its previous row's highlight, so every cell is marked afresh.
  Mark(cell, indexPath.row == lastIndex_);
  return cell;
}

void LawGuideTypeListViewController::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  // The old row is unmarked within the tapped row's section, then the tapped row becomes
  // lastIndex_ and is highlighted; tapping row 3 after row 1 unmarks 1 and marks 3.
  if (lastIndex_ >= 0) Mark(table->CellForRow(platform::IndexPath{indexPath.section, lastIndex_}), false);
  lastIndex_ = indexPath.row;
  Mark(table->CellForRow(indexPath), true);
  const QVariantMap item = fLawGuideTypeArray_.value(indexPath.row).toMap();
  // Only items whose NodeType is 1 open a content page; other items are just highlighted.
  if (platform::IntValue(item.value(QStringLiteral("NodeType"))) != 1) return;
  auto content = std::make_shared<LawGuideContentViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("LawGuideContentViewController")));
  // The content page gets the item's map and this category's number as text, which it later sends
  // as BusinessID.
  content->SetLawGuideData(item, QString::number(fLawGuideTypeInteger_));
  if (auto main = AppDelegate::SharedMainViewController()) main->PushViewController(content);
}
