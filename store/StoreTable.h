#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <initializer_list>

class SQLService;
class SQLStatement;
class TableSchema;

// The operations every table class is made of. Each call makes its own SQLService (or uses the
// one given, for work inside a transaction), runs one statement and answers as the table
// classes do: writes yes/no, selects a list of row dictionaries (empty on any failure), counts
// an integer (0 on failure).
class StoreTable {
 public:
  enum class Kind { Text, Integer };
  // A column of a fixed-column insert or update and how its dictionary entry is written.
  struct Field {
    const char* column;
    Kind kind;
  };

  // Creates the table when it is missing; `seed` runs only right after a creation.
  static bool Create(const TableSchema& schema, const std::function<void()>& seed = {});
  static bool Create(SQLService& service, const TableSchema& schema);
  // Drops the table when present. Answers the drop's own result (yes when there was nothing to
  // drop); the table classes' drop operations answer yes whatever happens.
  static bool Drop(SQLService& service, const TableSchema& schema);

  static QList<QVariantMap> Select(const TableSchema& schema, const SQLStatement& statement);
  // The rows as SelectAllData leaves them (a list of column texts per row), for reads that do not
  // need dictionaries.
  static QVariantList SelectRows(const SQLStatement& statement);
  static int Count(const SQLStatement& statement);
  static bool Insert(const SQLStatement& statement);
  static bool Update(const SQLStatement& statement);
  static bool Delete(const SQLStatement& statement);

  // "insert into T(k1,k2) values(?,?)" from the dictionary's own keys, every value as text.
  static bool InsertDictionary(const TableSchema& schema, const QVariantMap& values);
  static bool InsertDictionary(SQLService& service, const TableSchema& schema, const QVariantMap& values);
  // "update T set k1 = ?,k2 = ? <where>", every value as text, then the where values.
  static bool UpdateDictionary(const TableSchema& schema, const QVariantMap& values, const QString& where,
                               const QVariantList& whereValues);
  // The same with a fixed column list: texts as text, integers as IntegerValue.
  static bool InsertFields(const TableSchema& schema, const QVariantMap& values, std::initializer_list<Field> fields);
  static bool InsertFields(SQLService& service, const TableSchema& schema, const QVariantMap& values,
                           std::initializer_list<Field> fields);
  static bool UpdateFields(const TableSchema& schema, const QVariantMap& values, std::initializer_list<Field> fields,
                           const QString& where, const QVariantList& whereValues);

  // The integer value of an entry: numbers truncated, booleans 1/0, a text's leading decimal
  // integer (optional sign), anything else 0.
  static int IntegerValue(const QVariant& value);
  // Ids that arrive as texts of digits are bound as integers.
  static QVariant IdValue(const QString& idText);

  // Row lists (as SelectAllData leaves them) to dictionaries by column position.
  static QList<QVariantMap> RowDictionaries(const TableSchema& schema, const QVariantList& rows);

  // Reads the list ":/resources/<name>.plist" and hands each entry to addRow; a missing or
  // empty list adds nothing.
  static void Seed(const QString& listName, const std::function<void(const QVariant&)>& addRow);
};
