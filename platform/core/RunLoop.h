#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

#include "platform/core/Guard.h"

namespace platform {

// A scheduled call that can be cancelled; cancelling after it fired does nothing.
class Timer {
 public:
  struct State;
  Timer() = default;
  explicit Timer(std::shared_ptr<State> state) : state_(std::move(state)) {}
  void Cancel();
  bool IsActive() const;

 private:
  std::shared_ptr<State> state_;
};

struct Timer::State {
  std::function<void()> fn;
  Guard guard;
  double interval = 0;  // seconds between firings for repeating timers, 0 for one-shot
  bool cancelled = false;
  bool fired = false;
  std::function<void()> stop;  // backend hook that releases the timer's resources
};

// Where delays and timers go. Production runs them on QTimer and the system clock; tests
// install a ManualClock that fires them when virtual time is advanced.
class RunLoopBackend {
 public:
  virtual ~RunLoopBackend() = default;
  virtual void Schedule(const std::shared_ptr<Timer::State>& state, double seconds) = 0;
  virtual QDateTime Now() const = 0;
};

class RunLoop {
 public:
  // Calls fn once after `seconds` unless the guard's owner died or the timer was cancelled.
  static Timer After(double seconds, Guard guard, std::function<void()> fn);
  // Calls fn every `seconds` until cancelled or until the guard's owner dies.
  static Timer Every(double seconds, Guard guard, std::function<void()> fn);
  // Runs fn at the next turn of the loop.
  static Timer Post(Guard guard, std::function<void()> fn) { return After(0, std::move(guard), std::move(fn)); }

  static RunLoopBackend& Backend();
  // Installs a backend (nullptr restores production); returns the previous one.
  static RunLoopBackend* Install(RunLoopBackend* backend);

  // Used by backends when a timer is due: runs it unless cancelled or dead, re-arms repeats.
  static void Fire(const std::shared_ptr<Timer::State>& state);
};

// The current time as the installed run-loop backend sees it.
class Clock {
 public:
  static QDateTime Now() { return RunLoop::Backend().Now(); }
  static qint64 NowMSecs() { return Now().toMSecsSinceEpoch(); }
};

}  // namespace platform
