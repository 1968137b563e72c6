/*
 * Exercises the registration path. The cases cover the register form's enabling and field checks,
 * its confirmation and refusal panels, a network failure, the verification screen's countdown and
 * code entry, activation ending in a login, and typing across fields on two screen heights.
 * OpenForm pushes the form. Fill first types texts long enough to enable the register button, then
 * overwrites them with the texts under test. RegisterAndConfirm taps register, then the panel
 * button tagged 3, and waits for the verification screen. Results are read from the form's panel
 * pointers, the image names of field frames and tips, the RegisterDataObject singleton, the
 * requests StandIn() recorded, the User() state and the user table. VirtualClock controls the
 * timing.
 */
#include <QApplication>
#include <QClipboard>
#include <QPointer>

#include "account/login/LoginProcessObject.h"
#include "account/login/LoginViewController.h"
#include "account/login/RegisterDataObject.h"
#include "account/login/RegisterMainViewController.h"
#include "account/login/RegisterOverViewController.h"
#include "account/login/RegisterVerifyViewController.h"
#include "news/ShowWebContentViewController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "store/UserTable.h"
#include "tests/account/AccountScreensTest.h"
#include "tests/support/CapturedConsole.h"
#include "tests/support/WindowTaps.h"

using testing_support::RunUntil;
using testing_support::VirtualClock;

namespace {

const QString kRegisterPath = QStringLiteral("/api/AccountApi/RegisterUser");
const QString kValidateCodePath = QStringLiteral("/api/AccountApi/GetValidateCode");
const QString kActivationPath = QStringLiteral("/api/AccountApi/ActivationAccount");
const QString kNewAccount = QStringLiteral("13700137000");
const QString kCode = QStringLiteral("246810");

class RegisterTest : public AccountScreensTest {
 protected:
  // Show's return value is ignored. Top returns the screen on top, which is null if the push did
  // not leave the form there.
  std::shared_ptr<RegisterMainViewController> OpenForm() {
    Show<RegisterMainViewController>();
    return Top<RegisterMainViewController>();
  }

  // The tap makes the field first responder, so the typed keys go into it.
  static void Type(platform::TextField* field, const QString& text) {
    platform::UserActions::Tap(field);
    platform::UserActions::TypeText(field, text);
  }

  // Types the three fields (which enables the register button once they are long enough),
  // then sets the texts to check.
  static void Fill(RegisterMainViewController& form, const QString& account, const QString& password,
                   const QString& email) {
    // Typing 7, 6 and 5 characters turns the button on. Once on, it is never turned off again, so
    // SetText can then set short or empty values that the checks will judge.
    Type(form.FAccoutTextField, "1234567");
    Type(form.FPassWDTextField, "123456");
    Type(form.FEmailTextField, "abcde");
    form.FAccoutTextField->SetText(account);
    form.FPassWDTextField->SetText(password);
    form.FEmailTextField->SetText(email);
  }

  // The panel the form shows now (confirmation or refusal), if any.
  static QWidget* Panel(const RegisterMainViewController& form) {
    // FTipView is preferred. The refusal view may be null too, so the result is null when neither
    // panel is shown.
    return form.FTipView ? form.FTipView.data() : form.FRegisterFailView.data();
  }

  void TapPanelButton(const RegisterMainViewController& form, int tag) {
    QWidget* panel = Panel(form);
    ASSERT_TRUE(panel);
    platform::UserActions::Tap(Button(panel, tag));
    // Events are flushed so whatever the panel button started has taken effect before the caller
    // checks.
    testing_support::ProcessEvents();
  }

  // From a filled form through the confirmation panel to the verification screen.
  std::shared_ptr<RegisterVerifyViewController> RegisterAndConfirm(RegisterMainViewController& form) {
    platform::UserActions::Tap(form.FRegisterButton);
    TapPanelButton(form, 3);
    // Returns null if the verification screen never reaches the top, so every caller ASSERTs on
    // the result.
    if (!RunUntil([this] { return Top<RegisterVerifyViewController>() != nullptr; })) return nullptr;
    return Top<RegisterVerifyViewController>();
  }
};

TEST_F(RegisterTest, RegisterButtonEnablesOnTheTextsBeforeAChange) {
  auto form = OpenForm();
  ASSERT_TRUE(form);
  EXPECT_EQ(Main().GetMiddleLabelTextWithKey(Main().Depth()), "用户注册");

  Type(form->FAccoutTextField, kNewAccount);
  Type(form->FPassWDTextField, "abcdef");
  // Typing the fourth character of the e-mail is measured with three: not yet.
  Type(form->FEmailTextField, "a@bc");
  // "a@bc" is four characters, but the last keystroke was judged on the three that came before it,
  // so the button is still off.
  EXPECT_FALSE(form->FIsRegisterButtonCanDownBool);
  EXPECT_EQ(form->FRegisterButton->BackgroundImage().Name(), "sign-in-gray.png");
  platform::UserActions::Tap(form->FRegisterButton);
  // Tapping a disabled button shows neither a message nor a panel.
  EXPECT_EQ(LastMessage(), "");
  EXPECT_FALSE(Panel(*form));

  // Any further change sees four characters.
  platform::UserActions::PressBackspace(form->FEmailTextField);
  EXPECT_TRUE(form->FIsRegisterButtonCanDownBool);
  EXPECT_EQ(form->FRegisterButton->BackgroundImage().Name(), "sign-in-blue.png");

  // Never disabled again: emptied fields report the first failing one.
  form->FAccoutTextField->SetText(QString());
  form->FPassWDTextField->SetText(QString());
  form->FEmailTextField->SetText(QString());
  platform::UserActions::Tap(form->FRegisterButton);
  EXPECT_EQ(LastMessage(), "您输入的账号不是手机号码,请重新输入");
}

TEST_F(RegisterTest, ReturnKeyWalksTheFieldsAboveTheKeyboard) {
  auto form = OpenForm();
  ASSERT_TRUE(form);
  QWidget* view = form->View();
  QWidget* window = view->window();
  const int keyboardTop = window->height() - platform::Keyboard::kHeight;
  // Gives the window row just below the field, so it can be compared directly with the keyboard's
  // top.
  const auto bottomInWindow = [window](QWidget* field) { return field->mapTo(window, QPoint(0, field->height())).y(); };

  // On the full screen the keyboard covers none of the fields: the form stays where it is.
  platform::UserActions::Tap(form->FAccoutTextField);
  Settle();
  // A y of 0 means the form has not slid at all.
  EXPECT_EQ(view->y(), 0);

  platform::UserActions::PressReturn(form->FAccoutTextField);
  Settle();
  EXPECT_TRUE(IsFirstResponder(form->FPassWDTextField));
  EXPECT_EQ(view->y(), 0);

  platform::UserActions::PressReturn(form->FPassWDTextField);
  Settle();
  EXPECT_TRUE(IsFirstResponder(form->FEmailTextField));
  EXPECT_EQ(view->y(), 0);
  EXPECT_LE(bottomInWindow(form->FEmailTextField), keyboardTop);

  platform::UserActions::PressReturn(form->FEmailTextField);
  Settle();
  // Return on the last field ends editing altogether instead of moving on to another field.
  EXPECT_EQ(platform::Responder::Current(), nullptr);
  EXPECT_EQ(view->y(), 0);
}

TEST_F(RegisterTest, ChecksMarkTheFirstFailingFieldOnly) {
  struct Case {
    const char* account;
    const char* password;
    const char* email;
    const char* message;
    int failing;  // 0 account, 1 password, 2 e-mail
  };
  // Each row passes the fields before failing and fails that one. For example, in the second row
  // the account is valid, so its frame is green with the right1 tip. The five-character password
  // is red, shows the wrong tip and takes focus. The e-mail field is never judged, so it stays
  // gray with its tip hidden.
  const Case cases[] = {
      {"137001370001", "abcdef", "a@b.cn", "您输入的账号不是手机号码,请重新输入", 0},
      {"13700137000", "abcde", "a@b.cn", "您输入的密码长度不够6位,请重新输入", 1},
      {"13700137000", "abcdef", "abcde", "您输入的邮箱格式不正确,请重新输入", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Every case starts from the root with a new form, so marks from an earlier case cannot carry
    // over.
    Main().BackRootView(false);
    Settle();
    auto form = OpenForm();
    ASSERT_TRUE(form);
    Fill(*form, c.account, c.password, c.email);
    WaitForMessagesToGo();
    platform::UserActions::Tap(form->FRegisterButton);

    EXPECT_EQ(LastMessage(), QString::fromUtf8(c.message));
    platform::TextField* fields[] = {form->FAccoutTextField, form->FPassWDTextField, form->FEmailTextField};
    platform::ImageView* frames[] = {form->FAccoutImageView, form->FPassWDImageView, form->FEmailImageView};
    platform::ImageView* tips[] = {form->FAccoutTipImageView, form->FPassWDTipImageView, form->FEmailTipImageView};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      if (i < c.failing) {
        EXPECT_EQ(frames[i]->ImageName(), "text-area-green.png");
        EXPECT_FALSE(tips[i]->isHidden());
        EXPECT_EQ(tips[i]->ImageName(), "right1.png");
      } else if (i == c.failing) {
        EXPECT_TRUE(IsFirstResponder(fields[i]));
        EXPECT_EQ(frames[i]->ImageName(), "text-area-red.png");
        EXPECT_FALSE(tips[i]->isHidden());
        EXPECT_EQ(tips[i]->ImageName(), "wrong.png");
      } else {
        EXPECT_EQ(frames[i]->ImageName(), "text-area-gray.png");
        EXPECT_TRUE(tips[i]->isHidden());
      }
    }
    EXPECT_FALSE(Panel(*form));
  }
  EXPECT_TRUE(StandIn().RequestsTo(kRegisterPath).empty());
}

TEST_F(RegisterTest, ConfirmationPanelShowsTheNumberAndCancelSendsNothing) {
  auto form = OpenForm();
  ASSERT_TRUE(form);
  Fill(*form, kNewAccount, "abcdef", "new@example.com");
  platform::UserActions::Tap(form->FRegisterButton);

  // A QPointer turns null if the panel is deleted, so the checks after cancel can tell deletion
  // apart from simple detachment.
  const QPointer<QWidget> panel = Panel(*form);
  ASSERT_TRUE(panel);
  // The panel's label tagged 1 shows the typed number after a "+86 " prefix.
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(panel, 1)->Text(), "+86 13700137000");
  // Over the whole main screen, on its shade.
  const QPointer<QWidget> shade = form->FShadowLayerView.data();
  ASSERT_TRUE(shade);
  EXPECT_EQ(panel->parentWidget(), Main().View());
  EXPECT_EQ(shade->parentWidget(), Main().View());
  EXPECT_EQ(shade->size(), Main().View()->size());
  // The panel's centre must be within 2 pixels, measured as a Manhattan distance, of the main
  // view's centre, which allows for rounding.
  EXPECT_LE((panel->geometry().center() - Main().View()->rect().center()).manhattanLength(), 2);
  // The tap on register has already stored the name and e-mail in the shared RegisterDataObject,
  // before anything is sent.
  const auto data = RegisterDataObject::GetRegisterDataObject();
  EXPECT_EQ(data->userName, kNewAccount);
  EXPECT_EQ(data->email, "new@example.com");

  // Tag 2 closes the panel. Both pointers are cleared on the form, each widget is either deleted
  // or detached, and no request is sent.
  TapPanelButton(*form, 2);
  EXPECT_FALSE(form->FTipView);
  EXPECT_FALSE(form->FShadowLayerView);
  EXPECT_TRUE(!panel || !panel->parentWidget());
  EXPECT_TRUE(!shade || !shade->parentWidget());
  EXPECT_FALSE(Panel(*form));
  EXPECT_TRUE(StandIn().RequestsTo(kRegisterPath).empty());
}

TEST_F(RegisterTest, RefusalsByErrorCode) {
  struct Case {
    const char* name;
    const char* account;
    const char* email;
    int errorCode;  // 0: the stand-in decides
    bool accountMarked;
    bool emailMarked;
    bool panel;
  };
  // Rows with errorCode 0 take the service's own answer: the case names say the number is already
  // registered in one and the e-mail is in use in the other. The 1003 row forces a refusal with
  // that code. Rows with panel set expect the refusal panel, and the other row expects an alert
  // carrying the service's message.
  const Case cases[] = {
      {"registered number (1001)", "13800138000", "new@example.com", 0, true, false, true},
      {"e-mail in use (1002)", "13700137000", "zhangwei@example.com", 0, false, true, true},
      {"other code (1003)", "13700137000", "new@example.com", 1003, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Main().BackRootView(false);
    Settle();
    // The override from an earlier pass stays in place until it is cleared here, which is why the
    // rows with code 0 clear it.
    if (c.errorCode) {
      StandIn().Override(kRegisterPath, platform::SimResponse::Json(QVariantMap{
                                            {"IsSuccess", false}, {"ErrorCode", c.errorCode}, {"Message", "密码过于简单"}}));
    } else {
      StandIn().ClearOverride(kRegisterPath);
    }
    auto form = OpenForm();
    ASSERT_TRUE(form);
    Fill(*form, c.account, "abcdef", c.email);
    platform::UserActions::Tap(form->FRegisterButton);
    TapPanelButton(*form, 3);
    // Waits for either outcome, a panel or an alert, since the rows expect different ones.
    ASSERT_TRUE(RunUntil([&] { return Panel(*form) || LastAlert(); }));

    EXPECT_EQ(form->FAccoutImageView->ImageName() == "text-area-red.png", c.accountMarked);
    EXPECT_EQ(form->FAccoutTipImageView->ImageName() == "wrong.png", c.accountMarked);
    EXPECT_EQ(form->FEmailImageView->ImageName() == "text-area-red.png", c.emailMarked);
    EXPECT_EQ(form->FEmailTipImageView->ImageName() == "wrong.png", c.emailMarked);
    // The password field is never marked red by any refusal, whatever the code.
    EXPECT_TRUE(form->FPassWDImageView->ImageName() != "text-area-red.png");
    if (c.panel) {
      QWidget* panel = Panel(*form);
      ASSERT_TRUE(panel);
      EXPECT_FALSE(platform::ViewWithTag<platform::Label>(panel, 1)->Text().isEmpty());
      EXPECT_EQ(LastAlert(), nullptr);
      // Tag 2 closes the refusal panel and leaves the same form on top for another try.
      TapPanelButton(*form, 2);
      EXPECT_FALSE(Panel(*form));
      EXPECT_EQ(Top<RegisterMainViewController>(), form);
    } else {
      ASSERT_TRUE(LastAlert());
      EXPECT_EQ(LastAlert()->Title(), "提示");
      EXPECT_EQ(LastAlert()->Message(), "密码过于简单");
      EXPECT_EQ(LastAlert()->ButtonTitles(), QStringList{"确定"});
      EXPECT_FALSE(Panel(*form));
      LastAlert()->TapButton(0);
    }
  }
}

TEST_F(RegisterTest, RefusalPanelLeadsToLoginAndToPasswordRecovery) {
  // The refusal panel's buttons tagged 3 and 4 are tried in turn: 3 ends on the login screen and 4
  // on the web page, as the branches check.
  for (const int tag : {3, 4}) {
    SCOPED_TRACE(tag);
    Main().BackRootView(false);
    Settle();
    auto form = OpenForm();
    ASSERT_TRUE(form);
    // The number 13800138000 is the one the service refuses as already registered in
    // RefusalsByErrorCode, so the refusal panel appears.
    Fill(*form, "13800138000", "abcdef", "new@example.com");
    platform::UserActions::Tap(form->FRegisterButton);
    TapPanelButton(*form, 3);
    ASSERT_TRUE(RunUntil([&] { return Panel(*form) != nullptr; }));

    TapPanelButton(*form, tag);
    EXPECT_FALSE(Panel(*form));
    if (tag == 3) {
      Settle();
      ASSERT_TRUE(Top<LoginViewController>());
      // Login opened from the refusal panel has back-to-root set, so its back arrow below leads to
      // depth 0.
      EXPECT_TRUE(Main().IsLoginViewNeedBackRootView);
      EXPECT_EQ(LoginProcessObject::GetLoginProcessObject()->FLoginViewType, LoginProcessObject::PersonalCenterAfterLogin);
      platform::UserActions::Tap(BackArrow());
      Settle();
      EXPECT_EQ(Main().Depth(), 0);
    } else {
      auto page = Top<ShowWebContentViewController>();
      ASSERT_TRUE(page);
      EXPECT_EQ(page->FTypeInteger, 6);
    }
  }
}

TEST_F(RegisterTest, NetworkFailureIsAShortMessageAtTheAccount) {
  auto form = OpenForm();
  ASSERT_TRUE(form);
  Fill(*form, kNewAccount, "abcdef", "new@example.com");
  // With -1 the request fails. The failure is shown as a short message with focus on the account
  // field, with no alert, and the form stays.
  platform::Reachability::SetOverride(-1);
  platform::UserActions::Tap(form->FRegisterButton);
  TapPanelButton(*form, 3);

  EXPECT_EQ(LastMessage(), "网络错误,请检查网络.");
  EXPECT_TRUE(IsFirstResponder(form->FAccoutTextField));
  EXPECT_EQ(Top<RegisterMainViewController>(), form);
}

TEST_F(RegisterTest, CountdownRunsOnTheClock) {
  auto form = OpenForm();
  ASSERT_TRUE(form);
  Fill(*form, kNewAccount, "abcdef", "new@example.com");
  auto verify = RegisterAndConfirm(*form);
  ASSERT_TRUE(verify);
  // The screen loads 0.1 s after the push, the countdown starts a second later.
  VirtualClock().Advance(0.1);
  testing_support::ProcessEvents();
  ASSERT_TRUE(verify->IsViewLoaded());

  // The screen loads at 0.1 s and the countdown starts at about 1.1 s, so at 2.1 s one tick has
  // passed and the label reads 59. At 61.1 s it reads 0, and at 62.1 s the button is back.
  VirtualClock().Advance(2.0);
  EXPECT_EQ(verify->FGetVerificationLabel->Text(), "59秒后获取验证码");
  EXPECT_FALSE(verify->FIsGetVerificationBool);
  // A tap during the countdown must send no code request.
  platform::UserActions::Tap(verify->FGetVerificationButton);
  testing_support::ProcessEvents();
  EXPECT_TRUE(StandIn().RequestsTo(kValidateCodePath).empty());

  VirtualClock().Advance(59.0);
  EXPECT_EQ(verify->FGetVerificationLabel->Text(), "0秒后获取验证码");
  EXPECT_FALSE(verify->FIsGetVerificationBool);
  VirtualClock().Advance(1.0);
  EXPECT_EQ(verify->FGetVerificationLabel->Text(), "获取验证码");
  EXPECT_TRUE(verify->FIsGetVerificationBool);
  // Once the button is back, the label does not change with more time.
  VirtualClock().Advance(5.0);
  EXPECT_EQ(verify->FGetVerificationLabel->Text(), "获取验证码");

  // A new code restarts the wait.
  platform::UserActions::Tap(verify->FGetVerificationButton);
  ASSERT_TRUE(RunUntil([this] { return !StandIn().RequestsTo(kValidateCodePath).empty(); }));
  // As soon as a code request goes out, the countdown restarts and clears FIsGetVerificationBool.
  ASSERT_TRUE(RunUntil([&] { return !verify->FIsGetVerificationBool; }, 1));
  EXPECT_EQ(StandIn().RequestsTo(kValidateCodePath)[0].Query("UserName"), kNewAccount);
  VirtualClock().Advance(1.0);
  // One second into the restarted countdown the label reads 59 again, the same as the first run.
  EXPECT_EQ(verify->FGetVerificationLabel->Text(), "59秒后获取验证码");
}

TEST_F(RegisterTest, CodeLengthDecidesTheSendButton) {
  auto form = OpenForm();
  ASSERT_TRUE(form);
  Fill(*form, kNewAccount, "abcdef", "new@example.com");
  auto verify = RegisterAndConfirm(*form);
  ASSERT_TRUE(verify);
  Settle();

  platform::UserActions::Tap(verify->FIdentifyingTextField);
  // Five digits leave send off, so the tap that follows must send no activation request.
  platform::UserActions::TypeText(verify->FIdentifyingTextField, "12345");
  EXPECT_FALSE(verify->FIsSendBool);
  EXPECT_EQ(verify->FSendButton->BackgroundImage().Name(), "ok-gray.png");
  platform::UserActions::Tap(verify->FSendButton);
  testing_support::ProcessEvents();
  EXPECT_TRUE(StandIn().RequestsTo(kActivationPath).empty());

  // The sixth digit turns send on, hides the get-code button and its label, and turns the frame
  // green.
  platform::UserActions::TypeText(verify->FIdentifyingTextField, "6");
  EXPECT_TRUE(verify->FIsSendBool);
  EXPECT_EQ(verify->FSendButton->BackgroundImage().Name(), "ok-blue.png");
  EXPECT_TRUE(verify->FGetVerificationButton->isHidden());
  EXPECT_TRUE(verify->FGetVerificationLabel->isHidden());
  EXPECT_EQ(verify->FIdentifyingImageView->ImageName(), "text-area-green.png");

  // Going back to five digits undoes each of those changes.
  platform::UserActions::PressBackspace(verify->FIdentifyingTextField);
  EXPECT_FALSE(verify->FIsSendBool);
  EXPECT_EQ(verify->FSendButton->BackgroundImage().Name(), "ok-gray.png");
  EXPECT_FALSE(verify->FGetVerificationButton->isHidden());
  EXPECT_EQ(verify->FIdentifyingImageView->ImageName(), "text-area-gray.png");

  // A paste of several characters counts as one typed: 5 + "78" is judged as 6.
  QApplication::clipboard()->setText("78");
  verify->FIdentifyingTextField->paste();
  EXPECT_EQ(verify->FIdentifyingTextField->Text(), "1234578");
  EXPECT_TRUE(verify->FIsSendBool);
}

// Registration, activation and a later login against the stand-in, with a password full of
// characters that mean something in addresses.
TEST_F(RegisterTest, ActivationLogsInAndTheAccountCanLogInAgain) {
  const QString password = QStringLiteral("a&b+c% d=1");
  testing_support::CapturedConsole console;

  auto form = OpenForm();
  ASSERT_TRUE(form);
  // A weak pointer lets the test check that the data object is released once the stack unwinds and
  // the test drops its screens.
  const std::weak_ptr<RegisterDataObject> data = RegisterDataObject::GetRegisterDataObject();
  Fill(*form, kNewAccount, password, "new@example.com");
  auto verify = RegisterAndConfirm(*form);
  ASSERT_TRUE(verify);
  Settle();
  ASSERT_EQ(StandIn().RequestsTo(kRegisterPath).size(), 1u);
  // The password reaches the register request's JSON body unchanged, even with its &, +, % and =
  // characters.
  EXPECT_EQ(StandIn().RequestsTo(kRegisterPath)[0].JsonBody().value("Password").toString(), password);

  // A wrong code is the service's message, briefly.
  platform::UserActions::Tap(verify->FIdentifyingTextField);
  platform::UserActions::TypeText(verify->FIdentifyingTextField, "111111");
  platform::UserActions::Tap(verify->FSendButton);
  ASSERT_TRUE(RunUntil([] { return LastMessage() == "验证码错误"; }));
  EXPECT_FALSE(User().GetIsLogin());
  // A wrong code logs no one in and stores no row.
  EXPECT_TRUE(UserTable::SelectFromUserTable().isEmpty());

  // The field is emptied first because TypeText adds to the text already there.
  verify->FIdentifyingTextField->SetText(QString());
  platform::UserActions::TypeText(verify->FIdentifyingTextField, kCode);
  platform::UserActions::Tap(verify->FSendButton);
  ASSERT_TRUE(RunUntil([this] { return Top<RegisterOverViewController>() != nullptr; }));
  Settle();

  // back() takes the latest activation request, the one made with the right code.
  EXPECT_EQ(StandIn().RequestsTo(kActivationPath).back().Query("validateCode"), kCode);
  EXPECT_TRUE(User().GetIsLogin());
  EXPECT_EQ(User().AccountNumber.value_or(QString()), kNewAccount);
  EXPECT_EQ(User().Email.value_or(QString()), "new@example.com");
  EXPECT_EQ(User().RealNameExamine, 0);
  EXPECT_EQ(User().VersionNumber, 0);
  EXPECT_EQ(User().IsAutoLogin, 1);
  const auto rows = UserTable::SelectFromUserTable();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_FALSE(rows[0].value("Password").toString().contains(password));
  // Depth 3 is the form, the verification screen and the closing screen.
  EXPECT_EQ(Main().Depth(), 3);

  // The closing screen goes home; the form and the typed password go with the stack.
  platform::UserActions::Tap(Button(Top<RegisterOverViewController>()->View(), RegisterOverViewController::kBackMainViewButtonTag));
  Settle();
  EXPECT_EQ(Main().Depth(), 0);
  // After the test drops its own references, nothing else should hold the data object, so the weak
  // pointer expires.
  form.reset();
  verify.reset();
  EXPECT_TRUE(data.expired());

  // Logging out forces the next login through the service, using the password set at registration.
  User().LoginOut();
  ASSERT_TRUE(LogIn(kNewAccount, password));
  EXPECT_EQ(User().AccountNumber.value_or(QString()), kNewAccount);
  // Neither the password nor the verification code may appear in any captured console line.
  for (const QString& line : console.lines) {
    EXPECT_FALSE(line.contains(password)) << line.toStdString();
    EXPECT_FALSE(line.contains(kCode)) << line.toStdString();
  }
}

// A citizen reaches the form from the login screen, types into one field, taps another once
// through the window and types on the window's keyboard: the keys go where that tap went. Each
// pair of fields is tried with the second tap at once, halfway through the half-second a slide
// would take, and after it. On the full screen the keyboard covers no field and the form stays,
// so the second tap is aimed where the field showed as the form opened (a form that slid for
// nothing put the register button where the e-mail field had been: the tap hit it, the form slid
// back, and the e-mail went on into the password). On the short screen the password and e-mail
// fields slide up out of the keyboard's way and the tap goes where the field shows then, on the
// slid or the sliding form. The password keeps what was typed into it, nothing more.
class RegisterTypingTest : public RegisterTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // The size is set before the base SetUp so the screens are built at this height. The width is
    // always 320.
    platform::Device::SetScreenSize(QSize(320, GetParam()));
    RegisterTest::SetUp();
  }
  void TearDown() override {
    RegisterTest::TearDown();
    // Device::Reset runs after the base TearDown so later suites start at the default size.
    platform::Device::Reset();
  }

  std::shared_ptr<RegisterMainViewController> OpenFromLogin() {
    auto login = OpenLogin(LoginProcessObject::PersonalCenterAfterLogin, false);
    if (!login) return nullptr;
    // A window tap on the registration button, reaching the form along the same path a user takes.
    testing_support::TapInWindow(Button(login->View(), LoginViewController::kRegistrationButtonTag));
    Settle();
    return Top<RegisterMainViewController>();
  }
};

TEST_P(RegisterTypingTest, OneTapOnAFieldTypesThere) {
  // Only the 568 height is treated as the full screen. Any other height goes through the
  // short-screen branch.
  const bool fullScreen = GetParam() == 568;
  const char* const names[] = {"手机号", "密码", "邮箱"};
  const QString texts[] = {QStringLiteral("13700137000"), QStringLiteral("111111"), QStringLiteral("a@b.cn")};
  struct Moment {
    const char* name;
    double seconds;  // after the keys typed into the first field
  };
  const Moment moments[] = {{"at once", 0}, {"halfway", 0.15}, {"after the slide", 0.6}};
  for (int from = 0; from < 3; ++from) {
    for (int to = 0; to < 3; ++to) {
      if (to == from) continue;
      for (const Moment& moment : moments) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2, %3").arg(names[from], names[to], moment.name).toStdString());
        // Every combination starts from the root with a new form, so slides and texts from earlier
        // ones cannot carry over.
        Main().BackRootView(false);
        Settle();
        auto form = OpenFromLogin();
        ASSERT_TRUE(form);
        platform::TextField* fields[] = {form->FAccoutTextField, form->FPassWDTextField, form->FEmailTextField};
        QWidget* window = form->View()->window();
        QPoint seen[3];
        // Field centres are recorded as the form first shows. On the full screen the second tap is
        // aimed at these points.
        for (int i = 0; i < 3; ++i) seen[i] = fields[i]->mapTo(window, fields[i]->rect().center());

        // The tap goes to a window point and not to a widget, so whatever lies under that point
        // receives it.
        platform::UserActions::Tap(window, seen[from]);
        platform::UserActions::TypeOnKeyboard(window, texts[from]);
        // The time advanced after typing sets where the form is in its slide when the second tap
        // arrives.
        VirtualClock().Advance(moment.seconds);
        testing_support::ProcessEvents();
        if (fullScreen) {
          EXPECT_EQ(form->View()->y(), 0);
          platform::UserActions::Tap(window, seen[to]);
        } else {
          // Slid, or on its way, once the keys went into a field the keyboard would cover.
          EXPECT_EQ(form->View()->y() < 0, from != 0 && moment.seconds > 0);
          // An empty shown part means the target field is wholly out of sight, so there is nothing
          // to tap and this combination is skipped.
          if (testing_support::ShownPart(fields[to]).isEmpty()) {
            // Only the number field goes out of sight, above, once the e-mail field has slid.
            EXPECT_EQ(from, 2);
            continue;
          }
          testing_support::TapInWindow(fields[to]);
        }
        platform::UserActions::TypeOnKeyboard(window, texts[to]);
        Settle();

        EXPECT_TRUE(IsFirstResponder(fields[to]));
        for (int i = 0; i < 3; ++i) {
          SCOPED_TRACE(names[i]);
          // Only the two fields used hold text, each exactly its own. Comparing std::string values
          // makes failure output readable.
          EXPECT_EQ(fields[i]->Text().toStdString(), (i == from || i == to ? texts[i] : QString()).toStdString());
        }
      }
    }
  }
}

// Each test runs once per height, and SetUp applies the height.
INSTANTIATE_TEST_SUITE_P(ScreenHeights, RegisterTypingTest, testing::Values(568, 400));

}  // namespace
