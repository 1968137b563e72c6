/*
 * Builds SQLStatements from a TableSchema and values and hands them to SQLService. Values always
 * travel as bound placeholders. Dictionary keys pass through ColumnIdentifier, and a column named
 * Password is bound as a secret so log lines mask it. Overloads without a service open one per
 * call; those taking a service run on its connection and can share a transaction. Select results
 * arrive as per-row text lists and become dictionaries keyed by the schema's column order.
 */
#include "store/StoreTable.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>

#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "store/SQLService.h"
#include "store/SQLStatement.h"
#include "store/TableSchema.h"

namespace {

// Column names come from code, but a dictionary can still carry a key from elsewhere: anything
// that is not a plain name is quoted, so it can only ever name a (missing) column.
QString ColumnIdentifier(const QString& key) {
  // Plain means a letter or underscore followed by letters, digits or underscores, e.g.
  // "ServiceConfigURL"; such a name is used bare.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (plain.match(key).hasMatch()) return key;
  QString quoted = key;
  // Doubling each double quote keeps it inside the identifier: a key a"b becomes "a""b".
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool IsSecretColumn(const QString& column) {
  // Matches the name only and ignores case, so "password" is masked too.
  return column.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
}

void BindColumn(SQLStatement& statement, const QString& column, const QVariant& value) {
  if (IsSecretColumn(column)) {
    statement.BindSecret(value);
  } else {
    statement.Bind(value);
  }
}

QVariant FieldValue(const StoreTable::Field& field, const QVariantMap& values) {
  const QVariant entry = values.value(QString::fromLatin1(field.column));
  // Integer fields are parsed from their leading digits, so "12abc" binds 12; other fields bind as
  // text.
  if (field.kind == StoreTable::Kind::Integer) return StoreTable::IntegerValue(entry);
  return platform::TextOf(entry);
}

SQLStatement FieldsInsert(const TableSchema& schema, const QVariantMap& values,
                          std::initializer_list<StoreTable::Field> fields) {
  QStringList columns;
  QStringList marks;
  for (const StoreTable::Field& f : fields) {
    columns.append(QString::fromLatin1(f.column));
    marks.append(QStringLiteral("?"));
  }
  // Field names come from code and are used unquoted. One mark per field keeps the bound values in
  // step with the column list.
  SQLStatement statement(QStringLiteral("insert into %1(%2) values(%3)")
                             .arg(schema.Name(), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
  for (const StoreTable::Field& f : fields) BindColumn(statement, QString::fromLatin1(f.column), FieldValue(f, values));
  return statement;
}

}  // namespace

namespace {

bool RunCreate(SQLService& service, const TableSchema& schema) {
  if (service.CreateTable(schema.CreateStatement())) return true;
  platform::Log(QStringLiteral("创建表失败%1").arg(service.GetErrorString()));
  return false;
}

// Indexes only speed reads up: one that cannot be made is logged and the table serves without it.
void CreateMissingIndexes(SQLService& service, const TableSchema& schema) {
  for (const TableIndex& index : schema.Indexes()) {
    // Only missing indexes are tried. A failure is logged without stopping the loop or failing the
    // create.
    if (service.isNeedCreateIndex(QString::fromLatin1(index.name)) && !service.CreateTable(schema.IndexStatement(index)))
      platform::Log(QStringLiteral("创建索引失败%1").arg(service.GetErrorString()));
  }
}

}  // namespace

bool StoreTable::Create(SQLService& service, const TableSchema& schema) {
  // An existing table is left as it is, but its missing indexes are still created.
  if (service.isNeedCreateTable(schema.Name()) && !RunCreate(service, schema)) return false;
  CreateMissingIndexes(service, schema);
  return true;
}

bool StoreTable::Create(const TableSchema& schema, const std::function<void()>& seed) {
  SQLService service;
  const bool missing = service.isNeedCreateTable(schema.Name());
  if (missing && !RunCreate(service, schema)) return false;
  CreateMissingIndexes(service, schema);
  // The seed runs only when this call created the table, so an existing table is never seeded
  // again.
  if (missing && seed) seed();
  return true;
}

bool StoreTable::Drop(SQLService& service, const TableSchema& schema) {
  // isNeedCreateTable answers yes for a missing table, so dropping a table that is not there
  // counts as success.
  if (service.isNeedCreateTable(schema.Name())) return true;
  return service.DropTable(QStringLiteral("DROP TABLE ") + schema.Name());
}

QList<QVariantMap> StoreTable::Select(const TableSchema& schema, const SQLStatement& statement) {
  SQLService service;
  // The select's own answer is not checked; whatever results the service holds are converted.
  service.SelectAllData(statement);
  return RowDictionaries(schema, service.GetSQLExecutioResultsMutableArray());
}

QVariantList StoreTable::SelectRows(const SQLStatement& statement) {
  SQLService service;
  service.SelectAllData(statement);
  return service.GetSQLExecutioResultsMutableArray();
}

int StoreTable::Count(const SQLStatement& statement) {
  SQLService service;
  service.SelectData(statement);
  const QVariantList& flat = service.GetSQLExecutioResultsMutableArray();
  // SelectData returns a flat list, so the first column of the first row is the count; no row
  // gives 0.
  return flat.isEmpty() ? 0 : IntegerValue(flat.first());
}

bool StoreTable::Insert(const SQLStatement& statement) {
  SQLService service;
  return service.InsertData(statement);
}

bool StoreTable::Update(const SQLStatement& statement) {
  SQLService service;
  return service.UpdateData(statement);
}

bool StoreTable::Delete(const SQLStatement& statement) {
  SQLService service;
  return service.DeleteData(statement);
}

bool StoreTable::InsertDictionary(const TableSchema& schema, const QVariantMap& values) {
  SQLService service;
  return InsertDictionary(service, schema, values);
}

bool StoreTable::InsertDictionary(SQLService& service, const TableSchema& schema, const QVariantMap& values) {
  QStringList columns;
  QStringList marks;
  // Both loops walk the same map in its key order, so the columns, marks and bound values line up.
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    columns.append(ColumnIdentifier(it.key()));
    marks.append(QStringLiteral("?"));
  }
  SQLStatement statement(QStringLiteral("insert into %1(%2) values(%3)")
                             .arg(schema.Name(), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    BindColumn(statement, it.key(), platform::TextOf(it.value()));
  return service.InsertData(statement);
}

bool StoreTable::UpdateDictionary(const TableSchema& schema, const QVariantMap& values, const QString& where,
                                  const QVariantList& whereValues) {
  QStringList assignments;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    assignments.append(ColumnIdentifier(it.key()) + QStringLiteral(" = ?"));
  }
  SQLStatement statement(
      QStringLiteral("update %1 set %2 %3").arg(schema.Name(), assignments.join(QLatin1Char(',')), where));
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    BindColumn(statement, it.key(), platform::TextOf(it.value()));
  for (const QVariant& v : whereValues) statement.Bind(v);
  return Update(statement);
}

bool StoreTable::InsertFields(const TableSchema& schema, const QVariantMap& values,
                              std::initializer_list<Field> fields) {
  return Insert(FieldsInsert(schema, values, fields));
}

bool StoreTable::InsertFields(SQLService& service, const TableSchema& schema, const QVariantMap& values,
                              std::initializer_list<Field> fields) {
  return service.InsertData(FieldsInsert(schema, values, fields));
}

bool StoreTable::UpdateFields(const TableSchema& schema, const QVariantMap& values, std::initializer_list<Field> fields,
                              const QString& where, const QVariantList& whereValues) {
  QStringList assignments;
  for (const Field& f : fields) assignments.append(QString::fromLatin1(f.column) + QStringLiteral(" = ?"));
  SQLStatement statement(
      QStringLiteral("update %1 set %2 %3").arg(schema.Name(), assignments.join(QLatin1Char(',')), where));
  for (const Field& f : fields) BindColumn(statement, QString::fromLatin1(f.column), FieldValue(f, values));
  for (const QVariant& v : whereValues) statement.Bind(v);
  return Update(statement);
}

int StoreTable::IntegerValue(const QVariant& value) {
  // Non-text values go to platform::IntValue. Text is parsed here, so a leading number followed by
  // other text still counts.
  if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray) {
    return platform::IntValue(value);
  }
  // Optional whitespace, an optional sign, then digits: " -42kg" gives -42, and "abc" gives 0.
  static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
  const QRegularExpressionMatch m = leading.match(value.toString());
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const qint64 n = m.captured(1).toLongLong(&ok);
  // toLongLong fails when the digits overflow 64 bits, giving 0. Values that fit are clamped, so
  // 3000000000 becomes 2147483647.
  if (!ok) return 0;
  return static_cast<int>(std::clamp<qint64>(n, INT_MIN, INT_MAX));
}

QVariant StoreTable::IdValue(const QString& idText) {
  bool ok = false;
  // " 17 " gives the integer 17, while "17a" stays text.
  const qint64 id = idText.trimmed().toLongLong(&ok);
  // A text that is not a number can match no integer id; bound as text it simply matches nothing.
  return ok ? QVariant(id) : QVariant(idText);
}

QList<QVariantMap> StoreTable::RowDictionaries(const TableSchema& schema, const QVariantList& rows) {
  const QStringList names = schema.ColumnNames();
  QList<QVariantMap> out;
  out.reserve(rows.size());
  for (const QVariant& row : rows) {
    const QVariantList texts = row.toList();
    QVariantMap dict;
    // Texts beyond the schema's columns are dropped, and columns without a text are left out. For
    // example, a three-column schema with a two-text row yields two entries.
    const int n = std::min<int>(static_cast<int>(texts.size()), static_cast<int>(names.size()));
    for (int i = 0; i < n; ++i) dict.insert(names.at(i), texts.at(i));
    out.append(dict);
  }
  return out;
}

void StoreTable::Seed(const QString& listName, const std::function<void(const QVariant&)>& addRow) {
  // The list is read from the application's resources by name; when it cannot be read, nothing is
  // seeded.
  const auto list = platform::ReadPlist(QStringLiteral(":/resources/%1.plist").arg(listName));
  if (!list) return;
  // Each entry of the top-level list is passed to addRow in order.
  for (const QVariant& entry : list->toList()) addRow(entry);
}
