/*
 * Declares the inspection record's 33 fields, each with a name and a kind (text, integer or
 * image), to ApplicationRecord. All three static accessors route through
 * SharedRecord<VehicleDataObject>, so every screen that calls them shares one instance from its
 * creation until the next release. Six of the fields are images, one for each document photo. The
 * two insurer answers, IsInsuranceBool and IsVehicleTaxFlagBool, are declared as integers rather
 * than flags despite their names.
 */
#include "vehicle/VehicleDataObject.h"

namespace {

using K = ApplicationRecord::Kind;

}  // namespace

// Each field is declared once, by the name callers read and write it under.
VehicleDataObject::VehicleDataObject()
    : ApplicationRecord({
          {"Name", K::Text},
          {"Number", K::Text},
          {"CheckTypeId", K::Int},
          {"AgentTypeId", K::Int},
          {"AgentName", K::Text},
          {"AgentPhoneNumber", K::Text},
          {"Telephone", K::Text},
          {"SendZipCode", K::Text},
          {"SendProvinces", K::Text},
          {"SendCity", K::Text},
          {"SendCitySubdivision", K::Text},
          {"SendAddress", K::Text},
          {"NoPlateTypeId", K::Int},
          {"PlateNumber", K::Text},
          {"GetZipCode", K::Text},
          {"GetProvinces", K::Text},
          {"GetCity", K::Text},
          {"GetCitySubdivision", K::Text},
          {"GetAddress", K::Text},
          {"DeviceToken", K::Text},
          {"AgentNumber", K::Text},
          {"FrameNumber", K::Text},
          {"EngineNumber", K::Text},
          {"SafeStartTime", K::Text},
          {"IdCardFrontImg", K::Image},
          {"IdCardBackImg", K::Image},
          {"DrivingLicenseBackupImg", K::Image},
          {"DrivingLicenseImg", K::Image},
          {"InsuranceImg", K::Image},
          {"TravelTaxImg", K::Image},
          {"IsInsuranceBool", K::Int},
          {"IsVehicleTaxFlagBool", K::Int},
          {"Url", K::Text},
      }) {}

std::shared_ptr<VehicleDataObject> VehicleDataObject::GetVehicleDataObject() { return SharedRecord<VehicleDataObject>::Get(); }

void VehicleDataObject::VehicleDataObjectdealloc() { SharedRecord<VehicleDataObject>::Release(); }

std::shared_ptr<VehicleDataObject> VehicleDataObject::Existing() { return SharedRecord<VehicleDataObject>::Existing(); }
