#pragma once

#include <memory>

#include "vehicle/ApplicationRecord.h"

// The environmental label application while the citizen builds it: the inspection record's twin
// without insurance date, frame, engine and insurer fields, with the plate colour, the
// organisation code photo and the owner-is-a-unit flag that steers the photo steps.
class VehicleEnvironmentalDataObject : public ApplicationRecord {
 public:
  VehicleEnvironmentalDataObject();

  static std::shared_ptr<VehicleEnvironmentalDataObject> GetFVehicleEnvironmentalDataObject();
  static void VehicleEnvironmentalDataObjectdealloc();
  static std::shared_ptr<VehicleEnvironmentalDataObject> Existing();
};
