#include "platform/services/DesktopSystem.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMetaObject>
#include <cstdlib>

#include "platform/core/RunLoop.h"

namespace platform {

void DesktopSystem::ComposeMessage(const QString&, Guard guard, std::function<void(int)> finished) {
  // Callers ask CanSendText first; one that does not still hears of the failure, later, as it
  // would from a real composer.
  RunLoop::Post(std::move(guard), [finished = std::move(finished)] {
    if (finished) finished(MessageFailed);
  });
}

void DesktopSystem::Exit(int code) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) std::exit(code);
  // Queued so that an exit asked for before the event loop runs is not lost.
  QMetaObject::invokeMethod(app, [code] { QCoreApplication::exit(code); },
                            Qt::QueuedConnection);
}

bool DesktopSystem::Open(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace platform
