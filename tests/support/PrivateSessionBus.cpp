/*
 * Starts a private dbus-daemon as a child process, using a configuration written into a temporary
 * folder. It reads the bus address from the first line the daemon prints, then hands out named Qt
 * D-Bus connections to that address. The constructor stops at the first step that fails and
 * records why in problem_, leaving address_ empty, so IsRunning rests on the address alone. The
 * destructor closes every connection it handed out before it kills the daemon.
 */
#include "tests/support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QFile>
#include <QStandardPaths>

#include "tests/support/TestSupport.h"

namespace testing_support {

namespace {

// A session bus anyone in this process may use fully; it listens only in the test's folder.
constexpr char kConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// How long the constructor pumps events while waiting for the daemon's address line or its exit.
constexpr double kStartSeconds = 10;

}  // namespace

PrivateSessionBus::PrivateSessionBus() {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
  if (program.isEmpty()) {
    problem_ = QStringLiteral("no dbus-daemon on this machine (scripts/setup installs it)");
    return;
  }
  if (!dir_.isValid()) {
    problem_ = QStringLiteral("no temporary folder for the bus");
    return;
  }
  const QString configPath = dir_.filePath(QStringLiteral("bus.conf"));
  QFile config(configPath);
  if (!config.open(QIODevice::WriteOnly) ||
      config.write(QString::fromLatin1(kConfig).arg(dir_.path()).toUtf8()) < 0) {
    problem_ = QStringLiteral("the bus configuration could not be written");
    return;
  }
  config.close();
  daemon_.setProgram(program);
  // --nofork keeps the daemon a child that QProcess can kill. --print-address=1 writes the address
  // to standard output, which is read below as the first line.
  daemon_.setArguments({QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
  // Its complaints (a root daemon that may not raise its file limit) are read only when it fails.
  daemon_.setProcessChannelMode(QProcess::SeparateChannels);
  daemon_.start();
  // Stops when a whole line has arrived or the daemon has exited. If the time runs out first,
  // neither holds and the check below reports the failure.
  PumpRealEventsUntil([&] { return daemon_.canReadLine() || daemon_.state() == QProcess::NotRunning; }, kStartSeconds);
  if (!daemon_.canReadLine()) {
    problem_ = QStringLiteral("dbus-daemon did not start: ") + daemon_.errorString() + QLatin1Char(' ') +
               QString::fromLocal8Bit(daemon_.readAllStandardError());
    return;
  }
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateSessionBus::~PrivateSessionBus() {
  // Closes the connections while the daemon still runs, before it is killed.
  for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
  if (daemon_.state() == QProcess::NotRunning) return;
  daemon_.kill();
  daemon_.waitForFinished(5000);
}

QString PrivateSessionBus::Connect() {
  if (!IsRunning()) return QString();
  // The counter is shared by every bus in the process, so connection names never repeat across
  // instances. Each name is recorded even if connecting fails, so the destructor still removes it.
  static int next = 0;
  const QString name = QStringLiteral("test-private-bus-%1").arg(++next);
  connections_.append(name);
  return QDBusConnection::connectToBus(address_, name).isConnected() ? name : QString();
}

}  // namespace testing_support
