/*
 * Checks Animation and Transition against the VirtualClock. Changes made in an Animate block
 * appear only as the clock advances. A later animation of a view overrides an earlier one.
 * Completion runs once the duration has passed, or on the next clock turn for zero seconds. A push
 * Transition puts one mouse-transparent overlay over its container while it runs and leaves the
 * real views beneath unpainted until it ends.
 */
#include <gtest/gtest.h>

#include <QPointer>

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Transition.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using testing_support::VirtualClock;

namespace {

// Halfway through (0.2 of 0.4s) the tile must lie strictly between its start and end x, which
// shows interpolation rather than a jump. At 0.4s it sits exactly at the end, alpha is 0, and
// completion has run once with finished true.
TEST(AnimationTest, FramesAndAlphaMoveWithTheClockThenCompletionRuns) {
  View root(QRect(0, 0, 320, 568));
  auto* tile = new View(QRect(0, 0, 320, 180), &root);
  auto* line = new View(QRect(0, 180, 64, 2), &root);
  int completions = 0;

  Animation::Animate(0.4, [&] {
    tile->setGeometry(-320, 0, 320, 180);
    SetAlpha(line, 0);
  }, [&](bool finished) {
    EXPECT_TRUE(finished);
    ++completions;
  });

  // Nothing has moved until the clock does.
  EXPECT_EQ(tile->geometry(), QRect(0, 0, 320, 180));
  EXPECT_DOUBLE_EQ(Alpha(line), 1.0);
  // Counts this animation while it runs; 0 once it has completed.
  EXPECT_EQ(Animation::RunningCount(), 1);
  VirtualClock().Advance(0.2);
  EXPECT_LT(tile->x(), 0);
  EXPECT_GT(tile->x(), -320);
  EXPECT_EQ(completions, 0);
  VirtualClock().Advance(0.2);
  EXPECT_EQ(tile->geometry(), QRect(-320, 0, 320, 180));
  EXPECT_DOUBLE_EQ(Alpha(line), 0.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Animation::RunningCount(), 0);
}

// The second animation starts at 0.1s. At 1.1s both have ended, and the view must be where the
// later block put it, not at the (100, 0) the first one aimed for.
TEST(AnimationTest, ALaterAnimationTakesAViewOver) {
  View root(QRect(0, 0, 320, 568));
  auto* view = new View(QRect(0, 0, 10, 10), &root);
  Animation::Animate(1.0, [&] { view->move(100, 0); });
  VirtualClock().Advance(0.1);
  Animation::Animate(0.2, [&] { view->move(0, 50); });
  VirtualClock().Advance(1.0);
  EXPECT_EQ(view->pos(), QPoint(0, 50));
}

// A zero duration applies the changes at once but still defers completion until the clock is
// advanced, even by 0.
TEST(AnimationTest, ZeroSecondsAppliesAtOnceAndCompletesOnTheNextTurn) {
  View root(QRect(0, 0, 320, 568));
  auto* view = new View(QRect(0, 0, 10, 10), &root);
  bool done = false;
  Animation::Animate(0, [&] { view->move(5, 5); }, [&](bool) { done = true; });
  EXPECT_EQ(view->pos(), QPoint(5, 5));
  EXPECT_FALSE(done);
  VirtualClock().Advance(0);
  EXPECT_TRUE(done);
}

// The Transition is made before child is added and run after it. While it runs, exactly one
// visible mouse-transparent subview sits in content; after 0.5s completion has run and that
// subview is gone.
TEST(AnimationTest, PushTransitionShowsOldAndNewThenGetsOutOfTheWay) {
  Window window;
  window.MakeKeyAndVisible();
  auto* content = new View(window.rect(), &window);
  auto* home = new Label(QRect(0, 0, 320, 40), content);
  home->SetText("首页");
  content->show();

  Transition push(content, TransitionType::Push, TransitionSubtype::FromRight, 0.5);
  auto* child = new Label(QRect(0, 0, 320, 568), content);
  child->SetText("登录");
  child->show();
  bool done = false;
  push.Run([&] { done = true; });

  // Counts visible subviews of content that ignore the mouse, that is, the transition's overlays.
  const auto overlays = [&] {
    int count = 0;
    for (QWidget* w : Subviews(content)) count += w->testAttribute(Qt::WA_TransparentForMouseEvents) && w->isVisible();
    return count;
  };
  EXPECT_EQ(overlays(), 1);
  VirtualClock().Advance(0.5);
  EXPECT_TRUE(done);
  EXPECT_EQ(overlays(), 0);
}

// Counts the times it is painted.
class CountingView : public View {
 public:
  using View::View;
  // Incremented in paintEvent, so tests can tell whether the real view was painted.
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    View::paintEvent(event);
  }
};

// Halfway through, the frame shows white at x=5 and green at x=315. Since next was not painted,
// these are the transition's pictures of old and new. After the full 0.5s the real view shows and
// is painted again.
TEST(AnimationTest, WhileATransitionShowsItsPicturesTheViewsBeneathAreNotPainted) {
  Window window;
  window.MakeKeyAndVisible();
  auto* content = new View(window.rect(), &window);
  SetBackgroundColor(content, Qt::white);
  content->show();

  Transition push(content, TransitionType::Push, TransitionSubtype::FromRight, 0.5);
  auto* next = new CountingView(content->rect(), content);
  SetBackgroundColor(next, Qt::green);
  next->show();
  bool done = false;
  push.Run([&] { done = true; });
  const int paintsAtStart = next->paints;

  VirtualClock().Advance(0.25);
  const QImage frame = window.grab().toImage();
  // An unchanged count shows that the green on the right is the picture, not next itself.
  EXPECT_EQ(next->paints, paintsAtStart);
  // Half way: the old picture on the left, the new one coming in on the right.
  EXPECT_EQ(frame.pixelColor(5, 300), QColor(Qt::white));
  EXPECT_EQ(frame.pixelColor(315, 300), QColor(Qt::green));

  VirtualClock().Advance(0.25);
  EXPECT_TRUE(done);
  EXPECT_EQ(window.grab().toImage().pixelColor(5, 300), QColor(Qt::green));
  EXPECT_GT(next->paints, paintsAtStart);
}

}  // namespace
