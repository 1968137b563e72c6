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

class TableSchema {
 public:
  TableSchema(const char* name, std::initializer_list<TableColumn> columns) : name_(name), columns_(columns) {}

  QString Name() const { return QString::fromLatin1(name_); }
  const std::vector<TableColumn>& Columns() const { return columns_; }
  QStringList ColumnNames() const;
  bool HasColumn(const QString& name) const;
  // "create table if not exists <name>(<column> <type>,...)"
  QString CreateStatement() const;

 private:
  const char* name_;
  std::vector<TableColumn> columns_;
};
