/*
 * Builds the shared notice box in code: a white rounded background, a bold title, a multi-line
 * text label and two coloured buttons, the second hidden at first. Show creates a box, lays it out
 * around its text, centres it on the host and puts it over a shade. ShowSecondButton later turns
 * it into a two-button confirmation, and Dismiss removes the shade and the box. The buttons get no
 * actions here; each screen reaches them through the accessors.
 */
#include "shell/BusinessMessageView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/ShadedPanel.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"

namespace {

constexpr int kWidth = 280;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 36;

// The two buttons differ only in frame, title, colour string and tag; both get a white 16-point
// title and 4-point corners.
platform::Button* BoxButton(const QRect& frame, const QString& title, const char* color, int tag, QWidget* parent) {
  auto* button = new platform::Button(frame, parent);
  platform::SetTag(button, tag);
  button->SetTitle(title);
  button->SetTitleColor(Qt::white);
  button->SetTitleFont(platform::SystemFont(16));
  platform::SetBackgroundColor(button, PublicFunction::GetColorWithString(QString::fromLatin1(color)));
  platform::SetCornerRadius(button, 4);
  return button;
}

}  // namespace

// The starting height of 150 is only a placeholder: LayOut replaces it once the text's height is
// known.
BusinessMessageView::BusinessMessageView() : platform::View(QRect(0, 0, kWidth, 150)) {
  background_ = new platform::View(QRect(0, 0, kWidth, 150), this);
  platform::SetTag(background_, kBackgroundTag);
  platform::SetBackgroundColor(background_, Qt::white);
  platform::SetCornerRadius(background_, 6);
  title_ = new platform::Label(QRect(0, 10, kWidth, 26), this);
  platform::SetTag(title_, kTitleTag);
  title_->SetFont(platform::BoldSystemFont(17));
  title_->SetTextAlignment(Qt::AlignHCenter);
  title_->SetText(QStringLiteral("提示"));
  text_ = new platform::Label(QRect(16, 46, kWidth - 32, 20), this);
  platform::SetTag(text_, kTextTag);
  text_->SetFont(platform::SystemFont(15));
  text_->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));
  text_->SetNumberOfLines(0);
  // The OK button starts centred: (280 - 120) / 2 = 80.
  ok_ = BoxButton(QRect((kWidth - kButtonWidth) / 2, 80, kButtonWidth, kButtonHeight), QStringLiteral("确定"), "#fe5000",
                  kButtonTag, this);
  // With OK later moved to kConfirmButtonX, the row is 16..136 for this button and 144..264 for
  // OK, so there are 16 points at each edge of the 280-wide box.
  second_ = BoxButton(QRect(16, 80, kButtonWidth, kButtonHeight), QStringLiteral("取消"), "#9a9a9a", kSecondButtonTag, this);
  second_->hide();
  // Waiting for an answer, it holds the keys: with two buttons they start on the refusing one.
  platform::ModalKeys::Hold(this, {second_, ok_}, second_);
}

BusinessMessageView* BusinessMessageView::Show(const QString& text, QWidget* host) {
  auto* box = new BusinessMessageView;
  // LayOut has to run before ShowOverShade, because the shade call is given box->pos(), which the
  // centring in LayOut sets.
  box->LayOut(text, host->size());
  box->shade_ = platform::ShowOverShade(host, box, QColor(85, 85, 85), box->pos());
  return box;
}

void BusinessMessageView::LayOut(const QString& text, const QSize& host) {
  text_->SetText(text);
  text_->SizeToFit();
  // The button follows the measured text. For example, a 40-point-high label at y 46 puts the
  // button at 46 + 40 + 15 = 101, and the background ends at 101 + 36 + 10 = 147.
  ok_->move(ok_->x(), text_->y() + text_->height() + 15);
  second_->move(second_->x(), ok_->y());
  background_->setGeometry(0, 0, background_->width(), ok_->y() + ok_->height() + 10);
  // The box is centred by truncating half the leftover space. A 320×480 host and a 280×147 box
  // give x 20 and y 166 (166.5 cut down).
  setGeometry(static_cast<int>((host.width() - background_->width()) * 0.5),
              static_cast<int>((host.height() - background_->height()) * 0.5), background_->width(),
              background_->height());
}

void BusinessMessageView::ShowSecondButton() {
  // Only the x positions change, so the height set by LayOut still fits. The second button is
  // moved to OK's current y in case LayOut placed OK after the box was built.
  ok_->move(kConfirmButtonX, ok_->y());
  second_->move(second_->x(), ok_->y());
  second_->show();
  // Restarts the held keys now that the second button is visible.
  platform::ModalKeys::Of(this)->StartOver();
}

void BusinessMessageView::Dismiss() {
  // shade_ is a QPointer, so a shade that has already been deleted is skipped.
  if (shade_) platform::RemoveFromSuperview(shade_);
  platform::RemoveFromSuperview(this);
}
