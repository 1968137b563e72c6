/*
 * Tests the login screen. The cases cover its opening state and hints, the checks on the number
 * and password, failures shown as alerts, where each LoginProcessObject flow type lands after
 * success, the back arrow, the password eye button, the links to registration and recovery, and
 * how the password is sent, logged and stored. OpenLogin pushes the login screen with a flow type
 * and the value for IsLoginViewNeedBackRootView, and SubmitLogin types both fields and submits.
 * Outcomes are read from LastMessage, LastAlert, Top<> on the screen stack, Main().Depth(),
 * User(), the user table and the requests StandIn() recorded.
 */
#include <QRegularExpression>
#include <QUrl>

#include "account/login/LoginProcessObject.h"
#include "account/login/LoginViewController.h"
#include "account/login/RegisterMainViewController.h"
#include "news/ShowWebContentViewController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "store/UserTable.h"
#include "tests/account/AccountScreensTest.h"
#include "tests/support/CapturedConsole.h"

using testing_support::RunUntil;

namespace {

const QString kLoginPath = QStringLiteral("/api/AccountApi/Login");

class LoginTest : public AccountScreensTest {};

TEST_F(LoginTest, ScreenOpensWithTitleKeyboardAndHints) {
  // The false flag means the back arrow pops only this screen instead of returning to the root.
  auto login = OpenLogin(LoginProcessObject::PersonalCenterAfterLogin, false);
  ASSERT_TRUE(login);

  EXPECT_EQ(Main().GetMiddleLabelTextWithKey(Main().Depth()), "登录");
  EXPECT_TRUE(IsFirstResponder(login->FPhoneNumberTextField));
  EXPECT_TRUE(login->FPhoneNumberLabel->isHidden());
  EXPECT_FALSE(login->FPasswordLabel->isHidden());
  EXPECT_TRUE(login->FPasswordTextField->IsSecureTextEntry());

  // Leaving an empty field brings its hint back; a filled one keeps it away.
  platform::UserActions::Tap(login->FPasswordTextField);
  EXPECT_TRUE(login->FPasswordLabel->isHidden());
  EXPECT_FALSE(login->FPhoneNumberLabel->isHidden());
  platform::UserActions::TypeText(login->FPasswordTextField, "abc");
  // HiddenKeyboardButton ends editing. Because the password field holds "abc", its hint stays
  // hidden.
  login->HiddenKeyboardButton();
  EXPECT_TRUE(login->FPasswordLabel->isHidden());
  EXPECT_FALSE(login->FPhoneNumberLabel->isHidden());
}

TEST_F(LoginTest, ChecksRunInOrderAndSendNothing) {
  struct Case {
    const char* phone;
    const char* password;
    const char* message;
    bool phoneGetsKeyboard;
  };
  // The rows follow the order of the checks: the number's length first, then the password's
  // length. phoneGetsKeyboard says which of the two fields is focused after the message.
  const Case cases[] = {
      {"1380013800", "", "您输入的手机号不是11位", true},
      {"138001380001", "123456", "您输入的手机号不是11位", true},
      {"abcdefghijk", "12345", "您输入的密码不够6位", false},  // only the length of the number counts
      {"13800138000", "12345", "您输入的密码不够6位", false},
  };
  auto login = OpenLogin(LoginProcessObject::PersonalCenterAfterLogin, false);
  ASSERT_TRUE(login);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phone);
    // Lets the previous row's message disappear so that LastMessage() belongs to this submission.
    WaitForMessagesToGo();
    SubmitLogin(*login, c.phone, c.password);
    EXPECT_EQ(LastMessage(), QString::fromUtf8(c.message));
    EXPECT_EQ(IsFirstResponder(login->FPhoneNumberTextField), c.phoneGetsKeyboard);
    EXPECT_EQ(IsFirstResponder(login->FPasswordTextField), !c.phoneGetsKeyboard);
  }
  // Pending events are flushed first, so the empty request list means that nothing was sent at
  // all.
  testing_support::ProcessEvents();
  EXPECT_TRUE(StandIn().RequestsTo(kLoginPath).empty());
  EXPECT_FALSE(User().GetIsLogin());
}

TEST_F(LoginTest, FailuresShowTheirTextAndKeepTheScreen) {
  struct Case {
    const char* name;
    const char* phone;
    const char* password;
    int reachability;
    const char* text;
  };
  // Each row pairs an account and password the service answers to with a reachability value. Only
  // the no-network row uses -1.
  const Case cases[] = {
      {"unknown account (500)", "13700137000", "123456", 2, "账号不存在！"},
      {"refused by the service", "13800138000", "000000", 2, "密码错误"},
      {"no network", "13800138000", "123456", -1, "网络错误，请检查网络!"},
  };
  auto login = OpenLogin(LoginProcessObject::PersonalCenterAfterLogin, false);
  ASSERT_TRUE(login);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Reachability::SetOverride(c.reachability);
    SubmitLogin(*login, c.phone, c.password);
    ASSERT_TRUE(RunUntil([] { return LastAlert() != nullptr; }));
    platform::AlertView* alert = LastAlert();
    // Login alerts have an empty title, while the change-password alerts carry one.
    EXPECT_EQ(alert->Title(), "");
    EXPECT_EQ(alert->Message(), QString::fromUtf8(c.text));
    EXPECT_EQ(alert->ButtonTitles(), QStringList{"确定"});
    alert->TapButton(0);
    testing_support::ProcessEvents();

    // A failure keeps the same screen instance and both typed texts, so the user can correct them
    // and retry.
    EXPECT_EQ(Top<LoginViewController>(), login);
    EXPECT_EQ(login->FPhoneNumberTextField->Text(), c.phone);
    EXPECT_EQ(login->FPasswordTextField->Text(), c.password);
    EXPECT_FALSE(User().GetIsLogin());
  }
}

TEST_F(LoginTest, TypeZeroEmptiesTheStackAndOpensThePersonalCentre) {
  int made = 0;
  // The factory counts how many personal-centre screens are built. Exactly one must be built.
  LoginProcessObject::SetPersonalViewControllerFactory([&made] {
    ++made;
    return std::make_shared<PersonalCentreScreen>(AppDelegate::GetxibFileNameWithName("PersonalViewController"));
  });
  Show<AskingScreen>();
  auto login = OpenLogin(LoginProcessObject::PersonalCenterAfterLogin, false);
  ASSERT_TRUE(login);
  // Weak pointers let the test watch the flow and the screen go away without keeping them alive
  // itself.
  const std::weak_ptr<LoginProcessObject> process = LoginProcessObject::GetLoginProcessObject();
  const std::weak_ptr<LoginViewController> weakLogin = login;
  // The test drops its own strong reference, so the expiry checks below depend only on what the
  // app still holds.
  login.reset();

  SubmitLogin(*weakLogin.lock(), "13800138000", "123456");
  ASSERT_TRUE(RunUntil([this] { return Top<PersonalCentreScreen>() != nullptr; }));
  Settle();

  EXPECT_EQ(made, 1);
  // Depth 1 means the asking screen and the login screen were both removed, leaving only the
  // personal centre.
  EXPECT_EQ(Main().Depth(), 1);
  EXPECT_TRUE(User().GetIsLogin());
  EXPECT_EQ(User().AccountNumber.value_or(QString()), "13800138000");
  EXPECT_FALSE(Main().IsLoginViewNeedBackRootView);
  // The login screen went, and the login flow with it.
  EXPECT_TRUE(weakLogin.expired());
  EXPECT_TRUE(process.expired());
}

TEST_F(LoginTest, TypeZeroWithoutPersonalCentreEndsAtHome) {
  // With an empty factory no personal-centre screen can be made, and the flow must then end at the
  // root, depth 0.
  LoginProcessObject::SetPersonalViewControllerFactory({});
  Show<AskingScreen>();
  auto login = OpenLogin(LoginProcessObject::PersonalCenterAfterLogin, false);
  ASSERT_TRUE(login);
  SubmitLogin(*login, "13900139000", "654321");
  ASSERT_TRUE(RunUntil([this] { return Main().Depth() == 0; }));
  EXPECT_TRUE(User().GetIsLogin());
}

TEST_F(LoginTest, TypeOneReturnsToTheAskingScreen) {
  auto asking = Show<AskingScreen>();
  auto login = OpenLogin(LoginProcessObject::BackToAskingScreen, false);
  ASSERT_TRUE(login);
  // The asking screen and the login screen are both on the stack.
  EXPECT_EQ(Main().Depth(), 2);

  SubmitLogin(*login, "13800138000", "123456");
  // Waits for both conditions: the login has finished and the login screen has been popped.
  ASSERT_TRUE(RunUntil([this] { return User().GetIsLogin() && !Top<LoginViewController>(); }));
  Settle();

  EXPECT_EQ(Top<AskingScreen>(), asking);
  EXPECT_EQ(Main().Depth(), 1);
}

TEST_F(LoginTest, PersonalCentreTabAsksForTypeZero) {
  // The bottom menu's button tagged 4 is the tab this test taps.
  platform::Button* tab = Button(Main().FBottonmenuView(), 4);
  ASSERT_TRUE(tab);
  platform::UserActions::Tap(tab);
  Settle();

  ASSERT_TRUE(Top<LoginViewController>());
  EXPECT_EQ(Main().Depth(), 1);
  EXPECT_EQ(LoginProcessObject::GetLoginProcessObject()->FLoginViewType, LoginProcessObject::PersonalCenterAfterLogin);
  EXPECT_FALSE(Main().IsLoginViewNeedBackRootView);
}

TEST_F(LoginTest, LoginPromptLeadsBackToTheAskingScreen) {
  auto asking = Show<AskingScreen>();
  // After the prompt type is set, the main view's button tagged 222 is the one that opens login
  // with BackToAskingScreen.
  Main().SetPromptDialogBoxType(LoginPromptView);
  platform::Button* act = Button(Main().View(), 222);
  ASSERT_TRUE(act);
  platform::UserActions::Tap(act);
  Settle();
  auto login = Top<LoginViewController>();
  ASSERT_TRUE(login);
  EXPECT_EQ(LoginProcessObject::GetLoginProcessObject()->FLoginViewType, LoginProcessObject::BackToAskingScreen);

  SubmitLogin(*login, "13800138000", "123456");
  ASSERT_TRUE(RunUntil([this] { return User().GetIsLogin() && !Top<LoginViewController>(); }));
  EXPECT_EQ(Top<AskingScreen>(), asking);
}

TEST_F(LoginTest, BackArrowLeadsHomeOnlyWhenAsked) {
  // Each pass first returns to the root, so the stack holds only the asking screen before login
  // opens.
  for (const bool needBackRootView : {false, true}) {
    SCOPED_TRACE(needBackRootView);
    Main().BackRootView(false);
    Settle();
    auto asking = Show<AskingScreen>();
    ASSERT_TRUE(OpenLogin(LoginProcessObject::PersonalCenterAfterLogin, needBackRootView));
    EXPECT_EQ(Main().IsLoginViewNeedBackRootView, needBackRootView);

    ASSERT_TRUE(BackArrow());
    platform::UserActions::Tap(BackArrow());
    Settle();

    // With the flag set, the back arrow goes to the root at depth 0. Without it, only login is
    // popped and the asking screen remains at depth 1. The flag is cleared in both cases.
    EXPECT_EQ(Main().Depth(), needBackRootView ? 0 : 1);
    EXPECT_FALSE(Main().IsLoginViewNeedBackRootView);
  }
}

TEST_F(LoginTest, ShowAndHidePassword) {
  auto login = OpenLogin(LoginProcessObject::BackToAskingScreen, false);
  ASSERT_TRUE(login);
  platform::UserActions::Tap(login->FPasswordTextField);
  platform::UserActions::TypeText(login->FPasswordTextField, "secret1");
  platform::Button* eye = Button(login->View(), LoginViewController::kPasswordButtonTag);

  // Each tap flips IsShowPassword, secure entry and the eye image, and the typed text survives the
  // switch.
  platform::UserActions::Tap(eye);
  EXPECT_TRUE(login->IsShowPassword);
  EXPECT_FALSE(login->FPasswordTextField->IsSecureTextEntry());
  EXPECT_EQ(login->FShowPasswordImageView->ImageName(), "登录界面_图标_密码可见");
  EXPECT_EQ(login->FPasswordTextField->Text(), "secret1");

  platform::UserActions::Tap(eye);
  EXPECT_FALSE(login->IsShowPassword);
  EXPECT_TRUE(login->FPasswordTextField->IsSecureTextEntry());
  EXPECT_EQ(login->FShowPasswordImageView->ImageName(), "登录界面_图标_密码不可见");
}

TEST_F(LoginTest, LinksOpenRecoveryPageAndRegistration) {
  auto login = OpenLogin(LoginProcessObject::BackToAskingScreen, false);
  ASSERT_TRUE(login);

  platform::UserActions::Tap(Button(login->View(), LoginViewController::kRegistrationButtonTag));
  Settle();
  ASSERT_TRUE(Top<RegisterMainViewController>());
  EXPECT_EQ(Main().GetMiddleLabelTextWithKey(Main().Depth()), "用户注册");
  // Back must pop registration and leave the very same login instance on top.
  Main().Back();
  Settle();
  ASSERT_EQ(Top<LoginViewController>(), login);

  // The page itself is a site in a browser view; the stack shows what was asked for.
  platform::UserActions::Tap(Button(login->View(), LoginViewController::kForgetPasswordButtonTag));
  auto page = Top<ShowWebContentViewController>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->FTypeInteger, 6);
  EXPECT_EQ(page->NibName(), "ShowWebContentViewController_iPhone");
}

// The password goes to the service exactly as typed, is never printed, and only its hash is
// stored.
TEST_F(LoginTest, PasswordTravelsAsTypedAndIsNeverShownOrStored) {
  const QString password = QStringLiteral("p&s+w%d #1=");
  // The handler echoes the request's userName as UserName, so the logged-in account is whatever
  // number was typed.
  StandIn().Override(kLoginPath, [](const platform::SimRequest& request) {
    const QVariantMap body = request.JsonBody();
    return platform::SimResponse::Json(QVariantMap{
        {"IsSuccess", true},
        {"Message", "登录成功"},
        {"Data", QVariantMap{{"UserName", body.value("userName")}, {"Email", "x@example.com"}}}});
  });
  testing_support::CapturedConsole console;

  ASSERT_TRUE(LogIn("13800138000", password));

  const auto requests = StandIn().RequestsTo(kLoginPath);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].JsonBody().value("password").toString(), password);
  EXPECT_EQ(requests[0].JsonBody().value("userName").toString(), "13800138000");
  // Both the raw and the percent-encoded forms are searched, since a logged address would show the
  // encoded one.
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(password));
  for (const QString& line : console.lines) {
    EXPECT_FALSE(line.contains(password)) << line.toStdString();
    EXPECT_FALSE(line.contains(encoded)) << line.toStdString();
  }
  const auto rows = UserTable::SelectFromUserTable();
  ASSERT_EQ(rows.size(), 1);
  // The row neither equals nor contains the typed text, yet CheckPassword still accepts the
  // password, so the stored value verifies it without holding it.
  EXPECT_NE(rows[0].value("Password").toString(), password);
  EXPECT_FALSE(rows[0].value("Password").toString().contains(password));
  EXPECT_TRUE(User().CheckPassword(password));
}

}  // namespace
