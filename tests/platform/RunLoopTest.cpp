/*
 * Tests the run loop under the test's virtual clock, and the notification center's delivery rules.
 * Timers made by RunLoop::After and RunLoop::Every fire only as VirtualClock().Advance moves time.
 * A Guard built from an owner silences its callbacks once that owner is gone. The center matches
 * observers by name and, when one is given, by sender, and drops registrations whose guard's owner
 * has died.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using testing_support::VirtualClock;

TEST(ManualClock, TimersDueTogetherFireInScheduleOrder) {
  QStringList fired;
  RunLoop::After(2, Guard(), [&] { fired << "b"; });
  RunLoop::After(1, Guard(), [&] { fired << "a"; });
  RunLoop::After(2, Guard(), [&] { fired << "c"; });
  // At 1.5 s only the 1-second timer is due. The two 2-second timers then fire in the order they
  // were scheduled, b before c.
  VirtualClock().Advance(1.5);
  EXPECT_EQ(fired, QStringList{"a"});
  VirtualClock().Advance(0.5);
  EXPECT_EQ(fired, (QStringList{"a", "b", "c"}));
}

TEST(ManualClock, CancelledTimerNeverFires) {
  int count = 0;
  Timer timer = RunLoop::After(1, Guard(), [&] { ++count; });
  EXPECT_TRUE(timer.IsActive());
  timer.Cancel();
  EXPECT_FALSE(timer.IsActive());
  VirtualClock().Advance(10);
  EXPECT_EQ(count, 0);
}

TEST(ManualClock, CallbacksOfADeadGuardNeverRun) {
  int count = 0;
  auto owner = std::make_shared<int>(1);
  RunLoop::After(1, Guard(owner), [&] { ++count; });
  Timer repeating = RunLoop::Every(1, Guard(owner), [&] { ++count; });
  VirtualClock().Advance(1);
  EXPECT_EQ(count, 2);
  // Once the owner is gone neither callback runs again, and the repeating timer reports itself
  // inactive.
  owner.reset();
  VirtualClock().Advance(5);
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(repeating.IsActive());
}

TEST(ManualClock, RepeatingTimerCanCancelItselfAndNowMoves) {
  const QDateTime start = Clock().Now();
  int count = 0;
  Timer timer;
  // It ticks at 0.5, 1.0 and 1.5 s, and the third tick cancels it. The rest of the 10-second
  // advance adds no ticks, while Now still moves by the full 10000 ms.
  timer = RunLoop::Every(0.5, Guard(), [&] {
    if (++count == 3) timer.Cancel();
  });
  VirtualClock().Advance(10);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(start.msecsTo(platform::Clock::Now()), 10000);
}

TEST(NotificationCenter, DeliversByNameAndSenderAndForgetsDeadObservers) {
  auto& center = NotificationCenter::Default();
  auto observer = std::make_shared<int>(0);
  int sender = 0;
  QVariantMap seen;
  int any = 0;
  center.AddObserver(Guard(observer), "Count", [&](const Notification& n) { seen = n.userInfo; });
  // Passing &sender limits this registration to posts from that sender; the first registration
  // names no sender and takes every Count post.
  center.AddObserver(Guard(observer), "Count", [&](const Notification&) { ++any; }, &sender);

  center.Post("Count", nullptr, {{"n", 3}});
  EXPECT_EQ(seen.value("n").toInt(), 3);
  EXPECT_EQ(any, 0);  // that registration waits for `sender` only
  center.Post("Count", &sender);
  EXPECT_EQ(any, 1);
  center.Post("Other");
  EXPECT_EQ(any, 1);

  observer.reset();
  seen.clear();
  center.Post("Count", &sender, {{"n", 4}});
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_EQ(any, 1);
  // No Count registration remains once the guard's owner is gone.
  EXPECT_EQ(center.ObserverCount("Count"), 0);
}

TEST(NotificationCenter, RemoveObserverEndsItsRegistrations) {
  auto& center = NotificationCenter::Default();
  auto observer = std::make_shared<int>(0);
  int calls = 0;
  center.AddObserver(Guard(observer), "A", [&](const Notification&) { ++calls; });
  center.AddObserver(Guard(observer), "B", [&](const Notification&) { ++calls; });
  // Removing by observer and name ends only the A registration; with no name, every registration
  // of that observer ends.
  center.RemoveObserver(observer.get(), "A");
  center.Post("A");
  center.Post("B");
  EXPECT_EQ(calls, 1);
  center.RemoveObserver(observer.get());
  center.Post("B");
  EXPECT_EQ(calls, 1);
}
