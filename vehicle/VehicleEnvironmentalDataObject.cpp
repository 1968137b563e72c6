/*
 * Declares the environmental record's 28 fields to ApplicationRecord, with the same name-and-kind
 * scheme as the inspection record. The three static accessors route through
 * SharedRecord<VehicleEnvironmentalDataObject>. That is a separate shared instance, so the two
 * applications never overwrite each other's fields. IsSelectUnits is the only field of Flag kind
 * in either record. The five image fields end with OrganizationCodeImg, which the inspection
 * record lacks.
 */
#include "vehicle/VehicleEnvironmentalDataObject.h"

namespace {

using K = ApplicationRecord::Kind;

}  // namespace

// Starts with the owner-is-a-unit flag, followed by the applicant, plate, delivery and
// return-address fields.
VehicleEnvironmentalDataObject::VehicleEnvironmentalDataObject()
    : ApplicationRecord({
          {"IsSelectUnits", K::Flag},
          {"CheckTypeId", K::Int},
          {"Name", K::Text},
          {"Number", K::Text},
          {"AgentTypeId", K::Int},
          {"Telephone", K::Text},
          {"PlateNumber", K::Text},
          {"PlateColor", K::Text},
          {"AgentName", K::Text},
          {"AgentPhoneNumber", K::Text},
          {"SendZipCode", K::Text},
          {"SendProvinces", K::Text},
          {"SendCity", K::Text},
          {"SendCitySubdivision", K::Text},
          {"SendAddress", K::Text},
          {"NoPlateTypeId", K::Int},
          {"GetZipCode", K::Text},
          {"GetProvinces", K::Text},
          {"GetCity", K::Text},
          {"GetCitySubdivision", K::Text},
          {"GetAddress", K::Text},
          {"DeviceToken", K::Text},
          {"AgentNumber", K::Text},
          {"IdCardFrontImg", K::Image},
          {"IdCardBackImg", K::Image},
          {"DrivingLicenseBackupImg", K::Image},
          {"DrivingLicenseImg", K::Image},
          {"OrganizationCodeImg", K::Image},
      }) {}

std::shared_ptr<VehicleEnvironmentalDataObject> VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject() { return SharedRecord<VehicleEnvironmentalDataObject>::Get(); }

void VehicleEnvironmentalDataObject::VehicleEnvironmentalDataObjectdealloc() { SharedRecord<VehicleEnvironmentalDataObject>::Release(); }

std::shared_ptr<VehicleEnvironmentalDataObject> VehicleEnvironmentalDataObject::Existing() { return SharedRecord<VehicleEnvironmentalDataObject>::Existing(); }
