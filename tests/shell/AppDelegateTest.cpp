/*
 * Checks what AppDelegate does at launch and when later platform events reach it: push and
 * analytics setup, device tokens, remote and local notifications, payment return URLs and network
 * state. Each test launches through AppHarness. Recording services installed before the launch
 * capture what the delegate passes them. The fixture routes the platform log into a list so that
 * Logged can check whether any line contains a text, which the tests use both to find expected
 * lines and to show that tokens, ID numbers and passwords never reach the log.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "account/login/UserInformationObject.h"
#include "api/BaseURLObject.h"
#include "news/MessageHandleObject.h"
#include "platform/core/Log.h"
#include "platform/net/UrlConnection.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Payment.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingPayment.h"
#include "platform/services/RecordingPush.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/StartPageViewController.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"

using testing_support::AppHarness;
using testing_support::ProcessEvents;
using testing_support::ScopedEnv;
using testing_support::VirtualClock;

namespace {

class AppDelegateTest : public testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this, so TearDown must clear it before the fixture and its list are
    // destroyed.
    platform::SetLogSink([this](const QString& line) { log.append(line); });
  }
  void TearDown() override { platform::SetLogSink(nullptr); }
  bool Logged(const QString& text) const {
    return std::any_of(log.begin(), log.end(), [&](const QString& line) { return line.contains(text); });
  }

  AppHarness harness;
  QStringList log;
};

TEST_F(AppDelegateTest, LaunchStartsTheServicesAndShowsTheStartPage) {
  auto& analytics = platform::RecordingAnalytics::InstallNew();
  auto& push = platform::RecordingPush::InstallNew();
  const QVariantMap options{{"launchedBy", "test"}};

  AppDelegate& app = harness.Launch(options);

  EXPECT_TRUE(app.FDeviceTokenString.isEmpty());
  ASSERT_TRUE(app.FMessageHandleObject);
  EXPECT_FALSE(app.FMessageHandleObject->FIsNeedLoadMessage);
  EXPECT_FALSE(app.FMessageHandleObject->FIsGetIntoMainView);

  // One key for both clients: 24 hexadecimal digits by default.
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{24}$").match(analytics.AppKey()).hasMatch()) << analytics.AppKey().toStdString();
  EXPECT_EQ(analytics.ReportPolicy(), 1);
  EXPECT_TRUE(analytics.ChannelId().isEmpty());
  EXPECT_EQ(analytics.ConfigUpdates(), 1);
  EXPECT_TRUE(push.Started());
  EXPECT_EQ(push.AppKey(), analytics.AppKey());
  EXPECT_EQ(push.LaunchOptions(), options);
  EXPECT_FALSE(push.AutoAlert());
  EXPECT_EQ(push.RegistrationTypes(), QList<int>{7});

  ASSERT_TRUE(app.window);
  EXPECT_EQ(platform::Window::KeyWindow(), app.window.get());
  EXPECT_TRUE(app.window->isVisible());
  ASSERT_TRUE(app.FStartPageViewController);
  EXPECT_EQ(app.window->RootViewController(), app.FStartPageViewController);
  // The start page's nib name follows the rule in NibNameRule: the name plus the _iPhone suffix.
  EXPECT_EQ(app.FStartPageViewController->NibName(), "StartPageViewController_iPhone");
  EXPECT_TRUE(app.FUserInformationObject);
  ASSERT_TRUE(app.FBaseURLObject);
  EXPECT_EQ(BaseURLObject::Current(), app.FBaseURLObject);
  // Launch shows only the start page. The main controllers are created later.
  EXPECT_FALSE(app.FMainViewController);
  EXPECT_FALSE(app.FMainNavigationController);
}

TEST_F(AppDelegateTest, ApplicationKeyComesFromTheSettings) {
  // ScopedEnv sets the key only for this test's scope, overriding the default checked in the
  // previous test.
  ScopedEnv key(AppDelegate::kApplicationKeySetting, "00112233445566778899aabb");
  auto& analytics = platform::RecordingAnalytics::InstallNew();
  auto& push = platform::RecordingPush::InstallNew();
  harness.Launch();
  EXPECT_EQ(analytics.AppKey(), "00112233445566778899aabb");
  EXPECT_EQ(push.AppKey(), "00112233445566778899aabb");
}

TEST_F(AppDelegateTest, NibNameRule) {
  EXPECT_EQ(AppDelegate::GetxibFileNameWithName("MainViewController"), "MainViewController_iPhone");
  EXPECT_EQ(AppDelegate::GetxibFileNameWithName("WeatherView"), "WeatherView_iPhone");
}

TEST_F(AppDelegateTest, DeviceTokenBecomesSixtyFourHexDigitsAndIsNeverPrinted) {
  auto& push = platform::RecordingPush::InstallNew();
  AppDelegate& app = harness.Launch();
  QByteArray token;
  // Thirty-two bytes become 64 hex digits, two per byte. toHex writes lowercase, matching the
  // pattern.
  for (int i = 0; i < 32; ++i) token.append(static_cast<char>(0xf0 - i * 7));

  push.DeliverDeviceToken(token);

  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(app.FDeviceTokenString).hasMatch())
      << app.FDeviceTokenString.toStdString();
  EXPECT_EQ(app.FDeviceTokenString, QString::fromLatin1(token.toHex()));
  EXPECT_EQ(push.RegisteredTokens(), QList<QByteArray>{token});
  // Its arrival is printed, never the token itself.
  EXPECT_TRUE(Logged("deviceToken---***"));
  // The first 16 digits stand for the whole token. No log line may contain them.
  EXPECT_FALSE(Logged(app.FDeviceTokenString.left(16)));
}

TEST_F(AppDelegateTest, FailedRegistrationKeepsTheEmptyToken) {
  auto& push = platform::RecordingPush::InstallNew();
  AppDelegate& app = harness.Launch();
  push.FailRegistration(platform::Error{"push", 3010, {{"error", "no valid aps-environment"}}});
  EXPECT_TRUE(app.FDeviceTokenString.isEmpty());
  EXPECT_TRUE(push.RegisteredTokens().isEmpty());
  // The log joins the error's "error" entry directly after the failure text.
  EXPECT_TRUE(Logged("Regist failno valid aps-environment"));
}

TEST_F(AppDelegateTest, StartedFromAPushWaitsForTheMainScreen) {
  // A launch started by a remote notification sets the load flag but does not enter the main view.
  AppDelegate& app = harness.Launch({{AppDelegate::kLaunchOptionsRemoteNotificationKey, QVariantMap{{"aps", QVariantMap{}}}}});
  EXPECT_TRUE(app.FMessageHandleObject->FIsNeedLoadMessage);
  EXPECT_FALSE(app.FMessageHandleObject->FIsGetIntoMainView);
}

TEST_F(AppDelegateTest, PushBeforeTheMainScreenOnlyRaisesTheFlag) {
  auto& push = platform::RecordingPush::InstallNew();
  AppDelegate& app = harness.Launch();
  // The payload carries an ID number and a password, to check that only the alert text is logged.
  const QVariantMap payload{{"aps", QVariantMap{{"alert", "您有新的消息"}}},
                            {"IDCard", "990104199001011248"},
                            {"Password", "s3cret-pw"}};

  push.DeliverRemoteNotification(payload);

  EXPECT_EQ(push.HandledPayloads(), QList<QVariantMap>{payload});
  EXPECT_TRUE(app.FMessageHandleObject->FIsNeedLoadMessage);
  // Before the main screen, a push raises the flag and sends no message request.
  EXPECT_TRUE(harness.StandIn().RequestsTo("/api/MessageOfUserApi/GetMessages").empty());
  EXPECT_TRUE(Logged("您有新的消息"));
  EXPECT_FALSE(Logged("199001011248"));
  EXPECT_FALSE(Logged("s3cret-pw"));
}

// A push that arrives during the start only raises the flag; the main screen fetches once it is
// up, and only once.
TEST_F(AppDelegateTest, PushBeforeTheMainScreenIsFetchedOnceItIsUp) {
  auto& push = platform::RecordingPush::InstallNew();
  // Marking an earlier start lets the start page reach its pause, which this test waits for.
  AppHarness::MarkStartedBefore();
  AppDelegate& app = harness.Launch();
  const QString messages = QStringLiteral("/api/MessageOfUserApi/GetMessages");
  auto fetches = [&] { return static_cast<int>(harness.StandIn().RequestsTo(messages).size()); };

  // Logged in during the pause (the login fetches what is waiting by itself).
  ASSERT_TRUE(testing_support::RunUntil([&] { return harness.StartPage()->IsPausing(); }));
  app.FUserInformationObject->SelectUserInfomation("13800138000", "123456", {});
  ASSERT_TRUE(testing_support::RunUntil([&] {
    // The wait also requires no connection in flight, so the login's own fetch has finished before
    // the push arrives.
    return app.FUserInformationObject->GetIsLogin() && fetches() == 1 && platform::UrlConnection::InFlightCount() == 0;
  }));
  ASSERT_FALSE(app.FMainViewController);

  push.DeliverRemoteNotification({{"aps", QVariantMap{{"alert", "您有新的消息"}}}});
  ProcessEvents();
  EXPECT_TRUE(app.FMessageHandleObject->FIsNeedLoadMessage);
  EXPECT_EQ(fetches(), 1);

  ASSERT_TRUE(harness.RunUntilMainScreen());
  // Reaching the main screen fetches the pending messages once, for the logged-in user, and clears
  // the flag.
  ASSERT_TRUE(testing_support::RunUntil([&] { return fetches() == 2 && !app.FMessageHandleObject->FIsNeedLoadMessage; }));
  const auto request = harness.StandIn().RequestsTo(messages).back();
  EXPECT_EQ(request.Query("username"), "13800138000");
  EXPECT_TRUE(app.FMessageHandleObject->FIsGetIntoMainView);

  // Thirty virtual seconds with no second fetch show the pending fetch is not repeated.
  VirtualClock().Advance(30);
  ProcessEvents();
  EXPECT_EQ(fetches(), 2);

  // Once the main screen is up, a push fetches at once.
  push.DeliverRemoteNotification({{"aps", QVariantMap{{"alert", "又一条消息"}}}});
  EXPECT_TRUE(testing_support::RunUntil([&] { return fetches() == 3; }));
}

// The office-booking reminder carries the stored reservation record (no "RemindPush"): only the
// log line and the cancel. A reminder flagged 1 shows its alert.
struct LocalCase {
  const char* name;
  // An invalid QVariant leaves RemindPush out of the userInfo entirely.
  QVariant remindPush;  // invalid: absent
  bool alert;
};

// PrintTo makes gtest show the case name instead of the raw struct bytes.
void PrintTo(const LocalCase& c, std::ostream* os) { *os << c.name; }

class LocalNotificationTest : public AppDelegateTest, public testing::WithParamInterface<LocalCase> {};

TEST_P(LocalNotificationTest, DeliveredReminder) {
  // Not the first start, which would clear what is scheduled.
  AppHarness::MarkStartedBefore();
  harness.Launch();
  QVariantMap info{{"MajorTypesBusiness", 2}, {"BusinessID", 15}, {"VistDate", "2026-12-14"}, {"VistTime", "09:00-10:00"},
                   {"IDCard", "990104199001011248"}, {"UserName", "13800138000"}, {"passWord", "s3cret-pw"}};
  if (GetParam().remindPush.isValid()) info.insert("RemindPush", GetParam().remindPush);
  platform::LocalNotification reminder;
  // The fire date is 60 seconds after the virtual clock's now. Advancing the clock by 60 seconds
  // then delivers it.
  reminder.fireDate = VirtualClock().Now().addSecs(60);
  reminder.alertBody = QStringLiteral("预约成功");
  reminder.userInfo = info;
  platform::LocalNotifications::Instance().Schedule(reminder);
  ASSERT_EQ(platform::LocalNotifications::Instance().Pending().size(), 1);

  VirtualClock().Advance(60);
  ProcessEvents();

  EXPECT_TRUE(platform::LocalNotifications::Instance().Pending().isEmpty());
  const auto alerts = AppHarness::Alerts();
  if (GetParam().alert) {
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->Title(), "提示");
    // The message joins the fields as MajorTypesBusiness,BusinessID ,VistDate  VistTime, giving
    // "2,15 ,2026-12-14  09:00-10:00".
    EXPECT_EQ(alerts[0]->Message(), "2,15 ,2026-12-14  09:00-10:00");
    EXPECT_EQ(alerts[0]->ButtonTitles(), QStringList{"确定"});
  } else {
    EXPECT_TRUE(alerts.isEmpty());
  }
  // The visit date is logged, but the ID number and password in the same userInfo are not.
  EXPECT_TRUE(Logged("2026-12-14"));
  EXPECT_FALSE(Logged("199001011248"));
  EXPECT_FALSE(Logged("s3cret-pw"));
}

INSTANTIATE_TEST_SUITE_P(RemindPush, LocalNotificationTest,
                         testing::Values(LocalCase{"Absent", QVariant(), false}, LocalCase{"One", 1, true},
                                         LocalCase{"OneAsText", "1", true}, LocalCase{"Zero", 0, false},
                                         LocalCase{"Two", 2, false}),
                         [](const testing::TestParamInfo<LocalCase>& info) { return std::string(info.param.name); });

// The payment app comes back through a URL; its host decides which handling it gets.
TEST_F(AppDelegateTest, PaymentReturnUrlsByHost) {
  auto& payment = platform::RecordingPayment::InstallNew();
  AppDelegate& app = harness.Launch();
  const QVariantMap paid{{"resultStatus", "9000"}, {"memo", "paid"}};

  QVariantMap received;
  // This callback is the waiting payer. A safepay return hands it the result and ends the payment.
  payment.PayOrder("order", "vehicleoffice", [&](const QVariantMap& result) { received = result; });
  EXPECT_TRUE(app.openURL(platform::Payment::ReturnUrl("vehicleoffice", "safepay", paid).toString()));
  EXPECT_EQ(received, paid);
  EXPECT_FALSE(payment.IsPaying());

  // With nobody waiting, "safepay" drops the result and "platformapi" logs it.
  log.clear();
  // With no payer waiting, a safepay result is dropped without logging its memo.
  EXPECT_TRUE(app.openURL(platform::Payment::ReturnUrl("vehicleoffice", "safepay", {{"memo", "standby-safepay"}}).toString()));
  EXPECT_FALSE(Logged("standby-safepay"));
  EXPECT_TRUE(app.openURL(platform::Payment::ReturnUrl("vehicleoffice", "platformapi", {{"memo", "standby-auth"}}).toString()));
  EXPECT_TRUE(Logged("standby-auth"));

  // Any other host is ignored and still answered yes.
  received.clear();
  payment.PayOrder("order", "vehicleoffice", [&](const QVariantMap& result) { received = result; });
  // An unknown host and an unparsable string both return true but reach no handler, so the pending
  // payment stays open.
  EXPECT_TRUE(app.openURL(platform::Payment::ReturnUrl("vehicleoffice", "elsewhere", paid).toString()));
  EXPECT_TRUE(app.openURL(QStringLiteral("not a url at all")));
  EXPECT_TRUE(received.isEmpty());
  EXPECT_TRUE(payment.IsPaying());
}

TEST_F(AppDelegateTest, NetworkStateOfTheMapKitIsOnlyLogged) {
  AppDelegate& app = harness.Launch();
  // State 0 logs a success line. State 2 logs its number after the method name.
  app.onGetNetworkState(0);
  app.onGetNetworkState(2);
  EXPECT_TRUE(Logged("联网成功"));
  EXPECT_TRUE(Logged("onGetNetworkState 2"));
}

}  // namespace
