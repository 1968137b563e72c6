/*
 * Tests the push message table and the reservation table. Messages added through AddMessage are
 * read back by account and read flag, in pages around a message id, and as an unread count. The
 * checks cover order and cover ids and accounts being matched as values. They also check that a
 * create adds the two indexes to a table made without them. The reservation test checks how
 * inserted entries are coerced into integer and text columns, and that the unread count follows
 * IsRead.
 */
#include <gtest/gtest.h>

#include "store/NewPushMessageTableObject.h"
#include "store/ReservationInformationTableObject.h"
#include "store/SQLService.h"
#include "store/TableSchema.h"

namespace {

// An ASSERT inside a void helper ends only this helper, so a failed insert is reported while the
// calling test goes on.
void AddMessage(const char* account, const char* title, int isRead) {
  ASSERT_TRUE(NewPushMessageTableObject::InsertIntoNewPushMessageTable({{"AccountNumber", account},
                                                                        {"Title", title},
                                                                        {"Content", "内容"},
                                                                        {"CreateTime", "2016-03-08 10:30"},
                                                                        {"IsRead", isRead}}));
}

// Reduces rows to their titles so that order can be compared as one list.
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
  // Only A's unread rows, newest id first: third (id 4) comes before first (id 1). Second is read,
  // and "other" belongs to B.
  EXPECT_EQ(Titles(unreadA), (QStringList{"third", "first"}));
  EXPECT_EQ(Titles(NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, "B")), QStringList{"other"});
  EXPECT_EQ(Titles(NewPushMessageTableObject::SelectFromNewPushMessageTable()),
            (QStringList{"third", "other", "second", "first"}));

  // The MessageId of A's newest unread row, here 4.
  const int third = unreadA[0]["MessageId"].toInt();
  // Marking 4 read leaves first as A's only unread row, while the by-account select still lists
  // all three.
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
  // An id text carrying extra SQL deletes nothing, like the missing id 99, yet the call still
  // reports success.
  EXPECT_TRUE(NewPushMessageTableObject::DeleteFromNewPushMessageTable("1 or 1=1"));
  EXPECT_EQ(NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber("A").size(), 2);
  EXPECT_TRUE(NewPushMessageTableObject::DeleteFromNewPushMessageTable("1"));
  EXPECT_EQ(Titles(NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber("A")), QStringList{"two"});
}

// Paged selects return rows as plain lists whose first column is the id.
QList<int> Ids(const QVariantList& rows) {
  QList<int> ids;
  for (const QVariant& row : rows) ids.append(row.toList().value(0).toInt());
  return ids;
}

TEST(NewPushMessageTable, TheUnreadCountIsTheNumberOfUnreadRows) {
  EXPECT_EQ(NewPushMessageTableObject::CountUnreadFromNewPushMessageTable("A"), 0) << "before the table exists";
  ASSERT_TRUE(NewPushMessageTableObject::CreateNewPushMessageTable());
  // i = 0, 3 and 6 are read, so 4 of A's 7 rows stay unread.
  for (int i = 0; i < 7; ++i) AddMessage("A", "a", i % 3 == 0 ? 1 : 0);
  AddMessage("B", "b", 0);
  // An account name containing SQL must be matched as a plain value; the loop below compares its
  // count with the select for the same text.
  AddMessage("a'; drop table NewPushMessage_Table; --", "odd", 0);
  for (const char* account : {"A", "B", "C", "a'; drop table NewPushMessage_Table; --"}) {
    SCOPED_TRACE(account);
    // For each account, including C with no rows, the count must equal the number of rows the
    // unread select returns.
    EXPECT_EQ(NewPushMessageTableObject::CountUnreadFromNewPushMessageTable(account),
              NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, account).size());
  }
  EXPECT_EQ(NewPushMessageTableObject::CountUnreadFromNewPushMessageTable("A"), 4);
  // last() is the oldest unread row, because the select lists the newest first.
  const int first = NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, "A").last()["MessageId"].toInt();
  ASSERT_TRUE(NewPushMessageTableObject::UpdateSignFromNewPushMessageTable(first, 1));
  EXPECT_EQ(NewPushMessageTableObject::CountUnreadFromNewPushMessageTable("A"), 3);
}

// Ids 1-10 of A: 2, 3, 5, 7 unread; 11 is B's; 12 has no flag at all and counts as read.
TEST(NewPushMessageTable, PagesOfUnreadOldestFirstAndOfReadNewestFirst) {
  // Asked before the table exists, a page comes back empty.
  EXPECT_TRUE(NewPushMessageTableObject::SelectUnreadPageFromNewPushMessageTable("A", 0, 100, 10).isEmpty());
  ASSERT_TRUE(NewPushMessageTableObject::CreateNewPushMessageTable());
  for (int id = 1; id <= 10; ++id) AddMessage("A", "a", id == 2 || id == 3 || id == 5 || id == 7 ? 0 : 1);
  AddMessage("B", "b", 0);
  // Only account and title are given, so the other fields come back as empty texts, as the
  // whole-row check at the end shows.
  ASSERT_TRUE(NewPushMessageTableObject::InsertIntoNewPushMessageTable({{"AccountNumber", "A"}, {"Title", "none"}}));

  struct Case {
    const char* name;
    QVariantList rows;
    QList<int> ids;
  };
  using T = NewPushMessageTableObject;
  // Unread pages take A's ids above the second argument, oldest first, and stop at the count in
  // the fourth. Read pages take ids strictly below the second argument, newest first, up to the
  // count in the third. For example, ("A", 9, 10) gives 8, 6, 4, 1, and 9 itself is left out.
  const Case cases[] = {
      {"unread, first page", T::SelectUnreadPageFromNewPushMessageTable("A", 0, 12, 2), {2, 3}},
      {"unread, after 3", T::SelectUnreadPageFromNewPushMessageTable("A", 3, 12, 2), {5, 7}},
      {"unread, nothing after 7", T::SelectUnreadPageFromNewPushMessageTable("A", 7, 12, 2), {}},
      {"unread, up to 6 only", T::SelectUnreadPageFromNewPushMessageTable("A", 0, 6, 10), {2, 3, 5}},
      {"read, from the top", T::SelectReadPageFromNewPushMessageTable("A", 13, 3), {12, 10, 9}},
      {"read, below 9", T::SelectReadPageFromNewPushMessageTable("A", 9, 10), {8, 6, 4, 1}},
      {"read, another account", T::SelectReadPageFromNewPushMessageTable("B", 13, 10), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(c.rows), c.ids) << c.name;
  // Whole rows in table order, then the highest id stored.
  EXPECT_EQ(T::SelectUnreadPageFromNewPushMessageTable("A", 0, 12, 1).value(0).toList(),
            (QVariantList{"2", "A", "a", "内容", "2016-03-08 10:30", "0", "12"}));
  EXPECT_EQ(T::SelectReadPageFromNewPushMessageTable("A", 13, 1).value(0).toList(),
            (QVariantList{"12", "A", "none", "", "", "", "12"}));
}

// A box made before the indexes existed gets them at the next create; its rows are kept.
TEST(NewPushMessageTable, CreateAddsTheIndexesToAnOlderBox) {
  {
    SQLService service;
    // Creates the table from the schema statement alone, without the indexes that
    // CreateNewPushMessageTable adds.
    ASSERT_TRUE(service.CreateTable(NewPushMessageTableObject::Schema().CreateStatement()));
    // isNeedCreateIndex answers true while the named index is missing.
    ASSERT_TRUE(service.isNeedCreateIndex("NewPushMessage_Unread"));
  }
  AddMessage("A", "old", 0);
  ASSERT_TRUE(NewPushMessageTableObject::CreateNewPushMessageTable());
  SQLService service;
  EXPECT_FALSE(service.isNeedCreateIndex("NewPushMessage_Unread"));
  EXPECT_FALSE(service.isNeedCreateIndex("NewPushMessage_Read"));
  // A name that was never made still reads as missing, which shows the false answers above are not
  // a constant.
  EXPECT_TRUE(service.isNeedCreateIndex("NewPushMessage_Other"));
  // The row added before the second create is still there with id 1.
  EXPECT_EQ(Ids(NewPushMessageTableObject::SelectUnreadPageFromNewPushMessageTable("A", 0, 9, 5)), QList<int>{1});
}

TEST(ReservationInformationTable, WritesIntegerEntriesAsTheirIntegerValues) {
  ASSERT_TRUE(ReservationInformationTableObject::CreateReservationInformationTable());
  EXPECT_EQ(ReservationInformationTableObject::GetNumberOfIsRead(), 0);
  // Integer columns truncate a double and keep a text's leading integer: 17.9 becomes 17 and
  // "12abc" becomes 12, while MajorTypesBusiness stays "2".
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

  // The row is chosen by ReseInfoID. Setting IsRead to 1 takes the count from 1 to 0, so
  // GetNumberOfIsRead counts the rows whose IsRead is 0.
  EXPECT_TRUE(
      ReservationInformationTableObject::UpdateReservationInformationTable({{"IsRead", 1}, {"ReseInfoID", "1"}}));
  EXPECT_EQ(ReservationInformationTableObject::GetNumberOfIsRead(), 0);
  EXPECT_TRUE(ReservationInformationTableObject::DeleteFromReservationInformationTable("1"));
  EXPECT_TRUE(ReservationInformationTableObject::SelectFromReservationInformationTable().isEmpty());
}

}  // namespace
