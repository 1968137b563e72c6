/*
 * Drives the composer, which writes per-user audit and reservation messages into the message
 * table, and reads its results back through the table's own selects. The fixture makes the
 * composer see logged-in user 4 and sets the virtual clock; TearDown removes that provider again.
 * The last test runs without the fixture, so the composer must find its user in the stored user
 * table instead.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "store/UserMessageinformationTableEdit.h"
#include "store/UserMessageinformationTableObject.h"
#include "store/UserTable.h"
#include "tests/support/TestSupport.h"

namespace {

using Messages = UserMessageinformationTableObject;
using Composer = UserMessageinformationTableEdit;

class UserMessageComposer : public testing::Test {
 protected:
  void SetUp() override {
    // Every message composed in the fixture's tests is stored under userid 4.
    Composer::SetLoggedInUserIDProvider([] { return 4; });
    // 15:04:05 local time: the stored time is on the 12-hour clock.
    testing_support::VirtualClock().AdvanceTo(QDateTime(QDate(2026, 12, 13), QTime(15, 4, 5)));
  }
  void TearDown() override { Composer::SetLoggedInUserIDProvider(nullptr); }
};

TEST_F(UserMessageComposer, ASubmissionReplacesTheMessageOfItsBinding) {
  Composer::LoadBindingData("驾驶证", 1, "ignored", 1);
  // Submitting the same binding twice leaves one row: the second call replaces the first message
  // instead of adding one.
  Composer::LoadBindingData("驾驶证", 1, "ignored", 1);
  const QList<QVariantMap> rows = Messages::SelectAllWithUseridFromMessageIsReadInformationTable(4);
  ASSERT_EQ(rows.size(), 1);
  // The plate argument of this binding is not stored; the row's plate reads "0".
  EXPECT_EQ(rows[0]["PlateNumber"], "0");
  EXPECT_EQ(rows[0]["MessageType"], "1");
  EXPECT_EQ(rows[0]["AuditStatus"], "1");
  EXPECT_EQ(rows[0]["IsRead"], "0");
  EXPECT_EQ(rows[0]["MessageContent"], "您提交的驾驶证信息正在审核中，请耐心等待！");
  // The virtual clock's 15:04:05 is stored as 03:04:05.
  EXPECT_EQ(rows[0]["ReceiveTime"], "2026-12-13 03:04:05");
}

// Rows are keyed by user, message type and plate, so a state change reaches only the row of the
// plate it names.
TEST_F(UserMessageComposer, ALaterStateRewritesTheMessageOnceAndOnlyForItsPlate) {
  Composer::LoadBindingData("车辆", 2, "粤B'001", 1);
  Composer::LoadBindingData("车辆", 2, "粤B002", 1);
  Composer::LoadBindingData("车辆", 2, "粤B'001", 3);

  QList<QVariantMap> rows = Messages::SelectFromMessageIsReadInformationTable(4, 2, "粤B'001");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]["AuditStatus"], "3");
  EXPECT_EQ(rows[0]["MessageContent"], "您已经成功绑定车牌号为:粤B'001的车辆信息! 登陆后即可使用相关功能");
  // The other plate's row keeps state 1.
  EXPECT_EQ(Messages::SelectFromMessageIsReadInformationTable(4, 2, "粤B002")[0]["AuditStatus"], "1");

  // The same state again changes nothing, not even the time.
  Messages::UpdateMessageinformationTable(1, rows[0]);
  // A minute passes so that any rewrite would show in ReceiveTime; the read flag set just above
  // must also survive the repeated state.
  testing_support::VirtualClock().Advance(60);
  Composer::LoadBindingData("车辆", 2, "粤B'001", 3);
  const QVariantMap again = Messages::SelectFromMessageIsReadInformationTable(4, 2, "粤B'001").value(0);
  EXPECT_EQ(again["ReceiveTime"], rows[0]["ReceiveTime"]);
  EXPECT_EQ(again["IsRead"], "1");

  // A changed plate: the message stored under the old plate moves to the new one.
  Composer::LoadBindingData("车辆", 2, "粤B003", 0, QString("粤B002"));
  // The last argument names the previous plate. Its row is moved under the new plate and rewritten
  // for state 0, so none remains under the old plate.
  EXPECT_TRUE(Messages::SelectFromMessageIsReadInformationTable(4, 2, "粤B002").isEmpty());
  rows = Messages::SelectFromMessageIsReadInformationTable(4, 2, "粤B003");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]["MessageContent"], "您已经成功修改车牌号为:粤B003的车辆信息正在审核中，请耐心等待！");
}

// The message id passed in takes the plate's place in the row's key. SavePushReservation takes
// user, type, content, id and time explicitly, and the time is stored as given.
TEST_F(UserMessageComposer, ReservationMessagesAreType5UnderTheMessageId) {
  Composer::SaveReservationData("预约成功", "77");
  Composer::SavePushReservation(9, 6, "推送", "78", "2016-01-01 01:00:00");
  const QList<QVariantMap> mine = Messages::SelectFromMessageIsReadInformationTable(4, 5, "77");
  ASSERT_EQ(mine.size(), 1);
  EXPECT_EQ(mine[0]["AuditStatus"], "1");
  EXPECT_EQ(mine[0]["MessageContent"], "预约成功");
  const QList<QVariantMap> pushed = Messages::SelectFromMessageIsReadInformationTable(9, 6, "78");
  ASSERT_EQ(pushed.size(), 1);
  EXPECT_EQ(pushed[0]["ReceiveTime"], "2016-01-01 01:00:00");
  EXPECT_EQ(Messages::SelectFromMessageinformationTable("6", "1").size(), 1);
}

// No provider is installed here, so the composer takes its user from the stored row with
// auto-login set. That row, the first inserted, has userid 1.
TEST(UserMessageComposerUser, DefaultsToTheStoredLoggedInRow) {
  ASSERT_TRUE(UserTable::CreateUserTable());
  ASSERT_TRUE(UserTable::InsertIntoUserTable({{"AccountNumber", "a"}, {"IsAutoLogin", 1}}));
  Composer::SaveReservationData("x", "1");
  EXPECT_EQ(Messages::SelectAllWithUseridFromMessageIsReadInformationTable(1).size(), 1);
}

}  // namespace
