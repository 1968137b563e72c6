#include "platform/services/DesktopSystem.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

namespace platform {

namespace {

// The answer to one call, given once: when the desktop has answered, or when it took too long.
struct PendingCall {
  QUrl url;
  std::function<void(bool placed)> placed;
  Timer deadline;
};

void Answer(const std::shared_ptr<PendingCall>& call, QProcess* query, bool handled) {
  if (!call->placed) return;
  auto placed = std::exchange(call->placed, nullptr);
  call->deadline.Cancel();
  call->deadline = Timer();
  query->disconnect();
  if (query->state() == QProcess::NotRunning) {
    query->deleteLater();
  } else {
    QObject::connect(query, &QProcess::finished, query, &QObject::deleteLater);
    query->kill();
  }
  if (!handled) Log(QStringLiteral("no handler for tel: addresses on this desktop; the call was not placed"));
  placed(handled && QDesktopServices::openUrl(call->url));
}

}  // namespace

DesktopSystem::~DesktopSystem() {
  // A question still under way answers nobody.
  for (QProcess* query : queries_.findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
    query->disconnect();
    query->kill();
    query->waitForFinished();
  }
}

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

// xdg-open starts for any address and, when nothing takes it, says so only on its console; so
// before a call the desktop is asked whether anything handles tel: addresses. Without xdg-mime
// (or when it cannot start or does not answer in time) there is no telling, and Qt's own answer
// stands.
void DesktopSystem::Dial(const QUrl& url, std::function<void(bool placed)> placed) {
  auto call = std::make_shared<PendingCall>(PendingCall{url, std::move(placed), {}});
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (xdgMime.isEmpty()) {
    RunLoop::Post(&queries_, [call] { call->placed(QDesktopServices::openUrl(call->url)); });
    return;
  }
  auto* query = new QProcess(&queries_);
  QObject::connect(query, &QProcess::finished, query, [call, query](int exitCode, QProcess::ExitStatus status) {
    Answer(call, query, status == QProcess::NormalExit && exitCode == 0 && !query->readAllStandardOutput().trimmed().isEmpty());
  });
  QObject::connect(query, &QProcess::errorOccurred, query, [call, query](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) Answer(call, query, true);
  });
  call->deadline = RunLoop::After(kQuerySeconds, query, [call, query] { Answer(call, query, true); });
  query->start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/tel")});
}

}  // namespace platform
