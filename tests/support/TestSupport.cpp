#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QWidget>
#include <cstdio>

#include "platform/net/UrlConnection.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"

namespace testing_support {

platform::ManualClock* g_clock = nullptr;
QString g_home;

platform::ManualClock& VirtualClock() { return *g_clock; }
QString HomeFolder() { return g_home; }

void ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Views removed by code are deleted later; tests want them gone once events are pumped.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool RunUntil(const std::function<bool()>& predicate, double maxVirtualSeconds) {
  const QDateTime deadline = VirtualClock().Now().addMSecs(static_cast<qint64>(maxVirtualSeconds * 1000));
  // Real time since anything last moved: an exchange heard from its peer, or virtual time. Only a
  // hung test stands still that long; a slow one on a loaded machine keeps moving.
  QElapsedTimer stalled;
  stalled.start();
  quint64 progress = platform::UrlConnection::ProgressCount();
  while (!predicate()) {
    if (stalled.elapsed() > 20000) {
      fprintf(stderr, "RunUntil: nothing moved for 20 s (%d exchanges on the wire, %d parked, %d desktop calls)\n",
              platform::UrlConnection::InFlightCount(), platform::OfficeService::ParkedCount(),
              platform::DesktopNotifications::CallsInFlight());
      return false;
    }
    ProcessEvents();
    if (predicate()) return true;
    if (platform::UrlConnection::ProgressCount() != progress) {
      progress = platform::UrlConnection::ProgressCount();
      stalled.restart();
    }
    // Exchanges on the wire make progress in real time, however long the machine takes over
    // them; virtual time waits for them. Only those parked on a stand-in delay wait for it.
    const bool networkBusy = platform::UrlConnection::InFlightCount() > platform::OfficeService::ParkedCount() ||
                             platform::DesktopNotifications::CallsInFlight() > 0;
    if (networkBusy) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      continue;
    }
    const auto due = VirtualClock().NextDue();
    if (!due || *due > deadline) return predicate();
    VirtualClock().FireNext();
    stalled.restart();
  }
  return true;
}

bool PumpRealEventsUntil(const std::function<bool()>& predicate, double maxRealSeconds) {
  QElapsedTimer real;
  real.start();
  while (!predicate() && real.elapsed() < static_cast<qint64>(maxRealSeconds * 1000)) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  return predicate();
}

std::unique_ptr<platform::OfficeService> StartStandIn() {
  auto service = std::make_unique<platform::OfficeService>();
  service->Listen(0);
  return service;
}

QString WriteScreenshot(const QString& name, QWidget* view) {
  if (!view) view = platform::Window::KeyWindow();
  if (!view) return QString();
  ProcessEvents();
  const QString path = QStringLiteral(VO_SCREENSHOT_DIR "/%1.png").arg(name);
  return platform::SaveSnapshot(view, path) ? path : QString();
}

}  // namespace testing_support
