/*
 * Instance returns the Analytics held by ServiceSlot, Install hands one to that slot, and
 * Production makes a LocalAnalytics for it.
 */
#include "platform/services/Analytics.h"

#include "platform/services/LocalAnalytics.h"
#include "platform/services/ServiceSlot.h"

namespace platform {

Analytics& Analytics::Instance() { return ServiceSlot<Analytics>::Get(); }
void Analytics::Install(std::unique_ptr<Analytics> analytics) { ServiceSlot<Analytics>::Install(std::move(analytics)); }
std::unique_ptr<Analytics> Analytics::Production() { return std::make_unique<LocalAnalytics>(); }

}  // namespace platform
