/*
 * Virtual-time run-loop backend: Schedule files each timer state in a map keyed by due millisecond
 * and then a running sequence number, and AdvanceTo fires the earliest due entries one at a time.
 * Cancelled timers and those whose guard has died are dropped lazily before every query.
 */
#include "platform/core/ManualClock.h"

#include <cmath>

namespace platform {

ManualClock::ManualClock(QDateTime start) : now_(std::move(start)) { previous_ = RunLoop::Install(this); }

ManualClock::~ManualClock() {
  // Each stop hook captures this; clearing it keeps a later stop from reaching a destroyed clock.
  for (auto& [key, state] : timers_) state->stop = nullptr;
  RunLoop::Install(previous_);
}

void ManualClock::Schedule(const std::shared_ptr<Timer::State>& state, double seconds) {
  // Rounded to whole milliseconds: 1.5 s adds 1500, and 0.0004 s adds 0, so that timer is due at
  // once.
  const Key key{now_.toMSecsSinceEpoch() + static_cast<qint64>(std::llround(seconds * 1000)), seq_++};
  timers_[key] = state;
  state->stop = [this, key] { timers_.erase(key); };
}

void ManualClock::Prune() const {
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->second->cancelled || !it->second->guard.Alive()) {
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<QDateTime> ManualClock::NextDue() const {
  Prune();
  if (timers_.empty()) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(timers_.begin()->first.dueMs);
}

int ManualClock::PendingCount() const {
  Prune();
  return static_cast<int>(timers_.size());
}

void ManualClock::AdvanceTo(const QDateTime& moment) {
  const qint64 target = moment.toMSecsSinceEpoch();
  for (;;) {
    Prune();
    if (timers_.empty() || timers_.begin()->first.dueMs > target) break;
    auto it = timers_.begin();
    const qint64 due = it->first.dueMs;
    auto state = it->second;
    // Erased and unhooked before firing, so timers the handler schedules that fall due by the
    // target still fire in this loop.
    timers_.erase(it);
    state->stop = nullptr;
    if (due > now_.toMSecsSinceEpoch()) now_ = QDateTime::fromMSecsSinceEpoch(due);
    RunLoop::Fire(state);
  }
  if (target > now_.toMSecsSinceEpoch()) now_ = QDateTime::fromMSecsSinceEpoch(target);
}

void ManualClock::Advance(double seconds) {
  AdvanceTo(now_.addMSecs(static_cast<qint64>(std::llround(seconds * 1000))));
}

bool ManualClock::FireNext() {
  const auto due = NextDue();
  if (!due) return false;
  AdvanceTo(*due < now_ ? now_ : *due);
  return true;
}

}  // namespace platform
