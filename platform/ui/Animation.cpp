/*
 * Animate snapshots the frame and alpha of every widget, runs `changes`, and turns each widget
 * whose values moved into a Track from old to new. A shared Running record holds the tracks, the
 * timing and a frame timer. Drivers maps each view to the newest animation that claimed it, and
 * Apply skips a track whose animation is no longer the driver, so a later animation takes the view
 * over. A final RunLoop::After snaps the tracks to their end, clears its driver entries, lowers
 * g_running and calls the completion.
 */
#include "platform/ui/Animation.h"

#include <QApplication>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

struct Snapshot {
  QRect frame;
  double alpha;
};

struct Track {
  QPointer<QWidget> view;
  Snapshot from;
  Snapshot to;
  bool frameChanges;
  bool alphaChanges;
  quint64 owner;  // the animation that drives it; a later one takes a view over
};

struct Running {
  quint64 id;
  std::vector<Track> tracks;
  qint64 startMs;
  double seconds;
  AnimationCurve curve;
  Timer frames;
};

int g_running = 0;
quint64 g_nextId = 1;
// Which animation drives each view now.
std::unordered_map<const QWidget*, quint64>& Drivers() {
  static std::unordered_map<const QWidget*, quint64> drivers;
  return drivers;
}

double Ease(double t, AnimationCurve curve) {
  switch (curve) {
    case AnimationCurve::Linear: return t;
    case AnimationCurve::EaseIn: return t * t;
    case AnimationCurve::EaseOut: return 1 - (1 - t) * (1 - t);
    // Two quadratic halves meet at 0.5; for example, 0.25 eases to 0.125 and 0.75 eases to 0.875.
    case AnimationCurve::EaseInOut: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
  }
  return t;
}

// Rounds to the nearest pixel, so Mix(0, 10, 0.25) gives 3.
int Mix(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }

void Apply(const Track& track, double t) {
  if (!track.view) return;
  auto it = Drivers().find(track.view.data());
  // A view taken over by a newer animation, or never claimed, is left as it is.
  if (it == Drivers().end() || it->second != track.owner) return;
  if (track.frameChanges) {
    const QRect& a = track.from.frame;
    const QRect& b = track.to.frame;
    track.view->setGeometry(Mix(a.x(), b.x(), t), Mix(a.y(), b.y(), t), Mix(a.width(), b.width(), t),
                            Mix(a.height(), b.height(), t));
  }
  if (track.alphaChanges) SetAlpha(track.view, track.from.alpha + (track.to.alpha - track.from.alpha) * t);
}

}  // namespace

void Animation::Animate(double seconds, const std::function<void()>& changes,
                        std::function<void(bool)> completion, AnimationCurve curve, double delay) {
  // What every view looks like before the changes.
  std::unordered_map<QWidget*, Snapshot> before;
  const auto widgets = QApplication::allWidgets();
  before.reserve(static_cast<size_t>(widgets.size()));
  for (QWidget* widget : widgets) before.emplace(widget, Snapshot{widget->geometry(), Alpha(widget)});
  if (changes) changes();

  auto running = std::make_shared<Running>();
  running->id = g_nextId++;
  running->seconds = std::max(0.0, seconds);
  running->curve = curve;
  // Widgets that `changes` created are not in `before`, so they appear at their new values without
  // a track.
  for (QWidget* widget : QApplication::allWidgets()) {
    auto it = before.find(widget);
    if (it == before.end()) continue;
    const Snapshot now{widget->geometry(), Alpha(widget)};
    const bool frameChanges = now.frame != it->second.frame;
    const bool alphaChanges = std::abs(now.alpha - it->second.alpha) > 1e-9;
    if (!frameChanges && !alphaChanges) continue;
    running->tracks.push_back(Track{widget, it->second, now, frameChanges, alphaChanges, running->id});
  }
  // Only with a positive duration do tracks claim their views and put them back at the old values,
  // so they move from there; with zero duration the views keep their new values at once.
  if (running->seconds > 0) {
    for (Track& track : running->tracks) {
      Drivers()[track.view.data()] = running->id;
      Apply(track, 0);
    }
  }

  ++g_running;
  const double total = delay + running->seconds;
  // The lambda holds the shared Running alive until it runs. Its driver entry is erased only while
  // it still belongs to this animation, so an animation that took the view over keeps its claim.
  auto finish = [running, completion = std::move(completion)] {
    running->frames.Cancel();
    for (const Track& track : running->tracks) {
      Apply(track, 1);
      auto it = Drivers().find(track.view.data());
      if (it != Drivers().end() && it->second == running->id) Drivers().erase(it);
    }
    --g_running;
    if (completion) completion(true);
  };
  if (running->seconds <= 0 && delay <= 0) {
    // Already in place; the completion still comes on the next turn of the loop.
    RunLoop::Post(Guard(), std::move(finish));
    return;
  }
  // Frames before the delay is over clamp t to 0. With delay 0.2 and seconds 0.5, at 450 ms t =
  // (450 - 200) / 500 = 0.5, which EaseInOut keeps at 0.5.
  running->startMs = Clock::NowMSecs() + static_cast<qint64>(delay * 1000);
  std::weak_ptr<Running> weak = running;
  // The timer lives inside Running, so it holds only a weak pointer; a shared one would make
  // Running own a timer that owns Running.
  running->frames = RunLoop::Every(kFrameSeconds, Guard(), [weak] {
    auto self = weak.lock();
    if (!self || self->seconds <= 0) return;
    const double t = std::clamp((Clock::NowMSecs() - self->startMs) / (self->seconds * 1000), 0.0, 1.0);
    const double eased = Ease(t, self->curve);
    for (const Track& track : self->tracks) Apply(track, eased);
  });
  // The pending end holds the animation until it has run.
  RunLoop::After(total, Guard(), std::move(finish));
}

int Animation::RunningCount() { return g_running; }

}  // namespace platform
