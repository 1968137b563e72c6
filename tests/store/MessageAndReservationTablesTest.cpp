#include <gtest/gtest.h>

#include "store/NewPushMessageTableObject.h"
#include "store/ReservationInformationTableObject.h"

namespace {

void AddMessage(const char* account, const char* title, int isRead) {
  ASSERT_TRUE(NewPushMessageTableObject::InsertIntoNewPushMessageTable({{"AccountNumber", account},
                                                                        {"Title", title},
                                                                        {"Content", "内容"},
                                                                        {"CreateTime", "2016-03-08 10:30"},
                                                                        {"IsRead", isRead}}));
}

QStringList Titles(const QList<QVariantMap>& rows) {
  QStringList titles;
  for (const QVariantMap& row : rows) titles.append(row.value("Title").toString());
  return titles;
}

TEST(NewPushMessageTable, UnreadMessagesPerAccountNewestFirstAndMarkRead) {
  EXPECT_TRUE(NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, "A").isEmpty())
      << "badges count before the table exists";
  ASSERT_TRUE(NewPushMessageTableObject::CreateNewPushMessageTable());
  AddMessage("A", "first", 0);
  AddMessage("A", "second", 1);
  AddMessage("B", "other", 0);
  AddMessage("A", "third", 0);

  const QList<QVariantMap> unreadA = NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, "A");
  EXPECT_EQ(Titles(unreadA), (QStringList{"third", "first"}));
  EXPECT_EQ(Titles(NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, "B")), QStringList{"other"});
  EXPECT_EQ(Titles(NewPushMessageTableObject::SelectFromNewPushMessageTable()),
            (QStringList{"third", "other", "second", "first"}));

  const int third = unreadA[0]["MessageId"].toInt();
  EXPECT_TRUE(NewPushMessageTableObject::UpdateSignFromNewPushMessageTable(third, 1));
  EXPECT_EQ(Titles(NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, "A")), QStringList{"first"});
  EXPECT_EQ(Titles(NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber("A")),
            (QStringList{"third", "second", "first"}));
}

TEST(NewPushMessageTable, DeleteTakesAnIdTextAndNothingElse) {
  ASSERT_TRUE(NewPushMessageTableObject::CreateNewPushMessageTable());
  AddMessage("A", "one", 0);
  AddMessage("A", "two", 0);
  EXPECT_TRUE(NewPushMessageTableObject::DeleteFromNewPushMessageTable("99"));
  EXPECT_TRUE(NewPushMessageTableObject::DeleteFromNewPushMessageTable("1 or 1=1"));
  EXPECT_EQ(NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber("A").size(), 2);
  EXPECT_TRUE(NewPushMessageTableObject::DeleteFromNewPushMessageTable("1"));
  EXPECT_EQ(Titles(NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber("A")), QStringList{"two"});
}

TEST(ReservationInformationTable, WritesIntegerEntriesAsTheirIntegerValues) {
  ASSERT_TRUE(ReservationInformationTableObject::CreateReservationInformationTable());
  EXPECT_EQ(ReservationInformationTableObject::GetNumberOfIsRead(), 0);
  ASSERT_TRUE(ReservationInformationTableObject::InsertIntoReservationInformationTable(
      {{"UserName", "李四"}, {"MajorTypesBusiness", "2"}, {"BusinessID", 17.9}, {"SiteID", "12abc"}}));
  const QList<QVariantMap> rows = ReservationInformationTableObject::SelectFromReservationInformationTableWithID(1);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]["MajorTypesBusiness"], "2");
  EXPECT_EQ(rows[0]["BusinessID"], "17");
  EXPECT_EQ(rows[0]["SiteID"], "12") << "a text's leading integer";
  EXPECT_EQ(rows[0]["IsRead"], "0") << "a missing integer entry stores 0";
  EXPECT_EQ(rows[0]["IDCard"], "") << "a missing text entry stores an empty text";
  EXPECT_EQ(ReservationInformationTableObject::GetNumberOfIsRead(), 1);

  EXPECT_TRUE(
      ReservationInformationTableObject::UpdateReservationInformationTable({{"IsRead", 1}, {"ReseInfoID", "1"}}));
  EXPECT_EQ(ReservationInformationTableObject::GetNumberOfIsRead(), 0);
  EXPECT_TRUE(ReservationInformationTableObject::DeleteFromReservationInformationTable("1"));
  EXPECT_TRUE(ReservationInformationTableObject::SelectFromReservationInformationTable().isEmpty());
}

}  // namespace
