#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>
#include <QDate>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextEdit.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "tests/support/CalendarControls.h"
#include "tests/support/WindowTaps.h"

using namespace platform;

namespace {

struct Change {
  QString textBefore;
  Range range;
  QString replacement;
};

// A screen-like delegate: refuses digits beyond a limit and records what it was asked.
class FieldDelegate : public TextFieldDelegate {
 public:
  bool ShouldChangeCharacters(TextField* field, Range range, const QString& replacement) override {
    changes.push_back({field->Text(), range, replacement});
    if (refuse.has_value() && replacement == *refuse) return false;
    if (upperCase) {
      field->SetText(TextEdit{range, replacement.toUpper()}.ApplyTo(field->Text()));
      return false;
    }
    return true;
  }
  void DidBeginEditing(TextField* field) override { events.push_back("begin:" + field->objectName()); }
  void DidEndEditing(TextField* field) override { events.push_back("end:" + field->objectName()); }
  bool ShouldReturn(TextField* field) override {
    events.push_back("return:" + field->objectName());
    return true;
  }

  std::optional<QString> refuse;
  bool upperCase = false;
  std::vector<Change> changes;
  std::vector<QString> events;
};

class TextInputTest : public testing::Test {
 protected:
  void SetUp() override {
    field_ = new TextField(QRect(10, 100, 200, 30), &window_);
    field_->setObjectName("phone");
    other_ = new TextField(QRect(10, 200, 200, 30), &window_);
    other_->setObjectName("password");
    field_->SetDelegate(&delegate_);
    other_->SetDelegate(&delegate_);
    window_.MakeKeyAndVisible();
  }
  void TearDown() override { EndEditing(&window_); }

  FieldDelegate delegate_;
  Window window_;
  TextField* field_ = nullptr;
  TextField* other_ = nullptr;
};

TEST_F(TextInputTest, PreChangeHookRefusesACharacter) {
  delegate_.refuse = "x";
  UserActions::Tap(field_);
  UserActions::TypeText(field_, "1x2");

  EXPECT_EQ(field_->Text(), "12");
  ASSERT_EQ(delegate_.changes.size(), 3u);
  // The hook sees the text as it was before each change, and where the change goes.
  EXPECT_EQ(delegate_.changes[1].textBefore, "1");
  EXPECT_EQ(delegate_.changes[1].range, (Range{1, 0}));
  EXPECT_EQ(delegate_.changes[1].replacement, "x");
  EXPECT_EQ(delegate_.changes[2].range, (Range{1, 0}));
}

TEST_F(TextInputTest, DeletingReachesTheHookAsAnEmptyReplacement) {
  field_->SetText("138");
  UserActions::Tap(field_);
  field_->setCursorPosition(3);
  UserActions::PressBackspace(field_);

  ASSERT_EQ(delegate_.changes.size(), 1u);
  EXPECT_EQ(delegate_.changes[0].range, (Range{2, 1}));
  EXPECT_EQ(delegate_.changes[0].replacement, "");
  EXPECT_EQ(field_->Text(), "13");
}

TEST_F(TextInputTest, TextSetByCodeNeverReachesTheHook) {
  field_->SetText("13800000000");
  field_->setText("13900000000");
  EXPECT_TRUE(delegate_.changes.empty());
  EXPECT_EQ(field_->Text(), "13900000000");
}

TEST_F(TextInputTest, HookMayRewriteWhatWasTyped) {
  delegate_.upperCase = true;
  UserActions::Tap(field_);
  UserActions::TypeText(field_, "ab1");
  EXPECT_EQ(field_->Text(), "AB1");
  // Each rewrite was code, so only the three typed keys reached the hook.
  EXPECT_EQ(delegate_.changes.size(), 3u);
}

// A press takes no focus by itself, so a field that is typed in but lost the window's focus (to
// a screen sliding in, say) gets the keys back from a tap on it; a field nobody types in starts
// typing when the tap lifts.
TEST_F(TextInputTest, ATapGivesTheKeysToTheFieldBeingTypedIn) {
  ASSERT_TRUE(field_->BecomeFirstResponder());
  field_->clearFocus();
  ASSERT_TRUE(field_->IsFirstResponder());
  UserActions::Tap(field_);
  EXPECT_EQ(window_.focusWidget(), field_);
  UserActions::TypeOnKeyboard(&window_, "138");
  EXPECT_EQ(field_->Text(), "138");

  UserActions::Press(other_, other_->rect().center());
  EXPECT_TRUE(field_->IsFirstResponder());
  UserActions::Release(other_, other_->rect().center());
  EXPECT_TRUE(other_->IsFirstResponder());
  UserActions::TypeOnKeyboard(&window_, "9");
  EXPECT_EQ(other_->Text(), "9");
}

TEST_F(TextInputTest, ADragSelectsOnlyInTextThatCanBeTyped) {
  field_->SetText("13800138000");
  other_->SetText("13800138000");
  other_->setReadOnly(true);
  const struct {
    TextField* field;
    bool selects;
  } cases[] = {{field_, true}, {other_, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field->objectName().toStdString());
    UserActions::Tap(c.field);
    ASSERT_TRUE(c.field->IsFirstResponder());
    const QRect box = c.field->rect();
    UserActions::Drag(c.field, QPoint(box.left() + 4, box.center().y()), QPoint(box.right() - 4, box.center().y()));
    EXPECT_EQ(c.field->hasSelectedText(), c.selects);
  }
}

TEST_F(TextInputTest, FirstResponderMovesBetweenFieldsWithEditingCallbacks) {
  std::vector<QString> keyboard;
  NotificationCenter::Default().AddObserver(&window_, Keyboard::kWillShowNotification,
                                            [&](const Notification&) { keyboard.push_back("show"); });
  NotificationCenter::Default().AddObserver(&window_, Keyboard::kWillHideNotification,
                                            [&](const Notification& n) {
                                              keyboard.push_back("hide");
                                              EXPECT_EQ(n.userInfo.value(Keyboard::kFrameBeginKey).toRect().height(), 216);
                                            });

  EXPECT_TRUE(field_->BecomeFirstResponder());
  EXPECT_TRUE(field_->IsFirstResponder());
  UserActions::Tap(other_);
  EXPECT_TRUE(other_->IsFirstResponder());
  EXPECT_FALSE(field_->IsFirstResponder());
  UserActions::PressReturn(other_);
  EndEditing(&window_);

  EXPECT_EQ(Responder::Current(), nullptr);
  EXPECT_FALSE(Keyboard::IsVisible());
  EXPECT_EQ(delegate_.events,
            (std::vector<QString>{"begin:phone", "end:phone", "begin:password", "return:password", "end:password"}));
  EXPECT_EQ(keyboard, (std::vector<QString>{"show", "show", "hide"}));
}

TEST_F(TextInputTest, SecureEntryCanBeToggled) {
  other_->SetText("secret");
  other_->SetSecureTextEntry(true);
  EXPECT_TRUE(other_->IsSecureTextEntry());
  EXPECT_NE(other_->displayText(), "secret");
  EXPECT_EQ(other_->displayText().size(), 6);
  other_->SetSecureTextEntry(false);
  EXPECT_EQ(other_->displayText(), "secret");
}

TEST_F(TextInputTest, DatePickerIsTheFieldsInputViewWithAConfirmBar) {
  DatePicker* picker = nullptr;
  picker = DatePicker::AttachToField(field_, [&] {
    field_->SetText(picker->Date().toString("yyyy-MM-dd"));
    field_->ResignFirstResponder();
  });
  UserActions::Tap(field_);

  ASSERT_EQ(Keyboard::ShownInputView(), picker);
  EXPECT_TRUE(picker->isVisible());
  auto* bar = dynamic_cast<Toolbar*>(field_->InputAccessoryView());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->size(), QSize(320, 44));
  EXPECT_EQ(Keyboard::Frame(), QRect(0, 568 - 216 - 44, 320, 216 + 44));
  ASSERT_EQ(bar->Buttons().size(), 1u);
  EXPECT_EQ(bar->Buttons()[0]->Title(), "确定");

  picker->SetDate(QDate(2015, 3, 9));
  UserActions::Tap(bar->Buttons()[0]);

  EXPECT_EQ(field_->Text(), "2015-03-09");
  EXPECT_FALSE(Keyboard::IsVisible());
  EXPECT_FALSE(picker->isVisible());
  EXPECT_TRUE(delegate_.changes.empty());
}

// The day the calendar marks is the day its confirm button writes, also after the field's picker
// took its locale (which moves the weekdays' columns).
TEST_F(TextInputTest, DatePickerMarksTheDayItWillWrite) {
  DatePicker* picker = DatePicker::AttachToField(field_, [] {});
  UserActions::Tap(field_);
  auto* calendar = picker->findChild<QCalendarWidget*>();
  ASSERT_NE(calendar, nullptr);
  auto* grid = calendar->findChild<QTableView*>();
  ASSERT_NE(grid, nullptr);
  const auto marked = [&] {
    const QModelIndexList cells = grid->selectionModel()->selectedIndexes();
    return cells.size() == 1 ? cells[0].data().toString() : QString();
  };
  EXPECT_EQ(marked(), QString::number(picker->Date().day()));
  for (const QDate& date : {QDate(2015, 3, 9), QDate(2026, 12, 13), QDate(2026, 12, 12)}) {
    picker->SetDate(date);
    EXPECT_EQ(marked(), QString::number(date.day())) << date.toString(Qt::ISODate).toStdString();
  }
}

// A field whose value is chosen takes no text from the citizen's keys, whatever brings them: one
// under a select button is passed over by Tab and never takes the keyboard, even from a tap or
// from code; one with a picker stops the Tab key and opens its picker there, as a tap does.
TEST_F(TextInputTest, AChosenFieldTakesNoTypedPastedDroppedOrComposedText) {
  // The keys go round the window in front only.
  window_.activateWindow();
  testing_support::ProcessEvents();
  ASSERT_TRUE(window_.isActiveWindow());
  QApplication::clipboard()->setText("pasted");
  const struct {
    const char* name;
    bool picker;
  } cases[] = {{"under a select button", false}, {"with a picker", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* chosen = new TextField(QRect(10, 300, 200, 30), &window_);
    chosen->SetDelegate(&delegate_);
    chosen->SetText("小型汽车");
    DatePicker* picker = c.picker ? DatePicker::AttachToField(chosen, [] {}) : nullptr;
    if (!c.picker) chosen->SetChosen(true);
    chosen->show();
    EXPECT_FALSE(chosen->TakesTypedText());

    // Tab on from the last typed field.
    testing_support::TapInWindow(other_);
    ASSERT_TRUE(other_->IsFirstResponder());
    UserActions::PressOnKeyboard(&window_, Qt::Key_Tab);
    EXPECT_EQ(chosen->IsFirstResponder(), c.picker);
    EXPECT_EQ(Keyboard::ShownInputView(), picker);
    EXPECT_FALSE(chosen->hasSelectedText()) << "a chosen value is not up for typing over";
    if (!c.picker) {
      EXPECT_TRUE(field_->IsFirstResponder()) << "Tab goes round to the first field";
      testing_support::TapInWindow(chosen);
      EXPECT_FALSE(chosen->IsFirstResponder());
      EXPECT_FALSE(chosen->BecomeFirstResponder());
      chosen->setFocus();
      EXPECT_FALSE(chosen->hasFocus());
    }

    // Keys, paste, a drop and the input method, wherever the keys now go and on the field itself.
    UserActions::TypeOnKeyboard(&window_, "abc");
    UserActions::TypeText(chosen, "abc");
    UserActions::PressOnKeyboard(&window_, Qt::Key_V, Qt::ControlModifier);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(chosen, &paste);
    QMimeData dropped;
    dropped.setText("dropped");
    QDropEvent drop(QPointF(20, 15), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chosen, &drop);
    QInputMethodEvent composed;
    composed.setCommitString("组合");
    QApplication::sendEvent(chosen, &composed);

    EXPECT_EQ(chosen->Text(), "小型汽车");
    EXPECT_TRUE(delegate_.changes.empty());
    EndEditing(&window_);
    delete chosen;
  }
}

// The keyboard's frame counts 216 points under the bar, but on the desktop nothing is drawn
// there: a button that shows under the bar takes its tap. A drawn input view takes the taps in
// its place, and the bar its own.
TEST_F(TextInputTest, OnlyWhatTheKeyboardDrawsTakesTaps) {
  auto* under = new Button(QRect(0, 568 - 100, 320, 100), &window_);
  under->show();
  int clicks = 0;
  under->AddAction([&clicks] { ++clicks; });
  auto* bar = new Toolbar(QRect(0, 0, 320, 44));
  int hides = 0;
  bar->AddButton("隐藏键盘", [&hides] { ++hides; });
  field_->SetInputAccessoryView(bar);
  testing_support::TapInWindow(field_);
  ASSERT_TRUE(bar->isVisible());
  ASSERT_EQ(Keyboard::Frame(), QRect(0, 568 - 216 - 44, 320, 216 + 44));

  testing_support::TapInWindow(under, QPoint(160, 50));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(field_->IsFirstResponder());
  testing_support::TapInWindow(bar->Buttons()[0]);
  EXPECT_EQ(hides, 1);

  DatePicker::AttachToField(other_, [] {});
  testing_support::TapInWindow(other_);
  ASSERT_NE(Keyboard::ShownInputView(), nullptr);
  testing_support::TapInWindow(under, QPoint(160, 50));
  EXPECT_EQ(clicks, 1);
}

TEST_F(TextInputTest, TextViewInsideTheAccessoryPanelTypesOnTheSameKeyboard) {
  // A comment bar's field shows a panel above the keyboard; typing moves into the panel's text view.
  auto* panel = new View(QRect(0, 0, 320, 120));
  auto* inside = new TextView(QRect(18, 18, 285, 58), panel);
  field_->SetInputAccessoryView(panel);
  int shows = 0;
  NotificationCenter::Default().AddObserver(&window_, Keyboard::kWillShowNotification, [&](const auto&) { ++shows; });
  UserActions::Tap(field_);
  const QRect frame = Keyboard::Frame();
  ASSERT_TRUE(panel->isVisible());

  EXPECT_TRUE(inside->BecomeFirstResponder());
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(Keyboard::Frame(), frame);
  EXPECT_EQ(shows, 2);
  UserActions::TypeText(inside, "好评");
  EXPECT_EQ(inside->Text(), "好评");

  EndEditing(&window_);
  EXPECT_FALSE(Keyboard::IsVisible());
  EXPECT_EQ(panel->parentWidget(), field_);  // back with the field that owns it
  NotificationCenter::Default().RemoveObserver(&window_);
}

// A field typed in with its keyboard bar up, the focus then moved away from it: gone to a view
// that takes no keyboard (by Tab, by code, by a click), editing ends as usual and the keyboard
// goes; gone nowhere, the field keeps the keyboard (a tap gives it the keys back). Either way its
// screen closes without anything handed to the field being destroyed.
TEST_F(TextInputTest, AFieldTheFocusLeftEndsEditingAndItsScreenClosesSafely) {
  const struct {
    const char* name;
    std::function<void(QWidget* reading, QWidget* clickable)> moveFocus;
    bool ends;
  } cases[] = {
      {"by Tab", [this](QWidget*, QWidget*) { UserActions::PressOnKeyboard(&window_, Qt::Key_Tab); }, true},
      {"by code", [](QWidget* reading, QWidget*) { reading->setFocus(Qt::OtherFocusReason); }, true},
      // What a click on a view that takes focus from it does (a tap here is no desktop click).
      {"by a click", [](QWidget*, QWidget* clickable) { clickable->setFocus(Qt::MouseFocusReason); }, true},
      {"nowhere", [](QWidget* reading, QWidget*) { reading->window()->focusWidget()->clearFocus(); }, false},
  };
  window_.activateWindow();
  testing_support::ProcessEvents();
  ASSERT_TRUE(window_.isActiveWindow());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* screen = new View(QRect(0, 0, 320, 568), &window_);
    auto* plate = new TextField(QRect(10, 300, 200, 30), screen);
    plate->setObjectName("plate");
    plate->SetDelegate(&delegate_);
    auto* bar = new Toolbar(QRect(0, 0, 320, 44));
    bar->AddButton("隐藏键盘", [] {});
    plate->SetInputAccessoryView(bar);
    // Read-only text after the field: Tab stops there, nobody types in it.
    auto* reading = new TextView(QRect(10, 350, 200, 60), screen);
    reading->SetEditable(false);
    auto* clickable = new View(QRect(10, 420, 200, 40), screen);
    clickable->setFocusPolicy(Qt::ClickFocus);
    screen->show();
    int hides = 0;
    NotificationCenter::Default().AddObserver(&window_, Keyboard::kWillHideNotification, [&hides](const auto&) { ++hides; });

    testing_support::TapInWindow(plate);
    delegate_.events.clear();
    UserActions::TypeOnKeyboard(&window_, "A54321");
    ASSERT_EQ(plate->Text(), "A54321");
    ASSERT_TRUE(bar->isVisible());
    c.moveFocus(reading, clickable);

    EXPECT_NE(window_.focusWidget(), plate);
    EXPECT_EQ(plate->IsFirstResponder(), !c.ends);
    EXPECT_EQ(Keyboard::IsVisible(), !c.ends);
    EXPECT_EQ(hides, c.ends ? 1 : 0);
    EXPECT_EQ(delegate_.events, c.ends ? std::vector<QString>{"end:plate"} : std::vector<QString>{});
    UserActions::TypeOnKeyboard(&window_, "9");
    EXPECT_EQ(plate->Text(), "A54321") << "the keys went on to the field the focus left";

    // Closed as a popped screen is: out of the window, deleted on a later turn.
    QPointer<View> closing = screen;
    const Responder* closed = plate;
    RemoveFromSuperview(screen);
    testing_support::ProcessEvents();
    ASSERT_TRUE(closing.isNull());
    // The focus Qt moves on from a hidden screen may start another field typing; nothing is left
    // of the closed one.
    EXPECT_NE(Responder::Current(), closed);
    EXPECT_EQ(Keyboard::IsVisible(), Responder::Current() != nullptr);
    EXPECT_EQ(Keyboard::ShownInputView(), nullptr);
    EndEditing(&window_);
    NotificationCenter::Default().RemoveObserver(&window_);
  }
}

// The keys of a date picker opened by Tab: Escape closes it where it is, Tab and Shift+Tab close it
// and go on to the next and previous stops (from the last stop round to the first); the field
// keeps the date it showed, whatever the calendar was moved to, as only "确定" writes.
TEST_F(TextInputTest, ThePickersKeysCloseItAndGoOnKeepingTheDate) {
  const struct {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    TextField* lands;  // null: no field types
  } cases[] = {
      {"Escape", Qt::Key_Escape, Qt::NoModifier, nullptr},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, field_},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, other_},
  };
  auto* date = new TextField(QRect(10, 300, 200, 30), &window_);  // the last stop
  date->setObjectName("date");
  date->SetDelegate(&delegate_);
  date->SetText("2015-03-09");
  DatePicker* picker = DatePicker::AttachToField(date, [&] { date->SetText(picker->Date().toString("yyyy-MM-dd")); });
  date->show();
  window_.activateWindow();
  testing_support::ProcessEvents();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    field_->SetText(QString());
    other_->SetText(QString());
    testing_support::TapInWindow(other_);
    UserActions::PressOnKeyboard(&window_, Qt::Key_Tab);
    ASSERT_TRUE(date->IsFirstResponder());
    ASSERT_EQ(Keyboard::ShownInputView(), picker);
    picker->SetDate(QDate(2016, 1, 1));
    delegate_.events.clear();

    UserActions::PressOnKeyboard(&window_, c.key, c.modifiers);
    UserActions::TypeOnKeyboard(&window_, "7");

    EXPECT_FALSE(date->IsFirstResponder());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(date->Text(), "2015-03-09");
    EXPECT_EQ(Responder::Current(), c.lands);
    EXPECT_EQ(Keyboard::IsVisible(), c.lands != nullptr);
    EXPECT_EQ(delegate_.events.front(), "end:date");
    for (TextField* field : {field_, other_}) EXPECT_EQ(field->Text(), field == c.lands ? "7" : "") << field->objectName().toStdString();
    EndEditing(&window_);
  }
  delete date;
}

// The only stop of its window: Tab and Shift+Tab close its picker, and the next Tab opens it again.
TEST(DatePickerKeysTest, TheOnlyFieldsPickerClosesOnTabAndOpensOnTheNext) {
  Window window;
  auto* date = new TextField(QRect(10, 300, 200, 30), &window);
  DatePicker* picker = DatePicker::AttachToField(date, [] {});
  window.MakeKeyAndVisible();
  testing_support::ProcessEvents();
  EndEditing(&window);  // the activation gave the field the focus
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
    SCOPED_TRACE(key);
    UserActions::PressOnKeyboard(&window, Qt::Key_Tab);
    ASSERT_EQ(Keyboard::ShownInputView(), picker);
    UserActions::PressOnKeyboard(&window, key, Qt::KeyboardModifiers(modifiers));
    EXPECT_FALSE(date->IsFirstResponder());
    EXPECT_FALSE(Keyboard::IsVisible());
    EXPECT_FALSE(picker->isVisible());
  }
}

// A control inside what the keyboard shows takes the keys by itself (as a calendar's year box
// does): the field stays the one typing with its picker up, the control's closing gives the field
// the keys back, and Tab from it goes on as from the field.
TEST_F(TextInputTest, AControlOfThePickerHoldsTheKeysForTheFieldItShowsFor) {
  auto* picker = new View(QRect(0, 0, 320, 216));
  auto* box = new QLineEdit(picker);
  box->setGeometry(10, 10, 100, 30);
  box->setFocusPolicy(Qt::NoFocus);
  auto* bar = new Toolbar(QRect(0, 0, 320, 44));
  bar->AddButton("确定", [] {});
  field_->SetInputView(picker);
  field_->SetInputAccessoryView(bar);
  window_.activateWindow();
  testing_support::ProcessEvents();
  for (const auto& [name, close] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"closed", [box] { box->hide(); }},
           {"Tab", [this] { UserActions::PressOnKeyboard(&window_, Qt::Key_Tab); }},
       }) {
    SCOPED_TRACE(name);
    box->show();
    testing_support::TapInWindow(field_);
    delegate_.events.clear();
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_TRUE(field_->IsFirstResponder());
    EXPECT_TRUE(picker->isVisible());
    UserActions::TypeOnKeyboard(&window_, "2019");
    EXPECT_EQ(box->text(), "2019");

    close();
    if (std::string(name) == "closed") {
      EXPECT_TRUE(field_->hasFocus());
      EXPECT_TRUE(field_->IsFirstResponder());
      EXPECT_TRUE(picker->isVisible());
      EXPECT_TRUE(delegate_.events.empty());
    } else {
      EXPECT_TRUE(other_->IsFirstResponder());
      EXPECT_FALSE(picker->isVisible());
      EXPECT_EQ(delegate_.events, (std::vector<QString>{"end:phone", "begin:password"}));
    }
    EndEditing(&window_);
    box->clear();
  }
}

// The picker's calendar worked by its own controls: the picker stays up for its field, and the
// date moves with the calendar, which "确定" writes.
TEST_F(TextInputTest, TheCalendarsOwnControlsKeepThePickerUp) {
  DatePicker* picker = DatePicker::AttachToField(field_, [&] {
    field_->SetText(picker->Date().toString("yyyy-MM-dd"));
    field_->ResignFirstResponder();
  });
  window_.activateWindow();
  testing_support::ProcessEvents();
  for (const auto& control : testing_support::CalendarControls()) {
    SCOPED_TRACE(control.name);
    testing_support::TapInWindow(field_);
    picker->SetDate(testing_support::kCalendarStart);
    const testing_support::CalendarParts parts(picker);
    ASSERT_TRUE(parts.Whole());
    control.work(parts);
    testing_support::ProcessEvents();
    EXPECT_TRUE(field_->IsFirstResponder());
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(parts.YearShown(), control.expected.year());
    testing_support::TapInWindow(dynamic_cast<Toolbar*>(field_->InputAccessoryView())->Buttons().front());
    EXPECT_EQ(field_->Text().toStdString(), control.expected.toString("yyyy-MM-dd").toStdString());
    EXPECT_FALSE(Keyboard::IsVisible());
  }
}

// Whatever giving the picker back sets off (here its hiding starts another field typing), the
// keyboard ends up shown for the field that took it, and the picker back with its own field.
TEST_F(TextInputTest, AFieldStartedWhileThePickerGoesTakesTheKeyboard) {
  class Picker : public View {
   public:
    using View::View;
    std::function<void()> onHide;

   protected:
    void hideEvent(QHideEvent* event) override {
      View::hideEvent(event);
      if (auto hook = std::exchange(onHide, nullptr)) hook();
    }
  };
  auto* picker = new Picker(QRect(0, 0, 320, 216));
  field_->SetInputView(picker);
  field_->SetInputAccessoryView(new Toolbar(QRect(0, 0, 320, 44)));
  int shows = 0;
  int hides = 0;
  NotificationCenter::Default().AddObserver(&window_, Keyboard::kDidShowNotification, [&shows](const auto&) { ++shows; });
  NotificationCenter::Default().AddObserver(&window_, Keyboard::kDidHideNotification, [&hides](const auto&) { ++hides; });
  testing_support::TapInWindow(field_);
  ASSERT_EQ(Keyboard::ShownInputView(), picker);
  picker->onHide = [this] { other_->BecomeFirstResponder(); };

  field_->ResignFirstResponder();

  EXPECT_TRUE(other_->IsFirstResponder());
  EXPECT_TRUE(Keyboard::IsVisible());
  EXPECT_EQ(Keyboard::Owner(), other_);
  EXPECT_EQ(Keyboard::ShownInputView(), nullptr);
  EXPECT_EQ(picker->parentWidget(), field_);
  EXPECT_FALSE(picker->isVisible());
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(hides, 0) << "the keyboard the other field took was said to go";
  UserActions::TypeOnKeyboard(&window_, "5");
  EXPECT_EQ(other_->Text(), "5");
  NotificationCenter::Default().RemoveObserver(&window_);
}

// A text view between two fields: Tab and Shift+Tab move on and back as in any desktop form, and
// no tab is typed, also with Ctrl or where Tab has nowhere else to go.
TEST_F(TextInputTest, TabGoesOnFromATextViewAndTypesNoTab) {
  auto* address = new TextView(QRect(10, 300, 300, 60), &window_);
  auto* last = new TextField(QRect(10, 380, 200, 30), &window_);
  address->show();
  last->show();
  window_.activateWindow();
  testing_support::ProcessEvents();

  testing_support::TapInWindow(other_);
  UserActions::PressOnKeyboard(&window_, Qt::Key_Tab);
  ASSERT_TRUE(address->IsFirstResponder());
  UserActions::TypeOnKeyboard(&window_, "Road9");
  UserActions::PressOnKeyboard(&window_, Qt::Key_Tab);
  EXPECT_TRUE(last->IsFirstResponder());
  UserActions::TypeOnKeyboard(&window_, "X");
  UserActions::PressOnKeyboard(&window_, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(address->IsFirstResponder());
  UserActions::PressOnKeyboard(&window_, Qt::Key_Tab, Qt::ControlModifier);
  UserActions::PressOnKeyboard(&window_, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(other_->IsFirstResponder());
  UserActions::TypeOnKeyboard(&window_, "5");

  EXPECT_EQ(address->Text(), "Road9");
  EXPECT_EQ(last->Text(), "X");
  EXPECT_EQ(other_->Text(), "5");

  Window alone;
  auto* only = new TextView(QRect(10, 300, 300, 60), &alone);
  alone.MakeKeyAndVisible();
  testing_support::ProcessEvents();
  UserActions::PressOnKeyboard(&alone, Qt::Key_Tab);
  ASSERT_TRUE(only->IsFirstResponder());
  UserActions::TypeOnKeyboard(&alone, "a");
  UserActions::PressOnKeyboard(&alone, Qt::Key_Tab);
  UserActions::TypeOnKeyboard(&alone, "b");
  EXPECT_EQ(only->Text(), "ab");
  EndEditing(&alone);
}

class ViewDelegate : public TextViewDelegate {
 public:
  bool ShouldChangeCharacters(TextView* view, Range range, const QString& replacement) override {
    before.push_back(view->Text());
    return view->Text().size() - range.length + replacement.size() <= 5;
  }
  void DidChange(TextView*) override { ++changed; }
  std::vector<QString> before;
  int changed = 0;
};

TEST_F(TextInputTest, TextViewHookLimitsTheLength) {
  ViewDelegate delegate;
  TextView view(QRect(0, 300, 300, 100), &window_);
  view.SetDelegate(&delegate);
  UserActions::Tap(&view);
  EXPECT_TRUE(view.IsFirstResponder());

  UserActions::TypeText(&view, "反馈意见很多");

  EXPECT_EQ(view.Text(), "反馈意见很");
  EXPECT_EQ(delegate.changed, 5);
  EXPECT_EQ(delegate.before.back(), "反馈意见很");
  view.SetText("代码设置的文字可以更长");
  EXPECT_EQ(delegate.before.size(), 6u);
}

// What a clipboard or drag may offer that no text box can take.
const struct {
  const char* name;
  std::function<QMimeData*()> make;
} kNothingToPaste[] = {
    {"no format at all", [] { return new QMimeData; }},
    {"an empty text",
     [] {
       auto* offered = new QMimeData;
       offered->setText(QString());
       return offered;
     }},
    {"a picture only",
     [] {
       auto* offered = new QMimeData;
       offered->setImageData(QImage(4, 4, QImage::Format_RGB32));
       return offered;
     }},
};

// Ctrl+V with nothing on the clipboard, with the text selected (where Qt would paste over it),
// in each kind of text box: nothing changes and the hook hears of no edit; a real paste after it
// lands where text can be typed, the hook told of it on the text as it was.
TEST_F(TextInputTest, APasteOfNothingChangesNothingAndTextPastedAfterLands) {
  window_.activateWindow();
  testing_support::ProcessEvents();
  ViewDelegate viewDelegate;
  auto* comment = new TextView(QRect(10, 300, 300, 60), &window_);
  comment->SetDelegate(&viewDelegate);
  auto* notice = new TextView(QRect(10, 380, 300, 60), &window_);
  notice->SetDelegate(&viewDelegate);
  notice->SetText("须知");
  notice->SetEditable(false);
  comment->show();
  notice->show();
  // The texts the hooks were asked about, before each edit.
  const auto heard = [&] {
    std::vector<QString> texts = viewDelegate.before;
    for (const Change& change : delegate_.changes) texts.push_back(change.textBefore);
    return texts;
  };

  const struct {
    const char* name;
    QWidget* box;
    std::function<QString()> text;
    const char* typed;
    const char* afterPaste;
  } boxes[] = {
      {"a text view being typed in", comment, [&] { return comment->Text(); }, "车主", "车主路8号"},
      {"a read-only text view", notice, [&] { return notice->Text(); }, "", "须知"},
      {"a text field", field_, [&] { return field_->Text(); }, "Lane", "Lane路8号"},
  };
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.name);
    testing_support::TapInWindow(b.box);
    ASSERT_TRUE(b.box->hasFocus());
    UserActions::TypeOnKeyboard(&window_, b.typed);
    const QString typed = b.text();
    viewDelegate.before.clear();
    delegate_.changes.clear();

    UserActions::PressOnKeyboard(&window_, Qt::Key_A, Qt::ControlModifier);
    for (const auto& nothing : kNothingToPaste) {
      SCOPED_TRACE(nothing.name);
      QApplication::clipboard()->setMimeData(nothing.make());
      UserActions::PressOnKeyboard(&window_, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(b.text(), typed);
      EXPECT_TRUE(heard().empty());
    }

    UserActions::PressOnKeyboard(&window_, Qt::Key_End);
    QApplication::clipboard()->setText("路8号");
    UserActions::PressOnKeyboard(&window_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b.text(), b.afterPaste);
    const std::vector<QString> asked = heard();
    if (b.text() == typed) {
      EXPECT_TRUE(asked.empty());
    } else {
      ASSERT_FALSE(asked.empty()) << "the hook hears of the paste";
      for (const QString& text : asked) EXPECT_EQ(text, typed);
    }
  }
  EndEditing(&window_);
}

// A drop takes the paste's road into a text view (a middle click pastes the X selection the
// same way, where the platform has one): a drop of nothing changes nothing, a drop of text lands.
TEST_F(TextInputTest, ADropOfNothingChangesNothingAndDroppedTextLands) {
  ViewDelegate delegate;
  auto* comment = new TextView(QRect(10, 300, 300, 60), &window_);
  comment->SetDelegate(&delegate);
  comment->show();
  testing_support::TapInWindow(comment);
  UserActions::TypeOnKeyboard(&window_, "车主");
  ASSERT_EQ(comment->Text(), "车主");
  delegate.before.clear();

  const QPoint at = comment->mapTo(&window_, comment->rect().center());
  QWidget* target = UserActions::ViewAt(&window_, at);
  ASSERT_TRUE(comment->isAncestorOf(target)) << "the drop lands on the text view's page";
  const QPointF inTarget = target->mapFrom(&window_, at);
  const auto drop = [&](const QMimeData* offered) {
    QDragEnterEvent enter(inTarget.toPoint(), Qt::CopyAction, offered, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(inTarget.toPoint(), Qt::CopyAction, offered, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(inTarget, Qt::CopyAction, offered, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
  };
  for (const auto& nothing : kNothingToPaste) {
    SCOPED_TRACE(nothing.name);
    const std::unique_ptr<QMimeData> offered(nothing.make());
    drop(offered.get());
    EXPECT_EQ(comment->Text(), "车主");
    EXPECT_TRUE(delegate.before.empty());
  }

  QMimeData text;
  text.setText("8号");
  drop(&text);
  EXPECT_EQ(comment->Text(), "车主8号") << "dropped below the line, it lands at its end";
  EXPECT_EQ(delegate.before, (std::vector<QString>{"车主"}));
  EndEditing(&window_);
}

TEST(TextEditTest, EditsAreWorkedOutFromTextAndCursor) {
  struct Case {
    const char* before;
    const char* after;
    int cursor;
    Range range;
    const char* replacement;
  } cases[] = {
      {"", "a", 1, {0, 0}, "a"},
      {"aa", "aaa", 1, {0, 0}, "a"},  // typed at the start of a run of the same letter
      {"abc", "ac", 1, {1, 1}, ""},
      {"abc", "aXc", 2, {1, 1}, "X"},
      {"abc", "abc12", 5, {3, 0}, "12"},
  };
  for (const auto& c : cases) {
    const TextEdit edit = TextEdit::Between(c.before, c.after, c.cursor);
    EXPECT_EQ(edit.range, c.range) << c.before << " -> " << c.after;
    EXPECT_EQ(edit.replacement, c.replacement) << c.before << " -> " << c.after;
    EXPECT_EQ(edit.ApplyTo(c.before), c.after);
  }
}

}  // namespace
