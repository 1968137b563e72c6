/*
 * Drives the change-password screen as a logged-in user, covering the local checks, a refusal or
 * network failure, a successful change, and the form's movement under the keyboard on two screen
 * heights. Every test starts with the fixture logged in as kAccount with kPassword and this screen
 * pushed on top. Submit fills the three fields by tapping and typing, then taps the button tagged
 * kNextButtonTag. The checks then read the last message or alert, the requests StandIn() recorded,
 * the User() state and the user table. A successful change logs the user out, and the new password
 * must then work for a fresh login without ever reaching the console.
 */
#include <QUrl>

#include "account/login/ChangePasswordViewController.h"
#include "account/login/LoginProcessObject.h"
#include "account/login/LoginViewController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Device.h"
#include "platform/ui/Keyboard.h"
#include "store/UserTable.h"
#include "tests/account/AccountScreensTest.h"
#include "tests/support/CapturedConsole.h"
#include "tests/support/WindowTaps.h"

using testing_support::RunUntil;
using testing_support::TapInWindow;
using testing_support::VirtualClock;

namespace {

const QString kUpdatePasswordPath = QStringLiteral("/api/AccountApi/UpdatePassword");
const QString kAccount = QStringLiteral("13900139000");
const QString kPassword = QStringLiteral("654321");

class ChangePasswordTest : public AccountScreensTest {
 protected:
  void SetUp() override {
    AccountScreensTest::SetUp();
    // An ASSERT here ends the test before its body runs, so no test body ever starts on a
    // logged-out screen.
    ASSERT_TRUE(LogIn(kAccount, kPassword));
    screen_ = Show<ChangePasswordViewController>();
    // Tests later compare Top<> with screen_ to prove the screen stayed, so this confirms that the
    // pushed instance itself is on top.
    ASSERT_EQ(Top<ChangePasswordViewController>(), screen_);
  }

  // Each field is emptied first so that text left by an earlier loop case is not extended. The tap
  // before typing makes that field first responder, which the IsFirstResponder checks rely on.
  void Submit(const QString& old, const QString& fresh, const QString& confirm) {
    platform::TextField* fields[] = {screen_->FOldPasswordTextField, screen_->FNewPasswordTextFiel,
                                     screen_->FConfirmPasswordTextField};
    const QString texts[] = {old, fresh, confirm};
    for (int i = 0; i < 3; ++i) {
      fields[i]->SetText(QString());
      platform::UserActions::Tap(fields[i]);
      platform::UserActions::TypeText(fields[i], texts[i]);
    }
    platform::UserActions::Tap(Button(screen_->View(), ChangePasswordViewController::kNextButtonTag));
  }

  std::shared_ptr<ChangePasswordViewController> screen_;
};

TEST_F(ChangePasswordTest, ChecksInOrderSendNothing) {
  struct Case {
    const char* old;
    const char* fresh;
    const char* confirm;
    const char* message;
    int field;  // 0 old, 1 new, 2 confirmation
    double seconds;
  };
  // Each row passes every earlier check and fails only the next one, so the message and the
  // focused field show which check fired. field indexes the fields array, and seconds is how long
  // that message stays up.
  const Case cases[] = {
      // A wrong old password is reported before the new one is looked at.
      {"000000", "12345", "", "您输入的当前密码不正确，请重新输入", 0, 2},
      {"654321", "12345", "12345", "新密码必须为6位或以上", 1, 2},
      {"654321", "123456", "123457", "您两次输入的新密码不一致,请重新输入", 2, 3},
  };
  EXPECT_EQ(Main().GetMiddleLabelTextWithKey(Main().Depth()), "修改密码");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Lets the previous case's message disappear so that LastMessage() reflects only this
    // submission.
    WaitForMessagesToGo();
    Submit(c.old, c.fresh, c.confirm);
    EXPECT_EQ(LastMessage(), QString::fromUtf8(c.message));
    platform::TextField* fields[] = {screen_->FOldPasswordTextField, screen_->FNewPasswordTextFiel,
                                     screen_->FConfirmPasswordTextField};
    EXPECT_TRUE(IsFirstResponder(fields[c.field]));
    // The message stays for its own duration.
    VirtualClock().Advance(c.seconds - 0.5);
    EXPECT_EQ(LastMessage(), QString::fromUtf8(c.message));
    WaitForMessagesToGo();
  }
  testing_support::ProcessEvents();
  // Events are flushed first, so an empty list means no request was ever sent, not just that none
  // has been sent yet.
  EXPECT_TRUE(StandIn().RequestsTo(kUpdatePasswordPath).empty());
  EXPECT_TRUE(User().GetIsLogin());
}

TEST_F(ChangePasswordTest, RefusalAndFailureShowAnAlertAndKeepThePassword) {
  struct Case {
    const char* name;
    bool network;
    const char* text;
  };
  const Case cases[] = {
      {"refused", true, "原密码已过期"},
      {"no network", false, "网络错误"},
  };
  // Every UpdatePassword request is answered with a refusal. In the no-network case the request
  // fails before that answer is used, which is why that case expects a different text.
  StandIn().Override(kUpdatePasswordPath, platform::SimResponse::Json(QVariantMap{
                                              {"IsSuccess", false}, {"Message", "原密码已过期"}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The refused case sets 2 and the no-network case sets -1.
    platform::Reachability::SetOverride(c.network ? 2 : -1);
    Submit(kPassword, "abcdefg", "abcdefg");
    // RunUntil processes events until an alert exists. If none ever appears, the ASSERT ends this
    // case before the alert is used.
    ASSERT_TRUE(RunUntil([] { return LastAlert() != nullptr; }));
    EXPECT_EQ(LastAlert()->Title(), "提示");
    EXPECT_EQ(LastAlert()->Message(), QString::fromUtf8(c.text));
    EXPECT_EQ(LastAlert()->ButtonTitles(), QStringList{"确定"});
    LastAlert()->TapButton(0);
    testing_support::ProcessEvents();
    // After the alert is dismissed the same screen stays, the user stays logged in, and the stored
    // password still matches the old one.
    EXPECT_EQ(Top<ChangePasswordViewController>(), screen_);
    EXPECT_TRUE(User().GetIsLogin());
    EXPECT_TRUE(User().CheckPassword(kPassword));
  }
}

// The new password reaches the service as typed, through the query, and works at the next login.
TEST_F(ChangePasswordTest, SuccessLogsOutAndTheBackArrowLeadsHome) {
  // The characters &, +, %, space, # and = would be altered or split in an unencoded query, so the
  // Query checks prove the value arrived intact.
  const QString fresh = QStringLiteral("n&w+p% #=1");
  // Console output is captured from here until the end of the test and read in the final loop.
  testing_support::CapturedConsole console;

  Submit(kPassword, fresh, fresh);
  ASSERT_TRUE(RunUntil([] { return LastAlert() != nullptr; }));
  const auto requests = StandIn().RequestsTo(kUpdatePasswordPath);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Query("Username"), kAccount);
  EXPECT_EQ(requests[0].Query("oldPassword"), kPassword);
  EXPECT_EQ(requests[0].Query("newPassword"), fresh);

  platform::AlertView* alert = LastAlert();
  EXPECT_EQ(alert->Title(), "提示");
  EXPECT_EQ(alert->Message(), "密码修改成功,请重新登陆!");
  EXPECT_EQ(alert->ButtonTitles(), QStringList{"确定"});
  // The logout waits for the alert's button and does not happen when the response arrives.
  EXPECT_TRUE(User().GetIsLogin());
  alert->TapButton(0);
  Settle();

  EXPECT_FALSE(User().GetIsLogin());
  EXPECT_FALSE(User().AccountNumber.has_value());
  EXPECT_TRUE(screen_->FOldPasswordTextField->Text().isEmpty());
  EXPECT_TRUE(screen_->FNewPasswordTextFiel->Text().isEmpty());
  EXPECT_TRUE(screen_->FConfirmPasswordTextField->Text().isEmpty());
  ASSERT_TRUE(Top<LoginViewController>());
  EXPECT_TRUE(Main().IsLoginViewNeedBackRootView);
  // The login screen reached after success has IsLoginViewNeedBackRootView set, which is why the
  // back arrow below ends at depth 0.
  EXPECT_EQ(LoginProcessObject::GetLoginProcessObject()->FLoginViewType, LoginProcessObject::PersonalCenterAfterLogin);
  // The account's row is kept after logout, and it must not contain the new password's text.
  const auto rows = UserTable::SelectFromUserTable();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("AccountNumber").toString(), kAccount);
  EXPECT_FALSE(rows[0].value("Password").toString().contains(fresh));

  ASSERT_TRUE(BackArrow());
  platform::UserActions::Tap(BackArrow());
  Settle();
  EXPECT_EQ(Main().Depth(), 0);

  // The service took the new password as typed: it logs in with it.
  ASSERT_TRUE(LogIn(kAccount, fresh));
  EXPECT_TRUE(User().CheckPassword(fresh));
  // Both the raw and the percent-encoded forms are searched, since a logged address would carry
  // '&' as "%26".
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(fresh));
  for (const QString& line : console.lines) {
    EXPECT_FALSE(line.contains(fresh)) << line.toStdString();
    EXPECT_FALSE(line.contains(encoded)) << line.toStdString();
    EXPECT_FALSE(line.contains(kPassword)) << line.toStdString();
  }
}

// A citizen types into each field and taps 确认修改 once, all through the window. The form
// slides only as far as the keyboard needs to leave the field in sight: on the full screen not at
// all, on a short one only for the lower fields. A field never moves from under the finger that
// tapped it, and one tap on the button sends.
class ChangePasswordTypingTest : public ChangePasswordTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // The size is set before the base SetUp so the screen is built at this height. The width is
    // always 320.
    platform::Device::SetScreenSize(QSize(320, GetParam()));
    ChangePasswordTest::SetUp();
  }
  void TearDown() override {
    ChangePasswordTest::TearDown();
    // Device::Reset runs after the base TearDown so that later suites start at the default size.
    platform::Device::Reset();
  }
};

TEST_P(ChangePasswordTypingTest, FieldsStayInSightAndOneTapSends) {
  QWidget* window = screen_->View()->window();
  // Maps a view's top-left corner into window coordinates, so a field's place before and after a
  // slide can be compared.
  const auto windowRect = [window](QWidget* view) { return QRect(view->mapTo(window, QPoint(0, 0)), view->size()); };
  const QRect content = windowRect(Main().FMainView());
  // A field is clear of the keyboard when bottom()+1, the first row below the field, is at or
  // above this line. QRect::bottom() is the last row inside the field.
  const int keyboardTop = window->height() - platform::Keyboard::kHeight;
  platform::TextField* fields[] = {screen_->FOldPasswordTextField, screen_->FNewPasswordTextFiel,
                                   screen_->FConfirmPasswordTextField};
  const QString texts[] = {kPassword, QStringLiteral("abcdefg"), QStringLiteral("abcdefg")};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QRect before = windowRect(fields[i]);
    TapInWindow(fields[i]);
    // The slide has ended.
    Settle();
    ASSERT_TRUE(IsFirstResponder(fields[i]));
    const QRect shown = windowRect(fields[i]);
    EXPECT_GE(shown.top(), content.top());
    EXPECT_LE(shown.bottom() + 1, keyboardTop);
    // Only a field the keyboard would cover moves, and only up.
    if (before.bottom() + 1 <= keyboardTop) EXPECT_EQ(shown, before);
    else EXPECT_LT(shown.top(), before.top());
    platform::UserActions::TypeText(fields[i], texts[i]);
  }
  // The tap lands wherever the button is now. Exactly one request must follow it.
  TapInWindow(Button(screen_->View(), ChangePasswordViewController::kNextButtonTag));
  ASSERT_TRUE(RunUntil([] { return LastAlert() != nullptr; }));
  EXPECT_EQ(LastAlert()->Message(), "密码修改成功,请重新登陆!");
  EXPECT_EQ(StandIn().RequestsTo(kUpdatePasswordPath).size(), 1u);
}

// Each test runs once per height, and GetParam hands the height to SetUp.
INSTANTIATE_TEST_SUITE_P(ScreenHeights, ChangePasswordTypingTest, testing::Values(568, 400));

}  // namespace
