/*
 * Shows one reservation row in a reusable table cell: the constructor builds the time, tip and
 * separator views once, and SetMyBusinessData fills them for each row. That call sizes the tip to
 * its text and removes the detail labels and cancel panel left by the cell's previous row. It then
 * stacks one label per "UserBusinessInfos" entry. For a cancellable row it adds a panel whose
 * tagged button carries the row's BusinessId as its Index.
 */
#include "reservation/MyReservationViewCell.h"

#include "shell/MyBusinessButton.h"
#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"

MyReservationViewCell::MyReservationViewCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, QStringLiteral("MyReservationViewCell")) {
  SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  QWidget* content = ContentView();
  FTimeLabel = new platform::Label(QRect(20, 10, 280, 20), content);
  FTimeLabel->SetFont(platform::SystemFont(13));
  FTipLabel = new platform::Label(QRect(20, 34, 280, 22), content);
  FTipLabel->SetFont(platform::SystemFont(17));
  FTipLabel->SetNumberOfLines(0);
  FSeparateLine = new platform::ImageView(QRect(20, 58, 280, 1), content);
  platform::SetBackgroundColor(FSeparateLine, PublicFunction::GetColorWithString(QStringLiteral("#e3e3e3")));
}

// Both must hold; either alone does not make a row cancellable.
bool MyReservationViewCell::IsCancellable(const QVariantMap& row) {
  return platform::IntValue(row.value(QStringLiteral("StateId"))) == 2 &&
         platform::IntValue(row.value(QStringLiteral("TypeId"))) == 54;
}

void MyReservationViewCell::SetMyBusinessData(const QVariantMap& row) {
  const QColor titleColour = PublicFunction::GetColorWithString(QStringLiteral("#303C4C"));
  FTimeLabel->SetText(platform::TextOf(row.value(QStringLiteral("CreateTime"))));
  FTimeLabel->SetTextColor(titleColour);
  FTipLabel->SetText(QStringLiteral("%1 : %2").arg(platform::TextOf(row.value(QStringLiteral("ParentTypeName"))),
                                                   platform::TextOf(row.value(QStringLiteral("TypeName")))));
  FTipLabel->SetTextColor(titleColour);
  // Only the height follows the text: a reused cell's label keeps its width.
  FTipLabel->resize(FTipLabel->width(), FTipLabel->SizeThatFits(FTipLabel->width()).height());
  const int tipBottom = FTipLabel->y() + FTipLabel->height();
  // The separator follows the tip's height, 2 below it.
  FSeparateLine->move(FSeparateLine->x(), tipBottom + 2);

  // What the previous row left.
  for (const auto& label : FItmeLabelArray) {
    // QPointer reads null for a label already destroyed, so those are skipped.
    if (label) platform::RemoveFromSuperview(label);
  }
  FItmeLabelArray.clear();
  if (cancelPanel_) platform::RemoveFromSuperview(cancelPanel_);
  // Cleared so a row without a cancel panel never exposes the previous row's button.
  FCancelButton = nullptr;

  int bottom = tipBottom;
  for (const QVariant& item : row.value(QStringLiteral("UserBusinessInfos")).toList()) {
    // Each detail label stacks 5 below the previous bottom at the tip's x and width, then grows to
    // its text.
    auto* label = new platform::Label(QRect(FTipLabel->x(), bottom + 5, FTipLabel->width(), 20));
    label->SetText(platform::TextOf(item.toMap().value(QStringLiteral("Content"))));
    label->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#999999")));
    label->SetFont(platform::SystemFont(14));
    label->SetNumberOfLines(0);
    label->resize(label->width(), label->SizeThatFits(label->width()).height());
    platform::AddSubview(ContentView(), label);
    FItmeLabelArray.append(label);
    bottom = label->y() + label->height();
  }
  // Other rows end after their details, leaving FCancelButton null.
  if (!IsCancellable(row)) return;
  // A cell not yet laid out has width 0, so 320 is used; the button then sits at x 220, 80 wide.
  auto* panel = new platform::View(QRect(0, bottom + 5, width() > 0 ? width() : 320, 40));
  FCancelButton = new MyBusinessButton(QRect(panel->width() - 100, 5, 80, 30), panel);
  platform::SetTag(FCancelButton, kCancelButtonTag);
  FCancelButton->SetTitle(QStringLiteral("取消预约"));
  FCancelButton->SetTitleColor(Qt::white);
  FCancelButton->SetTitleFont(platform::SystemFont(14));
  platform::SetBackgroundColor(FCancelButton, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(FCancelButton, 4);
  FCancelButton->Index = platform::IntValue(row.value(QStringLiteral("BusinessId")));
  platform::AddSubview(ContentView(), panel);
  // Kept so the next row's call can remove it.
  cancelPanel_ = panel;
}
