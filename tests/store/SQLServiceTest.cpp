/*
 * Tests SQLService, the wrapper over one SQLite file in the library folder. Each call leaves a
 * status in GetErrorString and its rows in GetSQLExecutioResultsMutableArray. Outside a
 * transaction, it closes its connection before returning. The table-driven test checks those three
 * results for each kind of call. The other tests cover bound values, the table check, open
 * failures, masked logging of a failed update, all-or-nothing transactions, a file changed between
 * calls, calls beside a transaction and repeated compiled reads.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "store/SQLService.h"
#include "tests/support/TestSupport.h"

namespace {

// id counts up from 1, which the expected rows below rely on, and name accepts NULL.
const char* const kCreate = "create table if not exists t(id INTEGER PRIMARY KEY autoincrement,name nvarchar(20),n INTEGER)";

// One case of the table-driven test: the statements run first, the call under test, and the
// answer, status and results it must leave.
struct WrapperCase {
  const char* name;
  std::vector<const char*> setup;
  std::function<bool(SQLService&)> act;
  bool answer;
  QString status;  // exact, or a prefix when it ends in ": "
  QVariantList results;
};

// Results come back as text, so an expected row is a list of QString; for example, Row({"1", "a"})
// is one two-column row.
QVariantList Row(std::initializer_list<const char*> texts) {
  QVariantList row;
  for (const char* t : texts) row.append(QString::fromUtf8(t));
  return row;
}

// Each statement gets its own instance, so setup shares no connection or status with the call
// under test. Statements starting with "create" go through CreateTable and all others through
// InsertData.
void RunSetup(const std::vector<const char*>& statements) {
  for (const char* s : statements) {
    SQLService service;
    const QString text = QString::fromUtf8(s);
    const bool ok = text.startsWith("create") ? service.CreateTable(text) : service.InsertData(text);
    ASSERT_TRUE(ok) << s << " -> " << service.GetErrorString().toStdString();
  }
}

TEST(SQLService, FollowsItsRulesForEveryKindOfCall) {
  // A syntax error, a missing table or an existing one gives "Error: " plus SQLite's message. A
  // broken constraint, or a create that yields a row, gives the fixed "... failed!" text. Selects
  // leave an empty status. SelectAllData returns one list per row, while SelectData returns all
  // values in one flat list, and NULL reads as an empty text.
  const std::vector<WrapperCase> cases = {
      {"create if not exists twice", {kCreate}, [](SQLService& s) { return s.CreateTable(kCreate); }, true,
       "Create Table Successed", {}},
      {"create an existing table", {kCreate},
       [](SQLService& s) { return s.CreateTable("create table t(id INTEGER)"); }, false, "Error: ", {}},
      {"select on a missing table", {},
       [](SQLService& s) { return s.SelectAllData("select * from missing"); }, false, "Error: no such table: missing",
       {}},
      {"delete that matches nothing", {kCreate},
       [](SQLService& s) { return s.DeleteData("delete from t where id=7"); }, true, "Delete Data Successed", {}},
      {"update that matches nothing", {kCreate},
       [](SQLService& s) { return s.UpdateData("update t set n=1 where id=7"); }, true, "Update Data Successed", {}},
      {"NULL and INTEGER read as text", {kCreate, "insert into t(name,n) values(NULL,42)"},
       [](SQLService& s) { return s.SelectAllData("select * from t"); }, true, "", {Row({"1", "", "42"})}},
      {"select without rows", {kCreate}, [](SQLService& s) { return s.SelectAllData("select * from t"); }, true, "",
       {}},
      {"flat select of two rows", {kCreate, "insert into t(name,n) values('a',1)", "insert into t(name,n) values('b',2)"},
       [](SQLService& s) { return s.SelectData("select * from t"); }, true, "", Row({"1", "a", "1", "2", "b", "2"})},
      {"syntax error", {kCreate}, [](SQLService& s) { return s.InsertData("insert into t values("); }, false,
       "Error: ", {}},
      {"broken constraint is a failure", {kCreate, "insert into t(id,name) values(1,'a')"},
       [](SQLService& s) { return s.InsertData("insert into t(id,name) values(1,'b')"); }, false, "Insert Data failed!",
       {}},
      {"drop", {kCreate}, [](SQLService& s) { return s.DropTable("DROP TABLE t"); }, true, "Drop Table Successed", {}},
      {"create that returns a row", {},
       [](SQLService& s) { return s.CreateTable("select 1"); }, false, "Create Table failed!", {}},
  };
  for (const WrapperCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The drop runs on its own throwaway instance, so its status cannot mix with the one checked
    // below.
    SQLService().DropTable("DROP TABLE IF EXISTS t");  // each case starts without t
    RunSetup(c.setup);
    SQLService service;
    EXPECT_EQ(c.act(service), c.answer);
    if (c.status.endsWith(": ")) {
      EXPECT_TRUE(service.GetErrorString().startsWith(c.status)) << service.GetErrorString().toStdString();
      // A prefix alone is not enough: SQLite's message must follow it.
      EXPECT_GT(service.GetErrorString().size(), c.status.size());
    } else {
      EXPECT_EQ(service.GetErrorString(), c.status);
    }
    EXPECT_EQ(service.GetSQLExecutioResultsMutableArray(), c.results);
    // Whether a call fails or succeeds, it must close its connection before returning when no
    // transaction is open.
    EXPECT_EQ(service.FDatabaseSqlite(), nullptr) << "connection left open";
  }
}

TEST(SQLService, BoundValuesAreStoredAsTypedAndChangeNothingElse) {
  RunSetup({kCreate});
  // Quotes, a statement separator and non-ASCII text would break a statement built by pasting;
  // bound, they are stored and matched as a single value.
  const QString hostile = QStringLiteral("O'Brien'); DROP TABLE t; -- 张三");
  SQLService insert;
  ASSERT_TRUE(insert.InsertData(SQLStatement("insert into t(name,n) values(?,?)").Bind(hostile).Bind(7)));
  SQLService select;
  ASSERT_TRUE(select.SelectAllData(SQLStatement("select name,n from t where name = ?").Bind(hostile)));
  // The bound integer 7 comes back as the text "7", like every other value.
  EXPECT_EQ(select.GetSQLExecutioResultsMutableArray(), (QVariantList{QVariantList{hostile, QStringLiteral("7")}}));
}

TEST(SQLService, TableCheckCreatesTheFileAndAnswersWhetherTheTableIsMissing) {
  SQLService first;
  // The file must not exist yet, so the check below is what makes it.
  ASSERT_FALSE(QFileInfo::exists(first.DataFilePath()));
  // The table is missing, so the answer is true.
  EXPECT_TRUE(first.isNeedCreateTable("t"));
  EXPECT_TRUE(QFileInfo::exists(first.DataFilePath()));
  // The file name is fixed under platform::LibraryFolder().
  EXPECT_EQ(first.DataFilePath(), platform::LibraryFolder() + "/Dorvantisdata.sqlite");
  // The check closes its connection as well.
  EXPECT_EQ(first.FDatabaseSqlite(), nullptr);
  RunSetup({kCreate});
  SQLService second;
  // A check that finds the table leaves no status and no results.
  EXPECT_FALSE(second.isNeedCreateTable("t"));
  EXPECT_EQ(second.GetErrorString(), "");
  EXPECT_TRUE(second.GetSQLExecutioResultsMutableArray().isEmpty());
}

TEST(SQLService, OpenFailuresTellWhetherTheFileExisted) {
  // A folder where the file should be: it exists but cannot be opened as a database.
  {
    SQLService service;
    // A folder at the file's path means the path exists but cannot be opened as a database, which
    // gives the "open" status, not the "create and open" one.
    ASSERT_TRUE(QDir().mkpath(service.DataFilePath()));
    service.SetSQLExecutioResultsMutableArray({QStringLiteral("kept")});
    EXPECT_FALSE(service.SelectAllData("select 1"));
    EXPECT_EQ(service.GetErrorString(), "Error: open database file failed.");
    // A failed open keeps the earlier results as they were instead of clearing them.
    EXPECT_EQ(service.GetSQLExecutioResultsMutableArray(), QVariantList{QStringLiteral("kept")});
    EXPECT_FALSE(service.isNeedCreateTable("t")) << "a failed open never asks for a create";
    ASSERT_TRUE(QDir(service.DataFilePath()).removeRecursively());
  }
  // Library is a plain file, so nothing can be created inside it.
  {
    const QString library = testing_support::HomeFolder() + "/Library";
    // With Library a plain file, the folder for the database cannot be made, so the failure is the
    // one for a file that did not exist.
    ASSERT_TRUE(QDir(library).removeRecursively());
    QFile blocker(library);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SQLService service;
    EXPECT_FALSE(service.InsertData("insert into t(name) values('a')"));
    EXPECT_EQ(service.GetErrorString(), "Error: create and open database file failed.");
    EXPECT_EQ(service.FDatabaseSqlite(), nullptr);
  }
}

// A failed update is logged with its statement, the values in place: numbers as they are, texts
// (passwords, accounts, plates, names) masked.
TEST(SQLService, UpdateFailureLogsTheStatementWithItsTextsMasked) {
  RunSetup({kCreate});
  QStringList lines;
  // Log lines go into the list instead of the usual output until the sink is reset.
  platform::SetLogSink([&](const QString& line) { lines.append(line); });
  SQLService service;
  // A BindSecret value shows as *** without quotes, bound texts as '***', integers as they are,
  // and a null QVariant as NULL. The column nosuch does not exist, so the update fails and is
  // logged.
  EXPECT_FALSE(service.UpdateData(SQLStatement("update t set Password = ?, nosuch = ? where name = ? and id = ? and n is ?")
                                      .BindSecret(QStringLiteral("my secret pass'word"))
                                      .Bind(QStringLiteral("吉A57302"))
                                      .Bind(QStringLiteral("13800138000"))
                                      .Bind(7)
                                      .Bind(QVariant())));
  // Resetting the sink keeps later tests from writing into this list.
  platform::SetLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].startsWith(
      "SQL = update t set Password = ***, nosuch = '***' where name = '***' and id = 7 and n is NULL    Error: "))
      << lines[0].toStdString();
  for (const char* value : {"secret", "吉A57302", "13800138000"}) EXPECT_FALSE(lines[0].contains(QString::fromUtf8(value))) << value;
}

TEST(SQLService, TransactionKeepsEverythingOrNothing) {
  RunSetup({kCreate, "insert into t(name) values('old')"});
  {
    SQLService service;
    // BeginTransaction keeps one connection open across calls until a commit or rollback.
    ASSERT_TRUE(service.BeginTransaction());
    EXPECT_TRUE(service.DeleteData("delete from t"));
    EXPECT_TRUE(service.InsertData("insert into t(name) values('new')"));
    EXPECT_NE(service.FDatabaseSqlite(), nullptr) << "one connection for the whole transaction";
    // Destroyed without a commit, as if the process died here.
  }
  SQLService read;
  read.SelectData("select name from t");
  // Only "old" remains, so destroying an instance with an open transaction commits nothing.
  EXPECT_EQ(read.GetSQLExecutioResultsMutableArray(), QVariantList{QStringLiteral("old")});

  SQLService service;
  ASSERT_TRUE(service.BeginTransaction());
  service.DeleteData("delete from t");
  service.InsertData("insert into t(name) values('new')");
  ASSERT_TRUE(service.CommitTransaction());
  // The commit closes the connection again.
  EXPECT_EQ(service.FDatabaseSqlite(), nullptr);
  SQLService after;
  after.SelectData("select name from t");
  EXPECT_EQ(after.GetSQLExecutioResultsMutableArray(), QVariantList{QStringLiteral("new")});

  // The same statement again and again in one transaction: each row gets its own values, and a
  // statement that fails changes nothing for the others.
  SQLService rows;
  ASSERT_TRUE(rows.BeginTransaction());
  for (const char* name : {"a", "b"}) EXPECT_TRUE(rows.InsertData(SQLStatement("insert into t(name) values(?)").Bind(name)));
  // The failing statement answers false but does not undo the inserts before or after it.
  EXPECT_FALSE(rows.InsertData(SQLStatement("insert into nosuch(name) values(?)").Bind("x")));
  EXPECT_TRUE(rows.InsertData(SQLStatement("insert into t(name) values(?)").Bind("c")));
  ASSERT_TRUE(rows.CommitTransaction());
  after.SelectData("select name from t order by id");
  // Ordered by id: "new" from the earlier commit, then a, b and c; x never arrived.
  EXPECT_EQ(after.GetSQLExecutioResultsMutableArray(), (QVariantList{"new", "a", "b", "c"}));
}

// Calls reuse an open connection while the file stays the same; whatever happens to the file
// between two calls, the second answers as a fresh open of what is there now would.
TEST(SQLService, FileChangedBetweenCallsIsReadAsItIsNow) {
  struct ChangeCase {
    const char* name;
    std::function<void(const QString& path)> change;
    bool answer;
    QString status;
    QVariantList results;
    bool madeAfresh = false;  // the call creates the file anew
  };
  // Another database holding t with one row "other", made beside the real one.
  const auto makeOther = [](const QString& path) {
    // Removing the file first makes sqlite3_open create a new one instead of opening an old file.
    QFile::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "create table t(name TEXT); insert into t values('other')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  };
  const std::vector<ChangeCase> cases = {
      {"removed", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, false,
       "Error: no such table: t", {}, true},
      {"replaced by renaming another file over it",
       [&](const QString& path) {
         makeOther(path + ".new");
         // The read below answers "other", which shows the call opened the file now at the path
         // and not the one it replaced.
         ASSERT_EQ(::rename((path + ".new").toUtf8().constData(), path.toUtf8().constData()), 0);
       },
       true, "", {Row({"other"})}},
      {"overwritten in place",
       [&](const QString& path) {
         makeOther(path + ".new");
         QFile source(path + ".new"), target(path);
         ASSERT_TRUE(source.open(QIODevice::ReadOnly));
         // Truncating and copying keep the same file but change all of its contents.
         ASSERT_TRUE(target.open(QIODevice::ReadWrite | QIODevice::Truncate));
         target.write(source.readAll());
       },
       true, "", {Row({"other"})}},
      {"written by another connection",
       [](const QString& path) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
         // The next call must see a change made through a separate connection.
         ASSERT_EQ(sqlite3_exec(db, "update t set name='changed'", nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(db);
       },
       true, "", {Row({"changed"})}},
      {"replaced by a folder",
       [](const QString& path) {
         // A folder in place of the file gives the same status as in the open failure test.
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_TRUE(QDir().mkpath(path));
       },
       false, "Error: open database file failed.", {}},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with neither a file nor a folder at the path.
    const QString path = SQLService().DataFilePath();
    QDir(path).removeRecursively();
    QFile::remove(path);
    RunSetup({"create table t(name TEXT)", "insert into t values('mine')"});
    SQLService before;
    // A first read opens the file, so each change happens between two calls.
    ASSERT_TRUE(before.SelectAllData("select name from t"));
    ASSERT_EQ(before.GetSQLExecutioResultsMutableArray(), QVariantList{Row({"mine"})});
    c.change(path);
    SQLService after;
    EXPECT_EQ(after.SelectAllData("select name from t"), c.answer);
    EXPECT_EQ(after.GetErrorString(), c.status);
    EXPECT_EQ(after.GetSQLExecutioResultsMutableArray(), c.results);
    if (c.madeAfresh) {
      ASSERT_TRUE(QFileInfo(path).isFile());
      // Both the group and the other read bits must be clear.
      EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0)
          << "a file made afresh is the owner's alone";
    }
  }
}

// A transaction's connection is its own: another instance's calls meanwhile see only what was
// committed and cannot write into it.
TEST(SQLService, CallsBesideATransactionStayOutsideIt) {
  RunSetup({kCreate, "insert into t(name) values('old')"});
  SQLService transaction;
  ASSERT_TRUE(transaction.BeginTransaction());
  ASSERT_TRUE(transaction.InsertData("insert into t(name) values('new')"));
  SQLService beside;
  // While the other instance's write transaction is open, a read sees only the committed row.
  EXPECT_TRUE(beside.SelectData("select name from t"));
  EXPECT_EQ(beside.GetSQLExecutioResultsMutableArray(), QVariantList{QStringLiteral("old")});
  EXPECT_FALSE(beside.InsertData("insert into t(name) values('beside')")) << "the file is locked by the transaction";
  // The lock shows as the step failure status, not as an "Error: " text.
  EXPECT_EQ(beside.GetErrorString(), "Insert Data failed!");
  // The rollback ends the transaction, so "new" never reaches the file.
  transaction.RollbackTransaction();
  SQLService after;
  after.SelectData("select name from t");
  EXPECT_EQ(after.GetSQLExecutioResultsMutableArray(), QVariantList{QStringLiteral("old")});
}

// Reads repeat their compiled statements: each asks with its own values, holds no lock once it
// returns, and a table dropped since is missing as ever.
TEST(SQLService, RepeatedReadsAnswerAsTheFirstDid) {
  RunSetup({kCreate, "insert into t(name,n) values('a',1)", "insert into t(name,n) values('b',2)"});
  const QString query = QStringLiteral("select name from t where n = ?");
  // Two rounds, so the second runs each query again after the first.
  for (int round = 0; round < 2; ++round) {
    // n = 3 matches no row; its empty name stands for an empty result.
    for (const auto& [n, name] : {std::pair{1, "a"}, std::pair{2, "b"}, std::pair{3, ""}}) {
      SQLService service;
      ASSERT_TRUE(service.SelectData(SQLStatement(query).Bind(n)));
      EXPECT_EQ(service.GetSQLExecutioResultsMutableArray(),
                *name ? QVariantList{QString::fromUtf8(name)} : QVariantList{})
          << "round " << round << " n " << n;
    }
  }

  // Nothing is left locked: another program can take the file for itself between calls.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(SQLService().DataFilePath()).constData(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE succeeds only while no other connection holds a lock on the file.
  EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  SQLService dropper;
  ASSERT_TRUE(dropper.DropTable("drop table t"));
  SQLService reader;
  // After the drop, the same query text fails as it would for any missing table, not with an old
  // answer.
  EXPECT_FALSE(reader.SelectData(SQLStatement(query).Bind(1)));
  EXPECT_EQ(reader.GetErrorString(), "Error: no such table: t");
  EXPECT_TRUE(reader.GetSQLExecutioResultsMutableArray().isEmpty());
  // Made again, the table is read afresh.
  RunSetup({kCreate, "insert into t(name,n) values('c',1)"});
  SQLService again;
  // Once made again, the table answers with its new row "c".
  ASSERT_TRUE(again.SelectData(SQLStatement(query).Bind(1)));
  EXPECT_EQ(again.GetSQLExecutioResultsMutableArray(), QVariantList{QStringLiteral("c")});
}

}  // namespace
