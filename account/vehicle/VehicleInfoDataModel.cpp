/*
 * Ties each member of VehicleInfoDataModel to every name the binding code uses for it: property,
 * wire and record key, Vehicleinformation_table column, examination flag and note. Table() and
 * Value() read the same row list, so a field is added or renamed in one place, and its position in
 * Rows() is the order the table receives. The model is one process-wide instance that the vehicle
 * pages fill in turn and release once a submission is accepted.
 */
#include "account/vehicle/VehicleInfoDataModel.h"

#include <vector>

#include "account/binding/BindingTable.h"
#include "shell/ProcessWide.h"

namespace {

using M = VehicleInfoDataModel;
using F = BindingField;

// clang-format off
const std::vector<ModelField<M>>& Rows() {
  // Built once on first call and shared by Table() and Value(); the member pointer in each row is
  // how Value() reaches the member behind a BindingField.
  static const std::vector<ModelField<M>> rows{
      // member                  property                wire and record key           column                  flag                    note
      {&M::Type,                 {"Type",                "NoPlateTypeId",              "NoPlateTypeId",              "VehicleType",          "IsNoPlateTypeId",      "NoPlateTypeIdNote"}},
      {&M::Number,               {"Number",              "PlateNumber",                "PlateNumber",                "LicenseNumber",        "IsPlateNumber",        "PlateNumberNote", F::Kind::Text, F::kInAddressAtSubmission}},
      {&M::UseNature,            {"UseNature",           "VehicleUsageTypeId",         "VehicleUsageTypeId",         "UseNature",            "IsVehicleUsageTypeId", "VehicleUsageTypeIdNote"}},
      {&M::CarModel,             {"CarModel",            "VehicleModel",               "VehicleModel",               "BrandModel",           "IsVehicleModel",       "VehicleModelNote"}},
      {&M::IdentificationNumber, {"IdentificationNumber","Vin",                        "Vin",                        "VehicleCode",          "IsVin",                "VinNote"}},
      {&M::EngineNumber,         {"EngineNumber",        "EngineId",                   "EngineId",                   "EngineId",             "IsEngineId",           "EngineIdNote"}},
      {&M::RegistrationDate,     {"RegistrationDate",    "RegoDate",                   "RegoDate",                   "RegistrationDate",     "IsRegoDate",           "RegoDateNote"}},
      {&M::OriginalImage,        {"OriginalImage",       "VehicleLicenseImgUrl",       "VehicleLicenseImgUrl",       "drivingFronphoto",     "IsVehiclePic12",       "VehiclePic12Note"}},
      {&M::CopyImage,            {"CopyImage",           "VehicleLicenseBackupImgUrl", "VehicleLicenseBackupImgUrl", "drivingNegativephoto", "IsVehiclePic34",       "VehiclePic34Note"}},
  };
  return rows;
}
// clang-format on

}  // namespace

// Every caller gets the same ProcessWide instance, so the data page's texts and the photo page's
// images land on one model.
std::shared_ptr<VehicleInfoDataModel> VehicleInfoDataModel::ShareVehicleInfoDataModel() {
  return ProcessWide<VehicleInfoDataModel>::Get();
}

void VehicleInfoDataModel::DeallocVehicleInfoDataModel() { ProcessWide<VehicleInfoDataModel>::Release(); }

const BindingTable& VehicleInfoDataModel::Table() {
  // Stored as "Isbound" 0 right after the first submission.
  static const BindingTable table(FieldsOfRows(Rows()), {QStringLiteral("Isbound"), 0});
  return table;
}

QVariant VehicleInfoDataModel::Value(const BindingField& field) const { return ReadModelField(Rows(), *this, field); }
