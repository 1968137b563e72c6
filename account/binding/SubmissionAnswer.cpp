/*
 * Reads the reply to a submission. When IsSuccess is anything but 1, it alerts the reply's Message
 * and answers false. On success it ends the loading animation, shows the prompt dialog of
 * `promptType`, and disables and greys the submit button.
 */
#include "account/binding/SubmissionAnswer.h"

#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

bool SubmissionAnswer::Accepted(const QVariantMap& reply, int promptType, platform::Button* submit) {
  if (platform::IntValue(reply.value(QStringLiteral("IsSuccess"))) != 1) {
    Alert(platform::TextOf(reply.value(QStringLiteral("Message"))));
    return false;
  }
  if (auto main = AppDelegate::SharedMainViewController()) {
    main->EndLoadingAnimation();
    main->SetPromptDialogBoxType(promptType);
  }
  if (submit) {
    submit->SetEnabled(false);
    platform::SetBackgroundColor(submit, PublicFunction::GetColorWithString(QStringLiteral("#c8c8c8")));
  }
  return true;
}

void SubmissionAnswer::Failed() {
  // Unlike the rejected branch of Accepted, a failed request also ends the loading animation
  // before alerting.
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  Alert(QStringLiteral("提交数据出错,请稍后再试."));
}

void SubmissionAnswer::Alert(const QString& message) {
  (new platform::AlertView(QStringLiteral("提示"), message, nullptr, {QStringLiteral("确定")}))->Show();
}
