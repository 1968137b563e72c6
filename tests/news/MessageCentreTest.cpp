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
#include "tests/news/NewsScreensTest.h"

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
  MessageTableViewCell* Row(MessageViewController& centre, int row) {
    return dynamic_cast<MessageTableViewCell*>(centre.messageTableView()->CellForRow(platform::IndexPath{0, row}));
  }
  QString Badge() { return Main().FBadgeView()->isHidden() ? QString() : Main().FBadgeView()->Text(); }
};

TEST_F(MessageCentreTest, UnreadFirstOldestOnTopThenReadNewestFirst) {
  ASSERT_TRUE(LogIn());
  RunUntil([] { return NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber("13800138000").size() == 2; });
  for (const QVariantMap& row : NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber("13800138000"))
    NewPushMessageTableObject::DeleteFromNewPushMessageTable(row.value("MessageId").toString());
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
  ASSERT_TRUE(RunUntil([&] { return Badge() == "2"; }));
  int posted = 0;
  auto watcher = std::make_shared<int>(0);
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
  MessageTableViewCell* first = Row(*centre, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->title()->TextColor(), platform::ColorWithString("#fe7155"));
  testing_support::WriteScreenshot("message-centre");

  // Opening a message marks it read in place and opens it in full.
  const int openedId = centre->MessageList()[0].MessageId;
  centre->DidSelectRow(centre->messageTableView(), platform::IndexPath{0, 1});
  EXPECT_EQ(first->title()->TextColor(), platform::ColorWithString("#303c4c"));
  EXPECT_EQ(first->date()->TextColor(), platform::ColorWithString("#303c4c"));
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

  // A long press asks first; "取消" keeps the message, "确定" deletes it.
  MessageTableViewCell* second = Row(*centre, 2);
  ASSERT_TRUE(second);
  UserActions::Press(second, QPoint(100, 30));
  testing_support::VirtualClock().Advance(1.0);
  UserActions::Release(second, QPoint(100, 30));
  ASSERT_TRUE(LastAlert());
  EXPECT_EQ(LastAlert()->Message(), "你确定要删除这条记录么？");
  EXPECT_EQ(centre->CurrentTag(), 1);
  LastAlert()->TapButton(1);
  EXPECT_EQ(centre->MessageList().size(), 2);
  const int postedBefore = posted;
  centre->HandleLongFrom(1);
  LastAlert()->TapButton(0);
  EXPECT_EQ(centre->MessageList().size(), 1);
  EXPECT_EQ(Badge(), QString());
  EXPECT_GT(posted, postedBefore);
  EXPECT_EQ(NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber("13800138000").size(), 1);
}

TEST_F(MessageCentreTest, PushPageShowsTheContentIndentedAndGoesHome) {
  auto page = std::make_shared<PushMessageViewController>();
  page->SetPushMessageDict({{"Content", "您的业务已办结"}});
  Main().PushViewController(page);
  Settle();
  EXPECT_EQ(page->TextView()->Text(), "       您的业务已办结");
  page->ActionButton();
  Settle();
  EXPECT_EQ(Main().Depth(), 0);
}

}  // namespace
