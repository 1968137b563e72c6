// One User_table row read (and one inserted) through SQLService against a kept-open prepared
// sqlite3 statement on the same file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench/BenchSupport.h"
#include "store/SQLService.h"
#include "store/UserTable.h"

namespace {

const char* const kAccount = "13800000000";

// A Library with one user row; the path of its database file.
QString PrepareStore() {
  qputenv("VEHICLE_OFFICE_HOME", bench::FreshFolder(QStringLiteral("store")).toLocal8Bit());
  UserTable::CreateUserTable();
  UserTable::InsertIntoUserTable({{"AccountNumber", kAccount}, {"UserName", "王小明"}, {"PhoneNumber", kAccount}});
  return SQLService().DataFilePath();
}

void BM_Store_Read(benchmark::State& state) {
  PrepareStore();
  for (auto _ : state) benchmark::DoNotOptimize(UserTable::SelectOneUserFromUserTableWithUserAccount(kAccount));
}

void BM_Store_ReadFloor(benchmark::State& state) {
  const QByteArray path = PrepareStore().toUtf8();
  sqlite3* db = nullptr;
  sqlite3_open(path.constData(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "select * from User_table where AccountNumber = ?", -1, &statement, nullptr);
  for (auto _ : state) {
    sqlite3_bind_text(statement, 1, kAccount, -1, SQLITE_STATIC);
    QStringList row;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(statement); ++i)
        row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i))));
    }
    sqlite3_reset(statement);
    benchmark::DoNotOptimize(row);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

void BM_Store_Insert(benchmark::State& state) {
  PrepareStore();
  int n = 0;
  for (auto _ : state) UserTable::InsertIntoUserTable({{"AccountNumber", QString::number(++n)}, {"UserName", "王小明"}});
}

void BM_Store_InsertFloor(benchmark::State& state) {
  const QByteArray path = PrepareStore().toUtf8();
  sqlite3* db = nullptr;
  sqlite3_open(path.constData(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "insert into User_table (AccountNumber, UserName) values (?, ?)", -1, &statement, nullptr);
  int n = 0;
  for (auto _ : state) {
    const QByteArray account = QByteArray::number(++n);
    sqlite3_bind_text(statement, 1, account.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, "王小明", -1, SQLITE_STATIC);
    sqlite3_step(statement);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_Store_Read)->Name("store_read/app")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_ReadFloor)->Name("store_read/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_Insert)->Name("store_insert/app")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_InsertFloor)->Name("store_insert/floor")->Unit(benchmark::kMicrosecond);
