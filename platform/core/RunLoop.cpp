#include "platform/core/RunLoop.h"

#include <QTimer>
#include <algorithm>

namespace platform {

namespace {

// Production: QTimer on the main thread, system clock.
class QtBackend : public RunLoopBackend {
 public:
  void Schedule(const std::shared_ptr<Timer::State>& state, double seconds) override {
    ScheduleAt(state, QDateTime::currentMSecsSinceEpoch() + static_cast<qint64>(seconds * 1000 + 0.5));
  }
  QDateTime Now() const override { return QDateTime::currentDateTime(); }

 private:
  // QTimer takes an int of milliseconds; far-off timers wait in steps of at most a day.
  static constexpr qint64 kMaxStepMs = 24LL * 3600 * 1000;

  void ScheduleAt(const std::shared_ptr<Timer::State>& state, qint64 dueMs) {
    const qint64 remaining = std::max<qint64>(0, dueMs - QDateTime::currentMSecsSinceEpoch());
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // The QTimer holds the state: a timer whose handle the caller dropped still fires.
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, s = state, dueMs] {
      timer->deleteLater();
      s->stop = nullptr;
      if (QDateTime::currentMSecsSinceEpoch() < dueMs) {
        if (!s->cancelled) ScheduleAt(s, dueMs);
        return;
      }
      RunLoop::Fire(s);
    });
    state->stop = [timer] { timer->stop(); timer->deleteLater(); };
    timer->start(static_cast<int>(std::min(remaining, kMaxStepMs)));
  }
};

QtBackend& Production() {
  static QtBackend backend;
  return backend;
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
