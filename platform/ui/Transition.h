#pragma once

#include <QImage>
#include <QPointer>
#include <functional>

class QWidget;

namespace platform {

enum class TransitionType { Push, MoveIn, Reveal, Fade };
enum class TransitionSubtype { FromRight, FromLeft, FromTop, FromBottom };

// A whole-view transition (the new content pushes the old one out, fades in, ...). Made
// before the change, it takes a picture of the view; Run() after the change shows the old
// picture leaving and the new content arriving over `seconds` on the run loop. A view that is
// not on screen just waits the time out.
class Transition {
 public:
  Transition(QWidget* view, TransitionType type, TransitionSubtype subtype, double seconds);

  void Run(std::function<void()> completion = {});

 private:
  QPointer<QWidget> view_;
  TransitionType type_;
  TransitionSubtype subtype_;
  double seconds_;
  QImage before_;
};

}  // namespace platform
