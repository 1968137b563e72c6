#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QApplication>

#include "platform/ui/AlertView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "tests/support/CalendarControls.h"
#include "tests/support/TabWalk.h"
#include "tests/support/WindowTaps.h"

using namespace platform;
using testing_support::CameRound;
using testing_support::ProcessEvents;
using testing_support::TabDirection;
using testing_support::TabStop;
using testing_support::TabThroughTyping;

namespace {

// Counts the return keys and edits that reach its fields.
class CountingDelegate : public TextFieldDelegate {
 public:
  bool ShouldChangeCharacters(TextField*, Range, const QString&) override {
    ++edits;
    return true;
  }
  bool ShouldReturn(TextField*) override {
    ++returns;
    return true;
  }
  int edits = 0;
  int returns = 0;
};

// A screen of four text fields named "<name>-<i>" down a scroll view taller than the screen: the
// last two lie below what it shows until it scrolls.
class FieldsScreen : public ViewController {
 public:
  explicit FieldsScreen(QString name) : name_(std::move(name)) {}
  void LoadView() override {
    ViewController::LoadView();
    auto* scroll = new ScrollView(View()->rect(), View());
    scroll->SetContentSize(QSize(View()->width(), 900));
    for (int i = 0; i < 4; ++i) {
      auto* field = new TextField(QRect(10, 20 + 200 * i, 300, 30));
      field->setObjectName(QStringLiteral("%1-%2").arg(name_).arg(i));
      field->SetDelegate(&delegate);
      AddSubview(scroll, field);
      fields.append(field);
    }
  }
  QList<TextField*> fields;
  CountingDelegate delegate;

 private:
  QString name_;
};

// The names of the stops, in order.
std::string Names(const QList<TabStop>& stops) {
  QStringList names;
  for (const TabStop& stop : stops) names << (stop.view ? stop.view->objectName() : QStringLiteral("<gone>"));
  return names.join(QLatin1Char(' ')).toStdString();
}

// Two screens stacked as the app stacks them: the one in front inside the root view of the one
// it covers.
class TabStopTest : public testing::Test {
 protected:
  void SetUp() override {
    window_.SetRootViewController(beneath_);
    window_.MakeKeyAndVisible();
    window_.activateWindow();
    ProcessEvents();
  }
  void TearDown() override {
    EndEditing(&window_);
    ProcessEvents();
  }
  void Stack() {
    AddSubview(beneath_->View(), front_->View());
    ProcessEvents();
  }

  Window window_;
  std::shared_ptr<FieldsScreen> beneath_ = std::make_shared<FieldsScreen>(QStringLiteral("beneath"));
  std::shared_ptr<FieldsScreen> front_ = std::make_shared<FieldsScreen>(QStringLiteral("front"));
};

TEST_F(TabStopTest, TabAndShiftTabGoRoundTheScreenInFrontOnly) {
  struct Case {
    TabDirection direction;
    const char* round;
  };
  const Case cases[] = {
      {TabDirection::Forward, "front-1 front-2 front-3 front-0"},
      {TabDirection::Backward, "front-3 front-2 front-1 front-0"},
  };
  Stack();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction == TabDirection::Forward ? "Tab" : "Shift+Tab");
    testing_support::TapInWindow(front_->fields[0]);
    ASSERT_TRUE(front_->fields[0]->hasFocus());

    const QList<TabStop> stops = TabThroughTyping(front_->View(), QString(), {}, c.direction);

    EXPECT_EQ(Names(stops), c.round);
    EXPECT_TRUE(CameRound(front_->View(), stops));
    EndEditing(&window_);
  }
}

TEST_F(TabStopTest, TheScreenAloneHasAllItsStops) {
  testing_support::TapInWindow(beneath_->fields[0]);

  const QList<TabStop> stops = TabThroughTyping(beneath_->View(), QString());

  EXPECT_EQ(Names(stops), "beneath-1 beneath-2 beneath-3 beneath-0");
}

// A bar of the window's own laid over the screens (not a screen itself) keeps its stop; a screen
// presented over everything takes every stop beneath it.
TEST_F(TabStopTest, ABarOverTheScreenKeepsItsStopAndAPresentedScreenCoversAll) {
  Stack();
  auto* bar = new View(QRect(0, 500, 320, 68), &window_);
  auto* barField = new TextField(QRect(10, 20, 300, 30), bar);
  barField->setObjectName(QStringLiteral("bar"));
  bar->show();
  testing_support::TapInWindow(front_->fields[0]);

  EXPECT_EQ(Names(TabThroughTyping(front_->View(), QString())), "front-1 front-2 front-3 bar front-0");

  auto presented = std::make_shared<FieldsScreen>(QStringLiteral("presented"));
  front_->PresentViewController(presented, false);
  testing_support::TapInWindow(presented->fields[0]);

  EXPECT_EQ(Names(TabThroughTyping(presented->View(), QString())), "presented-1 presented-2 presented-3 presented-0");
  front_->DismissViewController(false);
}

// The focus stays where it was when a screen comes over it (a button's tap takes none): what is
// typed or pressed then reaches nothing under the new screen, and Tab starts from the screen in
// front.
TEST_F(TabStopTest, KeysForAFocusCoveredSinceReachNothingBeneath) {
  testing_support::TapInWindow(beneath_->fields[0]);
  ASSERT_TRUE(beneath_->fields[0]->hasFocus());
  Stack();

  UserActions::TypeOnKeyboard(&window_, QStringLiteral("abc"));
  UserActions::PressOnKeyboard(&window_, Qt::Key_Return);

  EXPECT_EQ(beneath_->fields[0]->Text().toStdString(), "");
  EXPECT_EQ(beneath_->delegate.edits, 0);
  EXPECT_EQ(beneath_->delegate.returns, 0);
  UserActions::PressOnKeyboard(&window_, Qt::Key_Tab);
  EXPECT_EQ(window_.focusWidget(), front_->fields[0]);
}

// Each stop Tab and Shift+Tab land on shows whole when the keys reach it: the screen scrolls down
// to a field below what it shows, and back up to the first one on coming round (and the other way).
TEST_F(TabStopTest, EveryStopComesIntoSightAsTheKeysReachIt) {
  for (const TabDirection direction : {TabDirection::Forward, TabDirection::Backward}) {
    SCOPED_TRACE(direction == TabDirection::Forward ? "Tab" : "Shift+Tab");
    testing_support::TapInWindow(beneath_->fields[0]);
    ASSERT_TRUE(beneath_->fields[0]->hasFocus());
    QStringList unseen;
    const QList<TabStop> stops = TabThroughTyping(
        beneath_->View(), QString(),
        [&](int, QWidget* view) {
          if (!testing_support::ShownWhole(view)) unseen << view->objectName();
        },
        direction);

    EXPECT_EQ(stops.size(), 4);
    EXPECT_EQ(unseen.join(QLatin1Char(' ')).toStdString(), "");
    EndEditing(&window_);
  }
}

// Another window takes the focus and gives it back: the field that was editing goes on as it was,
// its picker up (also with the calendar's year box open as the window went); with nothing editing,
// nothing starts, though the first field of the window's chain lies on a screen now covered.
TEST_F(TabStopTest, ComingBackToTheWindowStartsNoTyping) {
  QWidget other;
  other.resize(100, 100);
  other.show();
  const auto goAwayAndBack = [this, &other] {
    QApplication::setActiveWindow(&other);
    ProcessEvents();
    ASSERT_FALSE(window_.isActiveWindow());
    QApplication::setActiveWindow(&window_);
    ProcessEvents();
    ASSERT_TRUE(window_.isActiveWindow());
  };
  Stack();
  TextField* dated = front_->fields[1];
  DatePicker* picker = DatePicker::AttachToField(dated, [] {});
  picker->SetDate(QDate(2021, 6, 30));
  const testing_support::CalendarParts parts(picker);
  ASSERT_TRUE(parts.Whole());
  for (const bool yearBoxOpen : {false, true}) {
    SCOPED_TRACE(yearBoxOpen ? "the year box open" : "the picker up");
    testing_support::TapInWindow(dated);
    ASSERT_EQ(Keyboard::ShownInputView(), picker);
    if (yearBoxOpen) testing_support::TapInWindow(parts.yearButton);

    goAwayAndBack();

    EXPECT_TRUE(dated->IsFirstResponder());
    EXPECT_EQ(Keyboard::ShownInputView(), picker);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(window_.focusWidget(), dated);
    EndEditing(&window_);
    ProcessEvents();
  }

  // Nothing editing: after a field ended, and after an alert answered with nothing typing.
  testing_support::TapInWindow(front_->fields[0]);
  EndEditing(&window_);
  goAwayAndBack();
  (new AlertView(QStringLiteral("提示"), QString(), nullptr, {QStringLiteral("确定")}))->Show();
  UserActions::PressOnKeyboard(&window_, Qt::Key_Return);
  goAwayAndBack();
  EXPECT_EQ(Responder::Current(), nullptr);
  UserActions::TypeOnKeyboard(&window_, "y");
  EXPECT_EQ(beneath_->delegate.edits + front_->delegate.edits, 0);
  // Tab still starts from the screen in front.
  UserActions::PressOnKeyboard(&window_, Qt::Key_Tab);
  EXPECT_EQ(window_.focusWidget(), front_->fields[0]);
}

}  // namespace
