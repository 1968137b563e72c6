/*
 * Builds a fixed 270×170 white card with a centred bold title, a wrapping grey message and three
 * tagged buttons made from one table of specs. Tapping any button calls `closed` with that
 * button's tag and does nothing else, so each tag's meaning is decided by the caller. The keep
 * button is passed to ModalKeys::Hold together with all three buttons.
 */
#include "business/BackOfficeTip.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/ViewTools.h"

namespace {
const QColor kBlue(0x3c, 0xa3, 0xf7);
}

BackOfficeTip::BackOfficeTip(std::function<void(int)> closed) : platform::View(QRect(0, 0, 270, 170)) {
  platform::SetBackgroundColor(this, Qt::white);
  platform::SetCornerRadius(this, 6);
  auto* title = new platform::Label(QRect(0, 10, width(), 30), this);
  title->SetText(QStringLiteral("撤销业务"));
  title->SetFont(platform::BoldSystemFont(17));
  title->SetTextAlignment(Qt::AlignHCenter);
  auto* text = new platform::Label(QRect(20, 45, width() - 40, 60), this);
  text->SetNumberOfLines(0);
  text->SetFont(platform::SystemFont(15));
  text->SetTextColor(QColor(0x4b, 0x58, 0x66));
  text->SetText(QStringLiteral("撤销后该业务将不再办理，已支付的费用可申请退款。确定要撤销吗？"));

  struct Spec {
    int tag;
    QRect frame;
    const char* title;
    bool filled;
  };
  QList<platform::Button*> buttons;
  // Buttons are built in close, keep, confirm order, and `buttons` keeps that order. The close
  // button sits 36 px in from the right edge, which is x = 234 on the 270-wide card.
  for (const Spec& spec : {Spec{kCloseTag, QRect(width() - 36, 6, 30, 30), "×", false},
                           Spec{kKeepTag, QRect(20, 120, 105, 36), "暂不撤销", false},
                           Spec{kConfirmTag, QRect(145, 120, 105, 36), "确定撤销", true}}) {
    auto* button = new platform::Button(spec.frame, this);
    platform::SetTag(button, spec.tag);
    button->SetTitle(QString::fromUtf8(spec.title));
    button->SetTitleColor(spec.filled ? Qt::white : kBlue);
    platform::SetBackgroundColor(button, spec.filled ? kBlue : Qt::white);
    // The × stays square and borderless; only the two wide buttons get rounded corners and a blue
    // outline.
    if (spec.tag != kCloseTag) {
      platform::SetCornerRadius(button, 4);
      platform::SetBorder(button, 1, kBlue);
    }
    // The tag is copied into an int so the lambda does not capture the loop's Spec, which lives
    // only as long as the loop.
    const int tag = spec.tag;
    button->AddAction([closed, tag] { closed(tag); });
    buttons.append(button);
  }
  platform::ModalKeys::Hold(this, buttons, platform::ViewWithTag<platform::Button>(this, kKeepTag));
}
