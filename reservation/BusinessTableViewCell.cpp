/*
 * Builds a fixed-layout service row and refills it by tag. The constructor makes a white bordered
 * card, then stacks the two number marks, the number label and the title label, tagging each one.
 * Fill and SetHighlighted find these views again by tag instead of keeping pointers, so the tag
 * values and the views made here must stay in step.
 */
#include "reservation/BusinessTableViewCell.h"

#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"

BusinessTableViewCell::BusinessTableViewCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, QStringLiteral("ReservationTypeCell")) {
  SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  platform::SetBackgroundColor(this, Qt::transparent);
  // Laid out for a 320-wide row of kHeight; the card is inset by 8 at the sides and 4 at top and
  // bottom, giving 304 by 48.
  resize(320, kHeight);
  auto* card = new platform::View(QRect(8, 4, 304, kHeight - 8), ContentView());
  platform::SetBackgroundColor(card, Qt::white);
  platform::SetBorder(card, 1, PublicFunction::GetColorWithString(QStringLiteral("#e2e2e2")));
  platform::SetCornerRadius(card, 4);
  // Both marks and the number share one 28-square frame at (18, 14); the number label is added
  // last, so it draws over whichever mark is visible.
  auto* plain = new platform::ImageView(QRect(18, 14, 28, 28), ContentView());
  platform::SetTag(plain, kPlainMark);
  plain->SetImage(platform::Image::Named(QStringLiteral("办事指南-列表页序号图标背景-默认@2x.png")));
  auto* chosen = new platform::ImageView(QRect(18, 14, 28, 28), ContentView());
  platform::SetTag(chosen, kChosenMark);
  chosen->SetImage(platform::Image::Named(QStringLiteral("办事指南-列表页序号图标背景-点击@2x.png")));
  auto* number = new platform::Label(QRect(18, 14, 28, 28), ContentView());
  platform::SetTag(number, kNumber);
  number->SetTextAlignment(Qt::AlignCenter);
  number->SetTextColor(Qt::white);
  number->SetFont(platform::SystemFont(14));
  auto* title = new platform::Label(QRect(58, 8, 244, 40), ContentView());
  platform::SetTag(title, kTitle);
  title->SetFont(platform::SystemFont(16));
}

// Rows are counted from 0 but shown from 1: row 0 shows "1".
void BusinessTableViewCell::Fill(const QVariantMap& service, int row, bool highlighted) {
  platform::ViewWithTag<platform::Label>(ContentView(), kTitle)->SetText(platform::TextOf(service.value(QStringLiteral("Title"))));
  platform::ViewWithTag<platform::Label>(ContentView(), kNumber)->SetText(QString::number(row + 1));
  SetHighlighted(highlighted);
}

// After this call exactly one mark is visible, and the title is blue when highlighted and black
// otherwise; before the first call both marks are visible, with the chosen one on top.
void BusinessTableViewCell::SetHighlighted(bool highlighted) {
  platform::ViewWithTag<platform::Label>(ContentView(), kTitle)
      ->SetTextColor(highlighted ? PublicFunction::GetColorWithString(QStringLiteral("#3CA3F7")) : QColor(Qt::black));
  platform::ViewWithTag(ContentView(), kPlainMark)->setVisible(!highlighted);
  platform::ViewWithTag(ContentView(), kChosenMark)->setVisible(highlighted);
}
