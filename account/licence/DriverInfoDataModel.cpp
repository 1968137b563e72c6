/*
 * Describes each licence field once, with the model member that holds it, its submission key, its
 * full-record key, its Driverinformation_table column, its examination flag and its note. From
 * that list it builds the shared BindingTable that DriverDataProcessingObject uses for bodies,
 * columns and photos. Value reads a field's member through the same list, so adding a row here
 * reaches every one of those paths.
 */
#include "account/licence/DriverInfoDataModel.h"

#include <vector>

#include "account/binding/BindingTable.h"
#include "shell/ProcessWide.h"

namespace {

using M = DriverInfoDataModel;
using F = BindingField;

// clang-format off
const std::vector<ModelField<M>>& Rows() {
  // The three added types share the first type's flag and note, so one rejection of IsTypeId1
  // reopens all four. Marked kOnlyWhenSet, they are left out when never chosen. A type is
  // submitted as TypeIdN but read from a full record as TypeNameN.
  static const std::vector<ModelField<M>> rows{
      // member              property            wire key        full-record key  column           flag           note
      {&M::Number,           {"Number",          "Number",       "Number",        "DriverNumber",  "IsNumber",    "NumberNote"}},
      {&M::FileNumber,       {"FileNumber",      "DocId",        "DocId",         "ArchivesID",    "IsDocId",     "DocIdNote"}},
      {&M::RegistrationDate, {"RegistrationDate","ValidDate",    "ValidDate",     "LicensingDate", "IsValidDate", "ValidDateNote"}},
      {&M::CarType,          {"CarType",         "TypeId1",      "TypeName1",     "QuasiDriving1", "IsTypeId1",   "TypeId1Note"}},
      {&M::AddOneCarType,    {"AddOneCarType",   "TypeId2",      "TypeName2",     "QuasiDriving2", "IsTypeId1",   "TypeId1Note", F::Kind::Text, F::kOnlyWhenSet}},
      {&M::AddTwoCarType,    {"AddTwoCarType",   "TypeId3",      "TypeName3",     "QuasiDriving3", "IsTypeId1",   "TypeId1Note", F::Kind::Text, F::kOnlyWhenSet}},
      {&M::AddThreeCarType,  {"AddThreeCarType", "TypeId4",      "TypeName4",     "QuasiDriving4", "IsTypeId1",   "TypeId1Note", F::Kind::Text, F::kOnlyWhenSet}},
      {&M::DriverImgUrl,     {"DriverImgUrl",    "DriverImgUrl", "DriverImgUrl",  "Driverphoto",   "IsPic",       "PicNote"}},
  };
  // A function-local static is built once, on first use, so Table and Value always see the same
  // rows.
  return rows;
}
// clang-format on

}  // namespace

std::shared_ptr<DriverInfoDataModel> DriverInfoDataModel::ShareDriverInfoDataModel() {
  return ProcessWide<DriverInfoDataModel>::Get();
}

void DriverInfoDataModel::DeallocDriverInfoDataModel() { ProcessWide<DriverInfoDataModel>::Release(); }

// The table is built once from Rows() and then shared by every caller.
const BindingTable& DriverInfoDataModel::Table() {
  // Stored as "Isbound" 0 right after the first submission.
  static const BindingTable table(FieldsOfRows(Rows()), {QStringLiteral("Isbound"), 0});
  return table;
}

// Finds the member paired with `field` in Rows() and reads it from this model.
QVariant DriverInfoDataModel::Value(const BindingField& field) const { return ReadModelField(Rows(), *this, field); }
