#include "store/SQLService.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QFile>
#include <map>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Values.h"

namespace {

struct WriteTexts {
  const char* success;
  const char* failure;
};

// Indexed by SQLService::Write.
const WriteTexts kWriteTexts[] = {
    {"Create Table Successed", "Create Table failed!"}, {"Insert Data Successed", "Insert Data failed!"},
    {"Delete Data Successed", "Delete Data failed!"},   {"Update Data Successed", "Update Data failed!"},
    {"Drop Table Successed", "Drop Table failed!"},
};

bool IsIntegral(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

int BindAll(sqlite3_stmt* stmt, const QVariantList& values) {
  for (int i = 0; i < values.size(); ++i) {
    const QVariant& v = values.at(i);
    int rc;
    if (!v.isValid() || platform::IsNull(v)) {
      rc = sqlite3_bind_null(stmt, i + 1);
    } else if (IsIntegral(v)) {
      rc = sqlite3_bind_int64(stmt, i + 1, platform::Int64Value(v));
    } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
      rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
    } else {
      const QByteArray text = platform::TextOf(v).toUtf8();
      rc = sqlite3_bind_text(stmt, i + 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

// Compiles the statement and binds its values; on failure `stmt` may still need finalizing.
bool Prepare(sqlite3* db, const SQLStatement& statement, sqlite3_stmt** stmt) {
  const QByteArray sql = statement.Text().toUtf8();
  return sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), stmt, nullptr) == SQLITE_OK &&
         BindAll(*stmt, statement.Values()) == SQLITE_OK;
}

QString ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (!text) return QString(QLatin1String(""));
  return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

// Opening the file and reading its schema cost most of a call, so one connection per thread stays
// open between calls. It serves a call only while the file at the path is still the one it
// left behind (same device, inode and change time), so a file removed, replaced or changed by
// someone else in between gets a fresh open, with the same answers and texts as ever.
class KeptConnection {
 public:
  ~KeptConnection() { Drop(); }

  sqlite3* Reuse(const QByteArray& path, const struct stat& now) {
    if (db_ && path == path_ && now.st_dev == seen_.st_dev && now.st_ino == seen_.st_ino &&
        now.st_ctim.tv_sec == seen_.st_ctim.tv_sec && now.st_ctim.tv_nsec == seen_.st_ctim.tv_nsec) {
      return db_;
    }
    Drop();
    return nullptr;
  }

  void Adopt(sqlite3* db, const QByteArray& path) {
    Drop();
    db_ = db;
    path_ = path;
  }

  // After each call: a transaction left open by a statement ends as it did when every call
  // closed its file.
  void Release() {
    if (db_ && (!sqlite3_get_autocommit(db_) || ::stat(path_.constData(), &seen_) != 0)) Drop();
  }

  // Reads repeat the same few queries: their compiled statements stay with the connection. Only
  // statements that compile are kept; each is reset after use, so none holds a lock between
  // calls. A change of the schema on this connection forgets them all; a change by anyone else
  // changes the file, and the connection goes with its statements.
  sqlite3_stmt* Statement(sqlite3* db, const QByteArray& sql) {
    if (db != db_) return nullptr;
    if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.constData(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return nullptr;
    }
    if (statements_.size() >= kMaxStatements) ForgetStatements();
    statements_.emplace(sql, stmt);
    return stmt;
  }

  void ForgetStatements() {
    for (auto& entry : statements_) sqlite3_finalize(entry.second);
    statements_.clear();
  }

 private:
  static constexpr size_t kMaxStatements = 32;

  void Drop() {
    ForgetStatements();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  sqlite3* db_ = nullptr;
  QByteArray path_;
  struct stat seen_ {};
  std::map<QByteArray, sqlite3_stmt*> statements_;
};

KeptConnection& Kept() {
  thread_local KeptConnection kept;
  return kept;
}

}  // namespace

SQLService::SQLService() : status_(QLatin1String("")) {}

SQLService::~SQLService() {
  if (inTransaction_) RollbackTransaction();
  Close();
}

QString SQLService::DataFilePath() const { return platform::LibraryFolder() + QStringLiteral("/Dorvantisdata.sqlite"); }

bool SQLService::OpenDataBase() { return Open(true); }

bool SQLService::Open(bool mayShare) {
  if (db_) return true;  // held by a transaction
  const QString path = DataFilePath();
  const QByteArray file = QFile::encodeName(path);
  struct stat now {};
  const bool existed = ::stat(file.constData(), &now) == 0;
  if (mayShare && existed) {
    db_ = Kept().Reuse(file, now);
    shared_ = db_ != nullptr;
    if (shared_) return true;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(file.constData(), &db) == SQLITE_OK) {
    db_ = db;
    shared_ = mayShare;
    if (shared_) Kept().Adopt(db, file);
    // Identity numbers and password hashes: the new file is the owner's alone (its journal
    // files take the same rights).
    if (!existed) platform::RestrictToOwner(path);
    return true;
  }
  sqlite3_close(db);
  status_ = existed ? QStringLiteral("Error: open database file failed.")
                    : QStringLiteral("Error: create and open database file failed.");
  return false;
}

void SQLService::Close() {
  if (inTransaction_ || !db_) return;
  if (shared_) {
    Kept().Release();
  } else {
    sqlite3_close(db_);
  }
  db_ = nullptr;
  shared_ = false;
}

bool SQLService::isNeedCreateTable(const QString& tableName) { return IsMissing("table", tableName); }

bool SQLService::isNeedCreateIndex(const QString& indexName) { return IsMissing("index", indexName); }

bool SQLService::IsMissing(const char* type, const QString& name) {
  if (!OpenDataBase()) return false;
  sqlite3_stmt* stmt = nullptr;
  bool kept = false;
  bool need = true;
  if (!PrepareRead(
          SQLStatement("SELECT COUNT(*) FROM sqlite_master WHERE type=? and name=?").Bind(QString::fromLatin1(type)).Bind(name),
          &stmt, &kept)) {
    platform::Log(QStringLiteral("Error: failed to prepare statement with message:checkTable."));
  } else {
    qint64 count = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) count = sqlite3_column_int64(stmt, 0);
    need = count == 0;
  }
  Finish(stmt, kept);
  Close();
  return need;
}

bool SQLService::RunWrite(Write kind, const SQLStatement& statement) {
  if (!OpenDataBase()) return false;
  results_.clear();
  sqlite3_stmt* stmt = nullptr;
  bool kept = false;
  bool ok = false;
  if (!PrepareWrite(statement, &stmt, &kept)) {
    status_ = QStringLiteral("Error: ") + QString::fromUtf8(sqlite3_errmsg(db_));
    if (kind == Write::Update) {
      platform::Log(QStringLiteral("SQL = %1    %2").arg(statement.LogText(), status_));
    } else {
      platform::Log(status_);
    }
  } else {
    const int rc = sqlite3_step(stmt);
    // A create must finish; other writes fail on any error result (a full disk or a broken
    // constraint is not a success).
    ok = kind == Write::Create ? rc == SQLITE_DONE : (rc == SQLITE_DONE || rc == SQLITE_ROW);
    const WriteTexts& texts = kWriteTexts[static_cast<int>(kind)];
    status_ = QString::fromLatin1(ok ? texts.success : texts.failure);
  }
  Finish(stmt, kept);
  // A new or dropped table: statements compiled against the old schema are forgotten.
  if (shared_ && (kind == Write::Create || kind == Write::Drop)) Kept().ForgetStatements();
  Close();
  return ok;
}

bool SQLService::PrepareWrite(const SQLStatement& statement, sqlite3_stmt** stmt, bool* kept) {
  *kept = false;
  if (!inTransaction_) return Prepare(db_, statement, stmt);
  const QByteArray sql = statement.Text().toUtf8();
  if (auto it = transactionStatements_.find(sql); it != transactionStatements_.end()) {
    *stmt = it->second;
    *kept = true;
    return BindAll(*stmt, statement.Values()) == SQLITE_OK;
  }
  if (!Prepare(db_, statement, stmt)) return false;
  transactionStatements_.emplace(sql, *stmt);
  *kept = true;
  return true;
}

void SQLService::ForgetTransactionStatements() {
  for (auto& entry : transactionStatements_) sqlite3_finalize(entry.second);
  transactionStatements_.clear();
}

bool SQLService::PrepareRead(const SQLStatement& statement, sqlite3_stmt** stmt, bool* kept) {
  *kept = false;
  if (shared_) {
    if (sqlite3_stmt* compiled = Kept().Statement(db_, statement.Text().toUtf8())) {
      *stmt = compiled;
      *kept = true;
      return BindAll(compiled, statement.Values()) == SQLITE_OK;
    }
  }
  return Prepare(db_, statement, stmt);
}

void SQLService::Finish(sqlite3_stmt* stmt, bool kept) {
  if (!kept) {
    sqlite3_finalize(stmt);
    return;
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
}

bool SQLService::RunSelect(const SQLStatement& statement, bool rowLists) {
  if (!OpenDataBase()) return false;
  results_.clear();
  sqlite3_stmt* stmt = nullptr;
  bool kept = false;
  bool ok = false;
  if (!PrepareRead(statement, &stmt, &kept)) {
    status_ = QStringLiteral("Error: ") + QString::fromUtf8(sqlite3_errmsg(db_));
    platform::Log(status_);
  } else {
    ok = true;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const int columns = sqlite3_column_count(stmt);
      if (rowLists) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) row.append(ColumnText(stmt, i));
        results_.append(QVariant(row));
      } else {
        for (int i = 0; i < columns; ++i) results_.append(ColumnText(stmt, i));
      }
    }
  }
  Finish(stmt, kept);
  Close();
  return ok;
}

bool SQLService::CreateTable(const SQLStatement& s) { return RunWrite(Write::Create, s); }
bool SQLService::InsertData(const SQLStatement& s) { return RunWrite(Write::Insert, s); }
bool SQLService::DeleteData(const SQLStatement& s) { return RunWrite(Write::Delete, s); }
bool SQLService::UpdateData(const SQLStatement& s) { return RunWrite(Write::Update, s); }
bool SQLService::DropTable(const SQLStatement& s) { return RunWrite(Write::Drop, s); }
bool SQLService::SelectData(const SQLStatement& s) { return RunSelect(s, false); }
bool SQLService::SelectAllData(const SQLStatement& s) { return RunSelect(s, true); }

bool SQLService::Execute(const char* sql) {
  char* message = nullptr;
  const bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK;
  if (!ok) {
    status_ = QStringLiteral("Error: ") + QString::fromUtf8(message ? message : sqlite3_errmsg(db_));
    platform::Log(status_);
  }
  sqlite3_free(message);
  return ok;
}

bool SQLService::BeginTransaction() {
  if (inTransaction_) return false;
  // A connection of its own, so other instances' calls stay outside the transaction.
  if (!Open(false)) return false;
  if (!Execute("BEGIN IMMEDIATE")) {
    Close();
    return false;
  }
  inTransaction_ = true;
  return true;
}

bool SQLService::CommitTransaction() {
  if (!inTransaction_) return false;
  ForgetTransactionStatements();
  if (!Execute("COMMIT")) {
    RollbackTransaction();
    return false;
  }
  inTransaction_ = false;
  Close();
  return true;
}

void SQLService::RollbackTransaction() {
  if (!inTransaction_) return;
  ForgetTransactionStatements();
  // Rolling back after a failed COMMIT may find no transaction left; either way it is over.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  inTransaction_ = false;
  Close();
}
