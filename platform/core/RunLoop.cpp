#include "platform/core/RunLoop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <unordered_map>

namespace platform {

namespace {

// Production: Qt timers on the main thread, system clock. One object holds every pending timer
// as a timer id of its own, so a firing allocates no timer object and posts nothing.
class QtBackend : public QObject, public RunLoopBackend {
 public:
  QtBackend() {
    if (const QCoreApplication* app = QCoreApplication::instance()) moveToThread(app->thread());
  }

  void Schedule(const std::shared_ptr<Timer::State>& state, double seconds) override {
    const qint64 dueMs = QDateTime::currentMSecsSinceEpoch() + static_cast<qint64>(seconds * 1000 + 0.5);
    if (QThread::currentThread() == thread()) {
      ScheduleAt(state, dueMs);
    } else {
      // Timers run on the main thread, whoever sets them.
      QMetaObject::invokeMethod(this, [this, state, dueMs] { ScheduleAt(state, dueMs); }, Qt::QueuedConnection);
    }
  }
  QDateTime Now() const override { return QDateTime::currentDateTime(); }

 protected:
  void timerEvent(QTimerEvent* event) override {
    const int id = event->timerId();
    killTimer(id);
    const auto it = pending_.find(id);
    if (it == pending_.end()) return;
    const Pending pending = std::move(it->second);
    pending_.erase(it);
    pending.state->stop = nullptr;
    if (QDateTime::currentMSecsSinceEpoch() < pending.dueMs) {
      ScheduleAt(pending.state, pending.dueMs);
      return;
    }
    RunLoop::Fire(pending.state);
  }

 private:
  // Qt timers take an int of milliseconds; far-off timers wait in steps of at most a day.
  static constexpr qint64 kMaxStepMs = 24LL * 3600 * 1000;

  struct Pending {
    std::shared_ptr<Timer::State> state;  // held here: a timer whose handle was dropped still fires
    qint64 dueMs = 0;
  };

  void ScheduleAt(const std::shared_ptr<Timer::State>& state, qint64 dueMs) {
    if (state->cancelled) return;
    const qint64 remaining = std::max<qint64>(0, dueMs - QDateTime::currentMSecsSinceEpoch());
    const int id = startTimer(std::chrono::milliseconds(std::min(remaining, kMaxStepMs)), Qt::PreciseTimer);
    if (id == 0) return;
    pending_[id] = Pending{state, dueMs};
    // Cleared when the timer fires, so the hook only ever meets its own, still pending id.
    state->stop = [this, id] {
      if (pending_.erase(id)) killTimer(id);
    };
  }

  std::unordered_map<int, Pending> pending_;
};

// Made once and never destroyed: timers may be set until the very end of the program.
QtBackend& Production() {
  static QtBackend* backend = new QtBackend;
  return *backend;
}

RunLoopBackend* g_backend = nullptr;

// Pending timers must survive until they fire even when nobody keeps the handle.
std::shared_ptr<Timer::State> Arm(double seconds, double interval, Guard guard, std::function<void()> fn) {
  auto state = std::make_shared<Timer::State>();
  state->fn = std::move(fn);
  state->guard = std::move(guard);
  state->interval = interval;
  RunLoop::Backend().Schedule(state, seconds < 0 ? 0 : seconds);
  return state;
}

}  // namespace

void Timer::Cancel() {
  if (!state_) return;
  state_->cancelled = true;
  if (state_->stop) {
    auto stop = std::move(state_->stop);
    state_->stop = nullptr;
    stop();
  }
  state_->fn = nullptr;
}

bool Timer::IsActive() const {
  return state_ && !state_->cancelled && (!state_->fired || state_->interval > 0) && state_->guard.Alive();
}

Timer RunLoop::After(double seconds, Guard guard, std::function<void()> fn) {
  return Timer(Arm(seconds, 0, std::move(guard), std::move(fn)));
}

Timer RunLoop::Every(double seconds, Guard guard, std::function<void()> fn) {
  return Timer(Arm(seconds, seconds, std::move(guard), std::move(fn)));
}

RunLoopBackend& RunLoop::Backend() { return g_backend ? *g_backend : Production(); }

RunLoopBackend* RunLoop::Install(RunLoopBackend* backend) {
  RunLoopBackend* previous = g_backend;
  g_backend = backend;
  return previous;
}

void RunLoop::Fire(const std::shared_ptr<Timer::State>& state) {
  if (state->cancelled || !state->fn) return;
  if (!state->guard.Alive()) {
    state->cancelled = true;
    state->fn = nullptr;
    return;
  }
  state->fired = true;
  if (state->interval > 0) {
    // Re-arm before running, so that the callback may cancel its own timer.
    Backend().Schedule(state, state->interval);
    auto fn = state->fn;
    fn();
  } else {
    auto fn = std::move(state->fn);
    state->fn = nullptr;
    fn();
  }
}

}  // namespace platform
