#pragma once

namespace platform {

// All system services at once, for the test main: recorders in front of everything that would
// reach outside the process, and a clean slate between tests.
class Services {
 public:
  // Recording forms of System, Analytics, Push, Payment, ImagePicker, Location and RoutePlanner;
  // DesktopNotifications without a bus.
  static void InstallRecorders();
  // Drops every installed instance; the next use makes the production form again.
  static void ResetAll();
};

}  // namespace platform
