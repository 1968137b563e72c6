#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "platform/core/RunLoop.h"

using namespace platform;

namespace {

// The production backend (QTimer) in place of the test's manual clock, for one test.
class RunLoopProductionTest : public testing::Test {
 protected:
  void SetUp() override { manual_ = RunLoop::Install(nullptr); }
  void TearDown() override { RunLoop::Install(manual_); }

  static bool PumpUntil(const std::function<bool()>& predicate) {
    QElapsedTimer timer;
    timer.start();
    while (!predicate() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return predicate();
  }

 private:
  RunLoopBackend* manual_ = nullptr;
};

// Requests start from a delayed call whose handle nobody keeps.
TEST_F(RunLoopProductionTest, TimerWhoseHandleWasDroppedStillFires) {
  int fired = 0;
  RunLoop::After(0.01, Guard(), [&] { ++fired; });
  EXPECT_TRUE(PumpUntil([&] { return fired == 1; }));
}

TEST_F(RunLoopProductionTest, CancelledAndDeadTimersStaySilent) {
  QStringList fired;
  Timer cancelled = RunLoop::After(0.005, Guard(), [&] { fired << "cancelled"; });
  auto owner = std::make_shared<int>(0);
  RunLoop::After(0.005, Guard(owner), [&] { fired << "dead"; });
  RunLoop::After(0.02, Guard(), [&] { fired << "last"; });
  cancelled.Cancel();
  owner.reset();
  EXPECT_TRUE(PumpUntil([&] { return fired.contains("last"); }));
  EXPECT_EQ(fired, QStringList{"last"});
}

}  // namespace
