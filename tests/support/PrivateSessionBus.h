#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

// A session bus of the test's own: a dbus-daemon child of this process, listening in a fresh
// temporary folder, with no service files (nothing on it starts on demand). Nothing a test does
// reaches the desktop's real session bus. When the machine has no dbus-daemon, IsRunning() is
// false and Problem() says why.
class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  bool IsRunning() const { return !address_.isEmpty(); }
  QString Problem() const { return problem_; }
  QString Address() const { return address_; }

  // A new Qt D-Bus connection to this bus; answers its name (connected, or "" on failure). It
  // is dropped with the bus.
  QString Connect();

 private:
  QTemporaryDir dir_;
  QProcess daemon_;
  QString address_;
  QString problem_;
  QStringList connections_;
};

}  // namespace testing_support
