/*
 * Builds a table's SQL text and column lookups from its fixed name, column and index lists,
 * turning each Latin-1 C string into a QString on every call; nothing is cached.
 */
#include "store/TableSchema.h"

QStringList TableSchema::ColumnNames() const {
  QStringList names;
  names.reserve(static_cast<int>(columns_.size()));
  // Names come out in table order, so position i matches the i-th value of a selected row.
  for (const TableColumn& c : columns_) names.append(QString::fromLatin1(c.name));
  return names;
}

bool TableSchema::HasColumn(const QString& name) const {
  for (const TableColumn& c : columns_) {
    // An exact, case-sensitive match against each column in turn.
    if (name == QLatin1String(c.name)) return true;
  }
  return false;
}

QString TableSchema::CreateStatement() const {
  QStringList definitions;
  for (const TableColumn& c : columns_) {
    definitions.append(QString::fromLatin1(c.name) + QLatin1Char(' ') + QString::fromLatin1(c.type));
  }
  // Columns (id, INTEGER PRIMARY KEY autoincrement) and (a, INTEGER) on table T give "create table
  // if not exists T(id INTEGER PRIMARY KEY autoincrement,a INTEGER)".
  return QStringLiteral("create table if not exists ") + Name() + QLatin1Char('(') +
         definitions.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString TableSchema::IndexStatement(const TableIndex& index) const {
  QString statement = QStringLiteral("create index if not exists %1 on %2(%3)")
                          .arg(QString::fromLatin1(index.name), Name(), QString::fromLatin1(index.columns));
  // A null or empty `where` both leave the index whole.
  if (index.where && *index.where) statement += QStringLiteral(" where ") + QString::fromLatin1(index.where);
  return statement;
}
