/*
 * Tests MessageHandleObject's fetch of pending messages from the messages endpoint. Each request
 * carries the account and device token. Each item of a successful reply is stored unread under the
 * account that asked, and a count notification follows. A message centre opens only while
 * FIsNeedLoadMessage is set, and a handled reply clears that flag. The first fixture runs the
 * handler without a main screen, counting centres through MessageViewControllerFactory and count
 * notices through an observer, while each case overrides the simulated service's reply. The second
 * fixture runs the whole app to show that a pending push while logged out goes through the login
 * screen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "account/login/UserInformationObject.h"
#include "api/BaseURLObject.h"
#include "news/MessageHandleObject.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Values.h"
#include "shell/AppDelegate.h"
#include "sim/OfficeService.h"
#include "store/NewPushMessageTableObject.h"
#include "account/login/LoginViewController.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/ViewController.h"
#include "shell/MainViewController.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UnlaunchedAppTest.h"

using testing_support::RunUntil;

namespace {

const QString kZhang = QStringLiteral("13800138000");
const QString kWang = QStringLiteral("13900139000");
const QString kMessagesPath = QStringLiteral("/api/MessageOfUserApi/GetMessages");

// Builds one reply item whose content is derived from its title.
QVariantMap Item(const QString& title) {
  return {{"Title", title}, {"Content", title + "的内容"}, {"CreateTime", "2026-12-01 10:30:00"}};
}

// Wraps items in the reply envelope the handler reads: IsSuccess, Message, Total and Data.
QVariantMap Reply(bool success, const QVariant& total, const QVariant& data) {
  return {{"IsSuccess", success}, {"Message", ""}, {"Total", total}, {"Data", data}};
}

// The handler as the application delegate holds it, a logged-in user record beside it, the
// stand-in answering, and no main screen.
class MessageHandleObjectTest : public testing_support::UnlaunchedAppTest {
 protected:
  void SetUp() override {
    UnlaunchedAppTest::SetUp();
    // A 64-character token, "0f" written 32 times, which must come back as the deviceToken query.
    app->FDeviceTokenString = QStringLiteral("0f").repeated(32);
    user->AccountNumber = kZhang;
    user->IsLogin = true;
    // Each centre the handler asks for is counted and replaced by a plain view controller.
    handler->MessageViewControllerFactory = [this] {
      ++messageCentres;
      return std::make_shared<platform::ViewController>("MessageViewController_iPhone");
    };
    // platform::Guard(observer) ties the registration to observer, which lives as long as the
    // fixture.
    platform::NotificationCenter::Default().AddObserver(platform::Guard(observer), "kNotificationCenterMessageCount",
                                                        [this](const platform::Notification&) { ++countNotices; });
  }
  // Fetches and waits until the request has been answered and handled.
  void Fetch() {
    // Counting requests before the call lets Fetch be used several times in one test.
    const size_t before = service->RequestsTo(kMessagesPath).size();
    handler->GetMessageFromNetwork();
    ASSERT_TRUE(RunUntil([&] { return service->RequestsTo(kMessagesPath).size() > before; }));
    // The answer is handled on a later turn than the one the stand-in logged it in.
    RunUntil([] { return false; }, 1);
  }
  static QList<QVariantMap> Unread(const QString& account) {
    return NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, account);
  }

  std::shared_ptr<int> observer = std::make_shared<int>(0);
  int messageCentres = 0;
  int countNotices = 0;
};

TEST_F(MessageHandleObjectTest, AFetchStoresTheAccountsPendingMessagesUnread) {
  handler->GetMessageFromNetwork();
  // The default simulated reply stores two messages for this account and triggers one count
  // notice.
  ASSERT_TRUE(RunUntil([&] { return Unread(kZhang).size() == 2; }));
  ASSERT_TRUE(RunUntil([&] { return countNotices == 1; }));

  const auto request = service->RequestsTo(kMessagesPath).at(0);
  EXPECT_EQ(request.Query("username"), kZhang);
  EXPECT_EQ(request.Query("deviceToken"), app->FDeviceTokenString);
  QStringList titles;
  for (const QVariantMap& row : Unread(kZhang)) {
    titles << row.value("Title").toString();
    EXPECT_EQ(row.value("IsRead").toString(), "0");
    EXPECT_FALSE(row.value("CreateTime").toString().isEmpty());
  }
  titles.sort();
  // The titles are sorted before comparing, so the stored order does not matter.
  EXPECT_EQ(titles, (QStringList{"业务办理提醒", "年检提醒"}));
  EXPECT_TRUE(Unread(kWang).isEmpty());
  // No push asked for this fetch: nothing opens.
  EXPECT_EQ(messageCentres, 0);
}

TEST_F(MessageHandleObjectTest, RepliesDecideWhatIsStoredAndWhetherTheCentreOpens) {
  struct Case {
    const char* name;
    QVariantMap reply;
    bool pending;
    int stored;
    int notices;
    int centres;
    bool stillPending;
  };
  // Total matters only as 0, which stores nothing while the centre still opens for a pending push.
  // Empty or null Data stores nothing, counts once and opens nothing. A refused reply does nothing
  // at all and leaves the flag set.
  const Case cases[] = {
      {"every item stored, whatever Total says",
       Reply(true, 2, QVariantList{Item("一"), Item("二"), Item("三")}), true, 3, 1, 1, false},
      {"Total 0 stores nothing but still opens a pending centre",
       Reply(true, 0, QVariantList{Item("一")}), true, 0, 1, 1, false},
      {"no items: counted, nothing opens", Reply(true, 0, QVariantList{}), true, 0, 1, 0, false},
      {"null Data holds no items", Reply(true, 3, platform::Null()), true, 0, 1, 0, false},
      {"a fetch nobody pushed for opens nothing", Reply(true, 1, QVariantList{Item("一")}), false, 1, 1, 0, false},
      {"refused: nothing at all", Reply(false, 1, QVariantList{Item("一")}), true, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewPushMessageTableObject::CreateNewPushMessageTable();
    // before is taken after the table call, so each case counts only its own new rows.
    const int before = Unread(kZhang).size();
    countNotices = messageCentres = 0;
    handler->FIsNeedLoadMessage = c.pending;
    service->Override(kMessagesPath, platform::SimResponse::Json(c.reply));

    Fetch();

    EXPECT_EQ(Unread(kZhang).size() - before, c.stored);
    EXPECT_EQ(countNotices, c.notices);
    EXPECT_EQ(messageCentres, c.centres);
    EXPECT_EQ(handler->FIsNeedLoadMessage, c.stillPending);
  }
}

TEST_F(MessageHandleObjectTest, TheSameMessageInTwoRepliesIsStoredTwice) {
  // The handler does not remove duplicates, so the same item in two replies becomes two unread
  // rows.
  service->Override(kMessagesPath, platform::SimResponse::Json(Reply(true, 1, QVariantList{Item("重复")})));
  Fetch();
  Fetch();
  EXPECT_EQ(Unread(kZhang).size(), 2);
}

TEST_F(MessageHandleObjectTest, AFailedFetchChangesNothingAndKeepsThePendingFlag) {
  // One server error with a text body and one dropped connection; neither may store, notify, open
  // or clear the flag.
  const platform::SimResponse failures[] = {platform::SimResponse::Text("oops", 500), platform::SimResponse::Dropped()};
  for (const auto& failure : failures) {
    handler->FIsNeedLoadMessage = true;
    service->Override(kMessagesPath, failure);
    Fetch();
    EXPECT_TRUE(handler->FIsNeedLoadMessage);
    EXPECT_EQ(countNotices, 0);
    EXPECT_EQ(messageCentres, 0);
    EXPECT_TRUE(Unread(kZhang).isEmpty());
  }
}

TEST_F(MessageHandleObjectTest, StartGetMessageFetchesOnlyWhenAPushAsked) {
  // Without a pending push, StartGetMessage sends nothing.
  handler->StartGetMessage();
  testing_support::ProcessEvents();
  EXPECT_TRUE(service->RequestsTo(kMessagesPath).empty());

  handler->FIsNeedLoadMessage = true;
  handler->StartGetMessage();
  // With the flag set it fetches once, opens one centre and clears the flag.
  ASSERT_TRUE(RunUntil([&] { return !handler->FIsNeedLoadMessage; }));
  EXPECT_EQ(service->RequestsTo(kMessagesPath).size(), 1u);
  EXPECT_EQ(messageCentres, 1);
}

TEST_F(MessageHandleObjectTest, APushWithoutALoggedInUserFetchesNothingAndStaysPending) {
  // Logged out, no request leaves and the flag stays set for a later login.
  user->IsLogin = false;
  handler->FIsNeedLoadMessage = true;

  handler->StartGetMessage();
  RunUntil([] { return false; }, 1);

  EXPECT_TRUE(service->RequestsTo(kMessagesPath).empty());
  EXPECT_TRUE(handler->FIsNeedLoadMessage);
}

TEST_F(MessageHandleObjectTest, AReplyLandsInTheBoxOfTheAccountThatAsked) {
  service->Override(kMessagesPath, [](const platform::SimRequest&) {
    // The five-second delay keeps the answer in flight while the account changes.
    auto response = platform::SimResponse::Json(Reply(true, 1, QVariantList{Item("迟到的消息")}));
    response.delaySeconds = 5;
    return response;
  });
  handler->GetMessageFromNetwork();
  ASSERT_TRUE(RunUntil([&] { return !service->RequestsTo(kMessagesPath).empty(); }, 1));
  // Another account logs in before the answer arrives.
  user->AccountNumber = kWang;

  ASSERT_TRUE(RunUntil([&] { return countNotices == 1; }));
  // The reply is stored under the account of the request, not the account current when it arrives.
  EXPECT_EQ(Unread(kZhang).size(), 1);
  EXPECT_TRUE(Unread(kWang).isEmpty());
}

TEST_F(MessageHandleObjectTest, WithoutADeviceTokenTheTokenIsSentEmpty) {
  app->FDeviceTokenString.clear();
  Fetch();
  const auto request = service->RequestsTo(kMessagesPath).at(0);
  EXPECT_TRUE(request.HasQuery("deviceToken"));
  // The key is present with an empty value.
  EXPECT_EQ(request.Query("deviceToken"), QString());
}

// The whole app on its main screen: the login screen, the badge and the message centre.
class MessageHandlerOnTheMainScreenTest : public testing_support::MainScreenTest {
 protected:
  MessageHandleObject& Handler() { return *App().FMessageHandleObject; }
};

TEST_F(MessageHandlerOnTheMainScreenTest, APushWhileLoggedOutOpensTheLoginAndTheLoginFetches) {
  auto centre = std::make_shared<platform::ViewController>("MessageViewController_iPhone");
  // A fixed centre lets the test compare the top of the stack with it.
  Handler().MessageViewControllerFactory = [centre] { return centre; };
  Handler().FIsNeedLoadMessage = true;

  const int depth = Main().Depth();
  // Logged out, the pending push opens the login screen and sends no request.
  Handler().StartGetMessage();
  Settle();
  auto login = Top<LoginViewController>();
  ASSERT_TRUE(login);
  EXPECT_TRUE(StandIn().RequestsTo(kMessagesPath).empty());

  // Through the login screen, as the user would: its routing takes the screen away again.
  platform::UserActions::Tap(login->FPhoneNumberTextField);
  platform::UserActions::TypeText(login->FPhoneNumberTextField, QStringLiteral("13800138000"));
  platform::UserActions::Tap(login->FPasswordTextField);
  platform::UserActions::TypeText(login->FPasswordTextField, QStringLiteral("123456"));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(login->View(), LoginViewController::kLoginButtonTag));
  // The test drops its reference to the login screen, so only the stack holds it.
  login.reset();
  ASSERT_TRUE(RunUntil([&] { return !Handler().FIsNeedLoadMessage; }));
  Settle();

  EXPECT_EQ(StandIn().RequestsTo(kMessagesPath).size(), 1u);
  EXPECT_EQ(Main().TopViewController(), centre);
  // The login screen is gone: the centre sits right where the login screen was.
  EXPECT_EQ(Main().Depth(), depth + 1);
  for (int d = 1; d <= Main().Depth(); ++d) EXPECT_FALSE(std::dynamic_pointer_cast<LoginViewController>(Main().ViewControllerAtDepth(d)));
  ASSERT_TRUE(Main().FBadgeView());
  // The two messages stored by the login's fetch show on the badge.
  EXPECT_EQ(Main().FBadgeView()->Text(), "2");
  EXPECT_FALSE(Main().FBadgeView()->isHidden());
}

TEST_F(MessageHandlerOnTheMainScreenTest, ALoginWithoutAPendingPushOpensNothing) {
  int made = 0;
  Handler().MessageViewControllerFactory = [&made] {
    ++made;
    return std::make_shared<platform::ViewController>("MessageViewController_iPhone");
  };
  const int depth = Main().Depth();

  // A plain login still fetches and updates the badge, but with no pending push the factory is
  // never called and the stack depth does not change.
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(RunUntil([&] { return Main().FBadgeView()->Text() == "2"; }));
  Settle();

  EXPECT_EQ(made, 0);
  EXPECT_EQ(Main().Depth(), depth);
}

}  // namespace
