#pragma once

#include <QDateTime>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/RunLoop.h"

namespace platform {

// Virtual time for tests. Installs itself as the run-loop backend while it lives; timers fire
// only when Advance() moves time past them, in due order and, at equal times, in the order
// they were scheduled.
class ManualClock : public RunLoopBackend {
 public:
  explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
  ~ManualClock() override;
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  void Schedule(const std::shared_ptr<Timer::State>& state, double seconds) override;
  QDateTime Now() const override { return now_; }

  // Moves time forward by `seconds`, firing every timer that falls due on the way.
  void Advance(double seconds);
  // Sets the clock to a moment (forward only), firing what falls due.
  void AdvanceTo(const QDateTime& moment);
  // The due time of the earliest live timer, if any.
  std::optional<QDateTime> NextDue() const;
  // Jumps to the next due timer and fires everything due then. False when none is pending.
  bool FireNext();
  int PendingCount() const;

 private:
  struct Key {
    qint64 dueMs;
    quint64 seq;
    bool operator<(const Key& o) const { return dueMs != o.dueMs ? dueMs < o.dueMs : seq < o.seq; }
  };
  void Prune() const;

  QDateTime now_;
  quint64 seq_ = 0;
  mutable std::map<Key, std::shared_ptr<Timer::State>> timers_;
  RunLoopBackend* previous_ = nullptr;
};

}  // namespace platform
