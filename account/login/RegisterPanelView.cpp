/*
 * Builds the registration dialog panels from the kPanels table instead of loading layout files.
 * LoadFromNib maps each table name through AppDelegate::GetxibFileNameWithName and builds the
 * entry whose mapped name equals the argument, returning null when none does. Each panel has a
 * title, an optional grey prompt, a message label tagged 1 and tagged buttons styled as primary or
 * bordered. Callers fill the label and wire the buttons by those tags. Each built panel is handed
 * to ModalKeys with its refusing button before being returned.
 */
#include "account/login/RegisterPanelView.h"

#include <QRect>
#include <initializer_list>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/PublicFunction.h"

namespace {

// One button: its tag, title, frame within the panel, and whether it gets the filled primary
// style.
struct PanelButton {
  int tag;
  const char* title;
  QRect frame;
  bool primary;
};

struct PanelNib {
  const char* name;
  QSize size;
  const char* title;
  const char* prompt;      // fixed text above the tag-1 label ("" for none)
  QRect messageFrame;      // the tag-1 label
  int messageLines;
  std::initializer_list<PanelButton> buttons;
  int refusingTag;  // the button that only puts the panel away
};

// Button tags must match those the registration form looks up: 2 and 3 on the tip panel, 2 to 4 on
// the failure panel.
const PanelNib kPanels[] = {
    {"RegisterTipView", QSize(270, 190), "确认手机号码", "我们将发送验证码短信到这个号码：", QRect(15, 82, 240, 30), 1,
     {{2, "取消", QRect(15, 132, 112, 40), false}, {3, "好", QRect(143, 132, 112, 40), true}},
     2},
    {"RegisterFailView", QSize(270, 230), "注册失败", "", QRect(15, 50, 240, 66), 0,
     {{2, "重新填写", QRect(15, 126, 240, 40), true},
      {3, "直接登录", QRect(15, 176, 112, 40), false},
      {4, "找回密码", QRect(143, 176, 112, 40), false}},
     2},
};

// Everything is laid out inside a panel of nib.size. The title and prompt span the width less 15
// points on each side, 240 of 270.
QWidget* Build(const PanelNib& nib) {
  auto* panel = new platform::View(QRect(QPoint(0, 0), nib.size));
  platform::SetBackgroundColor(panel, Qt::white);
  platform::SetCornerRadius(panel, 6);

  auto* title = new platform::Label(QRect(15, 12, nib.size.width() - 30, 28), panel);
  title->SetFont(platform::BoldSystemFont(17));
  title->SetTextAlignment(Qt::AlignHCenter);
  title->SetText(QString::fromUtf8(nib.title));

  // An empty prompt string skips the prompt label entirely.
  if (*nib.prompt) {
    auto* prompt = new platform::Label(QRect(15, 48, nib.size.width() - 30, 30), panel);
    prompt->SetFont(platform::SystemFont(14));
    prompt->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#717071")));
    prompt->SetText(QString::fromUtf8(nib.prompt));
  }

  auto* message = new platform::Label(nib.messageFrame, panel);
  message->SetFont(platform::SystemFont(15));
  message->SetNumberOfLines(nib.messageLines);
  message->SetTextAlignment(Qt::AlignHCenter);
  platform::SetTag(message, 1);

  QList<platform::Button*> buttons;
  platform::Button* refusing = nullptr;
  for (const PanelButton& spec : nib.buttons) {
    auto* button = new platform::Button(spec.frame, panel);
    buttons.append(button);
    // If no button carries refusingTag, refusing stays null when passed to ModalKeys.
    if (spec.tag == nib.refusingTag) refusing = button;
    platform::SetTag(button, spec.tag);
    button->SetTitle(QString::fromUtf8(spec.title));
    button->SetTitleFont(platform::SystemFont(16));
    platform::SetCornerRadius(button, 4);
    // Primary buttons are filled blue with white titles; others get a thin grey border and dark
    // titles.
    if (spec.primary) {
      platform::SetBackgroundColor(button, PublicFunction::GetColorWithString(QStringLiteral("#2d7fe0")));
      button->SetTitleColor(Qt::white);
    } else {
      platform::SetBorder(button, 1, PublicFunction::GetColorWithString(QStringLiteral("#d6d6d6")));
      button->SetTitleColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));
    }
  }
  // Over its shade it waits for an answer, holding the keys.
  platform::ModalKeys::Hold(panel, buttons, refusing);
  return panel;
}

}  // namespace

QWidget* RegisterPanelView::LoadFromNib(const QString& nibName) {
  for (const PanelNib& nib : kPanels) {
    // Callers must pass the mapped name, since each table name goes through the same mapping
    // before comparing.
    if (AppDelegate::GetxibFileNameWithName(QString::fromLatin1(nib.name)) == nibName) return Build(nib);
  }
  return nullptr;
}
