/*
 * Lays out and runs the login form. LoadView builds the inputs, hint labels, visibility toggle and
 * buttons on a 320 by 420 view, and viewDidLoad puts that view into the scroll view, colours the
 * texts and focuses the phone field. LoginButton checks the lengths of the phone number and
 * password and hands both to the user record, which answers through loginOver or
 * LoginErrorWithCauseOfError; loginOver passes a success on to the shared LoginProcessObject. The
 * editing callbacks hide each hint while its field is edited, show it again when the field is
 * empty, and scroll the focused field into view.
 */
#include "account/login/LoginViewController.h"

#include <algorithm>

#include "account/login/LoginProcessObject.h"
#include "account/login/RegisterMainViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

namespace {

// Icon names for the toggle: the hidden one matches the secure entry the form starts with.
const QString kPasswordHiddenIcon = QStringLiteral("登录界面_图标_密码不可见");
const QString kPasswordShownIcon = QStringLiteral("登录界面_图标_密码可见");
constexpr int kFormWidth = 320;
constexpr int kFormHeight = 420;

// A rounded white box behind an input, as the form draws its rows.
void AddInputBox(QWidget* form, const QRect& frame) {
  auto* box = new platform::View(frame, form);
  platform::SetBackgroundColor(box, Qt::white);
  platform::SetCornerRadius(box, 4);
  platform::SetBorder(box, 1, PublicFunction::GetColorWithString(QStringLiteral("#d6d6d6")));
  platform::SetUserInteractionEnabled(box, false);
}

// A hint over an empty field; touches pass through to the field.
platform::Label* AddHintLabel(QWidget* form, const QRect& frame, const QString& text) {
  // The label is made after its field, so it lies above the field, and it is unlocked by turning
  // interaction off.
  auto* label = new platform::Label(frame, form);
  label->SetText(text);
  label->SetFont(platform::SystemFont(15));
  platform::SetUserInteractionEnabled(label, false);
  return label;
}

}  // namespace

LoginViewController::LoginViewController(const QString& nibName) : platform::ViewController(nibName) {}

// The login screen owns the login flow: when it goes, the flow goes with it.
LoginViewController::~LoginViewController() { LoginProcessObject::LoginProcessObjectdealloc(); }

void LoginViewController::LoadView() {
  FScrollView = new platform::ScrollView(QRect(0, 0, kFormWidth, kFormHeight));
  FScrollView->SetShowsHorizontalScrollIndicator(false);
  // The form is shorter than the content area: the space below it has the form's colour.
  platform::SetBackgroundColor(FScrollView, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(FScrollView);

  FMainView = new platform::View(QRect(0, 0, kFormWidth, kFormHeight));
  platform::SetBackgroundColor(FMainView, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));

  // A tap anywhere outside the inputs puts the keyboard away.
  auto* hideKeyboard = new platform::Button(QRect(0, 0, kFormWidth, kFormHeight), FMainView);
  // Made before the inputs, so they lie above it and only taps outside them reach this button.
  hideKeyboard->AddAction([this] { HiddenKeyboardButton(); });

  AddInputBox(FMainView, QRect(20, 30, 280, 44));
  FPhoneNumberTextField = new platform::TextField(QRect(30, 30, 260, 44), FMainView);
  FPhoneNumberTextField->SetKeyboardType(platform::KeyboardType::NumberPad);
  // Made after the field, so the hint lies over it; DidBeginEditing and DidEndEditing hide and
  // show it.
  FPhoneNumberLabel = AddHintLabel(FMainView, QRect(32, 30, 250, 44), QStringLiteral("请输入手机号码"));

  AddInputBox(FMainView, QRect(20, 88, 280, 44));
  // 40 points narrower than the phone field, leaving room on the right for the visibility toggle.
  FPasswordTextField = new platform::TextField(QRect(30, 88, 220, 44), FMainView);
  FPasswordTextField->SetSecureTextEntry(true);
  FPasswordLabel = AddHintLabel(FMainView, QRect(32, 88, 210, 44), QStringLiteral("请输入密码"));
  auto* passwordButton = new platform::Button(QRect(252, 88, 44, 44), FMainView);
  platform::SetTag(passwordButton, kPasswordButtonTag);
  passwordButton->AddAction([this] { PasswordButton(); });
  // Lies over the toggle button; with interaction off, taps on the icon reach the button beneath.
  FShowPasswordImageView = new platform::ImageView(QRect(262, 99, 24, 22), FMainView);
  FShowPasswordImageView->SetImage(platform::Image::Named(kPasswordHiddenIcon));
  FShowPasswordImageView->SetContentMode(platform::ContentMode::ScaleAspectFit);
  platform::SetUserInteractionEnabled(FShowPasswordImageView, false);

  FTipLabel = new platform::Label(QRect(22, 140, 276, 20), FMainView);
  FTipLabel->SetFont(platform::SystemFont(12));
  FTipLabel->SetText(QStringLiteral("账号为注册时填写的手机号码"));

  auto* loginButton = new platform::Button(QRect(20, 172, 280, 44), FMainView);
  platform::SetTag(loginButton, kLoginButtonTag);
  platform::SetBackgroundColor(loginButton, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(loginButton, 4);
  loginButton->SetTitle(QStringLiteral("登录"));
  loginButton->SetTitleColor(Qt::white);
  loginButton->SetTitleFont(platform::SystemFont(18));
  loginButton->AddAction([this] { LoginButton(); });

  // The label gives the text and the button made after it, in the same frame, takes the taps.
  FForgetPasswordLabel = new platform::Label(QRect(22, 230, 120, 30), FMainView);
  FForgetPasswordLabel->SetFont(platform::SystemFont(14));
  FForgetPasswordLabel->SetText(QStringLiteral("忘记密码？"));
  auto* forgetButton = new platform::Button(QRect(20, 230, 120, 30), FMainView);
  platform::SetTag(forgetButton, kForgetPasswordButtonTag);
  forgetButton->AddAction([this] { ForgetPasswordButton(); });

  auto* registrationButton = new platform::Button(QRect(180, 230, 120, 30), FMainView);
  platform::SetTag(registrationButton, kRegistrationButtonTag);
  registrationButton->SetTitle(QStringLiteral("新用户注册"));
  registrationButton->SetTitleColor(PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  registrationButton->SetTitleFont(platform::SystemFont(14));
  registrationButton->SetContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
  registrationButton->AddAction([this] { RegistrationButton(); });
}

void LoginViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("登录"));
  // Starts hidden, matching the secure entry and the hidden icon that LoadView set.
  IsShowPassword = false;
  // Content size equals the form, so the most the view can scroll is the form's height minus the
  // visible height.
  FScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FScrollView, FMainView);

  FPhoneNumberLabel->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#9e9e9f")));
  FPasswordLabel->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#9e9e9f")));
  FTipLabel->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#717071")));
  FForgetPasswordLabel->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#231815")));
  FPhoneNumberTextField->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));
  FPasswordTextField->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));

  FPhoneNumberTextField->SetDelegate(this);
  FPasswordTextField->SetDelegate(this);
  // The delegates are set first, so the focus given here goes through this page's editing
  // callbacks.
  FPhoneNumberTextField->BecomeFirstResponder();
}

void LoginViewController::LoginButton() {
  platform::EndEditing(View());
  auto main = AppDelegate::SharedMainViewController();
  // Only the length is checked: exactly 11 characters pass, 10 or 12 fail. The number pad limits
  // what is typed, not what the check accepts.
  if (FPhoneNumberTextField->Text().size() != 11) {
    if (main) main->SetMessageErrorWarning(QStringLiteral("您输入的手机号不是11位"), 2);
    FPhoneNumberTextField->BecomeFirstResponder();
    return;
  }
  // Six characters pass and five fail, the same limit that the password change page uses for a new
  // password.
  if (FPasswordTextField->Text().size() < 6) {
    if (main) main->SetMessageErrorWarning(QStringLiteral("您输入的密码不够6位"), 2);
    FPasswordTextField->BecomeFirstResponder();
    return;
  }
  auto app = AppDelegate::Shared();
  // Without the app or its user record there is no way to send the login, and the button does
  // nothing.
  if (!app || !app->FUserInformationObject) return;
  // Both texts go as typed: the record sends them and keeps only the password's hash.
  const std::weak_ptr<loginOverDelegate> delegate = std::static_pointer_cast<LoginViewController>(shared_from_this());
  app->FUserInformationObject->SelectUserInfomation(FPhoneNumberTextField->Text(), FPasswordTextField->Text(),
                                                    delegate);
}

// Each press flips the state; the secure entry flag and the icon always change together.
void LoginViewController::PasswordButton() {
  IsShowPassword = !IsShowPassword;
  if (IsShowPassword) {
    FPasswordTextField->SetSecureTextEntry(false);
    FShowPasswordImageView->SetImage(platform::Image::Named(kPasswordShownIcon));
    // Puts the same text back into the field once it shows plain text.
    FPasswordTextField->SetText(FPasswordTextField->Text());
  } else {
    FPasswordTextField->SetSecureTextEntry(true);
    FShowPasswordImageView->SetImage(platform::Image::Named(kPasswordHiddenIcon));
  }
}

// Opens the password recovery page through LoginProcessObject, which this screen already owns.
void LoginViewController::ForgetPasswordButton() {
  LoginProcessObject::ShowPasswordRecovery();
}

// Pushes the registration screen on top of this one, with its interface file name taken from
// AppDelegate.
void LoginViewController::RegistrationButton() {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  main->PushViewController(std::make_shared<RegisterMainViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("RegisterMainViewController"))));
}

void LoginViewController::HiddenKeyboardButton() { platform::EndEditing(FMainView); }

void LoginViewController::loginOver() {
  // Routing pops this screen; stay alive until the call returns.
  const auto self = shared_from_this();
  LoginProcessObject::GetLoginProcessObject()->LoginSuccess();
}

void LoginViewController::LoginErrorWithCauseOfError(const QString& text) {
  // No title and no delegate: the alert shows the record's reason and closing it leaves the form
  // as typed.
  auto* alert = new platform::AlertView(QString(), text, nullptr, {QStringLiteral("确定")});
  alert->Show();
}

// A hint hides as soon as its field is edited, whether or not the field holds text.
void LoginViewController::DidBeginEditing(platform::TextField* field) {
  if (field == FPhoneNumberTextField) FPhoneNumberLabel->hide();
  if (field == FPasswordTextField) FPasswordLabel->hide();
  // 60 points above the field, but never above the form's top: the first field lies only 30
  // points down, and a negative offset showed a blank band over the form (and over every screen
  // pushed on top of this one, which lies in this scroll view).
  const int maxOffset = std::max(0, FScrollView->ContentSize().height() - FScrollView->height());
  FScrollView->SetContentOffset(QPoint(0, std::clamp(field->y() - 60, 0, maxOffset)), true);
}

// Both fields are checked whichever one ended, so each hint shows again only over an empty field.
void LoginViewController::DidEndEditing(platform::TextField*) {
  if (FPhoneNumberTextField->Text().isEmpty()) FPhoneNumberLabel->show();
  if (FPasswordTextField->Text().isEmpty()) FPasswordLabel->show();
}
