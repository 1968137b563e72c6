/*
 * Builds notice boxes and shows them on the main view controller's view. Show lays a shade over
 * the whole view, sizes the text label to its wrapped height, places the button 15 px below it
 * and, for a confirmation, adds a second button; then it centres the box. Each box shown is
 * tracked in a static list of guarded pointers, which Visible filters. Close takes a box out of
 * that list, removes its shade, and detaches the box on a later run-loop turn.
 */
#include "business/BusinessMessageView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

namespace {

QList<QPointer<BusinessMessageView>>& Shown() {
  static QList<QPointer<BusinessMessageView>> shown;
  return shown;
}

}  // namespace

// The label and the button start without a parent and are moved onto the background in the body,
// so the background is the box's only direct child.
BusinessMessageView::BusinessMessageView(QWidget* parent)
    : View(QRect(0, 0, 280, 160), parent),
      label_(new platform::Label(QRect(20, 20, 240, 20))),
      button_(new platform::Button(QRect(90, 0, 100, 36))),
      background_(new platform::View(QRect(0, 0, 280, 160), this)) {
  platform::SetTag(background_, kBackgroundTag);
  platform::SetBackgroundColor(background_, Qt::white);
  platform::SetCornerRadius(background_, 8);
  label_->setParent(background_);
  label_->SetFont(platform::SystemFont(14));
  label_->SetNumberOfLines(0);
  label_->SetTextColor(QColor(0x4b, 0x58, 0x66));
  platform::SetTag(label_, kLabelTag);
  button_->setParent(background_);
  button_->SetTitle(QStringLiteral("确定"));
  button_->SetTitleColor(Qt::white);
  platform::SetBackgroundColor(button_, QColor(0x3c, 0xa3, 0xf7));
  platform::SetCornerRadius(button_, 4);
  platform::SetTag(button_, kButtonTag);
}

BusinessMessageView* BusinessMessageView::Show(const QString& text, std::function<void()> onButton,
                                               std::function<void()> onConfirm) {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return nullptr;
  QWidget* host = main->View();
  auto* shade = new platform::View(QRect(0, 0, host->width(), host->height()));
  platform::SetBackgroundColor(shade, QColor(85, 85, 85));
  platform::SetAlpha(shade, 0.6);
  platform::AddSubview(host, shade);
  auto* box = new BusinessMessageView(nullptr);
  box->shade_ = shade;
  box->label_->SetText(text);
  const QSize fitted = box->label_->SizeThatFits(box->label_->width());
  box->label_->resize(box->label_->width(), fitted.height());
  // For example, a label at y 20 whose text fits in 40 px puts the button at y 75, and the box
  // then gets a height of 75 + 36 + 10 = 121.
  box->button_->move(box->button_->x(), box->label_->y() + box->label_->height() + 15);
  if (onConfirm) {
    // A confirmation: cancel on the left, confirm on the right.
    box->button_->SetTitle(QStringLiteral("取消"));
    box->button_->move(30, box->button_->y());
    // The confirm button copies the cancel button's y, so it must be created after the cancel
    // button has been placed under the text.
    box->confirm_ = new platform::Button(QRect(150, box->button_->y(), 100, 36), box->background_);
    box->confirm_->SetTitle(QStringLiteral("确定"));
    box->confirm_->SetTitleColor(Qt::white);
    platform::SetBackgroundColor(box->confirm_, QColor(0x3c, 0xa3, 0xf7));
    platform::SetCornerRadius(box->confirm_, 4);
    platform::SetTag(box->confirm_, kConfirmTag);
    // The guard lets the action run even after the box has been deleted. In that case onConfirm
    // still runs, and Close is skipped.
    QPointer<BusinessMessageView> guard(box);
    box->confirm_->AddAction([guard, onConfirm] {
      if (guard) guard->Close();
      onConfirm();
    });
  }
  box->background_->resize(box->background_->width(), box->button_->y() + box->button_->height() + 10);
  box->resize(box->background_->size());
  // The box is centred in the host using its final size, so it must be resized before this move.
  box->move((host->width() - box->width()) / 2, (host->height() - box->height()) / 2);
  QPointer<BusinessMessageView> guard(box);
  box->button_->AddAction([guard, onButton] {
    if (guard) guard->Close();
    if (onButton) onButton();
  });
  platform::AddSubview(host, box);
  Shown().append(box);
  return box;
}

QList<BusinessMessageView*> BusinessMessageView::Visible() {
  QList<BusinessMessageView*> visible;
  for (const auto& box : Shown())
    if (box && box->parentWidget()) visible.append(box);
  return visible;
}

void BusinessMessageView::Close() {
  Shown().removeAll(this);
  if (shade_) platform::RemoveFromSuperview(shade_);
  // The button that closes the box is still delivering its tap.
  hide();
  // Until this posted call runs, the box is only hidden.
  platform::RunLoop::Post(this, [this] { platform::RemoveFromSuperview(this); });
}
