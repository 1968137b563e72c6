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

}  // namespace
