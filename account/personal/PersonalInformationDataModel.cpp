/*
 * Describes the personal-information model as a table of rows. Each row ties a member to its
 * property name, wire key, full-record key, user-table column, examination flag and note. The
 * shared BindingTable is built from these rows, and Value finds a member through the same rows.
 * Several rows share a flag: IsNationalId covers both the document type and the number, and
 * IsAddress covers the province, the city and the address.
 */
#include "account/personal/PersonalInformationDataModel.h"

#include <vector>

#include "account/binding/BindingTable.h"
#include "shell/ProcessWide.h"

namespace {

using M = PersonalInformationDataModel;
using F = BindingField;

// clang-format off
const std::vector<ModelField<M>>& Rows() {
  // Built on first use and kept for the whole process. The wire key differs from the property name
  // for the document number, the contact telephone and the handheld photo. The four
  // emergency-contact rows have no flag or note, and are Text fields marked kOnlyWhenSet.
  static const std::vector<ModelField<M>> rows{
      // member                  property                wire key             full-record key      column               flag            note
      {&M::NameOnId,             {"NameOnId",            "NameOnId",          "NameOnId",          "UserName",          "IsNameOnId",   "NameOnIdNote"}},
      {&M::PapersTypeId,         {"PapersTypeId",        "PapersTypeId",      "PapersTypeId",      "CredentialsID",     "IsNationalId", "NationalIdNote"}},
      {&M::NationalId,           {"NationalId",          "PapersNumber",      "PapersNumber",      "CredentialsNumber", "IsNationalId", "NationalIdNote"}},
      {&M::TelephoneNumber,      {"TelephoneNumber",     "TelephoneNumber",   "TelephoneNumber",   "PhoneNumber",       "IsMobile",     "MobileNote"}},
      {&M::ProvinceName,         {"ProvinceName",        "ProvinceName",      "ProvinceName",      "Province",          "IsAddress",    "AddressNote"}},
      {&M::CityName,             {"CityName",            "CityName",          "CityName",          "City",              "IsAddress",    "AddressNote"}},
      {&M::Address,              {"Address",             "Address",           "Address",           "Address",           "IsAddress",    "AddressNote"}},
      {&M::LinkmanName,          {"LinkmanName",         "LinkmanName",       "LinkmanName",       "ContactName",       "",             "", F::Kind::Text, F::kOnlyWhenSet}},
      {&M::LinkTelephone,        {"LinkTelephone",       "LinkmanTelephone",  "LinkmanTelephone",  "ContactPhone",      "",             "", F::Kind::Text, F::kOnlyWhenSet}},
      {&M::Relation,             {"Relation",            "Relation",          "Relation",          "Relationship",      "",             "", F::Kind::Text, F::kOnlyWhenSet}},
      {&M::BloodTypeName,        {"BloodTypeName",       "BloodTypeName",     "BloodTypeName",     "BloodType",         "",             "", F::Kind::Text, F::kOnlyWhenSet}},
      {&M::PapersFrontImgUrl,    {"PapersFrontImgUrl",   "PapersFrontImgUrl", "PapersFrontImgUrl", "Frontphoto",        "IsIdFrontPic", "IdFrontPicNote"}},
      {&M::PapersBackImgUrl,     {"PapersBackImgUrl",    "PapersBackImgUrl",  "PapersBackImgUrl",  "Negativephoto",     "IsIdBackPic",  "IdBackPicNote"}},
      {&M::PapersHandheldImgUrl, {"PapersHandheldImgUrl","HoldPapersImgUrl",  "HoldPapersImgUrl",  "OneselfPhoto",      "IsIdPic",      "IdPicNote"}},
  };
  return rows;
}
// clang-format on

}  // namespace

std::shared_ptr<PersonalInformationDataModel> PersonalInformationDataModel::GetPersonalInformationDataModel() {
  return ProcessWide<PersonalInformationDataModel>::Get();
}

void PersonalInformationDataModel::PersonalInformationDataModeldealloc() {
  ProcessWide<PersonalInformationDataModel>::Release();
}

// Built once, from Rows(), on the first call. It names RealNameExamine, the user-record status
// that the input screen compares with 2 to choose correction mode.
const BindingTable& PersonalInformationDataModel::Table() {
  // Under examination (1) right after the first submission.
  static const BindingTable table(FieldsOfRows(Rows()), {QStringLiteral("RealNameExamine"), 1});
  return table;
}

// The rows, not the table, hold the member pointers, so the lookup goes through them.
QVariant PersonalInformationDataModel::Value(const BindingField& field) const { return ReadModelField(Rows(), *this, field); }
