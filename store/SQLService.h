#pragma once

#include <QString>
#include <QByteArray>
#include <QVariantList>
#include <map>

#include "store/SQLStatement.h"

struct sqlite3;
struct sqlite3_stmt;

// The only class that talks to SQLite. Each statement call opens "Dorvantisdata.sqlite" in the
// Library folder, runs one statement and lets the connection go again, so no instance holds one
// between calls (the thread keeps it open for the next call while the file stays the same one;
// a removed or replaced file is opened afresh). Results: after SelectData a flat list of column texts, row after row; after
// SelectAllData one list of column texts per row; empty after every other call. Every value
// comes back as text (INTEGER as its digits, NULL as "").
//
// A transaction (BeginTransaction ... CommitTransaction) keeps one connection open across
// several calls of the same instance so that they land together or not at all.
class SQLService {
 public:
  SQLService();
  ~SQLService();
  SQLService(const SQLService&) = delete;
  SQLService& operator=(const SQLService&) = delete;

  QString DataFilePath() const;
  bool OpenDataBase();

  // Yes when the table is missing. Touches neither the results nor the status text.
  bool isNeedCreateTable(const QString& tableName);
  // The same for an index.
  bool isNeedCreateIndex(const QString& indexName);

  bool CreateTable(const SQLStatement& statement);
  bool InsertData(const SQLStatement& statement);
  bool DeleteData(const SQLStatement& statement);
  bool UpdateData(const SQLStatement& statement);
  bool DropTable(const SQLStatement& statement);
  bool SelectData(const SQLStatement& statement);
  bool SelectAllData(const SQLStatement& statement);

  const QVariantList& GetSQLExecutioResultsMutableArray() const { return results_; }
  void SetSQLExecutioResultsMutableArray(const QVariantList& results) { results_ = results; }
  const QString& GetErrorString() const { return status_; }
  void SetErrorString(const QString& status) { status_ = status; }

  sqlite3* FDatabaseSqlite() const { return db_; }
  void setFDatabaseSqlite(sqlite3* db) { db_ = db; }

  // "BEGIN IMMEDIATE" on a connection held until Commit or Rollback; the destructor rolls back
  // a transaction that was not committed.
  bool BeginTransaction();
  bool CommitTransaction();  // rolls back and answers no when the commit fails
  void RollbackTransaction();
  bool InTransaction() const { return inTransaction_; }

 private:
  enum class Write { Create, Insert, Delete, Update, Drop };
  bool RunWrite(Write kind, const SQLStatement& statement);
  bool RunSelect(const SQLStatement& statement, bool rowLists);
  bool IsMissing(const char* type, const QString& name);
  bool Open(bool mayShare);
  // Reads use the kept connection's compiled statements where they can (`kept`).
  bool PrepareRead(const SQLStatement& statement, sqlite3_stmt** stmt, bool* kept);
  // After a read or write: a kept statement is reset for its next use, another finalized.
  void Finish(sqlite3_stmt* stmt, bool kept);
  bool Execute(const char* sql);
  void Close();
  // Writes inside a transaction keep their compiled statements until it ends (a fetch inserts
  // the same statement once per row).
  bool PrepareWrite(const SQLStatement& statement, sqlite3_stmt** stmt, bool* kept);
  void ForgetTransactionStatements();

  QVariantList results_;
  QString status_;
  sqlite3* db_ = nullptr;
  bool shared_ = false;  // db_ is the thread's kept connection
  bool inTransaction_ = false;
  std::map<QByteArray, sqlite3_stmt*> transactionStatements_;
};
