/*
 * Builds and runs the password change form. LoadView lays out three secure rows from kRows and a
 * confirm button, viewDidLoad puts the form into the scroll view and makes this page each field's
 * delegate, and NextButtonDown checks the entries before the user record sends the change. The
 * record answers through UpdatePassWordOver or UpdatePassWordOverError; the success alert reports
 * back to ClickedButtonAtIndex, which logs out, clears the fields and opens the login screen. The
 * member pointers in kRows tie each row to the outlet that holds its field, so LoadView must run
 * before viewDidLoad uses them.
 */
#include "account/login/ChangePasswordViewController.h"

#include <algorithm>

#include "account/login/LoginProcessObject.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

namespace {

constexpr int kFormWidth = 320;
constexpr int kFormHeight = 330;
const char* const kPageColor = "#f2f2f2";
// Room kept between a field being edited and the keyboard's top edge.
constexpr int kKeyboardGap = 10;

// One form row: its title, its placeholder, and the member that will hold its field.
struct PasswordRow {
  const char* title;
  const char* placeholder;
  platform::TextField* ChangePasswordViewController::*field;
};

// The order here is the order of the rows from the top: current, new, confirm.
const PasswordRow kRows[] = {
    {"当前密码", "请输入当前密码", &ChangePasswordViewController::FOldPasswordTextField},
    {"新密码", "请输入6位或以上新密码", &ChangePasswordViewController::FNewPasswordTextFiel},
    {"确认密码", "请再次输入新密码", &ChangePasswordViewController::FConfirmPasswordTextField},
};

}  // namespace

ChangePasswordViewController::ChangePasswordViewController(const QString& nibName)
    : platform::ViewController(nibName) {}

void ChangePasswordViewController::LoadView() {
  FMainScrollView = new platform::ScrollView(QRect(0, 0, kFormWidth, kFormHeight));
  FMainScrollView->SetShowsHorizontalScrollIndicator(false);
  // The page covers the whole content area, also below the form and wherever the form slides.
  platform::SetBackgroundColor(FMainScrollView, PublicFunction::GetColorWithString(QString::fromLatin1(kPageColor)));
  SetView(FMainScrollView);

  FMainView = new platform::View(QRect(0, 0, kFormWidth, kFormHeight));
  platform::SetBackgroundColor(FMainView, PublicFunction::GetColorWithString(QString::fromLatin1(kPageColor)));
  // Made before the rows, so every later child lies above it and only taps outside them reach it,
  // which ends editing.
  auto* background = new platform::Button(QRect(0, 0, kFormWidth, kFormHeight), FMainView);
  background->AddAction([this] { resignFirstResponder(); });

  // Each row is 44 high and the next starts 58 lower: the tops are 24, 82 and 140, the loop leaves
  // top at 198, and the button sits at 210 to 254, inside the 330-high form.
  int top = 24;
  for (const PasswordRow& row : kRows) {
    // The box only draws the row; with interaction off, touches fall through to the field that
    // lies above it.
    auto* box = new platform::View(QRect(20, top, 280, 44), FMainView);
    platform::SetBackgroundColor(box, Qt::white);
    platform::SetCornerRadius(box, 4);
    platform::SetBorder(box, 1, PublicFunction::GetColorWithString(QStringLiteral("#d6d6d6")));
    platform::SetUserInteractionEnabled(box, false);
    auto* title = new platform::Label(QRect(30, top, 70, 44), FMainView);
    title->SetFont(platform::SystemFont(15));
    title->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));
    title->SetText(QString::fromUtf8(row.title));
    platform::SetUserInteractionEnabled(title, false);
    auto* field = new platform::TextField(QRect(100, top, 190, 44), FMainView);
    field->SetSecureTextEntry(true);
    field->SetFont(platform::SystemFont(15));
    field->SetPlaceholder(QString::fromUtf8(row.placeholder));
    // Fills the outlet named in kRows, so later code reaches the field through the outlet.
    this->*row.field = field;
    top += 58;
  }

  auto* next = new platform::Button(QRect(20, top + 12, 280, 44), FMainView);
  platform::SetTag(next, kNextButtonTag);
  platform::SetBackgroundColor(next, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(next, 4);
  next->SetTitle(QStringLiteral("确认修改"));
  next->SetTitleColor(Qt::white);
  next->SetTitleFont(platform::SystemFont(18));
  next->AddAction([this] { NextButtonDown(); });
}

void ChangePasswordViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("修改密码"));
  platform::AddSubview(FMainScrollView, FMainView);
  // The content width follows the main view when there is one and falls back to 320; the height
  // stays the form's height.
  const int width = AppDelegate::SharedMainViewController() && AppDelegate::SharedMainViewController()->FMainView() ? AppDelegate::SharedMainViewController()->FMainView()->width() : kFormWidth;
  FMainScrollView->SetContentSize(QSize(width, FMainView->height()));
  // Needs the outlets that LoadView filled; before it they are null.
  for (const PasswordRow& row : kRows) (this->*row.field)->SetDelegate(this);
}

void ChangePasswordViewController::resignFirstResponder() { platform::EndEditing(FMainView); }

// Example: the confirm row's field ends at 184 in the form. With the keyboard top at 150 the
// offset is 184 + 10 − 150 = 44; with the keyboard top at 400 the result is negative and max keeps
// the offset at 0.
void ChangePasswordViewController::DidBeginEditing(platform::TextField* field) {
  // The form slides only as far as the keyboard needs to leave the field in sight, and not at
  // all when it already is: a form that moves for nothing moves from under the finger.
  const int fieldBottom = field->mapTo(FMainView, QPoint(0, field->height())).y();
  FMainScrollView->SetContentOffset(
      QPoint(0, std::max(0, fieldBottom + kKeyboardGap - platform::Keyboard::TopIn(FMainScrollView))), true);
}

// Focuses the field at fault, then shows the message on the main screen for the given number of
// seconds.
void ChangePasswordViewController::MessageError(platform::TextField* field, const QString& message, int seconds) {
  field->BecomeFirstResponder();
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMessageErrorWarning(message, seconds);
}

// Ends editing first, so any keyboard is put away before a message or the request.
void ChangePasswordViewController::NextButtonDown() {
  resignFirstResponder();
  auto app = AppDelegate::Shared();
  if (!app || !app->FUserInformationObject) return;
  const auto& user = app->FUserInformationObject;
  // The record keeps only the password's hash, so the check compares hashes.
  if (!user->CheckPassword(FOldPasswordTextField->Text())) {
    MessageError(FOldPasswordTextField, QStringLiteral("您输入的当前密码不正确，请重新输入"), 2);
    return;
  }
  // The length is counted in QString characters; five characters fail and six pass.
  if (FNewPasswordTextFiel->Text().size() < 6) {
    MessageError(FNewPasswordTextFiel, QStringLiteral("新密码必须为6位或以上"), 2);
    return;
  }
  // Checked last, so a mismatch is reported only once the current password and the new one's
  // length have passed.
  if (FConfirmPasswordTextField->Text() != FNewPasswordTextFiel->Text()) {
    MessageError(FConfirmPasswordTextField, QStringLiteral("您两次输入的新密码不一致,请重新输入"), 3);
    return;
  }
  // A weak reference, so the pending request does not keep this page alive; the cast needs the
  // page to be owned by a shared_ptr.
  const std::weak_ptr<UpdatePassWordOverDelegate> delegate =
      std::static_pointer_cast<ChangePasswordViewController>(shared_from_this());
  user->UpdatePassword(user->AccountNumber.value_or(QString()), FOldPasswordTextField->Text(),
                       FNewPasswordTextFiel->Text(), delegate);
}

void ChangePasswordViewController::UpdatePassWordOver() {
  // This page is the alert's delegate, so its single button leads to ClickedButtonAtIndex.
  auto* alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("密码修改成功,请重新登陆!"), this,
                                        {QStringLiteral("确定")});
  alert->Show();
}

void ChangePasswordViewController::UpdatePassWordOverError(const QString& text) {
  // No delegate: closing the error alert leaves the page as it is, with the typed texts kept for
  // another try.
  auto* alert = new platform::AlertView(QStringLiteral("提示"), text, nullptr, {QStringLiteral("确定")});
  alert->Show();
}

// Index 0 is the alert's only button; any other index does nothing.
void ChangePasswordViewController::ClickedButtonAtIndex(platform::AlertView*, int index) {
  if (index != 0) return;
  auto app = AppDelegate::Shared();
  if (!app) return;
  // Logs out first, so the login screen that follows finds no logged-in user.
  if (app->FUserInformationObject) app->FUserInformationObject->LoginOut();
  // The typed passwords have done their work; nothing of them stays on the screen.
  FOldPasswordTextField->SetText(QString());
  FNewPasswordTextFiel->SetText(QString());
  FConfirmPasswordTextField->SetText(QString());
  // Opens the login screen set to go to the personal centre after the login; true makes its back
  // arrow lead home.
  LoginProcessObject::GetLoginProcessObject()->ShowLoginViewWithLoginViewType(LoginProcessObject::PersonalCenterAfterLogin,
                                                                             true);
  if (app->FMainViewController) app->FMainViewController->SetUnreadBadge();
}
