#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using testing_support::VirtualClock;

namespace {

// As a form screen does: touches inside the choice list are left to the list; touches in the
// form end editing.
class FormGestureDelegate : public GestureRecognizerDelegate {
 public:
  bool ShouldReceiveTouch(GestureRecognizer*, const Touch& touch) override {
    if (IsDescendant(touch.view, list)) return false;
    EndEditing(form);
    return true;
  }
  QWidget* list = nullptr;
  QWidget* form = nullptr;
};

TEST(GestureTest, TapAnywhereInTheViewAndTheShouldReceiveHook) {
  View form(QRect(0, 0, 320, 568));
  auto* field = new TextField(QRect(10, 10, 200, 30), &form);
  auto* label = new Label(QRect(10, 100, 200, 30), &form);
  auto* list = new View(QRect(10, 200, 200, 150), &form);
  auto* row = new Label(QRect(0, 0, 200, 30), list);
  FormGestureDelegate delegate;
  delegate.list = list;
  delegate.form = &form;
  int taps = 0;
  auto* tap = new TapGestureRecognizer(&form, [&](GestureRecognizer* g) {
    EXPECT_EQ(g->State(), GestureState::Ended);
    ++taps;
  });
  tap->SetDelegate(&delegate);
  ASSERT_TRUE(field->BecomeFirstResponder());

  UserActions::Tap(label);
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(field->IsFirstResponder());

  UserActions::Tap(row);
  EXPECT_EQ(taps, 1);

  UserActions::Drag(&form, QPoint(100, 400), QPoint(200, 400));
  EXPECT_EQ(taps, 1);
}

TEST(GestureTest, SwipesByDirection) {
  View carousel(QRect(0, 0, 320, 180));
  std::vector<std::string> seen;
  new SwipeGestureRecognizer(&carousel, SwipeDirection::Left, [&](GestureRecognizer*) { seen.push_back("left"); });
  new SwipeGestureRecognizer(&carousel, SwipeDirection::Right, [&](GestureRecognizer*) { seen.push_back("right"); });

  UserActions::Swipe(&carousel, SwipeDirection::Left);
  UserActions::Swipe(&carousel, SwipeDirection::Right);
  UserActions::Swipe(&carousel, SwipeDirection::Up);
  UserActions::Tap(&carousel);

  EXPECT_EQ(seen, (std::vector<std::string>{"left", "right"}));
}

TEST(GestureTest, LongPressBeginsAfterHalfASecondOnTheClock) {
  View photo(QRect(0, 0, 200, 200));
  std::vector<GestureState> states;
  new LongPressGestureRecognizer(&photo, [&](GestureRecognizer* g) { states.push_back(g->State()); });

  UserActions::Press(&photo, QPoint(50, 50));
  VirtualClock().Advance(0.4);
  EXPECT_TRUE(states.empty());
  VirtualClock().Advance(0.1);
  EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began}));
  UserActions::Release(&photo, QPoint(50, 50));
  EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Ended}));

  // A short press is no long press.
  UserActions::Press(&photo, QPoint(50, 50));
  VirtualClock().Advance(0.2);
  UserActions::Release(&photo, QPoint(50, 50));
  VirtualClock().Advance(1);
  EXPECT_EQ(states.size(), 2u);
}

TEST(GestureTest, ButtonsStillWorkUnderATapRecognizer) {
  View form(QRect(0, 0, 320, 568));
  auto* button = new Button(QRect(10, 10, 100, 40), &form);
  int pressed = 0;
  int taps = 0;
  button->AddAction([&] { ++pressed; });
  new TapGestureRecognizer(&form, [&](GestureRecognizer*) { ++taps; });

  UserActions::Tap(button);

  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(taps, 1);
}

}  // namespace
