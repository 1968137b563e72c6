/*
 * Exercises the role, rights, role-permission and user tables. The first three are filled from
 * bundled plist lists when created. The test checks that a second create adds no copy, that rows
 * keep the list order with ids from 1, and that the unread count equals the list size. The user
 * table test checks which columns a full update writes and how it changes Credentials. It also
 * checks that the unchoose call clears the flag on the other rows and keeps it on the chosen one.
 */
#include <gtest/gtest.h>

#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "store/RolePermissionsTableObject.h"
#include "store/RoleinformationTableObject.h"
#include "store/UserinformationTableObject.h"
#include "store/UserrightsTableObject.h"

namespace {

// Reads a bundled plist and returns its top-level list, or an empty list when it cannot be read,
// so the size assertions below stop the test.
QVariantList SeedList(const char* name) {
  const auto list = platform::ReadPlist(QString(":/resources/%1.plist").arg(name));
  return list ? list->toList() : QVariantList();
}

TEST(DormantTables, SeededTablesTakeTheirListOnceInOrder) {
  const QVariantList roles = SeedList("UserList");
  ASSERT_GE(roles.size(), 3);
  ASSERT_TRUE(RoleinformationTableObject::CreateRoleinformationTable());
  // Called twice on purpose: the row count below must still equal the list size, so the second
  // create may not add the list again.
  ASSERT_TRUE(RoleinformationTableObject::CreateRoleinformationTable());
  const QList<QVariantMap> rows = RoleinformationTableObject::SelectFromRoleinformationTable();
  ASSERT_EQ(rows.size(), roles.size());
  for (int i = 0; i < rows.size(); ++i) {
    // Row i holds the i-th list entry with Roleid i + 1; for example, the third entry has Roleid
    // "3".
    EXPECT_EQ(rows[i]["Roleid"], QString::number(i + 1));
    EXPECT_EQ(rows[i]["RoleString"], platform::TextOf(roles[i]));
  }
  // Every seeded row counts toward GetNumberOfIsRead, so the count equals the number of entries.
  EXPECT_EQ(RoleinformationTableObject::GetNumberOfIsRead(), roles.size());

  const QVariantList rights = SeedList("UserRights");
  ASSERT_FALSE(rights.isEmpty());
  ASSERT_TRUE(UserrightsTableObject::CreateUserrightsinformationTable());
  EXPECT_EQ(UserrightsTableObject::GetNumberOfIsRead(), rights.size());
  EXPECT_EQ(UserrightsTableObject::SelectFromUserrightsinformationTable().last()["Userrights"],
            platform::TextOf(rights.last()));

  const QVariantList grants = SeedList("RoleUserRightsList");
  ASSERT_FALSE(grants.isEmpty());
  ASSERT_TRUE(RolePermissionsTableObject::CreateRolePermissionsTable());
  EXPECT_EQ(RolePermissionsTableObject::GetNumberOfIsRead(), grants.size());
  const QVariantMap first = grants.first().toMap();
  const QList<QVariantMap> granted =
      RolePermissionsTableObject::SelectFromRolePermissionsTable(platform::TextOf(first["Roleid"]));
  ASSERT_FALSE(granted.isEmpty());
  EXPECT_EQ(granted[0]["Userrightsid"], platform::TextOf(first["Userrightsid"]));
}

TEST(DormantTables, CountsAnswerZeroBeforeTheTableExists) {
  // Without a create in this test the counts answer 0 instead of failing.
  EXPECT_EQ(RoleinformationTableObject::GetNumberOfIsRead(), 0);
  EXPECT_EQ(RolePermissionsTableObject::GetNumberOfIsRead(), 0);
}

TEST(DormantTables, UserinformationUpdatesLeaveThePasswordAndTheChoiceAlone) {
  ASSERT_TRUE(UserinformationTableObject::CreateUserinformationTable());
  for (const char* name : {"a", "b"}) {
    ASSERT_TRUE(UserinformationTableObject::InsertIntoUserinformationTable(
        {{"UserName", name}, {"Password", "hash"}, {"IsCancellation", 1}}));
  }
  EXPECT_TRUE(UserinformationTableObject::UpdateAllDataFromUserinformationTable(
      {{"UserName", "a"}, {"Name", "王五"}, {"Credentials", "3 身份证"}, {"IsSuccess", true}, {"Password", "x"}}, 1));
  QVariantMap a = UserinformationTableObject::SelectFromUserinformationTableWithID(1).value(0);
  EXPECT_EQ(a["Name"], "王五");
  // "3 身份证" is stored as "3", its leading part only.
  EXPECT_EQ(a["Credentials"], "3");
  // The boolean true comes back as the text "1", while the Password "x" in the same update map is
  // not written.
  EXPECT_EQ(a["IsSuccess"], "1");
  EXPECT_EQ(a["Password"], "hash");
  EXPECT_EQ(a["IsCancellation"], "1");

  // The argument is the chosen user id: row 1 keeps IsCancellation 1 and every other row is set to
  // 0.
  EXPECT_TRUE(UserinformationTableObject::UpdateUnChooseFlagFromUserinformationTable(1));
  EXPECT_EQ(UserinformationTableObject::SelectFromUserinformationTableWithID(2)[0]["IsCancellation"], "0");
  EXPECT_EQ(UserinformationTableObject::SelectFromUserinformationTableWithID(1)[0]["IsCancellation"], "1");
  EXPECT_TRUE(UserinformationTableObject::UpdatePassWordFromUserinformationTable("2", "new hash"));
  EXPECT_EQ(UserinformationTableObject::SelectFromUserinformationTableWithUserName("b")[0]["Password"], "new hash");
  // The plain select lists the newest row first, so b, with id 2, leads.
  EXPECT_EQ(UserinformationTableObject::SelectFromUserinformationTable()[0]["UserName"], "b") << "newest first";
}

}  // namespace
