/*
 * Installs recording forms of the system services for tests, and clears every service slot so the
 * next use makes the production form again. ReleaseServicesWithApplication registers that clearing
 * to run as the QCoreApplication is torn down, so services holding windows go while the
 * application still exists. ServiceSlot::Get calls it before making any production form.
 */
#include "platform/services/Services.h"

#include <QCoreApplication>

#include "platform/services/DesktopNotifications.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/services/RecordingLocation.h"
#include "platform/services/RecordingPayment.h"
#include "platform/services/RecordingPush.h"
#include "platform/services/RecordingRoutePlanner.h"
#include "platform/services/RecordingSystem.h"

namespace platform {

void Services::InstallRecorders() {
  RecordingSystem::InstallNew();
  RecordingAnalytics::InstallNew();
  RecordingPush::InstallNew();
  RecordingPayment::InstallNew();
  RecordingImagePicker::InstallNew();
  RecordingLocation::InstallNew();
  RecordingRoutePlanner::InstallNew();
  // No bus: a test that wants the desktop's notification service brings a bus of its own.
  DesktopNotifications::Install(std::make_unique<DesktopNotifications>(QString()));
}

void Services::ResetAll() {
  System::Install(nullptr);
  Analytics::Install(nullptr);
  Push::Install(nullptr);
  Payment::Install(nullptr);
  ImagePicker::Install(nullptr);
  LocalNotifications::Install(nullptr);
  DesktopNotifications::Install(nullptr);
  Location::Install(nullptr);
  RoutePlanner::Install(nullptr);
}

void ReleaseServicesWithApplication() {
  static bool registered = false;
  // With no application yet, the flag stays unset, so a call made after the application exists
  // still registers the routine; after that, each call returns at once.
  if (registered || !QCoreApplication::instance()) return;
  registered = true;
  // Qt runs post routines while the QCoreApplication is destroyed, which empties every slot at
  // that point.
  qAddPostRoutine(&Services::ResetAll);
}

}  // namespace platform
