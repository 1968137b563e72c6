/*
 * Builds the gate's fixed 270×150 prompt in code: a white rounded panel with a multi-line message
 * label and two rounded buttons, each of which the gate later finds by its tag. LoadFromNib makes
 * the view only for the one name it knows and answers null for any other name.
 */
#include "account/binding/JumpOperationObjectPromptView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 150;

platform::Button* PromptButton(QWidget* parent, const QRect& frame, const QString& title, const QString& colour, int tag) {
  auto* button = new platform::Button(frame, parent);
  platform::SetTag(button, tag);
  platform::SetBackgroundColor(button, PublicFunction::GetColorWithString(colour));
  platform::SetCornerRadius(button, 4);
  button->SetTitle(title);
  button->SetTitleColor(Qt::white);
  button->SetTitleFont(platform::SystemFont(16));
  return button;
}

}  // namespace

JumpOperationObjectPromptView::JumpOperationObjectPromptView() : platform::View(QRect(0, 0, kWidth, kHeight)) {
  platform::SetBackgroundColor(this, Qt::white);
  platform::SetCornerRadius(this, 6);
  // The label spans 238 points (270 minus 16 on each side), from y 14 to 90, just above the
  // buttons at y 100.
  auto* message = new platform::Label(QRect(16, 14, kWidth - 32, 76), this);
  platform::SetTag(message, kMessageLabelTag);
  message->SetFont(platform::SystemFont(15));
  message->SetNumberOfLines(0);
  message->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));
  // The two buttons sit at 20–125 and 145–250, leaving 20 points at each edge and between them.
  auto* close = PromptButton(this, QRect(20, 100, 105, 36), QStringLiteral("关闭"), QStringLiteral("#9fa0a0"), kFirstButtonTag);
  auto* confirm = PromptButton(this, QRect(145, 100, 105, 36), QStringLiteral("确定"), QStringLiteral("#fe5000"), kSecondButtonTag);
  platform::ModalKeys::Hold(this, {close, confirm}, close);
}

JumpOperationObjectPromptView* JumpOperationObjectPromptView::LoadFromNib(const QString& nibName) {
  if (nibName != QLatin1String("JumpOperationObjectPromptView")) return nullptr;
  return new JumpOperationObjectPromptView();
}
