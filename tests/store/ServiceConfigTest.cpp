/*
 * Tests the service config store. ServiceConfigTableEdit saves a map of four named addresses as
 * typed rows, checks them and reads them back as a map. A save replaces the whole table and keeps
 * only the four known keys, matched with case. A check that finds fewer than four rows drops the
 * table. A save that cannot commit leaves the earlier copy in place, and OtherConnection holds
 * SQLite locks from outside to make saves fail.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <utility>

#include "store/SQLService.h"
#include "store/ServiceConfigTableEdit.h"
#include "store/ServiceConfigTableObject.h"

namespace {

// These are the four keys a save keeps, and the quotes in fenxiang must survive the round trip.
const QVariantMap kFirst{{"base", "http://127.0.0.1:1/office"},
                         {"vovu", "http://127.0.0.1:1/insurer"},
                         {"fenxiang", "http://127.0.0.1:1/share?a='1'"},
                         {"zhifubao", "http://127.0.0.1:1/notify"}};

QVariantMap Second() {
  QVariantMap second = kFirst;
  second["base"] = "http://127.0.0.1:2/office";
  return second;
}

// The table exists when isNeedCreateTable answers false.
bool TableExists() { return !SQLService().isNeedCreateTable("ServiceConfig_table"); }

// A raw connection of our own, to hold locks the way another process could.
class OtherConnection {
 public:
  // Opens the same file as SQLService, through SQLite directly.
  OtherConnection() { sqlite3_open(SQLService().DataFilePath().toUtf8().constData(), &db_); }
  // Finalizing the statement and rolling back release its locks before the close.
  ~OtherConnection() {
    sqlite3_finalize(stmt_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  // Keeps a read open (a shared lock), so no one else can commit.
  bool HoldRead() {
    // The statement stays stepped on its first row, so the read and its lock last until the
    // destructor.
    return Exec("BEGIN") &&
           sqlite3_prepare_v2(db_, "select * from ServiceConfig_table", -1, &stmt_, nullptr) == SQLITE_OK &&
           sqlite3_step(stmt_) == SQLITE_ROW;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

TEST(ServiceConfig, SaveCheckAndReadRoundTrip) {
  EXPECT_TRUE(ServiceConfigTableEdit::ReadServiceConfigForTable().isEmpty());
  EXPECT_FALSE(ServiceConfigTableEdit::CheckServiceConfigIntegrity());

  QVariantMap withExtra = kFirst;
  withExtra["weather"] = "http://elsewhere";
  withExtra["Base"] = "case matters";
  // The extra keys, including "Base" that differs only in case, are left out, so four rows remain.
  ServiceConfigTableEdit::SaveServiceConfigToTable(withExtra);
  EXPECT_EQ(ServiceConfigTableObject::SelectFromServiceConfigTable().size(), 4);
  EXPECT_TRUE(ServiceConfigTableEdit::CheckServiceConfigIntegrity());
  EXPECT_EQ(ServiceConfigTableEdit::ReadServiceConfigForTable(), kFirst);

  ServiceConfigTableEdit::SaveServiceConfigToTable(Second());
  const QList<QVariantMap> rows = ServiceConfigTableObject::SelectFromServiceConfigTable();
  ASSERT_EQ(rows.size(), 4);
  // The save recreates the table, so ids start from 1.
  EXPECT_EQ(rows[0]["ServiceConfigid"], "1") << "ids start again";
  EXPECT_EQ(ServiceConfigTableEdit::ReadServiceConfigForTable(), Second());
}

TEST(ServiceConfig, ThreeOfFourKeysFailTheCheckAndDropTheTable) {
  QVariantMap three = kFirst;
  three.remove("zhifubao");
  ServiceConfigTableEdit::SaveServiceConfigToTable(three);
  EXPECT_EQ(ServiceConfigTableObject::SelectFromServiceConfigTable().size(), 3);
  EXPECT_FALSE(ServiceConfigTableEdit::CheckServiceConfigIntegrity());
  EXPECT_FALSE(TableExists());
  EXPECT_TRUE(ServiceConfigTableEdit::ReadServiceConfigForTable().isEmpty());
}

TEST(ServiceConfig, ARepeatedTypeKeepsTheLastAddressAndAMissingTypeFailsTheCheck) {
  ASSERT_TRUE(ServiceConfigTableObject::CreateServiceConfigTable());
  // Type 1 is base, as the read below shows; type 1 is given twice and type 4 never.
  const std::pair<int, const char*> rows[] = {
      {1, "http://h/old"}, {2, "http://h/vovu"}, {3, "http://h/share"}, {1, "http://h/new"}};
  for (const auto& [type, url] : rows) {
    ASSERT_TRUE(ServiceConfigTableObject::InsertIntoServiceConfigTable(
        {{"ServiceConfigType", type}, {"ServiceConfigURL", url}}));
  }
  const QVariantMap config = ServiceConfigTableEdit::ReadServiceConfigForTable();
  EXPECT_EQ(config.value("base"), "http://h/new");
  // Three distinct types give three keys.
  EXPECT_EQ(config.size(), 3);
  EXPECT_FALSE(ServiceConfigTableEdit::CheckServiceConfigIntegrity()) << "no row of type 4";
  EXPECT_TRUE(TableExists()) << "only fewer than four rows drop the table";
}

TEST(ServiceConfig, AFailedSaveKeepsThePreviousCopy) {
  ServiceConfigTableEdit::SaveServiceConfigToTable(kFirst);
  {
    // Another reader stops the commit at the very end, after drop, create and inserts ran.
    OtherConnection reader;
    // The held read lets the save write its changes but not commit them.
    ASSERT_TRUE(reader.HoldRead());
    ServiceConfigTableEdit::SaveServiceConfigToTable(Second());
  }
  EXPECT_TRUE(ServiceConfigTableEdit::CheckServiceConfigIntegrity());
  // After the failed save the table still passes the check and holds the first addresses.
  EXPECT_EQ(ServiceConfigTableEdit::ReadServiceConfigForTable(), kFirst);
  {
    // Another writer stops it before it starts.
    OtherConnection writer;
    // BEGIN IMMEDIATE takes the write lock, so the save cannot begin.
    ASSERT_TRUE(writer.Exec("BEGIN IMMEDIATE"));
    ServiceConfigTableEdit::SaveServiceConfigToTable(Second());
  }
  EXPECT_EQ(ServiceConfigTableEdit::ReadServiceConfigForTable(), kFirst);

  // With no other connection open, the same save now goes through.
  ServiceConfigTableEdit::SaveServiceConfigToTable(Second());
  EXPECT_EQ(ServiceConfigTableEdit::ReadServiceConfigForTable(), Second());
}

}  // namespace
