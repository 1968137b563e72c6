/*
 * Exercises UserTable, which holds the logged-in user as a single row. The tests cover whole-row
 * saves, updates of single columns by account or id, and rejection of any dictionary with an
 * unknown key. SaveUser repeats on top of the table's functions the rule for saving a user; the
 * later tests use create and insert directly. Values read back as text, and columns never written
 * read as empty strings.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "store/SQLService.h"
#include "store/UserTable.h"

namespace {

// How the logged-in user record stores a user dictionary: the same account updates its row,
// another account replaces the table's single row.
void SaveUser(const QVariantMap& user) {
  const QString account = user.value("AccountNumber").toString();
  // Exactly one row for the account means update; any other count rebuilds the table.
  if (UserTable::SelectOneUserFromUserTableWithUserAccount(account).size() == 1) {
    // ASSERT in a void helper returns only from the helper, so the test goes on after a failure.
    ASSERT_TRUE(UserTable::UpdateUserTable(user, account));
    return;
  }
  // Dropping and recreating restarts the autoincrement, which is why the next account's row again
  // has userid 1.
  ASSERT_TRUE(UserTable::DropUserTable());
  ASSERT_TRUE(UserTable::CreateUserTable());
  ASSERT_TRUE(UserTable::InsertIntoUserTable(user));
}

TEST(UserTable, HoldsOneRowThatTheSameAccountUpdatesAndAnotherReplaces) {
  // Selecting from a missing table yields an empty list, and dropping a missing table still
  // succeeds.
  EXPECT_TRUE(UserTable::SelectFromUserTable().isEmpty());
  EXPECT_TRUE(UserTable::DropUserTable()) << "drop before the table exists";

  SaveUser({{"AccountNumber", "13800000001"}, {"IsAutoLogin", 1}, {"UserName", "张三"}});
  QList<QVariantMap> rows = UserTable::SelectFromUserTable();
  ASSERT_EQ(rows.size(), 1);
  // One key per column: 38.
  EXPECT_EQ(rows[0].size(), 38);
  EXPECT_EQ(rows[0]["userid"], "1");
  EXPECT_EQ(rows[0]["IsAutoLogin"], "1");
  // A column never written reads as an empty string, not as a missing key.
  EXPECT_EQ(rows[0]["RealNameExamine"], "") << "never written";

  // This update names only three columns; the rest keep what the first save stored.
  SaveUser({{"AccountNumber", "13800000001"}, {"RealNameExamine", "3"}, {"Address", "望潮区'科技园"}});
  rows = UserTable::SelectFromUserTable();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]["UserName"], "张三") << "columns not named keep their values";
  EXPECT_EQ(rows[0]["RealNameExamine"], "3");
  EXPECT_EQ(rows[0]["Address"], "望潮区'科技园");

  SaveUser({{"AccountNumber", "13900000002"}, {"IsAutoLogin", 1}});
  rows = UserTable::SelectFromUserTable();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]["AccountNumber"], "13900000002");
  EXPECT_EQ(rows[0]["UserName"], "") << "nothing of the previous account survives";
  // The userid is 1 again because the table was rebuilt, not because a row was updated.
  EXPECT_EQ(rows[0]["userid"], "1") << "the table was created again";
}

TEST(UserTable, FlagAndStateUpdatesTouchOnlyTheirRows) {
  ASSERT_TRUE(UserTable::CreateUserTable());
  ASSERT_TRUE(UserTable::InsertIntoUserTable({{"AccountNumber", "a"}, {"IsAutoLogin", 1}}));
  ASSERT_TRUE(UserTable::InsertIntoUserTable({{"AccountNumber", "b"}, {"IsAutoLogin", 1}}));

  // Id 1 is account "a", the first row inserted.
  EXPECT_TRUE(UserTable::UpdataIsAutoLoginStatusWithUserID(1, false));
  EXPECT_EQ(UserTable::SelectOneUserFromUserTableWithUserAccount("a")[0]["IsAutoLogin"], "0");
  EXPECT_EQ(UserTable::SelectOneUserFromUserTableWithUserAccount("b")[0]["IsAutoLogin"], "1");
  EXPECT_TRUE(UserTable::UpdataIsAutoLoginStatusWithUserID(1, true));
  EXPECT_EQ(UserTable::SelectOneUserFromUserTableWithUserAccount("a")[0]["IsAutoLogin"], "1");

  // Clears auto-login on every row except the given id, and leaves that row as it was.
  EXPECT_TRUE(UserTable::UpdataOtherDataCannotAutoLoginStatusWithUserID(1));
  EXPECT_EQ(UserTable::SelectOneUserFromUserTableWithUserAccount("a")[0]["IsAutoLogin"], "1");
  EXPECT_EQ(UserTable::SelectOneUserFromUserTableWithUserAccount("b")[0]["IsAutoLogin"], "0");

  EXPECT_TRUE(UserTable::UpdataRealNameExamineStatusWithAccountNumber("b", 2));
  EXPECT_EQ(UserTable::SelectOneUserFromUserTableWithUserAccount("b")[0]["RealNameExamine"], "2");
  EXPECT_EQ(UserTable::SelectOneUserFromUserTableWithUserAccount("a")[0]["RealNameExamine"], "");

  // An update whose account matches no row still reports success.
  EXPECT_TRUE(UserTable::UpdateUserTable({{"Password", "new-hash"}}, "nobody")) << "no row matched is a success";
  EXPECT_TRUE(UserTable::UpdateUserTable({{"Password", "new-hash"}}, "a"));
  EXPECT_EQ(UserTable::SelectOneUserFromUserTableWithUserAccount("a")[0]["Password"], "new-hash");
  EXPECT_EQ(UserTable::SelectOneUserFromUserTableWithUserAccount("b")[0]["Password"], "");
}

TEST(UserTable, DictionaryWritesFailWholeOnAnUnknownOrHostileKey) {
  ASSERT_TRUE(UserTable::CreateUserTable());
  // A key that is not a column fails the whole insert, as does an empty map or a key holding SQL
  // text. The select below shows that no partial row was written and that the table still exists.
  EXPECT_FALSE(UserTable::InsertIntoUserTable({{"AccountNumber", "a"}, {"NoSuchColumn", "x"}}));
  EXPECT_FALSE(UserTable::InsertIntoUserTable({}));
  EXPECT_FALSE(UserTable::InsertIntoUserTable({{"AccountNumber) values('x'); drop table User_table; --", "x"}}));
  EXPECT_TRUE(UserTable::SelectFromUserTable().isEmpty());
  EXPECT_FALSE(SQLService().isNeedCreateTable("User_table"));

  ASSERT_TRUE(UserTable::InsertIntoUserTable({{"AccountNumber", "a"}}));
  // An empty update fails. So does a key that smuggles in a second assignment, leaving Email
  // untouched.
  EXPECT_FALSE(UserTable::UpdateUserTable({}, "a"));
  EXPECT_FALSE(UserTable::UpdateUserTable({{"Email = 'x', Password", "y"}}, "a"));
  EXPECT_EQ(UserTable::SelectFromUserTable()[0]["Email"], "");
  // An account that reads like SQL matches nothing and changes nothing.
  EXPECT_TRUE(UserTable::SelectOneUserFromUserTableWithUserAccount("x' or '1'='1").isEmpty());
  // The account is matched as a value, so this text matches no row; the update reports success but
  // changes nothing.
  EXPECT_TRUE(UserTable::UpdateUserTable({{"Email", "e"}}, "x' or '1'='1"));
  EXPECT_EQ(UserTable::SelectFromUserTable()[0]["Email"], "");
}

// The failed update is logged with its SQL text, but no log line may contain the password value.
TEST(UserTable, PasswordsNeverReachTheLog) {
  ASSERT_TRUE(UserTable::CreateUserTable());
  QStringList lines;
  platform::SetLogSink([&](const QString& line) { lines.append(line); });
  EXPECT_FALSE(UserTable::UpdateUserTable({{"Password", "hunter2 with blanks"}, {"Nope", "1"}}, "a"));
  ASSERT_FALSE(lines.isEmpty());
  for (const QString& line : lines) EXPECT_FALSE(line.contains("hunter2")) << line.toStdString();
  EXPECT_TRUE(lines.join("\n").contains("SQL = update User_table set "));
}

}  // namespace
