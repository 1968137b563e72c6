// The store against kept-open prepared sqlite3 statements on the same file: one User_table row
// read and inserted; the message centre's open as the box ages (1k, 10k, 30k messages), its
// first read against one screenful, the unread badge's count against count(*), and storing a
// fetch of 100 messages against one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>

#include "account/login/UserInformationObject.h"
#include "bench/BenchPairs.h"
#include "bench/BenchSupport.h"
#include "news/MessageHandleObject.h"
#include "news/MessagePager.h"
#include "news/MessageViewController.h"
#include "platform/core/Paths.h"
#include "shell/AppDelegate.h"
#include "store/NewPushMessageTableObject.h"
#include "store/SQLService.h"
#include "store/UserTable.h"

namespace {

// The one User_table row's account, which is also the key of every timed read.
const char* const kAccount = "13800000000";
// Owner of the message boxes, logged in by LoggedInApp; every tenth row of MessageHome belongs to
// another account instead.
const char* const kMessageAccount = "13900000000";
// Message rows on the centre's first screen: 568 points less the 68-point greeting, 77 per row.
constexpr int kScreenful = (568 - 68 + 76) / 77;

// A Library with one user row; the path of its database file.
QString PrepareStore() {
  // The fresh home must be set before the table is made, so the table and row land in a new
  // database whose path is returned.
  platform::SetHomeFolder(bench::FreshFolder(QStringLiteral("store")));
  UserTable::CreateUserTable();
  UserTable::InsertIntoUserTable({{"AccountNumber", kAccount}, {"UserName", "王小明"}, {"PhoneNumber", kAccount}});
  return SQLService().DataFilePath();
}

// Each statement compiled once on a connection of its own, as an app that kept it open would.
class KeptDatabase {
 public:
  // A connection separate from the store's own, opened on the same file.
  explicit KeptDatabase(const QString& path) { sqlite3_open(path.toUtf8().constData(), &db_); }
  ~KeptDatabase() {
    // Statements are finalized before the close, since sqlite3_close refuses to close a connection
    // that still has unfinalized statements.
    for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
    sqlite3_close(db_);
  }
  // The handle stays owned here and lives until the KeptDatabase is destroyed; callers bind and
  // step it, then reset it to use it again.
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    statements_.push_back(statement);
    return statement;
  }
  void Execute(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
};

// Every column of every row as text, as the app reads them.
QList<QStringList> ReadRows(sqlite3_stmt* statement) {
  QList<QStringList> rows;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    QStringList row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
      row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                                   sqlite3_column_bytes(statement, i)));
    rows.append(row);
  }
  sqlite3_reset(statement);
  return rows;
}

void BM_Store(benchmark::State& state) {
  const int rounds = static_cast<int>(state.range(0));
  // The store is prepared before the statements, because preparing against a User_table that does
  // not exist yet fails.
  const QString path = PrepareStore();
  KeptDatabase kept(path);
  sqlite3_stmt* read = kept.Prepare("select * from User_table where AccountNumber = ?");
  auto appRead = [] { benchmark::DoNotOptimize(UserTable::SelectOneUserFromUserTableWithUserAccount(kAccount)); };
  auto floorRead = [&] {
    sqlite3_bind_text(read, 1, kAccount, -1, SQLITE_STATIC);
    benchmark::DoNotOptimize(ReadRows(read));
  };
  int n = 0;
  // n is shared with floorInsert, so neither side ever inserts an AccountNumber the other has
  // used.
  auto appInsert = [&] { UserTable::InsertIntoUserTable({{"AccountNumber", QString::number(++n)}, {"UserName", "王小明"}}); };
  sqlite3_stmt* insert = kept.Prepare("insert into User_table (AccountNumber, UserName) values (?, ?)");
  auto floorInsert = [&] {
    const QByteArray account = QByteArray::number(++n);
    // SQLITE_TRANSIENT makes sqlite copy the text, because account is freed when the lambda
    // returns; the literals below can stay SQLITE_STATIC.
    sqlite3_bind_text(insert, 1, account.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, "王小明", -1, SQLITE_STATIC);
    // With no BEGIN open, each step commits its row on its own.
    sqlite3_step(insert);
    sqlite3_reset(insert);
  };
  for (auto _ : state) {
    bench::Interleave(
        rounds, [&] { return bench::TimePerCall(2000, appRead); }, [&] { return bench::TimePerCall(2000, floorRead); },
        {{"SQLService read of one User_table row", "s", "s"}});
    // Only 50 calls a sample here against 2000 for reads: each call commits a new row to the file.
    bench::Interleave(
        rounds, [&] { return bench::TimePerCall(50, appInsert); }, [&] { return bench::TimePerCall(50, floorInsert); },
        {{"SQLService insert of one User_table row", "s", "s"}});
  }
}

// A home whose message box holds `count` messages of the account (every tenth unread) and a
// tenth as many of another account, stored as the app stores them.
QString MessageHome(int count) {
  // The folder is named after the count, so the 1k, 10k and 30k homes are distinct files.
  const QString home = bench::FreshFolder(QStringLiteral("messages-%1").arg(count));
  platform::SetHomeFolder(home);
  // The table is made by the app's own code, so the rows go into the schema the app reads.
  NewPushMessageTableObject::CreateNewPushMessageTable();
  KeptDatabase db(SQLService().DataFilePath());
  sqlite3_stmt* insert = db.Prepare(
      "insert into NewPushMessage_Table(AccountNumber,Title,Content,CreateTime,IsRead) values(?,?,?,?,?)");
  // One transaction for all rows. For 30000: i runs to 33000, every 11th row (3000) goes to the
  // other account, and the rows with i a multiple of 10 but not of 110 (3300 − 300 = 3000) are
  // unread.
  db.Execute("BEGIN");
  const QByteArray content = QStringLiteral("您的机动车将于下月到期，请及时预约检验，逾期未检验的车辆不得上路行驶。").toUtf8();
  // With count 0 the loop never runs and the box is empty.
  for (int i = 1; i <= count + count / 10; ++i) {
    const QByteArray account = i % 11 == 0 ? "13700000000" : kMessageAccount;
    const QByteArray title = QStringLiteral("年检提醒 %1").arg(i).toUtf8();
    sqlite3_bind_text(insert, 1, account.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, title.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, content.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 4, "2026-12-01 10:30:00", -1, SQLITE_STATIC);
    sqlite3_bind_int(insert, 5, i % 10 == 0 ? 0 : 1);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  db.Execute("COMMIT");
  return home;
}

// The application delegate with the account logged in and no main screen.
std::shared_ptr<AppDelegate> LoggedInApp() {
  auto app = std::make_shared<AppDelegate>();
  app->FUserInformationObject = std::make_shared<UserInformationObject>();
  app->FUserInformationObject->AccountNumber = QString::fromLatin1(kMessageAccount);
  app->FUserInformationObject->IsLogin = true;
  app->FMessageHandleObject = std::make_shared<MessageHandleObject>();
  // Installed as the shared delegate for the benchmark's whole run and cleared at its end.
  AppDelegate::SetShared(app);
  return app;
}

// One side of a pair at a given home: the first call after the switch opens the file and is not
// counted.
bench::Sample AtHome(const QString& home, int repeat, const std::function<void()>& work) {
  // The first call after switching homes opens the file there; it runs untimed so the sample holds
  // only repeated calls.
  platform::SetHomeFolder(home);
  work();
  return bench::TimePerCall(repeat, work);
}

void OpenCentre() {
  // The controller is released when the function returns, so each call both opens and closes the
  // centre.
  auto centre = std::make_shared<MessageViewController>();
  benchmark::DoNotOptimize(centre->View());
}

// What the centre reads from the store when it opens.
void FirstRead() {
  MessagePager pager;
  // kScreenful is (568 − 68 + 76) / 77 = 576 / 77 = 7; the added 76 rounds 500 / 77 ≈ 6.5 up to a
  // seventh, partly shown row.
  pager.Open(QString::fromLatin1(kMessageAccount), kScreenful);
  benchmark::DoNotOptimize(pager.Messages());
}

void BM_Messages(benchmark::State& state) {
  const int rounds = static_cast<int>(state.range(0));
  auto app = LoggedInApp();
  // All three homes are filled before timing starts.
  const QString home1k = MessageHome(1000), home10k = MessageHome(10000), home30k = MessageHome(30000);
  // Every floor read below runs on the 30k file, so the floor is the largest box.
  KeptDatabase kept30k(home30k + QStringLiteral("/Library/Dorvantisdata.sqlite"));
  sqlite3_stmt* screenful = kept30k.Prepare(
      "select * from NewPushMessage_Table where AccountNumber = ? order by MessageId DESC limit ?");
  auto readScreenful = [&] {
    sqlite3_bind_text(screenful, 1, kMessageAccount, -1, SQLITE_STATIC);
    sqlite3_bind_int(screenful, 2, kScreenful);
    benchmark::DoNotOptimize(ReadRows(screenful));
  };
  sqlite3_stmt* count = kept30k.Prepare("select count(*) from NewPushMessage_Table where IsRead = 0 and AccountNumber = ?");
  auto countUnread = [&] {
    sqlite3_bind_text(count, 1, kMessageAccount, -1, SQLITE_STATIC);
    benchmark::DoNotOptimize(ReadRows(count));
  };
  auto badge = [] {
    benchmark::DoNotOptimize(NewPushMessageTableObject::CountUnreadFromNewPushMessageTable(QString::fromLatin1(kMessageAccount)));
  };
  for (auto _ : state) {
    // The 1k home is the floor for the app's own opening of larger boxes.
    bench::Interleave(
        rounds, [&] { return AtHome(home10k, 5, OpenCentre); }, [&] { return AtHome(home1k, 5, OpenCentre); },
        {{"message centre open (and close), 10k vs 1k messages", "s", "s"}});
    bench::Interleave(
        rounds, [&] { return AtHome(home30k, 5, OpenCentre); }, [&] { return AtHome(home1k, 5, OpenCentre); },
        {{"message centre open (and close), 30k vs 1k messages", "s", "s"}});
    for (const auto& [home, label] : {std::pair{home1k, "1k"}, std::pair{home10k, "10k"}, std::pair{home30k, "30k"}}) {
      // The copy is what the lambdas capture, because before C++20 a lambda cannot capture a
      // structured binding.
      const QString h = home;
      bench::Interleave(
          rounds, [&] { return AtHome(h, 5, FirstRead); },
          [&] { return bench::TimePerCall(5, readScreenful); },
          {{std::string("message centre's read at open, ") + label + " messages, vs one screenful (30k)", "s", "s"}});
    }
    // By MessageHome's numbering, the 30k box holds 3000 unread rows of the account.
    bench::Interleave(
        rounds, [&] { return AtHome(home30k, 20, badge); }, [&] { return bench::TimePerCall(20, countUnread); },
        {{"unread badge count (3k of 30k unread) vs count(*)", "s", "s"}});
  }
  // Clears the shared delegate so it does not outlive the benchmark that set it.
  AppDelegate::SetShared(nullptr);
}

// A reply of 100 messages stored by the handler against one transaction of 100 prepared inserts.
void BM_StoreFetch(benchmark::State& state) {
  const int rounds = static_cast<int>(state.range(0));
  auto app = LoggedInApp();
  QVariantList items;
  for (int i = 0; i < 100; ++i) {
    items.append(QVariantMap{{"Title", QStringLiteral("业务办理提醒 %1").arg(i)},
                             {"Content", QStringLiteral("您的业务已受理，请留意短信通知。")},
                             {"CreateTime", "2026-12-01 10:30:00"}});
  }
  const QVariantMap reply{{"IsSuccess", true}, {"Total", 100}, {"Data", items}};
  // Two separate empty homes, so the app's rows and the floor's rows grow in different tables
  // across the rounds.
  const QString appHome = MessageHome(0), floorHome = MessageHome(0);
  KeptDatabase kept(floorHome + QStringLiteral("/Library/Dorvantisdata.sqlite"));
  // IsRead is fixed at 0, so every inserted message is unread.
  sqlite3_stmt* insert = kept.Prepare(
      "insert into NewPushMessage_Table(AccountNumber,Title,Content,CreateTime,IsRead) values(?,?,?,?,0)");
  auto floor = [&] {
    // All 100 inserts commit at once when COMMIT runs.
    kept.Execute("BEGIN");
    for (const QVariant& entry : items) {
      const QVariantMap item = entry.toMap();
      const QByteArray title = item.value("Title").toString().toUtf8();
      const QByteArray content = item.value("Content").toString().toUtf8();
      const QByteArray time = item.value("CreateTime").toString().toUtf8();
      sqlite3_bind_text(insert, 1, kMessageAccount, -1, SQLITE_STATIC);
      sqlite3_bind_text(insert, 2, title.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 3, content.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 4, time.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    kept.Execute("COMMIT");
  };
  for (auto _ : state) {
    bench::Interleave(
        rounds, [&] { return AtHome(appHome, 3, [&] { app->FMessageHandleObject->GetMessagesFinish(reply); }); },
        [&] { return bench::TimePerCall(3, floor); }, {{"storing a fetch of 100 messages vs one transaction", "s", "s"}});
  }
  AppDelegate::SetShared(nullptr);
}

}  // namespace

// Each Arg is the round count the benchmark reads from state.range(0).
BENCHMARK(BM_Store)->Name("store")->Arg(15)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Messages)->Name("messages")->Arg(11)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StoreFetch)->Name("store_fetch")->Arg(11)->Iterations(1)->Unit(benchmark::kSecond);
