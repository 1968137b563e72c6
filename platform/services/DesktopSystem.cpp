#include "platform/services/DesktopSystem.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

namespace platform {

namespace {

constexpr int kQueryMilliseconds = 5000;

// xdg-open starts for any address and, when nothing takes it, says so only on its console; so
// before a call the desktop is asked whether anything handles the scheme. Without xdg-mime
// there is no xdg-open either, and Qt's own answer stands.
bool DesktopHandles(const QString& scheme) {
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (xdgMime.isEmpty()) return true;
  QProcess query;
  query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
  if (!query.waitForFinished(kQueryMilliseconds)) {
    query.kill();
    query.waitForFinished();
    return true;
  }
  return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
         !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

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

bool DesktopSystem::Open(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("tel") && !DesktopHandles(scheme)) {
    Log(QStringLiteral("no handler for tel: addresses on this desktop; the call was not placed"));
    return false;
  }
  return QDesktopServices::openUrl(url);
}

}  // namespace platform
