#include <gtest/gtest.h>

#include <QStringList>

#include "platform/core/RunLoop.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// The production backend (QTimer) in place of the test's manual clock, for one test.
class RunLoopProductionTest : public testing::Test {
 protected:
  void SetUp() override { manual_ = RunLoop::Install(nullptr); }
  void TearDown() override { RunLoop::Install(manual_); }

 private:
  RunLoopBackend* manual_ = nullptr;
};

// Requests start from a delayed call whose handle nobody keeps.
TEST_F(RunLoopProductionTest, TimerWhoseHandleWasDroppedStillFires) {
  int fired = 0;
  RunLoop::After(0.01, Guard(), [&] { ++fired; });
  EXPECT_TRUE(testing_support::PumpRealEventsUntil([&] { return fired == 1; }, 5));
}

TEST_F(RunLoopProductionTest, CancelledAndDeadTimersStaySilent) {
  QStringList fired;
  Timer cancelled = RunLoop::After(0.005, Guard(), [&] { fired << "cancelled"; });
  auto owner = std::make_shared<int>(0);
  RunLoop::After(0.005, Guard(owner), [&] { fired << "dead"; });
  RunLoop::After(0.02, Guard(), [&] { fired << "last"; });
  cancelled.Cancel();
  owner.reset();
  EXPECT_TRUE(testing_support::PumpRealEventsUntil([&] { return fired.contains("last"); }, 5));
  EXPECT_EQ(fired, QStringList{"last"});
}

TEST_F(RunLoopProductionTest, ARepeatingTimerRunsUntilCancelledAndAnOldHandleStopsNoNewerTimer) {
  int ticks = 0;
  Timer repeating;
  repeating = RunLoop::Every(0.001, Guard(), [&] {
    if (++ticks == 3) repeating.Cancel();
  });
  bool first = false;
  Timer done = RunLoop::After(0.001, Guard(), [&] { first = true; });
  EXPECT_TRUE(testing_support::PumpRealEventsUntil([&] { return first && ticks >= 3; }, 5));

  // Set after the others have ended (Qt may give it one of their ids): cancelling the old
  // handles leaves it alone.
  bool second = false;
  RunLoop::After(0.005, Guard(), [&] { second = true; });
  done.Cancel();
  repeating.Cancel();
  EXPECT_TRUE(testing_support::PumpRealEventsUntil([&] { return second; }, 5));
  EXPECT_EQ(ticks, 3);
}

}  // namespace
