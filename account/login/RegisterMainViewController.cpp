/*
 * The registration form is built in code: three input rows, an eye toggle for the password and a
 * register button that stays grey until all three fields hold enough text. Pressing it checks the
 * fields in order, copies them into the shared RegisterDataObject and shows a confirmation panel
 * over the main view controller. The panel's send button calls RegisterUser::Send with this
 * controller as the delegate. A success reply pushes the verification screen; error codes 1001 and
 * 1002 open a refusal panel with retry, login and recovery choices. Panels and their shade are
 * tracked by QPointers and deleted with the form, which also releases the shared data.
 */
#include "account/login/RegisterMainViewController.h"

#include <algorithm>

#include "account/login/LoginProcessObject.h"
#include "account/login/RegisterDataObject.h"
#include "account/login/RegisterPanelView.h"
#include "account/login/RegisterVerifyViewController.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShadedPanel.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

namespace {

constexpr int kFormWidth = 320;
constexpr int kFormHeight = 480;
// Room kept between a field being edited and the keyboard's top edge.
constexpr int kKeyboardGap = 10;
const QString kNetworkError = QStringLiteral("网络错误,请检查网络.");

// One input row. top is the shared y of the row's frame, field and tip images, and width is the
// text field's width.
struct FieldRow {
  int top;
  const char* placeholder;
  platform::KeyboardType keyboard;
  bool secure;
  int width;  // the password row leaves room for the eye
};

// The order must match the fields, frames and tips arrays in LoadView: number, password, e-mail.
const FieldRow kRows[] = {
    {30, "请输入手机号码", platform::KeyboardType::NumberPad, false, 230},
    {88, "请输入6位以上密码", platform::KeyboardType::AsciiCapable, true, 196},
    {146, "请输入常用邮箱", platform::KeyboardType::EmailAddress, false, 230},
};

}  // namespace

RegisterMainViewController::RegisterMainViewController(const QString& nibName) : platform::ViewController(nibName) {}

// The form owns the registration's data: the typed password goes with it.
RegisterMainViewController::~RegisterMainViewController() {
  // data() is null when a panel is already gone, and deleting null does nothing. The reset
  // afterwards drops the shared registration instance.
  delete FTipView.data();
  delete FRegisterFailView.data();
  delete FShadowLayerView.data();
  RegisterDataObject::RegisterDataObjectdealloc();
}

void RegisterMainViewController::LoadView() {
  auto* root = new platform::View(QRect(0, 0, kFormWidth, kFormHeight));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(root);

  // A full-size button added first, so every later child lies above it. A tap on empty space
  // dismisses the keyboard and slides the form back.
  auto* background = new platform::Button(QRect(0, 0, kFormWidth, kFormHeight), root);
  background->AddAction([this] { resignFirstResponder(); });

  // Pointers to the outlet members let the loop fill each outlet by row index.
  platform::TextField** fields[] = {&FAccoutTextField, &FPassWDTextField, &FEmailTextField};
  platform::ImageView** frames[] = {&FAccoutImageView, &FPassWDImageView, &FEmailImageView};
  platform::ImageView** tips[] = {&FAccoutTipImageView, &FPassWDTipImageView, &FEmailTipImageView};
  for (int i = 0; i < 3; ++i) {
    const FieldRow& row = kRows[i];
    // The frame takes no input, so taps on it reach whatever lies beneath.
    auto* frame = new platform::ImageView(QRect(20, row.top, 280, 44), root);
    frame->SetImage(platform::Image::Named(QStringLiteral("text-area-gray.png")));
    platform::SetUserInteractionEnabled(frame, false);
    *frames[i] = frame;
    // Fields start 10 points inside the frame. Width 230 ends at x 260, before the tip at 268. The
    // password's 196 ends at 226, clear of the eye button at 228.
    auto* field = new platform::TextField(QRect(30, row.top, row.width, 44), root);
    field->SetPlaceholder(QString::fromUtf8(row.placeholder));
    field->SetKeyboardType(row.keyboard);
    field->SetSecureTextEntry(row.secure);
    field->SetFont(platform::SystemFont(15));
    *fields[i] = field;
    // 12 points below the row top, a 20-point tip sits centred in the 44-point row.
    auto* tip = new platform::ImageView(QRect(268, row.top + 12, 20, 20), root);
    tip->SetContentMode(platform::ContentMode::ScaleAspectFit);
    platform::SetUserInteractionEnabled(tip, false);
    *tips[i] = tip;
  }

  // This button covers x 228..264 of the password row. The image at 235,99 is centred in it (7 and
  // 11 points in) and takes no input, so the button receives the tap.
  auto* eyeButton = new platform::Button(QRect(228, 88, 36, 44), root);
  platform::SetTag(eyeButton, kShowOrHiddenPWDButtonTag);
  eyeButton->AddAction([this] { ShowOrHiddenPWDButtonDown(); });
  FShowOrHiddenPWDImageView = new platform::ImageView(QRect(235, 99, 22, 22), root);
  FShowOrHiddenPWDImageView->SetImage(platform::Image::Named(QStringLiteral("eye-gray.png")));
  FShowOrHiddenPWDImageView->SetContentMode(platform::ContentMode::ScaleAspectFit);
  platform::SetUserInteractionEnabled(FShowOrHiddenPWDImageView, false);

  FRegisterButton = new platform::Button(QRect(20, 212, 280, 44), root);
  FRegisterButton->SetBackgroundImage(platform::Image::Named(QStringLiteral("sign-in-gray.png")));
  FRegisterButton->SetTitle(QStringLiteral("注册"));
  FRegisterButton->SetTitleColor(Qt::white);
  FRegisterButton->SetTitleFont(platform::SystemFont(18));
  FRegisterButton->AddAction([this] { RegisterButtonDown(); });

  auto* note = new platform::Label(QRect(22, 266, 276, 40), root);
  note->SetFont(platform::SystemFont(12));
  note->SetNumberOfLines(0);
  note->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#717071")));
  note->SetText(QStringLiteral("注册后将向您的手机发送验证短信，验证通过即完成注册。"));
}

void RegisterMainViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("用户注册"));
  // The member is weak, so the instance stays alive through the static holder until the destructor
  // calls RegisterDataObjectdealloc.
  FRegisterDataObject = RegisterDataObject::GetRegisterDataObject();
  FAccoutTextField->SetDelegate(this);
  FPassWDTextField->SetDelegate(this);
  FEmailTextField->SetDelegate(this);
  FIsShowPWDBool = false;
  FIsRegisterButtonCanDownBool = false;
  FAccoutTipImageView->hide();
  FPassWDTipImageView->hide();
  FEmailTipImageView->hide();
}

// Animates only the vertical position, over 0.3 seconds.
void RegisterMainViewController::MoveViewTo(int y) {
  QWidget* view = View();
  platform::Animation::Animate(0.3, [view, y] { view->move(view->x(), y); });
}

void RegisterMainViewController::DidBeginEditing(platform::TextField* field) {
  // The form slides up only as far as the keyboard needs to leave the field in sight, and not at
  // all when it already is (on a 568-point screen no field needs it). A form that slides for
  // nothing moves the other fields from under the finger: a tap aimed at the e-mail field while
  // the password was typing landed on the register button, and the keys went on into the password.
  QWidget* view = View();
  // Without a parent there is nothing to measure the keyboard against, so the form stays where it
  // is.
  QWidget* host = view->parentWidget();
  if (!host) return;
  // With the keyboard top at 264, the password row ends at 132, and 264-10-132=122 clamps to 0, so
  // there is no move. With the keyboard top at 180, the e-mail row ends at 190, so 180-10-190=-20
  // and the form slides up 20.
  MoveViewTo(std::min(0, platform::Keyboard::TopIn(host) - kKeyboardGap - (field->y() + field->height())));
}

bool RegisterMainViewController::ShouldChangeCharacters(platform::TextField*, platform::Range, const QString&) {
  // Judged on the texts as they stand before this change; once enabled, always enabled.
  if (!FIsRegisterButtonCanDownBool && FAccoutTextField->Text().size() > 6 && FPassWDTextField->Text().size() > 5 &&
      FEmailTextField->Text().size() > 3) {
    // The thresholds require at least 7 characters of number, 6 of password and 4 of e-mail.
    FRegisterButton->SetBackgroundImage(platform::Image::Named(QStringLiteral("sign-in-blue.png")));
    FIsRegisterButtonCanDownBool = true;
  }
  return true;
}

// Return walks from number to password to e-mail, then dismisses the keyboard.
bool RegisterMainViewController::ShouldReturn(platform::TextField* field) {
  if (field == FAccoutTextField) {
    FPassWDTextField->BecomeFirstResponder();
  } else if (field == FPassWDTextField) {
    FEmailTextField->BecomeFirstResponder();
  } else {
    resignFirstResponder();
  }
  return true;
}

// All three fields are resigned because the focused one is not tracked. The form then slides back
// to y 0.
void RegisterMainViewController::resignFirstResponder() {
  FAccoutTextField->ResignFirstResponder();
  FPassWDTextField->ResignFirstResponder();
  FEmailTextField->ResignFirstResponder();
  MoveViewTo(0);
}

void RegisterMainViewController::ShowOrHiddenPWDButtonDown() {
  FIsShowPWDBool = !FIsShowPWDBool;
  // Secure entry is the inverse of the show flag.
  FPassWDTextField->SetSecureTextEntry(!FIsShowPWDBool);
  FShowOrHiddenPWDImageView->SetImage(
      platform::Image::Named(FIsShowPWDBool ? QStringLiteral("eye-green.png") : QStringLiteral("eye-gray.png")));
  FPassWDTextField->SetText(FPassWDTextField->Text());
}

// Any field other than number or password is treated as the e-mail row.
void RegisterMainViewController::MarkField(platform::TextField* field, bool right) {
  platform::ImageView* frame = field == FAccoutTextField ? FAccoutImageView
                               : field == FPassWDTextField ? FPassWDImageView
                                                           : FEmailImageView;
  platform::ImageView* tip = field == FAccoutTextField ? FAccoutTipImageView
                             : field == FPassWDTextField ? FPassWDTipImageView
                                                         : FEmailTipImageView;
  frame->SetImage(platform::Image::Named(right ? QStringLiteral("text-area-green.png") : QStringLiteral("text-area-red.png")));
  tip->SetImage(platform::Image::Named(right ? QStringLiteral("right1.png") : QStringLiteral("wrong.png")));
  tip->show();
}

void RegisterMainViewController::FieldError(platform::TextField* field, const QString& message) {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMessageErrorWarning(message, 2);
  field->BecomeFirstResponder();
  MarkField(field, false);
}

void RegisterMainViewController::RegisterButtonDown() {
  // The form slides back even when the button is still disabled.
  MoveViewTo(0);
  if (!FIsRegisterButtonCanDownBool) return;
  platform::EndEditing(View());

  struct Check {
    platform::TextField* field;
    bool (*passes)(const QString&);
    const char* message;
  };
  // Checks run in order, and the first failure stops the loop. Fields before it are marked right
  // and fields after it are left as they were. The password lambda has no captures, so it converts
  // to the function pointer.
  const Check checks[] = {
      {FAccoutTextField, &PublicFunction::checkTel, "您输入的账号不是手机号码,请重新输入"},
      {FPassWDTextField, [](const QString& text) { return text.size() >= 6; }, "您输入的密码长度不够6位,请重新输入"},
      {FEmailTextField, &PublicFunction::validateEmail, "您输入的邮箱格式不正确,请重新输入"},
  };
  for (const Check& check : checks) {
    if (!check.passes(check.field->Text())) {
      FieldError(check.field, QString::fromUtf8(check.message));
      return;
    }
    MarkField(check.field, true);
  }

  // The values go into the shared object, and SendOutButtonDown reads them back from there rather
  // than from the fields.
  auto data = RegisterDataObject::GetRegisterDataObject();
  FRegisterDataObject = data;
  data->userName = FAccoutTextField->Text();
  data->password = FPassWDTextField->Text();
  data->email = FEmailTextField->Text();

  // If the name matches no known panel, this returns null and nothing is shown. Tags 1 to 3 follow
  // the RegisterTipView entry in RegisterPanelView.
  QWidget* panel = RegisterPanelView::LoadFromNib(AppDelegate::GetxibFileNameWithName(QStringLiteral("RegisterTipView")));
  if (!panel) return;
  if (auto* number = platform::ViewWithTag<platform::Label>(panel, 1))
    number->SetText(QStringLiteral("+86 %1").arg(FAccoutTextField->Text()));
  ConnectPanelButton(panel, 2, &RegisterMainViewController::CancelButtonDown);
  ConnectPanelButton(panel, 3, &RegisterMainViewController::SendOutButtonDown);
  FTipView = panel;
  ShowPanel(panel);
}

// shared_from_this requires the form to be owned by a shared_ptr. The weak capture means a panel
// outliving the form neither keeps the form alive nor calls into it.
void RegisterMainViewController::ConnectPanelButton(QWidget* panel, int tag, void (RegisterMainViewController::*action)()) {
  auto* button = platform::ViewWithTag<platform::Button>(panel, tag);
  if (!button) return;
  // The panel lies on the main view controller's view and may outlive the form.
  const std::weak_ptr<platform::ViewController> weakSelf = shared_from_this();
  button->AddAction([weakSelf, action] {
    if (auto self = std::static_pointer_cast<RegisterMainViewController>(weakSelf.lock())) ((*self).*action)();
  });
}

void RegisterMainViewController::ShowPanel(QWidget* panel) {
  auto main = AppDelegate::SharedMainViewController();
  // Without a main view controller the panel is deleted and no shade is made.
  if (!main) {
    delete panel;
    return;
  }
  FShadowLayerView = platform::ShowOverShade(main->View(), panel, QColor(Qt::darkGray));
}

// Both the given panel pointer and the single shade pointer are cleared, so only one panel is
// expected on screen at a time.
void RegisterMainViewController::RemovePanel(QPointer<QWidget>& panel) {
  if (panel) platform::RemoveFromSuperview(panel);
  if (FShadowLayerView) platform::RemoveFromSuperview(FShadowLayerView);
  panel = nullptr;
  FShadowLayerView = nullptr;
}

void RegisterMainViewController::CancelButtonDown() { RemovePanel(FTipView); }

// The confirmation panel is removed first. The device token is empty when there is no application
// object.
void RegisterMainViewController::SendOutButtonDown() {
  RemovePanel(FTipView);
  auto app = AppDelegate::Shared();
  auto data = RegisterDataObject::GetRegisterDataObject();
  const QVariantMap parameters{{QStringLiteral("UserName"), data->userName},
                               {QStringLiteral("Password"), data->password},
                               {QStringLiteral("Email"), data->email},
                               {QStringLiteral("DeviceToken"), app ? app->FDeviceTokenString : QString()}};
  if (auto main = AppDelegate::SharedMainViewController()) main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在提交数据..."));
  // The reply arrives in RegisterUserFinish or RegisterUserError.
  RegisterUser::Send(parameters, std::static_pointer_cast<RegisterMainViewController>(shared_from_this()));
}

void RegisterMainViewController::RegisterUserFinish(const QVariantMap& reply) {
  auto main = AppDelegate::SharedMainViewController();
  if (main) main->EndLoadingAnimation();
  if (platform::BoolValue(reply.value(QStringLiteral("IsSuccess")))) {
    if (main)
      main->PushViewController(std::make_shared<RegisterVerifyViewController>(
          AppDelegate::GetxibFileNameWithName(QStringLiteral("RegisterVerifyViewController"))));
    return;
  }
  const QString message = platform::TextOf(reply.value(QStringLiteral("Message")));
  // 1001 marks the number field red and 1002 marks the e-mail field red. Both then show the
  // refusal panel with the server's message, while any other code gets a one-button alert instead.
  switch (platform::IntValue(reply.value(QStringLiteral("ErrorCode")))) {
    case 1001:
      MarkField(FAccoutTextField, false);
      LoadRegisterFailViewWithMessage(message);
      break;
    case 1002:
      MarkField(FEmailTextField, false);
      LoadRegisterFailViewWithMessage(message);
      break;
    default: {
      auto* alert = new platform::AlertView(QStringLiteral("提示"), message, nullptr, {QStringLiteral("确定")});
      alert->Show();
    }
  }
}

// After a network failure the number field takes the keyboard again, so the form can be sent
// again.
void RegisterMainViewController::RegisterUserError(const platform::Error&) {
  if (auto main = AppDelegate::SharedMainViewController()) {
    main->EndLoadingAnimation();
    main->SetMessageErrorWarning(kNetworkError, 2);
  }
  FAccoutTextField->BecomeFirstResponder();
}

void RegisterMainViewController::LoadRegisterFailViewWithMessage(const QString& message) {
  QWidget* panel = RegisterPanelView::LoadFromNib(AppDelegate::GetxibFileNameWithName(QStringLiteral("RegisterFailView")));
  if (!panel) return;
  if (auto* label = platform::ViewWithTag<platform::Label>(panel, 1)) label->SetText(message);
  // Tags 2 to 4 follow the RegisterFailView entry in RegisterPanelView.
  ConnectPanelButton(panel, 2, &RegisterMainViewController::ReFillButtonDown);
  ConnectPanelButton(panel, 3, &RegisterMainViewController::LoadButtonDown);
  ConnectPanelButton(panel, 4, &RegisterMainViewController::FindPasswordButtonDown);
  FRegisterFailView = panel;
  ShowPanel(panel);
}

// Only removes the panel; the typed values stay in the fields for editing.
void RegisterMainViewController::ReFillButtonDown() { RemovePanel(FRegisterFailView); }

void RegisterMainViewController::LoadButtonDown() {
  RemovePanel(FRegisterFailView);
  LoginProcessObject::GetLoginProcessObject()->ShowLoginViewWithLoginViewType(LoginProcessObject::PersonalCenterAfterLogin,
                                                                             true);
}

void RegisterMainViewController::FindPasswordButtonDown() {
  RemovePanel(FRegisterFailView);
  LoginProcessObject::ShowPasswordRecovery();
}
