#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>


#include "platform/core/ManualClock.h"
#include "sim/OfficeService.h"

namespace testing_support {

// The manual clock of the running test (installed by the test main for every test).
platform::ManualClock& VirtualClock();
// The fresh temporary home folder of the running test.
QString HomeFolder();

// Pumps real events (network, desktop notification calls, queued calls) and, when nothing else can make progress, moves
// virtual time to the next due timer, until the predicate holds. While an exchange is on the wire
// (not parked on a stand-in delay) virtual time waits for it, however slow the machine is. Gives
// up after maxVirtualSeconds of virtual time, or when nothing has moved (no exchange heard from
// its peer, no virtual time) for 20 s of real time; returns whether the predicate held.
bool RunUntil(const std::function<bool()>& predicate, double maxVirtualSeconds = 600);
// Pumps pending events (deferred deletes included) without moving virtual time.
void ProcessEvents();
// For work outside virtual time (WebEngine's processes, production QTimers): pumps real events
// until the predicate holds, never sleeping; the bound only stops a hung test. Returns whether
// the predicate held.
bool PumpRealEventsUntil(const std::function<bool()>& predicate, double maxRealSeconds);

// Writes a picture of the view (default: the key window, else the app's window) to
// build/screenshots/<name>.png, for people to look at; answers the path written, or "" when
// nothing could be grabbed.
QString WriteScreenshot(const QString& name, QWidget* view = nullptr);


// The stand-in, started in-process on a free loopback port.
std::unique_ptr<platform::OfficeService> StartStandIn();

// Views of a class inside `root`, depth-first. Platform views carry no Q_OBJECT, so findChild
// cannot tell them apart; this looks at the real type.
template <class T>
QList<T*> FindViews(const QWidget* root) {
  QList<T*> found;
  if (!root) return found;
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* view = dynamic_cast<T*>(child)) found.append(view);
  }
  return found;
}
template <class T>
T* FindView(const QWidget* root) {
  const QList<T*> found = FindViews<T>(root);
  return found.isEmpty() ? nullptr : found.first();
}

}  // namespace testing_support
