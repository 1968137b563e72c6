#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/net/UrlConnection.h"
#include "platform/ui/LoadingOverlay.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/MainScreenTest.h"

using testing_support::RunUntil;

namespace {

// The console of a citizen's day in the app: everything printed from the start on.
class ConsoleTest : public testing_support::MainScreenTest {
 protected:
  void SetUp() override {
    platform::SetLogSink([this](const QString& line) { console_ << line; });
    MainScreenTest::SetUp();
  }
  void Open(const QString& screen) {
    Main().PushViewController(ScreenDirectory::Shared().Make(screen));
    Settle();
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty() && platform::UrlConnection::InFlightCount() == 0; });
    Settle();
  }

  QStringList console_;
};

// The account is the citizen's mobile number: it is in the addresses, the photo paths and the
// records the app handles, and none of it reaches the console, nor the names of the citizen or
// of the contact person.
TEST_F(ConsoleTest, ALoggedInRoadPrintsNeitherThePhoneNumberNorTheName) {
  ASSERT_TRUE(LogIn());
  for (const char* screen : {"PersonalViewController", "MessageViewController", "ShowPersonalInformationViewController",
                             "DriverBindingInfoViewController", "MineVehicleViewController", "MyBusinessViewController",
                             "MyReservationViewController"}) {
    SCOPED_TRACE(screen);
    ASSERT_TRUE(ScreenDirectory::Shared().Contains(QString::fromLatin1(screen)));
    Open(QString::fromLatin1(screen));
  }
  ASSERT_GT(console_.size(), 20);
  for (const QString& line : console_) {
    for (const char* personal : {"13800138000", "张伟", "13912345678", "李娜"}) {
      EXPECT_FALSE(line.contains(QString::fromUtf8(personal))) << line.toStdString();
    }
  }
}

}  // namespace
