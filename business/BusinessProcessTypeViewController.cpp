/*
 * Lists business types with a numbered circle before each name, and passes the chosen type to the
 * business control centre. The page takes the centre when it loads and keeps only a weak pointer
 * to it. When the page is destroyed, it ends the singleton if the singleton is still that centre.
 * Selecting a row moves the highlight, repaints the old and new circles, and copies the row's Id,
 * AgreementId and TypeName into the centre. It then either starts the configuration request
 * directly or opens the terms page first.
 */
#include "business/BusinessProcessTypeViewController.h"

#include "business/BusinessControlCenter.h"
#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenFeedback.h"

namespace {

const QString kCellIdentifier = QStringLiteral("BusinessProcessTypeViewCell");
const QString kNumberOn = QStringLiteral("办事指南-列表页序号图标背景-点击");
const QString kNumberOff = QStringLiteral("办事指南-列表页序号图标背景-默认");

// A cell is built once, with its circle, number and name at fixed tags, and CellForRow only fills
// it in, so these tags must match the ones CellForRow looks up.
platform::TableViewCell* NewCell(int width) {
  auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, kCellIdentifier);
  cell->resize(width, BusinessTypeListViewController::kRowHeight);
  platform::SetBackgroundColor(cell, Qt::transparent);
  cell->SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  auto* circle = new platform::ImageView(QRect(15, 24, 30, 30), cell->ContentView());
  platform::SetTag(circle, BusinessTypeListViewController::kImageTag);
  auto* number = new platform::Label(QRect(15, 24, 30, 30), cell->ContentView());
  number->SetTextAlignment(Qt::AlignCenter);
  number->SetTextColor(Qt::white);
  number->SetFont(platform::BoldSystemFont(14));
  platform::SetTag(number, BusinessProcessTypeViewController::kNumberTag);
  auto* name = new platform::Label(QRect(58, 0, width - 70, BusinessTypeListViewController::kRowHeight), cell->ContentView());
  name->SetFont(platform::SystemFont(15));
  name->SetNumberOfLines(2);
  platform::SetTag(name, BusinessTypeListViewController::kNameTag);
  return cell;
}

}  // namespace

BusinessProcessTypeViewController::BusinessProcessTypeViewController(const QString& nibName)
    : BusinessTypeListViewController(nibName) {}

// A centre that has expired or been replaced is left alone, so this page never ends a business
// that belongs to a newer page.
BusinessProcessTypeViewController::~BusinessProcessTypeViewController() {
  // The business in progress ends with this page.
  if (!FBusinessControlCenter.expired() && FBusinessControlCenter.lock() == BusinessControlCenter::Current())
    BusinessControlCenter::BusinessControlCenterdealloc();
}

void BusinessProcessTypeViewController::viewDidLoad() {
  // Creates the singleton if there is none. The page holds it only weakly, so ownership stays with
  // the singleton's slot.
  FBusinessControlCenter = BusinessControlCenter::GetBusinessControlCenter();
  BusinessTypeListViewController::viewDidLoad();
}

void BusinessProcessTypeViewController::InitViewWithData(const QVariantList& rows) {
  // With -1, no earlier row is repainted by the first selection over the new rows.
  highlight_.FLastIndexInteger = -1;
  BusinessTypeListViewController::InitViewWithData(rows);
}

platform::TableViewCell* BusinessProcessTypeViewController::CellForRow(platform::TableView* table,
                                                                       platform::IndexPath indexPath) {
  platform::TableViewCell* cell = table->DequeueReusableCell(kCellIdentifier);
  if (!cell) cell = NewCell(table->width());
  const QVariantMap row = FArray.value(indexPath.row).toMap();
  auto* name = platform::ViewWithTag<platform::Label>(cell, kNameTag);
  name->SetText(platform::TextOf(row.value(QStringLiteral("TypeName"))));
  name->SetTextColor(NameColor(indexPath.row));
  platform::ViewWithTag<platform::ImageView>(cell, kImageTag)
      ->SetImage(platform::Image::Named(IsHighlighted(indexPath.row) ? kNumberOn : kNumberOff));
  // Numbers are 1-based: row 0 shows 1.
  platform::ViewWithTag<platform::Label>(cell, kNumberTag)->SetText(QString::number(indexPath.row + 1));
  return cell;
}

void BusinessProcessTypeViewController::PaintNumber(int row) {
  // A negative row paints nothing, and a row that has no cell on screen is skipped.
  if (row < 0) return;
  if (platform::TableViewCell* cell = FTableView()->CellForRow({0, row}))
    platform::ViewWithTag<platform::ImageView>(cell, kImageTag)
        ->SetImage(platform::Image::Named(IsHighlighted(row) ? kNumberOn : kNumberOff));
}

void BusinessProcessTypeViewController::DidSelectRow(platform::TableView*, platform::IndexPath indexPath) {
  // The earlier row is read before Highlight changes it, so both circles can be repainted.
  const int earlier = FLastIndexInteger();
  Highlight(indexPath.row);
  PaintNumber(earlier);
  PaintNumber(indexPath.row);
  auto centre = FBusinessControlCenter.lock();
  // With the centre gone, the highlight still moves but no business starts.
  if (!centre) return;
  const QVariantMap row = FArray.value(indexPath.row).toMap();
  centre->FBusinessID = platform::TextOf(row.value(QStringLiteral("Id")));
  // The raw value is kept so null, empty and missing ids can be told apart. A null or empty id
  // skips the terms and calls StarGetBusinessConfig straight away, while any non-empty id shows
  // the terms first.
  const QVariant agreement = row.value(QStringLiteral("AgreementId"));
  centre->FSixInspectionTermsKey = platform::TextOf(agreement);
  centre->SetBusinessTitle(platform::TextOf(row.value(QStringLiteral("TypeName"))));
  // A missing id (not a null or empty one) still opens the terms page, which then asks with none.
  if (platform::IsNull(agreement) || (agreement.isValid() && platform::TextOf(agreement).isEmpty()))
    centre->StarGetBusinessConfig();
  else
    centre->StarShowNotesWiew();
}
