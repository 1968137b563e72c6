#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "account/login/PasswordHash.h"
#include "platform/core/Images.h"
#include "platform/core/Log.h"
#include "platform/core/ManualClock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Paths.h"
#include "platform/net/Reachability.h"
#include "platform/net/UrlConnection.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/Services.h"
#include "app/AppAssembly.h"
#include "tests/support/TestSupport.h"

namespace testing_support {
extern platform::ManualClock* g_clock;
extern QString g_home;
}  // namespace testing_support

namespace {

// Every test gets a fresh home folder, a manual clock and default reachability.
class PerTestEnvironment : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    dir_ = std::make_unique<QTemporaryDir>();
    testing_support::g_home = dir_->path();
    platform::SetHomeFolder(dir_->path());
    clock_ = std::make_unique<platform::ManualClock>();
    testing_support::g_clock = clock_.get();
    platform::Reachability::SetOverride(2);
    // Nothing a test does may reach a real browser, dialler or dialog by accident.
    platform::Services::InstallRecorders();
    // The screen directory and the shell's hooks, as main puts them together.
    AssembleApp();
  }
  void OnTestEnd(const testing::TestInfo& info) override {
    // A console the test captured into a list of its own is gone with the test.
    platform::SetLogSink(nullptr);
    // What the test left on the wire ends here, against its stand-ins that are gone, with its
    // home folder, clock and recording services still in place: not during the next test, whose
    // stand-in may listen on the same port.
    const bool drained = testing_support::PumpRealEventsUntil(
        [] {
          return platform::UrlConnection::InFlightCount() == 0 && platform::DesktopNotifications::CallsInFlight() == 0;
        },
        20);
    if (!drained) {
      fprintf(stderr, "%s.%s left %d exchanges and %d desktop calls on the wire\n", info.test_suite_name(), info.name(),
              platform::UrlConnection::InFlightCount(), platform::DesktopNotifications::CallsInFlight());
    }
    platform::Services::ResetAll();
    platform::Reachability::SetOverride(std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    testing_support::g_clock = nullptr;
    clock_.reset();
    platform::SetHomeFolder(QString());
    dir_.reset();
  }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<platform::ManualClock> clock_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Nothing here may reach the desktop's own session bus; tests that need one start their own.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vehicle-office-tests-have-no-session-bus");
  testing::InitGoogleTest(&argc, argv);
  // Browser views' engine needs the shared GL context, as in the app.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vehicle-office-tests"));
  // Pictures decode under the app's own allocation limit.
  platform::LimitPictureAllocations();
  // One fixed font with CJK glyphs keeps text metrics stable from machine to machine.
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(14);
  // Unhinted, as the app draws it.
  font.setHintingPreference(QFont::PreferNoHinting);
  QApplication::setFont(font);
  // Hashes keep their own iteration count, so a lower one only saves time: production's
  // 100,000 rounds per hash made the account tests the slowest folder.
  PasswordHash::SetWorkFactor(1000);
  testing::UnitTest::GetInstance()->listeners().Append(new PerTestEnvironment);
  return RUN_ALL_TESTS();
}
