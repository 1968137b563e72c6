#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

// A table as its create statement names it: the table name and its columns in table order.
// The first column is always the id, "INTEGER PRIMARY KEY autoincrement".
struct TableColumn {
  const char* name;
  const char* type;
};

// An index that the table's reads need, created with the table (and added to a table made before
// it existed). `where` makes it partial; empty for a whole index.
struct TableIndex {
  const char* name;
  const char* columns;
  const char* where;
};

class TableSchema {
 public:
  TableSchema(const char* name, std::initializer_list<TableColumn> columns, std::initializer_list<TableIndex> indexes = {})
      : name_(name), columns_(columns), indexes_(indexes) {}

  QString Name() const { return QString::fromLatin1(name_); }
  const std::vector<TableColumn>& Columns() const { return columns_; }
  QStringList ColumnNames() const;
  bool HasColumn(const QString& name) const;
  // "create table if not exists <name>(<column> <type>,...)"
  QString CreateStatement() const;
  const std::vector<TableIndex>& Indexes() const { return indexes_; }
  // "create index if not exists <index> on <name>(<columns>)[ where <where>]"
  QString IndexStatement(const TableIndex& index) const;

 private:
  const char* name_;
  std::vector<TableColumn> columns_;
  std::vector<TableIndex> indexes_;
};
