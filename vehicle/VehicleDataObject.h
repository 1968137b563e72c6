#pragma once

#include <memory>

#include "vehicle/ApplicationRecord.h"

// The vehicle inspection application while the citizen builds it: one shared, in-memory record
// that the inspection screens fill step by step and the last photo step submits.
class VehicleDataObject : public ApplicationRecord {
 public:
  VehicleDataObject();

  // The shared record, made fresh on the first call or the first after a release.
  static std::shared_ptr<VehicleDataObject> GetVehicleDataObject();
  // Forgets the shared record (nothing when there is none).
  static void VehicleDataObjectdealloc();
  // The shared record if there is one, without making it.
  static std::shared_ptr<VehicleDataObject> Existing();
};
