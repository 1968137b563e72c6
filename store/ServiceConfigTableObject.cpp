/*
 * Ties ServiceConfig_table's schema to StoreTable's generic helpers. Overloads without a service
 * open their own connection for each call. Those taking a service run on the caller's connection,
 * which lets a save drop, create and insert within one transaction.
 */
#include "store/ServiceConfigTableObject.h"

#include "store/SQLService.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

// Built on the first call and shared by every method here. Column order matters, because
// RowDictionaries names the results of select * by position.
const TableSchema& ServiceConfigTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("ServiceConfig_table", {
      {"ServiceConfigid", "INTEGER PRIMARY KEY autoincrement"},
      {"ServiceConfigType", "INTEGER"},
      {"ServiceConfigURL", "nvarchar(100)"},
  });
  // clang-format on
  return schema;
}

bool ServiceConfigTableObject::CreateServiceConfigTable() { return StoreTable::Create(Schema()); }

bool ServiceConfigTableObject::CreateServiceConfigTable(SQLService& service) {
  return StoreTable::Create(service, Schema());
}

bool ServiceConfigTableObject::DropServiceConfigTable() {
  SQLService service;
  // The drop's result is ignored, so this overload answers yes even when the table stays.
  StoreTable::Drop(service, Schema());
  return true;
}

bool ServiceConfigTableObject::DropServiceConfigTable(SQLService& service) {
  return StoreTable::Drop(service, Schema());
}

QList<QVariantMap> ServiceConfigTableObject::SelectFromServiceConfigTable() {
  return StoreTable::Select(Schema(), "select * from ServiceConfig_table");
}

bool ServiceConfigTableObject::InsertIntoServiceConfigTable(const QVariantMap& values) {
  SQLService service;
  return InsertIntoServiceConfigTable(service, values);
}

// Only ServiceConfigType and ServiceConfigURL are read from values; any other key is ignored.
bool ServiceConfigTableObject::InsertIntoServiceConfigTable(SQLService& service, const QVariantMap& values) {
  return StoreTable::InsertFields(
      service, Schema(), values,
      {{"ServiceConfigType", StoreTable::Kind::Integer}, {"ServiceConfigURL", StoreTable::Kind::Text}});
}
