/*
 * Shows the real-name gate's prompt for the logged-in user's RealNameExamine value and, on the
 * confirm button, pushes the screen of the stored step. One process-wide instance, fetched by
 * GetJumpOperationObject and dropped by JumpOperationObjectdealloc, keeps FStepInteger and
 * IsInPersonalViewBool between JumpOperationFunction, the button actions and NextView. It also
 * keeps guarded pointers to the prompt and its shade. The buttons hold only a weak reference, so
 * once the gate is released they do nothing.
 */
#include "account/binding/JumpOperationObject.h"

#include "account/binding/JumpOperationObjectPromptView.h"
#include "shell/ProcessWide.h"
#include "account/login/UserInformationObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShadedPanel.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ScreenDirectory.h"
#include "shell/TitleStrip.h"

namespace {

const QString kUnderExamination = QStringLiteral("您提交的个人信息正在审核中，请您耐心等待");

// Where the prompt's second button leads, by step.
const char* const kStepScreens[] = {"PersonalInformationNoticeViewController", "PersonalViewController",
                                    "PersonalInfoCheckMessageViewController"};

}  // namespace

std::shared_ptr<JumpOperationObject> JumpOperationObject::GetJumpOperationObject() {
  return ProcessWide<JumpOperationObject>::Get();
}

void JumpOperationObject::JumpOperationObjectdealloc() { ProcessWide<JumpOperationObject>::Release(); }

JumpOperationObject::~JumpOperationObject() = default;

void JumpOperationObject::JumpOperationFunction() {
  auto app = AppDelegate::Shared();
  if (!app || !app->FUserInformationObject) return;
  // Values other than 0, 1 and 2 show no prompt.
  switch (app->FUserInformationObject->RealNameExamine) {
    case 0:
      FStepInteger = 0;
      AddFirstPromptViewWithMessage(QStringLiteral("您的个人信息尚未填写，请先填写个人信息"));
      break;
    case 1:
      // Inside the personal view, only the one-button prompt shows and FStepInteger keeps its
      // previous value; that button only closes.
      if (IsInPersonalViewBool) {
        AddSecondPromptViewWithMessage(kUnderExamination);
      } else {
        FStepInteger = 1;
        AddFirstPromptViewWithMessage(kUnderExamination);
      }
      break;
    case 2:
      FStepInteger = 2;
      AddFirstPromptViewWithMessage(QStringLiteral("您的个人信息审核不通过"));
      break;
    default:
      break;
  }
}

void JumpOperationObject::AddFirstPromptViewWithMessage(const QString& message) { ShowPrompt(message, true); }

void JumpOperationObject::AddSecondPromptViewWithMessage(const QString& message) { ShowPrompt(message, false); }

void JumpOperationObject::ShowPrompt(const QString& message, bool twoButtons) {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  QWidget* host = main->View();
  // Closes any earlier prompt first so repeated calls do not stack prompts; the guarded pointers
  // are then set to the new views.
  CloseView();
  auto* prompt = JumpOperationObjectPromptView::LoadFromNib(QStringLiteral("JumpOperationObjectPromptView"));
  FPromptView = prompt;
  auto* first = static_cast<platform::Button*>(platform::ViewWithTag(prompt, JumpOperationObjectPromptView::kFirstButtonTag));
  auto* second = static_cast<platform::Button*>(platform::ViewWithTag(prompt, JumpOperationObjectPromptView::kSecondButtonTag));
  // The buttons reach the gate only while it lives.
  const std::weak_ptr<JumpOperationObject> self = weak_from_this();
  if (twoButtons) {
    first->AddAction([self] { if (auto gate = self.lock()) gate->CloseView(); });
    second->AddAction([self] { if (auto gate = self.lock()) gate->NextView(); });
  } else {
    first->SetHidden(true);
    // Centres the lone button; with the 270-wide prompt and a 105-wide button, x becomes 82.
    second->move((prompt->width() - second->width()) / 2, second->y());
    second->AddAction([self] { if (auto gate = self.lock()) gate->CloseView(); });
  }
  static_cast<platform::Label*>(platform::ViewWithTag(prompt, JumpOperationObjectPromptView::kMessageLabelTag))
      ->SetText(QStringLiteral("    %1").arg(message));
  // The shade is kept so that CloseView removes it together with the prompt.
  FShadowLayerView = platform::ShowOverShade(host, prompt, Qt::darkGray);
}

void JumpOperationObject::CloseView() {
  // A QPointer reads null once its widget is destroyed, so views already gone are skipped.
  if (FPromptView) platform::RemoveFromSuperview(FPromptView);
  if (FShadowLayerView) platform::RemoveFromSuperview(FShadowLayerView);
}

void JumpOperationObject::NextView() {
  auto self = shared_from_this();  // a pushed screen may release the gate
  auto main = AppDelegate::SharedMainViewController();
  if (main) {
    // With step 1 and IsInPersonalViewBool set, no screen is pushed; the range check keeps the
    // index within the three kStepScreens entries.
    const bool skip = FStepInteger == 1 && IsInPersonalViewBool;
    if (!skip && FStepInteger >= 0 && FStepInteger <= 2) {
      if (auto screen = ScreenDirectory::Shared().Make(QString::fromLatin1(kStepScreens[FStepInteger])))
        main->PushViewController(screen);
    }
    // The weather view's vertical menu is shown again only outside the personal view and only when
    // its flag is set.
    if (!IsInPersonalViewBool && main->FWeatherView() && main->FWeatherView()->IsShowVerticalMenuViewBool)
      main->FWeatherView()->ShowVerticalMenuView();
  }
  // The prompt closes after the push, whether or not a screen was made.
  CloseView();
}
