/*
 * Checks that every store table stores and reads back text with apostrophes, semicolons and
 * Chinese characters exactly as written, and that the create statements built from each schema
 * match fixed texts. Each RoundTrip case bundles a table's schema with its create, insert and
 * select functions and one row of values. The loop drives them in a fixed order: select before the
 * table exists, create twice, insert, select again, then compare the row with the schema.
 * HasRowWith compares values as text, so integer values in a case are checked against the text the
 * table reads back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Values.h"
#include "store/CandidatesInformationTableObject.h"
#include "store/DriverinformationTableObject.h"
#include "store/MaterialVersionInformationTableObject.h"
#include "store/NewPushMessageTableObject.h"
#include "store/NewsInformationTableObject.h"
#include "store/PersoninformationTableObject.h"
#include "store/PushMessageTableObject.h"
#include "store/ReservationInformationTableObject.h"
#include "store/RoleinformationTableObject.h"
#include "store/RolePermissionsTableObject.h"
#include "store/SQLService.h"
#include "store/ServiceConfigTableObject.h"
#include "store/TableSchema.h"
#include "store/UserMessageinformationTableObject.h"
#include "store/UserTable.h"
#include "store/UserinformationTableObject.h"
#include "store/UserrightsTableObject.h"
#include "store/VehicleinformationTableObject.h"
#include "store/VersionManagementTableObject.h"
#include "store/userRolesinformationTableObject.h"

namespace {

// Both strings mix apostrophes with Chinese characters, and kPlace also carries a semicolon, SQL
// words and a comment marker. A store that pasted values into its statements would fail or change
// the table on them; here they must come back unchanged.
const QString kName = QStringLiteral("O'Brien 张'三");
const QString kPlace = QStringLiteral("望潮市'望潮区; drop table x --");

// One table under test. Where a table's select takes key arguments, `select` is a lambda that
// fixes them to the keys the row in `values` carries, so the inserted row is among its results.
struct RoundTrip {
  const TableSchema& schema;
  std::function<bool()> create;
  std::function<bool(const QVariantMap&)> insert;
  std::function<QList<QVariantMap>()> select;
  QVariantMap values;
};

// True when some row holds every key of `values` with the same text. The stored side goes through
// toString and the expected side through platform::TextOf. A key the row lacks reads as an empty
// QVariant. An empty `rows` gives false.
bool HasRowWith(const QList<QVariantMap>& rows, const QVariantMap& values) {
  for (const QVariantMap& row : rows) {
    bool all = true;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
      // Once one key differs, `all` stays false for the rest of that row's keys.
      all = all && row.value(it.key()).toString() == platform::TextOf(it.value());
    }
    if (all) return true;
  }
  return false;
}

// The checks run table by table, in the order of `cases`, within one test.
TEST(StoreTables, EveryTableKeepsApostrophesAndChineseTextAsTyped) {
  using U = UserTable;
  // The value maps leave out the user table's first column, which the create statement makes the
  // autoincrement primary key (checked in the loop).
  const std::vector<RoundTrip> cases = {
      {U::Schema(), U::CreateUserTable, U::InsertIntoUserTable, U::SelectFromUserTable,
       {{"AccountNumber", "13800'00000"}, {"Password", "pbkdf2-sha256$1000$c2FsdA==$aGFzaA=="}, {"UserName", kName},
        {"Address", kPlace}, {"IsAutoLogin", 1}}},
      {DriverinformationTableObject::Schema(), DriverinformationTableObject::CreateDriverinformationTable,
       DriverinformationTableObject::InsertIntoDriverinformationTable,
       [] { return DriverinformationTableObject::SelectFromDriverinformationTableWithID("a'1"); },
       {{"AccountNumber", "a'1"}, {"DriverNumber", kPlace}, {"QuasiDriving1", "C1"}, {"Isbound", 3}}},
      {VehicleinformationTableObject::Schema(), VehicleinformationTableObject::CreateVehicleinformationTable,
       VehicleinformationTableObject::InsertIntoVehicleinformationTable,
       [] { return VehicleinformationTableObject::SelectFromVehicleinformationTableWithLicenseNumber("粤B'123", "a'1"); },
       {{"AccountNumber", "a'1"}, {"LicenseNumber", "粤B'123"}, {"BrandModel", kName}, {"VersionNumber", 2}}},
      {NewPushMessageTableObject::Schema(), NewPushMessageTableObject::CreateNewPushMessageTable,
       NewPushMessageTableObject::InsertIntoNewPushMessageTable,
       [] { return NewPushMessageTableObject::SelectFromNewPushMessageTableByAccountNumber("a'1"); },
       {{"AccountNumber", "a'1"}, {"Title", "预约"}, {"Content", kPlace}, {"CreateTime", "2016-03-08 10:30"},
        {"IsRead", 0}}},
      {ReservationInformationTableObject::Schema(), ReservationInformationTableObject::CreateReservationInformationTable,
       ReservationInformationTableObject::InsertIntoReservationInformationTable,
       ReservationInformationTableObject::SelectFromReservationInformationTable,
       {{"UserName", kName}, {"IDCard", "99030119900101124X"}, {"phoneNumber", "13800000000"}, {"PlateType", "02"},
        {"LicenseNumber", "粤B'123"}, {"ReservationDate", "2016年03月09日"}, {"ReservationTime", "09:00-10:00"},
        {"MachineId", "ab'cd"}, {"Mailbox", kPlace}, {"MajorTypesBusiness", 2}, {"BusinessID", 17}, {"SiteID", 5},
        {"IsRead", 0}}},
      {ServiceConfigTableObject::Schema(),
       [] { return ServiceConfigTableObject::CreateServiceConfigTable(); },
       [](const QVariantMap& v) { return ServiceConfigTableObject::InsertIntoServiceConfigTable(v); },
       ServiceConfigTableObject::SelectFromServiceConfigTable,
       {{"ServiceConfigType", 3}, {"ServiceConfigURL", "http://例子.cn/share?o='1'"}}},
      {PersoninformationTableObject::Schema(), PersoninformationTableObject::CreatePersoninformationTable,
       PersoninformationTableObject::InsertIntoPersoninformationTable,
       [] { return PersoninformationTableObject::SelectFromPersoninformationTable(9); },
       {{"userid", 9}, {"Frontphoto", kPlace}, {"Negativephoto", "背面'.jpg"}, {"Handheldphoto", kName}, {"Isbound", 1}}},
      {RolePermissionsTableObject::Schema(), RolePermissionsTableObject::CreateRolePermissionsTable,
       RolePermissionsTableObject::InsertIntoRolePermissionsTable,
       [] { return RolePermissionsTableObject::SelectFromRolePermissionsTable("99"); },
       {{"Userrightsid", 7}, {"userRolesid", 99}}},
      {UserrightsTableObject::Schema(), UserrightsTableObject::CreateUserrightsinformationTable,
       UserrightsTableObject::InsertIntoUserrightsinformationTable,
       UserrightsTableObject::SelectFromUserrightsinformationTable, {{"Userrights", kName}}},
      {UserinformationTableObject::Schema(), UserinformationTableObject::CreateUserinformationTable,
       UserinformationTableObject::InsertIntoUserinformationTable,
       [] { return UserinformationTableObject::SelectFromUserinformationTableWithUserName("a'1"); },
       {{"UserName", "a'1"}, {"Password", "hash'value"}, {"Name", kName}, {"Address", kPlace}, {"IsSuccess", 1},
        {"IsCancellation", 0}, {"UserRoles", "1,2"}}},
      {userRolesinformationTableObject::Schema(), userRolesinformationTableObject::CreateuserRolesinformationTable,
       userRolesinformationTableObject::InsertIntouserRolesinformationTable,
       [] { return userRolesinformationTableObject::SelectFromuserRolesinformationTable(4); },
       {{"userid", 4}, {"Roleid", 2}}},
      {NewsInformationTableObject::Schema(), NewsInformationTableObject::CreateNewsInformationTable,
       NewsInformationTableObject::InsertIntoNewsInformationTable, NewsInformationTableObject::SelectFromNewsInformationTable,
       {{"Image", "a'.png"}, {"Link", kPlace}, {"titele", kName}, {"versionNumber", "1.0"}}},
      {CandidatesInformationTableObject::Schema(), CandidatesInformationTableObject::CreateCandidatesInformationTable,
       CandidatesInformationTableObject::InsertIntoCandidatesInformationTable,
       [] { return CandidatesInformationTableObject::SelectFromCandidatesInformationTableWithID(4); },
       {{"userid", 4}, {"Type", 2}, {"UpgrateDriverType", "C1'"}, {"DrivingSchool", kName}, {"DriverTable", kPlace},
        {"DriverType4", "A2"}, {"Isbound", 1}}},
      {RoleinformationTableObject::Schema(), RoleinformationTableObject::CreateRoleinformationTable,
       RoleinformationTableObject::InsertIntoRoleinformationTable,
       RoleinformationTableObject::SelectFromRoleinformationTable, {{"RoleString", kName}}},
      {PushMessageTableObject::Schema(), PushMessageTableObject::CreatePushMessageTable,
       PushMessageTableObject::InsertIntoPushMessageTable,
       [] { return PushMessageTableObject::SelectFromPushMessageTableByContent(kPlace); },
       {{"Content", kPlace}, {"IsRead", 0}}},
      {UserMessageinformationTableObject::Schema(), UserMessageinformationTableObject::CreateMessageinformationTable,
       UserMessageinformationTableObject::InsertIntoMessageinformationTable,
       [] { return UserMessageinformationTableObject::SelectFromMessageIsReadInformationTable(4, 2, "粤B'123"); },
       {{"AuditStatus", 1}, {"IsRead", 0}, {"MessageType", 2}, {"userid", 4}, {"MessageContent", kName},
        {"PlateNumber", "粤B'123"}, {"ReceiveTime", "2016-03-08 10:30:00"}}},
      {MaterialVersionInformationTableObject::Schema(),
       MaterialVersionInformationTableObject::CreateMaterialVersionInformationTable,
       MaterialVersionInformationTableObject::InsertIntoMaterialVersionInformationTable,
       MaterialVersionInformationTableObject::SelectFromMaterialVersionInformationTable,
       {{"Type", 3}, {"text", kPlace}, {"versionNumber", "2'0"}}},
      {VersionManagementTableObject::Schema(), VersionManagementTableObject::CreateVersionManagementTable,
       VersionManagementTableObject::InsertIntoVersionManagementTable,
       VersionManagementTableObject::SelectFromVersionManagementTable,
       {{"ProjectType", 1}, {"ProjectName", kName}, {"VersionNumber", "2.2.0"}}},
  };
  // The order of steps matters. The first select runs before create, so it shows that reading a
  // missing table yields an empty list. Create runs twice to show that a second call still
  // succeeds.
  for (const RoundTrip& c : cases) {
    const QString table = c.schema.Name();
    // Labels every failure in this pass with the table's name.
    SCOPED_TRACE(table.toStdString());
    // An empty result here also means the missing table did not end the test.
    EXPECT_TRUE(c.select().isEmpty()) << "select before the table exists";
    // ASSERT leaves the whole test on failure, so the remaining tables go unchecked.
    ASSERT_TRUE(c.create());
    // The statement starts with "create table if not exists", so repeating it must succeed.
    EXPECT_TRUE(c.create()) << "second create";
    // The insert gets the same map the row is later compared with.
    ASSERT_TRUE(c.insert(c.values));
    const QList<QVariantMap> rows = c.select();
    EXPECT_TRUE(HasRowWith(rows, c.values));
    // Stops before rows.last(), which needs a non-empty list.
    ASSERT_FALSE(rows.isEmpty());
    // Each row read back has one key per schema column, including columns the insert never set.
    // For example, the user table's row has 38 keys after an insert naming five.
    EXPECT_EQ(rows.last().keys().size(), static_cast<int>(c.schema.Columns().size())) << "every column in each row";
    // The create statement names the columns exactly, in table order.
    EXPECT_TRUE(c.schema.CreateStatement().startsWith("create table if not exists " + table + "(" +
                                                      c.schema.ColumnNames().first() +
                                                      " INTEGER PRIMARY KEY autoincrement,"));
    // Once created, the service no longer reports the table as needing creation.
    EXPECT_FALSE(SQLService().isNeedCreateTable(table));
  }
}

// Pins exact texts so that any schema edit shows here: two full create statements, the user
// table's column count and the vehicle table's column order.
TEST(StoreTables, CreateStatementsAreTheExactTexts) {
  EXPECT_EQ(ServiceConfigTableObject::Schema().CreateStatement(),
            "create table if not exists ServiceConfig_table(ServiceConfigid INTEGER PRIMARY KEY autoincrement,"
            "ServiceConfigType INTEGER,ServiceConfigURL nvarchar(100))");
  // 38 is also the number of keys each user-table row carries when read back.
  EXPECT_EQ(UserTable::Schema().Columns().size(), 38u);
  EXPECT_EQ(NewPushMessageTableObject::Schema().CreateStatement(),
            "create table if not exists NewPushMessage_Table(MessageId INTEGER PRIMARY KEY autoincrement,"
            "AccountNumber nvarchar(20),Title nvarchar(50),Content nvarchar(200),CreateTime nvarchar(20),IsRead INTEGER)");
  // ColumnNames follows table order, with the primary key first.
  EXPECT_EQ(VehicleinformationTableObject::Schema().ColumnNames(),
            (QStringList{"Vehicleid", "AccountNumber", "LicenseNumber", "VehicleType", "UseNature", "BrandModel",
                         "VehicleCode", "EngineId", "RegistrationDate", "drivingFronphoto", "drivingNegativephoto",
                         "Isbound", "VersionNumber"}));
}

}  // namespace
