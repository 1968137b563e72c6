/*
 * Builds the registration's code-entry screen in code, runs the wait that gates asking for a new
 * code, and submits the typed code to activate the account. LoadView creates the widgets held in
 * the outlet members. viewDidLoad then makes the controller the field's delegate and starts the
 * first countdown a second later, so LoadView must have run first. The countdown and the resend
 * share FCounterInt, FTimer and FIsGetVerificationBool, while the field's delegate method sets
 * FIsSendBool, which alone lets SendButtonDown submit. Each reply ends the main controller's
 * loading animation before it acts, and a successful activation saves the account, marks it logged
 * in and pushes the closing screen.
 */
#include "account/login/RegisterVerifyViewController.h"

#include "account/login/RegisterDataObject.h"
#include "account/login/RegisterOverViewController.h"
#include "account/login/UserInformationObject.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

namespace {

// The submit button turns active only when the predicted length equals this exactly, so five or
// seven characters both leave it gray.
constexpr int kCodeLength = 6;
// The seconds before a new code may be asked for, and also the figure the label shows before the
// first tick.
constexpr int kWaitSeconds = 60;
const QString kNetworkError = QStringLiteral("网络错误,请检查网络.");

}  // namespace

RegisterVerifyViewController::RegisterVerifyViewController(const QString& nibName)
    : platform::ViewController(nibName) {}

// Stops the repeating countdown together with the controller.
RegisterVerifyViewController::~RegisterVerifyViewController() { FTimer.Cancel(); }

void RegisterVerifyViewController::LoadView() {
  auto* root = new platform::View(QRect(0, 0, 320, 400));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(root);

  // A full-size button that dismisses the number pad when empty space is tapped; it is created
  // first, so the later widgets lie above it.
  auto* background = new platform::Button(QRect(0, 0, 320, 400), root);
  background->AddAction([this] { resignFirstResponder(); });

  auto* prompt = new platform::Label(QRect(22, 20, 276, 40), root);
  prompt->SetFont(platform::SystemFont(14));
  prompt->SetNumberOfLines(0);
  prompt->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#717071")));
  // Without registration data the prompt simply stays empty.
  if (auto data = RegisterDataObject::GetRegisterDataObject())
    prompt->SetText(QStringLiteral("验证码已发送至 +86 %1，请输入短信中的6位验证码").arg(data->userName));

  // The countdown button is wide enough for its whole text ("60秒后获取验证码" in 13 points).
  FIdentifyingImageView = new platform::ImageView(QRect(20, 70, 144, 44), root);
  FIdentifyingImageView->SetImage(platform::Image::Named(QStringLiteral("text-area-gray.png")));
  // The gray frame sits 10 points around the field (x 20 against 30, width 144 against 124) and
  // must let touches through to it.
  platform::SetUserInteractionEnabled(FIdentifyingImageView, false);
  FIdentifyingTextField = new platform::TextField(QRect(30, 70, 124, 44), root);
  FIdentifyingTextField->SetPlaceholder(QStringLiteral("请输入验证码"));
  FIdentifyingTextField->SetKeyboardType(platform::KeyboardType::NumberPad);

  // The button supplies the white rounded background and takes the tap, while the label laid over
  // the same rectangle shows the countdown.
  FGetVerificationButton = new platform::Button(QRect(172, 70, 128, 44), root);
  platform::SetBackgroundColor(FGetVerificationButton, Qt::white);
  platform::SetCornerRadius(FGetVerificationButton, 4);
  FGetVerificationButton->AddAction([this] { GetVerificationButtonDown(); });
  FGetVerificationLabel = new platform::Label(QRect(172, 70, 128, 44), root);
  FGetVerificationLabel->SetFont(platform::SystemFont(13));
  FGetVerificationLabel->SetTextAlignment(Qt::AlignHCenter);
  FGetVerificationLabel->SetText(QStringLiteral("%1秒后获取验证码").arg(kWaitSeconds));
  // Taps on the label fall through to the button underneath.
  platform::SetUserInteractionEnabled(FGetVerificationLabel, false);

  FSendButton = new platform::Button(QRect(20, 134, 280, 44), root);
  FSendButton->SetBackgroundImage(platform::Image::Named(QStringLiteral("ok-gray.png")));
  FSendButton->SetTitle(QStringLiteral("提交"));
  FSendButton->SetTitleColor(Qt::white);
  FSendButton->SetTitleFont(platform::SystemFont(18));
  FSendButton->AddAction([this] { SendButtonDown(); });
}

void RegisterVerifyViewController::viewDidLoad() {
  FIsSendBool = false;
  FIdentifyingTextField->SetDelegate(this);
  // The first code went out with the registration; a new one may be asked for after the wait.
  const std::weak_ptr<platform::ViewController> weakSelf = shared_from_this();
  // Until this delayed start runs, FIsGetVerificationBool is still false, so the resend button
  // does nothing.
  platform::RunLoop::After(1.0, weakSelf, [this] { StartCounter(); });
}

void RegisterVerifyViewController::StartCounter() {
  // Any running countdown is cancelled before a new one starts, so a restart after a resend or an
  // error doesn't leave two timers ticking.
  FTimer.Cancel();
  FCounterInt = kWaitSeconds;
  // The resend stays disabled for the whole wait.
  FIsGetVerificationBool = false;
  const std::weak_ptr<platform::ViewController> weakSelf = shared_from_this();
  FTimer = platform::RunLoop::Every(1.0, weakSelf, [this] { CounterTime(); });
}

// With FCounterInt at 60, ticks one to sixty count it down and show 59 through 0, and the
// sixty-first tick finds 0, stops the timer and enables the resend.
void RegisterVerifyViewController::CounterTime() {
  if (FCounterInt > 0) {
    --FCounterInt;
    FGetVerificationLabel->SetText(QStringLiteral("%1秒后获取验证码").arg(FCounterInt));
    return;
  }
  FTimer.Cancel();
  FGetVerificationLabel->SetText(QStringLiteral("获取验证码"));
  FIsGetVerificationBool = true;
}

bool RegisterVerifyViewController::ShouldChangeCharacters(platform::TextField* field, platform::Range range,
                                                          const QString&) {
  // Typing adds one character, anything else takes one away, whatever was pasted or selected.
  const int length = field->Text().size() + (range.length == 0 ? 1 : -1);
  // For example, a character typed into "12345" gives 5 + 1 = 6 and sets the flag, while a
  // deletion from "123456" gives 6 - 1 = 5 and clears it.
  FIsSendBool = length == kCodeLength;
  FSendButton->SetBackgroundImage(
      platform::Image::Named(FIsSendBool ? QStringLiteral("ok-blue.png") : QStringLiteral("ok-gray.png")));
  // While six characters are in, the resend control hides and the frame turns green, and both come
  // back when the count leaves six.
  FGetVerificationButton->SetHidden(FIsSendBool);
  FGetVerificationLabel->setVisible(!FIsSendBool);
  FIdentifyingImageView->SetImage(platform::Image::Named(FIsSendBool ? QStringLiteral("text-area-green.png")
                                                                      : QStringLiteral("text-area-gray.png")));
  // The change is always accepted: the length only drives the screen's state.
  return true;
}

void RegisterVerifyViewController::resignFirstResponder() { FIdentifyingTextField->ResignFirstResponder(); }

void RegisterVerifyViewController::GetVerificationButtonDown() {
  // A tap during the countdown is ignored.
  if (!FIsGetVerificationBool) return;
  resignFirstResponder();
  auto app = AppDelegate::Shared();
  const QVariantMap parameters{{QStringLiteral("UserName"), RegisterDataObject::GetRegisterDataObject()->userName},
                               {QStringLiteral("DeviceToken"), app ? app->FDeviceTokenString : QString()}};
  if (auto main = AppDelegate::SharedMainViewController()) main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在提交数据..."));
  // The controller is passed as the delegate for the reply, which arrives in GetValidateCodeFinish
  // or GetValidateCodeError.
  GetValidateCode::Send(parameters, std::static_pointer_cast<RegisterVerifyViewController>(shared_from_this()));
}

void RegisterVerifyViewController::GetValidateCodeFinish(const QVariantMap& reply) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  // A success starts a new wait. A refusal only shows the service's Message and leaves
  // FIsGetVerificationBool true, so another code may be asked for at once.
  if (platform::BoolValue(reply.value(QStringLiteral("IsSuccess")))) {
    StartCounter();
    return;
  }
  auto* alert = new platform::AlertView(QStringLiteral("提示"), platform::TextOf(reply.value(QStringLiteral("Message"))),
                                        nullptr, {QStringLiteral("确定")});
  alert->Show();
}

void RegisterVerifyViewController::GetValidateCodeError(const platform::Error&) {
  auto main = AppDelegate::SharedMainViewController();
  if (main) main->EndLoadingAnimation();
  // A network failure still restarts the countdown, so the next attempt waits the full period.
  StartCounter();
  if (main) main->SetMessageErrorWarning(kNetworkError, 2);
}

void RegisterVerifyViewController::SendButtonDown() {
  // Requires the six-character state set by ShouldChangeCharacters.
  if (!FIsSendBool) return;
  resignFirstResponder();
  const QVariantMap parameters{{QStringLiteral("UserName"), RegisterDataObject::GetRegisterDataObject()->userName},
                               {QStringLiteral("validateCode"), FIdentifyingTextField->Text()}};
  if (auto main = AppDelegate::SharedMainViewController()) main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在提交数据..."));
  ActivationAccount::Send(parameters, std::static_pointer_cast<RegisterVerifyViewController>(shared_from_this()));
}

void RegisterVerifyViewController::ActivationAccountFinish(const QVariantMap& reply) {
  auto main = AppDelegate::SharedMainViewController();
  if (main) main->EndLoadingAnimation();
  // A refusal keeps the user on this screen with the service's message, and the code stays in the
  // field for another try.
  if (!platform::BoolValue(reply.value(QStringLiteral("IsSuccess")))) {
    if (main) main->SetMessageErrorWarning(platform::TextOf(reply.value(QStringLiteral("Message"))), 2);
    return;
  }
  auto app = AppDelegate::Shared();
  // Without an app or a record nothing is saved, but the closing screen is still pushed.
  if (app && app->FUserInformationObject) {
    // SaveDataToUserTable receives the password as registered and stores only its hash, keeping
    // the typed text as the session's password.
    auto data = RegisterDataObject::GetRegisterDataObject();
    // The record keeps the password's hash in the row, never the typed text.
    app->FUserInformationObject->SaveDataToUserTable({{QStringLiteral("AccountNumber"), data->userName},
                                                      {QStringLiteral("Password"), data->password},
                                                      {QStringLiteral("Email"), data->email},
                                                      {QStringLiteral("IsAutoLogin"), 1}});
    // The record is marked logged in only after the save, which clears and reloads the fields but
    // leaves IsLogin alone.
    app->FUserInformationObject->SetRegSuccess();
  }
  if (main)
    main->PushViewController(std::make_shared<RegisterOverViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("RegisterOverViewController"))));
}

// FIsSendBool stays true after a network failure, so the same code can be submitted again.
void RegisterVerifyViewController::ActivationAccountError(const platform::Error&) {
  if (auto main = AppDelegate::SharedMainViewController()) {
    main->EndLoadingAnimation();
    main->SetMessageErrorWarning(kNetworkError, 2);
  }
}
