/*
 * Builds the key-to-value maps posted for the vehicle inspection and environmental label
 * applications. Each public function passes its record and its own key rows to Build, which adds
 * them after the shared common rows and applies each row's Rule in turn. The step an application
 * comes from becomes a Context that only the TaxPhoto and StepPhoto rules read. Text and Photo
 * rows are left out when the record lacks the field, while Number and Optional rows always give a
 * value.
 */
#include "vehicle/ApplicationForms.h"

#include <initializer_list>
#include <iterator>
#include <vector>

#include "vehicle/VehicleDataObject.h"
#include "vehicle/VehicleEnvironmentalDataObject.h"

namespace {

enum class Rule {
  Text,          // the record's text
  Number,        // an int as decimal text
  Optional,      // the record's text, "" when absent or empty
  Photo,         // the record's photo
  PhotoUnless,   // "" while the flag field is non-zero, else the photo
  TaxPhoto,      // PhotoUnless, and "" from the insurance step (its certificate includes the tax)
  StepPhoto,     // the photo from the step that takes it, else ""
};

// One form key. The key is the name sent and field is the record field read, and the two can
// differ: AgentTelephone reads AgentPhoneNumber. The flag names the int field that PhotoUnless and
// TaxPhoto test, and it stays null for every other rule.
struct KeyRow {
  const char* key;
  const char* field;
  Rule rule;
  const char* flag = nullptr;
};

// fromInsurance is read only by TaxPhoto rows, and fromPhotoStep only by StepPhoto rows.
struct Context {
  bool fromInsurance = false;
  bool fromPhotoStep = false;
};

// The keys both forms carry, with the same rules.
const KeyRow kCommonRows[] = {
    {"CheckTypeId", "CheckTypeId", Rule::Number},
    {"Name", "Name", Rule::Text},
    {"Number", "Number", Rule::Text},
    {"AgentTypeId", "AgentTypeId", Rule::Number},
    {"Telephone", "Telephone", Rule::Text},
    {"SendProvinces", "SendProvinces", Rule::Text},
    {"SendCity", "SendCity", Rule::Text},
    {"SendCitySubdivision", "SendCitySubdivision", Rule::Text},
    {"SendAddress", "SendAddress", Rule::Text},
    {"NoPlateTypeId", "NoPlateTypeId", Rule::Number},
    {"GetProvinces", "GetProvinces", Rule::Text},
    {"GetCity", "GetCity", Rule::Text},
    {"GetCitySubdivision", "GetCitySubdivision", Rule::Text},
    {"PlateNumber", "PlateNumber", Rule::Text},
    {"DeviceToken", "DeviceToken", Rule::Text},
    {"IdCardFrontImg", "IdCardFrontImg", Rule::Photo},
    {"IdCardBackImg", "IdCardBackImg", Rule::Photo},
    {"DrivingLicenseImg", "DrivingLicenseImg", Rule::Photo},
    {"DrivingLicenseBackupImg", "DrivingLicenseBackupImg", Rule::Photo},
    {"AgentName", "AgentName", Rule::Optional},
    {"AgentNumber", "AgentNumber", Rule::Optional},
    {"AgentTelephone", "AgentPhoneNumber", Rule::Optional},
    {"SendZipCode", "SendZipCode", Rule::Optional},
    {"GetZipCode", "GetZipCode", Rule::Optional},
    {"GetAddress", "GetAddress", Rule::Optional},
};

// Common rows come first and ownRows after them. Because QVariantMap::insert replaces an existing
// key, an own row that repeated a common key would win.
QVariantMap Build(const ApplicationRecord& record, std::initializer_list<KeyRow> ownRows, const Context& context) {
  std::vector<KeyRow> rows(std::begin(kCommonRows), std::end(kCommonRows));
  rows.insert(rows.end(), ownRows);
  QVariantMap form;
  // A photo the record lacks leaves its key out entirely rather than sending "".
  auto photo = [&](const KeyRow& row) {
    if (record.Has(QLatin1String(row.field))) form.insert(QLatin1String(row.key), record.Image(QLatin1String(row.field)));
  };
  for (const KeyRow& row : rows) {
    const QString key = QLatin1String(row.key);
    const QString field = QLatin1String(row.field);
    switch (row.rule) {
      case Rule::Text:
        if (record.Has(field)) form.insert(key, record.Text(field));
        break;
      case Rule::Number:
        form.insert(key, QString::number(record.Int(field)));
        break;
      case Rule::Optional:
        form.insert(key, record.Text(field));
        break;
      case Rule::Photo:
        photo(row);
        break;
      case Rule::PhotoUnless:
      case Rule::TaxPhoto:
        // For TravelTaxImg, an IsVehicleTaxFlagBool of 1 gives "" from any step. A flag of 0 gives
        // "" from the insurance step, and from the travel tax step it gives the photo if the
        // record has one.
        if (record.Int(QLatin1String(row.flag)) != 0 || (row.rule == Rule::TaxPhoto && context.fromInsurance))
          form.insert(key, QString());
        else
          photo(row);
        break;
      case Rule::StepPhoto:
        if (context.fromPhotoStep) photo(row);
        else form.insert(key, QString());
        break;
    }
  }
  return form;
}

}  // namespace

// fromPhotoStep is false because no inspection row uses StepPhoto.
QVariantMap VehicleInspectionApplicationForm(const VehicleDataObject& record, InspectionStep from) {
  return Build(record,
               {
                   {"FrameNumber", "FrameNumber", Rule::Text},
                   {"EngineNumber", "EngineNumber", Rule::Text},
                   {"SafeStartTime", "SafeStartTime", Rule::Text},
                   {"Isinsurance", "IsInsuranceBool", Rule::Number},
                   {"InsuranceImg", "InsuranceImg", Rule::PhotoUnless, "IsInsuranceBool"},
                   {"VehicleTaxFlag", "IsVehicleTaxFlagBool", Rule::Number},
                   {"TravelTaxImg", "TravelTaxImg", Rule::TaxPhoto, "IsVehicleTaxFlagBool"},
                   {"Url", "Url", Rule::Optional},
               },
               Context{from == InspectionStep::Insurance, false});
}

// No environmental row uses TaxPhoto, so fromInsurance stays false. OrganizationImg carries the
// photo only from the organization code step, and from the driving licence step it is "".
QVariantMap EnvironmentalLabelApplicationForm(const VehicleEnvironmentalDataObject& record, EnvironmentalStep from) {
  return Build(record,
               {
                   {"LicenceColor", "PlateColor", Rule::Text},
                   {"OrganizationImg", "OrganizationCodeImg", Rule::StepPhoto},
               },
               Context{false, from == EnvironmentalStep::OrganizationCode});
}
