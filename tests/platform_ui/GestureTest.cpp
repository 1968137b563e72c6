/*
 * Exercises tap, swipe and long-press recognizers driven by UserActions, checking which callbacks
 * fire and in which gesture state. Each test builds a small view tree, attaches recognizers to
 * views, then plays touches onto it. Long-press timing moves only when a test calls
 * VirtualClock().Advance, so a press can be held for an exact length of time. The cases cover a
 * recognizer delegate that refuses touches inside one subtree, a long press that takes its touch
 * away from a button, a table row or an enclosing tap recognizer, and a long press that ends a
 * scroll view's drag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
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
  // Returning false for a touch inside the list keeps the tap recognizer out of it. Any other
  // touch first ends editing in the form, so a field resigns even though the tap callback does
  // nothing about it.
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
  // The callback checks the state is Ended, so a tap reports only once the finger has lifted.
  auto* tap = new TapGestureRecognizer(&form, [&](GestureRecognizer* g) {
    EXPECT_EQ(g->State(), GestureState::Ended);
    ++taps;
  });
  tap->SetDelegate(&delegate);
  ASSERT_TRUE(field->BecomeFirstResponder());

  // The label lies outside the list, so the delegate accepts: the tap counts and the field stops
  // being first responder.
  UserActions::Tap(label);
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(field->IsFirstResponder());

  // The row is inside the list, so the delegate refuses the touch and the count stays at 1.
  UserActions::Tap(row);
  EXPECT_EQ(taps, 1);

  // A 100-point drag is no tap, so the recognizer does not fire even though the delegate would
  // accept it.
  UserActions::Drag(&form, QPoint(100, 400), QPoint(200, 400));
  EXPECT_EQ(taps, 1);
}

TEST(GestureTest, SwipesByDirection) {
  View carousel(QRect(0, 0, 320, 180));
  std::vector<std::string> seen;
  // Each recognizer matches one direction only. The Up swipe and the plain tap match neither, so
  // `seen` holds exactly "left" and then "right".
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
  // 0.4 s is short of the threshold, so nothing has fired yet. The next 0.1 s brings the total to
  // 0.5 s, and that reports Began.
  VirtualClock().Advance(0.4);
  EXPECT_TRUE(states.empty());
  VirtualClock().Advance(0.1);
  EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began}));
  UserActions::Release(&photo, QPoint(50, 50));
  EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Ended}));

  // A short press is no long press.
  UserActions::Press(&photo, QPoint(50, 50));
  // Released after 0.2 s, before the threshold. The extra second afterwards shows no timer is left
  // to fire late, so `states` stays at two entries.
  VirtualClock().Advance(0.2);
  UserActions::Release(&photo, QPoint(50, 50));
  VirtualClock().Advance(1);
  EXPECT_EQ(states.size(), 2u);
}

// One row that counts its selections, as a list of messages would open one.
class CountingRows : public TableViewDataSource, public TableViewDelegate {
 public:
  // The table has one row of height 77. `selected` must be set before a row is chosen, because
  // DidSelectRow increments through it.
  int NumberOfRowsInSection(TableView*, int) override { return 1; }
  TableViewCell* CellForRow(TableView*, IndexPath) override { return new TableViewCell(TableViewCellStyle::Default); }
  int HeightForRow(TableView*, IndexPath) override { return 77; }
  void DidSelectRow(TableView*, IndexPath) override { ++*selected; }
  int* selected = nullptr;
};

// Once a long press has begun, the finger is its own: lifting it is no tap for the view under
// it, nor for a tap recognizer around it. A quick tap afterwards is theirs again.
TEST(GestureTest, ALongPressThatBeganOwnsItsTouch) {
  CountingRows rows;
  const struct Case {
    const char* under;
    // Makes what lies under the finger on `screen`, counting what it does in `acted`; answers
    // the view the long press is on.
    std::function<QWidget*(View& screen, int& acted)> make;
  } cases[] = {
      {"a button",
       [](View& screen, int& acted) {
         auto* button = new Button(QRect(20, 100, 200, 60), &screen);
         button->AddAction([&acted] { ++acted; });
         return static_cast<QWidget*>(button);
       }},
      {"a table row",
       [&rows](View& screen, int& acted) {
         auto* table = new TableView(QRect(0, 100, 320, 300), TableViewStyle::Plain, &screen);
         // `rows` outlives every case, so each run points `selected` at that case's own `acted`.
         rows.selected = &acted;
         table->SetDataSource(&rows);
         table->SetDelegate(&rows);
         table->ReloadData();
         return static_cast<QWidget*>(table->CellForRow({0, 0}));
       }},
      {"a view under a tap recognizer",
       [](View& screen, int& acted) {
         new TapGestureRecognizer(&screen, [&acted](GestureRecognizer*) { ++acted; });
         return static_cast<QWidget*>(new View(QRect(20, 100, 200, 60), &screen));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.under);
    View screen(QRect(0, 0, 320, 568));
    int acted = 0;
    // Each case builds inside a fresh `screen`, so nothing from a previous case remains under the
    // finger.
    QWidget* target = c.make(screen, acted);
    ASSERT_NE(target, nullptr);
    std::vector<GestureState> states;
    new LongPressGestureRecognizer(target, [&states](GestureRecognizer* g) { states.push_back(g->State()); });
    // This is the target's centre in screen coordinates. For the button, the local rect is 200 x
    // 60 with centre (99, 29), which shifted by (20, 100) gives (119, 129).
    const QPoint at = target->mapTo(&screen, target->rect().center());

    UserActions::Press(&screen, at);
    // 1.5 s is well past the long-press threshold. By then the button must have been released from
    // its pressed look.
    VirtualClock().Advance(1.5);
    if (auto* button = dynamic_cast<Button*>(target)) {
      EXPECT_FALSE(button->isDown()) << "the button let go";
    }
    // A 3-point move yields Changed and the release yields Ended, yet nothing under the finger has
    // acted.
    UserActions::Move(&screen, at + QPoint(3, 0));
    UserActions::Release(&screen, at + QPoint(3, 0));
    VirtualClock().Advance(1);
    EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Changed, GestureState::Ended}));
    EXPECT_EQ(acted, 0);

    // A quick tap afterwards reaches the button, row or tap recognizer again, and the long press
    // records no new state.
    UserActions::Tap(&screen, at);
    VirtualClock().Advance(1);
    EXPECT_EQ(acted, 1);
    EXPECT_EQ(states.size(), 3u);
  }
}

// A long press that begins while the finger has already pulled a scroll view a little ends
// that drag: the content goes back and is not thrown.
TEST(GestureTest, ALongPressEndsTheDragUnderIt) {
  class DragEnds : public ScrollViewDelegate {
   public:
    // This counts each drag end, so the test can see the long press end the drag exactly once.
    void DidEndDragging(ScrollView*, bool) override { ++ends; }
    int ends = 0;
  } delegate;
  ScrollView scroll(QRect(0, 0, 320, 400));
  // The content is exactly the scroll view's size, so only always-bounce lets a vertical pull move
  // it. The 7-point pull gives an offset of (0, -7).
  scroll.SetContentSize(QSize(320, 400));
  scroll.SetAlwaysBounceVertical(true);
  scroll.SetDelegate(&delegate);
  auto* photo = new View(QRect(20, 100, 200, 200));
  AddSubview(&scroll, photo);
  int began = 0;
  new LongPressGestureRecognizer(photo, [&began](GestureRecognizer* g) { began += g->State() == GestureState::Began; });

  UserActions::Press(&scroll, QPoint(100, 200));
  UserActions::Move(&scroll, QPoint(100, 207));
  ASSERT_TRUE(scroll.IsDragging());
  EXPECT_EQ(scroll.ContentOffset(), QPoint(0, -7));
  // The second of waiting begins the long press on the photo. That ends the drag, leaving
  // IsDragging false and one DidEndDragging call.
  VirtualClock().Advance(1);
  EXPECT_EQ(began, 1);
  EXPECT_FALSE(scroll.IsDragging());
  EXPECT_EQ(delegate.ends, 1);
  // Moving and lifting afterwards neither drags again nor throws the content. The offset settles
  // back at (0, 0) and the end count stays at 1.
  UserActions::Move(&scroll, QPoint(100, 209));
  UserActions::Release(&scroll, QPoint(100, 209));
  VirtualClock().Advance(1);
  EXPECT_EQ(scroll.ContentOffset(), QPoint(0, 0));
  EXPECT_EQ(delegate.ends, 1);
}

TEST(GestureTest, ButtonsStillWorkUnderATapRecognizer) {
  View form(QRect(0, 0, 320, 568));
  auto* button = new Button(QRect(10, 10, 100, 40), &form);
  int pressed = 0;
  int taps = 0;
  button->AddAction([&] { ++pressed; });
  new TapGestureRecognizer(&form, [&](GestureRecognizer*) { ++taps; });

  // The form's tap recognizer does not swallow the button's touch, so the action and the tap each
  // count once.
  UserActions::Tap(button);

  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(taps, 1);
}

}  // namespace
