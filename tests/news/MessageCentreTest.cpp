/*
 * Exercises the message centre on top of a logged-in session. The helpers log in, replace the
 * messages the login fetched with rows written straight into the message table, refresh the unread
 * badge and open the centre through the screen directory. ExpectedOrder rebuilds from the table
 * the order the centre should list. Shown and ScrollToTheEnd read what the centre has loaded,
 * which grows as its table view scrolls. The tests check how reading, deleting, long presses and
 * arrivals during a visit change the badge, the stored rows and the listed order, and how long
 * contents and push pages are drawn.
 */
#include <gtest/gtest.h>

#include "news/MessageDetailViewController.h"
#include "news/MessageHandleObject.h"
#include "news/MessageTableViewCell.h"
#include "news/MessageViewController.h"
#include "news/PushMessageViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "store/NewPushMessageTableObject.h"
#include "store/SQLService.h"
#include "tests/news/NewsScreensTest.h"
#include "tests/support/DrawnText.h"
#include "tests/support/WindowTaps.h"

namespace {

using platform::UserActions;
using testing_support::NewsScreensTest;
using testing_support::RunUntil;

class MessageCentreTest : public NewsScreensTest {
 protected:
  std::shared_ptr<MessageViewController> OpenCentre() {
    Main().PushViewController(ScreenDirectory::Shared().Make("MessageViewController"));
    Settle();
    return Top<MessageViewController>();
  }
  // Row 0 of the table holds the greeting, so message i of MessageList sits at row i + 1; for the
  // greeting row the cast yields null.
  MessageTableViewCell* Row(MessageViewController& centre, int row) {
    return dynamic_cast<MessageTableViewCell*>(centre.messageTableView()->CellForRow(platform::IndexPath{0, row}));
  }
  // A hidden badge reads as an empty string, so zero unread compares equal to QString().
  QString Badge() { return Main().FBadgeView()->isHidden() ? QString() : Main().FBadgeView()->Text(); }

  // Logs in, drops what the login fetched and stores `count` messages of the account, read where
  // `read(i)` says (ids 1.. in order, as a fetch stores them), and a few of another account.
  void LogInWithMessages(int count, const std::function<bool(int)>& read) {
    ASSERT_TRUE(LogIn());
    // Waits for the two messages the login's fetch stores before deleting them, so the inserts
    // below are the only rows of the account; the wait's result is not checked.
    RunUntil([] { return NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber(kAccount).size() == 2; });
    for (const QVariantMap& row : NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber(kAccount))
      NewPushMessageTableObject::DeleteFromNewPushMessageTable(row.value("MessageId").toString());
    SQLService service;
    ASSERT_TRUE(service.BeginTransaction());
    // Every ninth message (i = 9, 18, ...) goes to the other account, so 400 inserts leave 356 in
    // this box. All rows go into one transaction, which must commit for the test to go on.
    for (int i = 1; i <= count; ++i) {
      NewPushMessageTableObject::InsertIntoNewPushMessageTableInTransaction(
          service, {{"AccountNumber", i % 9 == 0 ? "13900139000" : kAccount}, {"Title", QString("消息%1").arg(i)},
                    {"Content", "正文"}, {"CreateTime", "2026/12/1 9:00:00"}, {"IsRead", read(i) ? 1 : 0}});
    }
    ASSERT_TRUE(service.CommitTransaction());
    // The badge is recomputed here because the rows were written straight to the table.
    Main().SetUnreadBadge();
  }
  // The order the centre shows, from every stored row of the account: newest first, each read
  // one appended, each unread one put in front.
  static QList<int> ExpectedOrder() {
    // Trace with rows coming as ids 5 down to 1, where 1 and 4 are read: 5 gives [5], 4 gives [5,
    // 4], 3 gives [3, 5, 4], 2 gives [2, 3, 5, 4], 1 gives [2, 3, 5, 4, 1].
    QList<int> ids;
    for (const QVariantMap& row : NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber(kAccount)) {
      if (row.value("IsRead").toInt() != 0) ids.append(row.value("MessageId").toInt());
      else ids.prepend(row.value("MessageId").toInt());
    }
    return ids;
  }
  static QList<int> Shown(const MessageViewController& centre) {
    QList<int> ids;
    for (const MessageModel& model : centre.MessageList()) ids << model.MessageId;
    return ids;
  }
  // Scrolls down to the last message, as far as the list goes.
  static void ScrollToTheEnd(MessageViewController& centre) {
    platform::TableView* table = centre.messageTableView();
    // shown starts at -1 so the loop runs at least once; each pass scrolls to the current bottom
    // and the loop stops only when a pass loads no further messages.
    for (qsizetype shown = -1; shown != centre.MessageList().size();) {
      shown = centre.MessageList().size();
      // std::max keeps the offset at 0 when the content is shorter than the table.
      table->SetContentOffset(QPoint(0, std::max(0, table->ContentSize().height() - table->height())));
    }
  }

  static constexpr const char* kAccount = "13800138000";
};

TEST_F(MessageCentreTest, UnreadFirstOldestOnTopThenReadNewestFirst) {
  ASSERT_TRUE(LogIn());
  RunUntil([] { return NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber("13800138000").size() == 2; });
  for (const QVariantMap& row : NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber("13800138000"))
    NewPushMessageTableObject::DeleteFromNewPushMessageTable(row.value("MessageId").toString());
  // Explicit MessageIds 1 to 5, with 1 and 4 read, must list as unread 2, 3, 5 oldest first, then
  // read 4, 1 newest first.
  for (const auto& [id, read] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{3, 0}, std::pair{4, 1}, std::pair{5, 0}}) {
    NewPushMessageTableObject::InsertIntoNewPushMessageTable(
        {{"MessageId", id}, {"AccountNumber", "13800138000"}, {"Title", QString("消息%1").arg(id)}, {"Content", "正文"},
         {"CreateTime", "2026/12/1 9:00:00"}, {"IsRead", read}});
  }
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);
  QList<int> ids;
  for (const MessageModel& model : centre->MessageList()) ids << model.MessageId;
  EXPECT_EQ(ids, QList<int>({2, 3, 5, 4, 1}));
}

TEST_F(MessageCentreTest, ReadAndDeleteLowerTheBadge) {
  ASSERT_TRUE(LogIn());
  // The login's fetch stores two unread messages, so the badge reaches 2.
  ASSERT_TRUE(RunUntil([&] { return Badge() == "2"; }));
  int posted = 0;
  auto watcher = std::make_shared<int>(0);
  // watcher only owns the observer registration; posted counts each message-count notification.
  platform::NotificationCenter::Default().AddObserver(watcher, MessageHandleObject::kMessageCountNotification,
                                                     [&](const auto&) { ++posted; });
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);
  EXPECT_EQ(Title(), "消息中心");
  ASSERT_EQ(centre->MessageList().size(), 2);
  auto* greeting = platform::ViewWithTag<platform::Label>(centre->messageTableView()->CellForRow(platform::IndexPath{0, 0}),
                                                          MessageViewController::kGreetingTag);
  ASSERT_TRUE(greeting);
  EXPECT_EQ(greeting->Text(), "13800138000,欢迎回来!");
  // Row 1 is the first message, still unread, hence the unread title colour.
  MessageTableViewCell* first = Row(*centre, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->title()->TextColor(), platform::ColorWithString("#fe7155"));
  testing_support::WriteScreenshot("message-centre");

  // Opening a message marks it read in place and opens it in full.
  const int openedId = centre->MessageList()[0].MessageId;
  // Selecting marks the message read at once: colours, badge and notification change before
  // Settle, while the detail screen appears only after it.
  centre->DidSelectRow(centre->messageTableView(), platform::IndexPath{0, 1});
  EXPECT_EQ(first->title()->TextColor(), platform::ColorWithString("#303c4c"));
  EXPECT_EQ(first->date()->TextColor(), platform::ColorWithString("#303c4c"));
  // The message just read keeps index 0 instead of moving among the read ones.
  EXPECT_EQ(centre->MessageList()[0].MessageId, openedId);
  EXPECT_EQ(Badge(), "1");
  EXPECT_EQ(posted, 1);
  Settle();
  auto detail = Top<MessageDetailViewController>();
  ASSERT_TRUE(detail);
  EXPECT_EQ(Title(), "消息正文");
  EXPECT_EQ(detail->TextView()->Text(), detail->messageModel().Content);
  EXPECT_FALSE(detail->TextView()->IsEditable());
  Main().Back();
  Settle();

  // A long press asks first and opens nothing: the finger lifted after it is no tap on the
  // row, which stays unread. "取消" keeps the message, "确定" deletes it.
  MessageTableViewCell* second = Row(*centre, 2);
  ASSERT_TRUE(second);
  const MessageModel held = centre->MessageList()[1];
  ASSERT_EQ(held.IsRead, 0);
  const auto storedAsRead = [&] {
    for (const QVariantMap& row : NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber(kAccount))
      if (row.value("MessageId").toInt() == held.MessageId) return row.value("IsRead").toInt() != 0;
    return false;
  };
  // The press at (100, 30) inside the row opens the alert, and CurrentTag records index 1 as the
  // message the alert is about.
  testing_support::LongPressInWindow(second, QPoint(100, 30));
  Settle();
  ASSERT_TRUE(LastAlert());
  EXPECT_EQ(LastAlert()->Message(), "你确定要删除这条记录么？");
  EXPECT_EQ(centre->CurrentTag(), 1);
  EXPECT_EQ(Main().TopViewController(), centre) << "nothing opened under the alert";
  EXPECT_EQ(Title(), "消息中心");
  EXPECT_EQ(centre->MessageList()[1].IsRead, 0);
  EXPECT_FALSE(storedAsRead());
  EXPECT_EQ(second->title()->TextColor(), platform::ColorWithString("#fe7155"));
  EXPECT_EQ(Badge(), "1");
  // Button 1 cancels, so the list, the store and the badge stay as they were.
  LastAlert()->TapButton(1);
  Settle();
  EXPECT_EQ(centre->MessageList().size(), 2);
  EXPECT_EQ(Main().TopViewController(), centre);
  EXPECT_FALSE(storedAsRead());
  EXPECT_EQ(Badge(), "1");
  const int postedBefore = posted;
  // HandleLongFrom opens the same alert for index 1 without a gesture. Button 0 deletes at once,
  // with no Settle, hides the badge and posts a count notification.
  centre->HandleLongFrom(1);
  LastAlert()->TapButton(0);
  EXPECT_EQ(centre->MessageList().size(), 1);
  EXPECT_EQ(Badge(), QString());
  EXPECT_GT(posted, postedBefore);
  EXPECT_EQ(NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber("13800138000").size(), 1);
}

TEST_F(MessageCentreTest, AFullBoxOpensWithOneScreenAndScrollsOnInTheSameOrder) {
  // (i * 7) % 5 < 3 marks three of every five read: i = 1 gives 2 (read), 2 gives 4 (unread), 3
  // gives 1 (read), 4 gives 3 (unread), 5 gives 0 (read).
  LogInWithMessages(400, [](int i) { return (i * 7) % 5 < 3; });
  const QList<int> expected = ExpectedOrder();
  ASSERT_GT(expected.size(), 300);
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);
  // Worked case: a 600-high table gives (600 - 68) / 77 + 1 = 6 + 1 = 7 messages that must be
  // loaded at opening.
  const int onScreen = (centre->messageTableView()->height() - 68) / 77 + 1;
  EXPECT_GE(centre->MessageList().size(), onScreen);
  EXPECT_LT(centre->MessageList().size(), 100) << "opening reads what the screen shows, not the whole box";
  // The first load must be a prefix of the full order.
  EXPECT_EQ(Shown(*centre), expected.mid(0, centre->MessageList().size()));
  // There is one more row than messages, for the greeting.
  EXPECT_EQ(centre->messageTableView()->NumberOfRowsInSection(0), centre->MessageList().size() + 1);

  ScrollToTheEnd(*centre);
  EXPECT_EQ(Shown(*centre), expected);
  EXPECT_EQ(centre->messageTableView()->NumberOfRowsInSection(0), expected.size() + 1);
  MessageTableViewCell* last = Row(*centre, static_cast<int>(expected.size()));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->messageModel().MessageId, expected.last());
}

TEST_F(MessageCentreTest, ReadingDeletingAndArrivalsDuringAVisitKeepTheOrderOfTheOpening) {
  // Unread ones spread over the whole box, more of them than the first screen holds.
  LogInWithMessages(300, [](int i) { return i % 3 != 0; });
  const QList<int> atOpening = ExpectedOrder();
  // Unread rows are the multiples of 3 that are not multiples of 9: 100 - 33 = 67 of the account's
  // 267 rows.
  const int unread = NewPushMessageTableObject::CountUnreadFromNewPushMessageTable(kAccount);
  EXPECT_EQ(Badge(), QString::number(unread));
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);

  // The oldest unread message is opened (it stays on top, now read); the third is deleted; a
  // fetch stores a new message meanwhile.
  const int opened = atOpening[0];
  // Row 1 is atOpening[0]. Once read it stays at index 0, so atOpening[2] is still at index 2 for
  // the deletion.
  centre->DidSelectRow(centre->messageTableView(), platform::IndexPath{0, 1});
  Settle();
  Main().Back();
  Settle();
  EXPECT_EQ(Badge(), QString::number(unread - 1));
  const int deleted = atOpening[2];
  centre->HandleLongFrom(2);
  LastAlert()->TapButton(0);
  // The deleted message was unread, so the badge falls by one more.
  EXPECT_EQ(Badge(), QString::number(unread - 2));
  NewPushMessageTableObject::InsertIntoNewPushMessageTable(
      {{"AccountNumber", kAccount}, {"Title", "新到"}, {"Content", "正文"}, {"CreateTime", "2026/12/2 9:00:00"}, {"IsRead", 0}});
  // The new message is taken as the first unread row the store returns for the account.
  const int arrived = NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, kAccount)[0]["MessageId"].toInt();

  ScrollToTheEnd(*centre);
  QList<int> expected = atOpening;
  expected.removeOne(deleted);
  EXPECT_EQ(Shown(*centre), expected) << "the read one keeps its place, once; the new one waits";
  EXPECT_EQ(centre->MessageList().first().IsRead, 1);

  // The next opening lists the read one among the read and the new one last of the unread.
  Main().Back();
  Settle();
  centre = OpenCentre();
  ASSERT_TRUE(centre);
  ScrollToTheEnd(*centre);
  const QList<int> reopened = Shown(*centre);
  EXPECT_EQ(reopened, ExpectedOrder());
  // With 67 unread at opening, 65 old unread remain, so the arrival, last of the unread, sits at
  // index 65 and the opened message comes after it.
  EXPECT_EQ(reopened.indexOf(arrived), unread - 2);
  EXPECT_GT(reopened.indexOf(opened), unread - 2);
  // Recomputed from the store: 65 old unread plus the arrival give unread - 1.
  Main().SetUnreadBadge();
  EXPECT_EQ(Badge(), QString::number(unread - 1));
}

TEST_F(MessageCentreTest, ALongMessageShowsTwoLinesOfItsStartEndingInAnEllipsis) {
  const QString content = QStringLiteral(
      "您的机动车已超过检验有效期，请尽快到就近的检测站进行安全技术检验，逾期未检验的车辆不得上道路行驶，"
      "检验合格后请及时领取检验合格标志。");
  LogInWithMessages(0, [](int) { return false; });
  NewPushMessageTableObject::InsertIntoNewPushMessageTable(
      {{"AccountNumber", kAccount}, {"Title", "年检提醒"}, {"Content", content}, {"CreateTime", "2026/12/1 9:00:00"}, {"IsRead", 0}});
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);
  MessageTableViewCell* row = Row(*centre, 1);
  ASSERT_TRUE(row);

  // DrawnLines returns the text as drawn, one string per line.
  const QStringList lines = testing_support::DrawnLines(row->MessageText());
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
  // The drawn text without the trailing ellipsis character must be the start of the content.
  EXPECT_TRUE(content.startsWith(lines[0] + lines[1].chopped(1)));
  testing_support::WriteScreenshot("message-centre-long-message");
}

TEST_F(MessageCentreTest, PushPageShowsTheContentIndentedAndGoesHome) {
  auto page = std::make_shared<PushMessageViewController>();
  page->SetPushMessageDict({{"Content", "您的业务已办结"}});
  Main().PushViewController(page);
  Settle();
  // The page puts seven spaces before the content.
  EXPECT_EQ(page->TextView()->Text(), "       您的业务已办结");
  page->ActionButton();
  Settle();
  // The action button pops every screen, leaving depth 0.
  EXPECT_EQ(Main().Depth(), 0);
}

// A push fetch opens a second centre over a message the citizen opened; a message read there was
// already listed among the unread in the first centre, which lists it once as it scrolls on, and
// deleting that one row deletes the message.
TEST_F(MessageCentreTest, AMessageReadInASecondCentreIsListedOnceInTheFirst) {
  // Unread rows are multiples of 4 that are not multiples of 9: 15 up to 60, minus 36, leaves 14,
  // all listed before the read ones.
  LogInWithMessages(60, [](int i) { return i % 4 != 0; });
  const QList<int> atOpening = ExpectedOrder();
  auto centre = OpenCentre();
  ASSERT_TRUE(centre);
  ASSERT_GE(centre->MessageList().size(), 3);
  for (const MessageModel& model : centre->MessageList()) ASSERT_EQ(model.IsRead, 0) << "the read ones come later";

  testing_support::TapInWindow(Row(*centre, 1));
  Settle();
  ASSERT_TRUE(Top<MessageDetailViewController>());
  // The overridden fetch answers with one new message, and the remote notification makes the
  // handler fetch and open a second centre.
  StandIn().Override("/api/MessageOfUserApi/GetMessages",
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", ""}, {"Total", 1},
                                                  {"Data", QVariantList{QVariantMap{{"Title", "新到"}, {"Content", "正文"},
                                                                                    {"CreateTime", "2026/12/2 9:00:00"}}}}}));
  App().didReceiveRemoteNotification({{"aps", QVariantMap{{"alert", "您有新的消息"}}}});
  ASSERT_TRUE(RunUntil([&] { return Top<MessageViewController>() && Top<MessageViewController>() != centre; }));
  Settle();
  auto second = Top<MessageViewController>();
  // Index 0 was just read in the first centre, so index 1 is the oldest unread message and heads
  // the second centre.
  const int readThere = centre->MessageList()[1].MessageId;
  ASSERT_EQ(second->MessageList().first().MessageId, readThere);
  testing_support::TapInWindow(Row(*second, 1));
  Settle();
  ASSERT_TRUE(Top<MessageDetailViewController>());
  second.reset();
  // Three taps on the back button leave the second detail, the second centre and the first detail.
  for (int back = 0; back < 3; ++back) {
    testing_support::TapInWindow(Main().FLeftButtonView());
    Settle();
  }
  ASSERT_EQ(Top<MessageViewController>(), centre);

  // The second centre's arrival is not added, and the message read there is listed only once.
  ScrollToTheEnd(*centre);
  EXPECT_EQ(Shown(*centre), atOpening) << "each message once, in the order of the opening";

  centre->messageTableView()->SetContentOffset(QPoint(0, 0));
  // Back at the top, row 2 holds index 1, the message read in the second centre; confirming must
  // remove it from the list and from the store.
  testing_support::LongPressInWindow(Row(*centre, 2), Row(*centre, 2)->rect().center(), 1.0);
  ASSERT_TRUE(LastAlert());
  LastAlert()->TapButton(0);
  QList<int> remaining = atOpening;
  remaining.removeOne(readThere);
  EXPECT_EQ(Shown(*centre), remaining);
  for (const QVariantMap& row : NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber(kAccount))
    EXPECT_NE(row.value("MessageId").toInt(), readThere);
}

}  // namespace
