/*
 * Wires the process-wide route planner slot. Production builds the direct planner from a setting
 * read when Production runs.
 */
#include "platform/services/RoutePlanner.h"

#include "platform/core/Settings.h"
#include "platform/services/DirectRoutePlanner.h"
#include "platform/services/ServiceSlot.h"

namespace platform {

RoutePlanner& RoutePlanner::Instance() { return ServiceSlot<RoutePlanner>::Get(); }
void RoutePlanner::Install(std::unique_ptr<RoutePlanner> planner) { ServiceSlot<RoutePlanner>::Install(std::move(planner)); }

std::unique_ptr<RoutePlanner> RoutePlanner::Production() {
  // The VEHICLE_OFFICE_ROUTES setting is read here and handed to the planner's constructor.
  return std::make_unique<DirectRoutePlanner>(Settings::Value(QStringLiteral("VEHICLE_OFFICE_ROUTES")));
}

}  // namespace platform
