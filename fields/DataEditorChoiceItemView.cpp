/*
 * Implements a drop-down form item whose caption, default row, list height, select-type code and
 * messages all come from its ChoiceItemRow. The page first hands over the rows through
 * InitViewWithViewViewController. The button then asks the page to open its list, and the page
 * writes the pick back through SetEditContent. CheckSpecification and Lock read the review flags
 * that the base sets.
 */
#include "fields/DataEditorChoiceItemView.h"

#include "fields/ChoiceItemRow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"

namespace {

const QString kSmallCar = QStringLiteral("小型汽车");

}  // namespace

// row_ binds to an entry of ChoiceItemRow's static table, and the caption comes from the same
// entry.
DataEditorChoiceItemView::DataEditorChoiceItemView(const QString& formKey, QWidget* parent)
    : DataEditorItemView(QString::fromUtf8(ChoiceItemRow::ForKey(formKey).caption), 44, parent),
      row_(ChoiceItemRow::ForKey(formKey)),
      FTextField_(new platform::TextField(QRect(100, 7, 190, 30), this)),
      selectButton_(new platform::Button(QRect(100, 7, 190, 30), this)) {
  setObjectName(formKey);
  FTextField_->SetFont(platform::SystemFont(14));
  FTextField_->SetChosen(true);
  BoxIn(FTextField_);
  // The whole field opens the list; its arrow sits at the right end.
  selectButton_->SetImage(platform::Image::Named(QStringLiteral("业务办理-下拉箭头.png")));
  selectButton_->SetContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
  platform::SetTag(selectButton_, 1);
  selectButton_->AddAction([this] { SelectButton(); });
}

void DataEditorChoiceItemView::InitViewWithViewViewController(DataEditorItemViewOwner* owner,
                                                              platform::ScrollView* scrollView,
                                                              const QStringList& rows) {
  DataEditorItemView::InitViewWithViewViewController(owner, scrollView);
  FDataArray = rows;
  // NoDefault leaves the field blank, and so does an empty row list.
  if (row_.defaultRow == ChoiceItemRow::NoDefault || rows.isEmpty()) return;
  // For example, under SmallCarOrFirstRow the rows [大型汽车, 小型汽车] show 小型汽车, while rows without it
  // show their first entry.
  const bool smallCar = row_.defaultRow == ChoiceItemRow::SmallCarOrFirstRow && rows.contains(kSmallCar);
  FTextField_->SetText(smallCar ? kSmallCar : rows.first());
}

void DataEditorChoiceItemView::SelectButton() {
  // The list opens at the field's x, just below it: the item's y in the scroll view plus the field
  // height.
  OpenList(FTextField_->x(), YInScrollView() + FTextField_->height(), FTextField_->width(), row_.listHeight,
           FDataArray, row_.selectType);
}

void DataEditorChoiceItemView::SetEditContent(const QString& text) {
  FTextField_->SetText(text);
  // The cross shows while the pick still equals the value under review.
  if (FIsNeedEidt) SetMarkShown(text == FCheckContent);
}

void DataEditorChoiceItemView::SetCheckContent(const QString& text) {
  FTextField_->SetText(text);
  FCheckContent = text;
}

QString DataEditorChoiceItemView::GetEditContent() const { return FTextField_->Text(); }

bool DataEditorChoiceItemView::CheckSpecification() {
  const QString text = GetEditContent();
  // A rejected field must be chosen and must differ from the value under review; an empty review
  // value skips the second test.
  if (FIsNeedEidt) {
    if (text.isEmpty()) return Fail(QString::fromUtf8(row_.chooseMessage));
    if (!FCheckContent.isEmpty() && text == FCheckContent) return Fail(QString::fromUtf8(row_.changeMessage));
  }
  // Outside review, a required field only has to be non-empty.
  if (FIsRequired && text.isEmpty()) return Fail(QString::fromUtf8(row_.chooseMessage));
  return true;
}

void DataEditorChoiceItemView::Lock() {
  selectButton_->SetEnabled(false);
  // Among the table's rows, only the application reason also disables its text field.
  if (row_.lockTextField) FTextField_->SetEnabled(false);
}
