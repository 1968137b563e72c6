#pragma once

#include <QObject>
#include <QPointF>
#include <functional>

#include "platform/ui/Touch.h"
#include "platform/ui/WeakDelegate.h"

class QWidget;

namespace platform {

class GestureRecognizerDelegate;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Watches the touches that fall inside its view (its subviews included) without taking them
// from the views, and runs its action when it recognizes its gesture; a recognizer that takes
// the touch (`TakeTouch`) keeps the rest of it to itself. The view owns it: it is made with the
// view and dies with it.
class GestureRecognizer : public QObject {
 public:
  using Action = std::function<void(GestureRecognizer*)>;

  GestureRecognizer(QWidget* view, Action action);
  ~GestureRecognizer() override;

  QWidget* View() const;
  void SetDelegate(GestureRecognizerDelegate* delegate);
  GestureRecognizerDelegate* Delegate() const;
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  GestureState State() const { return state_; }
  // Where the touch is (or ended), in `view`'s coordinates (the recognizer's view when null).
  QPointF LocationInView(const QWidget* view = nullptr) const;

  // The touch pipeline, fed by the application's event filter.
  void Begin(const Touch& touch, qint64 timeMs);
  virtual void TouchMoved(const Touch& touch, qint64 timeMs) {}
  virtual void TouchEnded(const Touch& touch, qint64 timeMs) {}
  virtual void TouchCancelled() { Reset(); }
  bool IsTracking() const { return tracking_; }

 protected:
  virtual void TouchBegan(const Touch& touch, qint64 timeMs) {}
  // The touch being tracked is this recognizer's from now on: the views under the finger and
  // the other recognizers lose it (TouchCancelledEvent, TouchCancelled), and its moves and lift
  // reach nothing else, so its lift is nobody's tap.
  void TakeTouch();
  void Fire(GestureState state);
  void Reset();

  Touch start_;
  Touch current_;
  qint64 startMs_ = 0;

 private:
  Action action_;
  WeakDelegate<GestureRecognizerDelegate> delegate_;
  bool enabled_ = true;
  bool tracking_ = false;
  GestureState state_ = GestureState::Possible;
};

}  // namespace platform
