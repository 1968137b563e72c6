/*
 * Wraps ReservationInformation_table. Creation and selects pass Schema() to StoreTable. Inserts
 * write thirteen listed columns, each with a kind, and the only update changes IsRead on the row
 * named by ReseInfoID. GetNumberOfIsRead counts the rows whose IsRead equals 0, so marking a row
 * read through the update lowers that count.
 */
#include "store/ReservationInformationTableObject.h"

#include "store/SQLStatement.h"
#include "store/StoreTable.h"
#include "store/TableSchema.h"

using Kind = StoreTable::Kind;

// Widths such as nvarchar(18) are declared types only; SQLite does not enforce them as length
// limits.
const TableSchema& ReservationInformationTableObject::Schema() {
  // clang-format off
  static const TableSchema schema("ReservationInformation_table", {
      {"ReseInfoID", "INTEGER PRIMARY KEY autoincrement"},
      {"UserName", "nvarchar(20)"},
      {"IDCard", "nvarchar(18)"},
      {"phoneNumber", "nvarchar(11)"},
      {"PlateType", "nvarchar(20)"},
      {"LicenseNumber", "nvarchar(20)"},
      {"ReservationDate", "nvarchar(20)"},
      {"ReservationTime", "nvarchar(20)"},
      {"MachineId", "nvarchar(10)"},
      {"Mailbox", "nvarchar(20)"},
      {"MajorTypesBusiness", "INTEGER"},
      {"BusinessID", "INTEGER"},
      {"SiteID", "INTEGER"},
      {"IsRead", "INTEGER"},
  });
  // clang-format on
  return schema;
}

bool ReservationInformationTableObject::CreateReservationInformationTable() { return StoreTable::Create(Schema()); }

QList<QVariantMap> ReservationInformationTableObject::SelectFromReservationInformationTable() {
  // Newest bookings first, since ReseInfoID autoincrements.
  return StoreTable::Select(Schema(), "select * from ReservationInformation_table order by ReseInfoID DESC");
}

QList<QVariantMap> ReservationInformationTableObject::SelectFromReservationInformationTableWithID(int reseInfoId) {
  // ReseInfoID is the primary key, so the result holds zero or one map.
  return StoreTable::Select(
      Schema(), SQLStatement("select * from ReservationInformation_table where ReseInfoID = ? order by ReseInfoID DESC")
                    .Bind(reseInfoId));
}

bool ReservationInformationTableObject::DeleteFromReservationInformationTable(const QString& reseInfoId) {
  // The id arrives as text and passes through IdValue before binding.
  return StoreTable::Delete(SQLStatement("delete from ReservationInformation_table where ReseInfoID=?")
                                .Bind(StoreTable::IdValue(reseInfoId)));
}

bool ReservationInformationTableObject::InsertIntoReservationInformationTable(const QVariantMap& values) {
  // ReseInfoID is omitted and numbered by the table; the nine texts come first, then the four
  // integer columns.
  return StoreTable::InsertFields(Schema(), values,
                                  {{"UserName", Kind::Text},
                                   {"IDCard", Kind::Text},
                                   {"phoneNumber", Kind::Text},
                                   {"PlateType", Kind::Text},
                                   {"LicenseNumber", Kind::Text},
                                   {"ReservationDate", Kind::Text},
                                   {"ReservationTime", Kind::Text},
                                   {"MachineId", Kind::Text},
                                   {"Mailbox", Kind::Text},
                                   {"MajorTypesBusiness", Kind::Integer},
                                   {"BusinessID", Kind::Integer},
                                   {"SiteID", Kind::Integer},
                                   {"IsRead", Kind::Integer}});
}

bool ReservationInformationTableObject::UpdateReservationInformationTable(const QVariantMap& values) {
  // Only IsRead is written, and the row comes from the map's ReseInfoID entry through
  // IntegerValue, so {"ReseInfoID": 7, "IsRead": 1} marks booking 7 and drops the count below by
  // one if it was 0.
  return StoreTable::UpdateFields(Schema(), values, {{"IsRead", Kind::Integer}}, QStringLiteral("where ReseInfoID=?"),
                                  {StoreTable::IntegerValue(values.value(QStringLiteral("ReseInfoID")))});
}

int ReservationInformationTableObject::GetNumberOfIsRead() {
  // Rows whose IsRead is NULL are not counted, because NULL = 0 is not true in SQL.
  return StoreTable::Count("select count(*) from ReservationInformation_table where IsRead = 0");
}
