#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

// Where the Tab key stopped on a form, the picker that showed in the keyboard's place there, and
// at a text field or text view what it held when the keys came and once the letters were typed.
struct TabStop {
  QPointer<QWidget> view;
  QPointer<QWidget> picker;
  QString held;
  QString took;
};

// What a text field or text view holds (a null string for any other view).
inline QString InputText(const QWidget* view) {
  if (auto* field = dynamic_cast<const platform::TextField*>(view)) return field->Text();
  if (auto* text = dynamic_cast<const platform::TextView*>(view)) return text->Text();
  return QString();
}

enum class TabDirection { Forward, Backward };  // Tab, Shift+Tab

// Goes through a form with the keyboard as a citizen trying every field would: with the window
// in front, presses Tab (Shift+Tab going backward) and types `letters` at each stop, until the
// keys come back to the first stop or go nowhere (at most `limit` stops). `atStop` runs at each
// stop before the letters are typed (for a picture, say).
inline QList<TabStop> TabThroughTyping(QWidget* form, const QString& letters,
                                       const std::function<void(int, QWidget*)>& atStop = {},
                                       TabDirection direction = TabDirection::Forward, int limit = 60) {
  QWidget* window = form->window();
  window->activateWindow();
  ProcessEvents();
  const bool forward = direction == TabDirection::Forward;
  QList<TabStop> stops;
  const auto press = [&] {
    platform::UserActions::PressOnKeyboard(window, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                                           forward ? Qt::NoModifier : Qt::ShiftModifier);
    // The form scrolls the field into sight and the keyboard comes up.
    VirtualClock().Advance(0.6);
    ProcessEvents();
  };
  for (int index = 0; index < limit; ++index) {
    press();
    QWidget* focus = window->focusWidget();
    // On a form's only stop, Tab closes its picker and lets the keys go; the next Tab brings them
    // back there.
    if (!focus && stops.size() == 1 && stops.first().picker) {
      press();
      focus = window->focusWidget();
    }
    if (!focus || (!stops.isEmpty() && focus == stops.first().view)) break;
    stops.append(TabStop{focus, platform::Keyboard::ShownInputView(), InputText(focus), {}});
    if (atStop) atStop(index, focus);
    platform::UserActions::TypeOnKeyboard(window, letters);
    ProcessEvents();
    stops.last().took = InputText(stops.last().view);
  }
  return stops;
}

// Whether the walk ended where it began: the keys back at its first stop.
inline bool CameRound(QWidget* form, const QList<TabStop>& stops) {
  return !stops.isEmpty() && form->window()->focusWidget() == stops.first().view;
}

// The stops of a walk that lie outside `screen`, by class and name ("" when the keys stayed on it).
inline std::string StopsOutside(const QList<TabStop>& stops, const QWidget* screen) {
  QStringList outside;
  for (const TabStop& stop : stops) {
    if (stop.view && platform::IsDescendant(stop.view, screen)) continue;
    outside << (stop.view ? QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(stop.view->metaObject()->className()),
                                                            stop.view->objectName())
                          : QStringLiteral("<gone>"));
  }
  return outside.join(QStringLiteral(", ")).toStdString();
}

// From the focus on `screen`, Tab goes round its `count` stops and back to where it began, typing
// nothing, then Shift+Tab the same way backward; never a stop beside the screen.
inline void ExpectTabGoesRoundOnly(QWidget* screen, int count) {
  const QList<TabStop> forward = TabThroughTyping(screen, QString());
  EXPECT_EQ(forward.size(), count) << "stops of the Tab round";
  EXPECT_EQ(StopsOutside(forward, screen), "") << "Tab left the screen";
  EXPECT_TRUE(CameRound(screen, forward)) << "Tab did not come back";
  const QList<TabStop> backward = TabThroughTyping(screen, QString(), {}, TabDirection::Backward);
  EXPECT_EQ(StopsOutside(backward, screen), "") << "Shift+Tab left the screen";
  EXPECT_TRUE(CameRound(screen, backward)) << "Shift+Tab did not come back";
  ASSERT_EQ(backward.size(), forward.size()) << "stops of the Shift+Tab round";
  for (int i = 0; i < forward.size(); ++i)
    EXPECT_EQ(backward[i].view, forward[forward.size() - 1 - i].view) << "Shift+Tab is not Tab backward at stop " << i;
}

// The fields of a form whose values are chosen: those under a select button (`listed`) and those
// with a picker (`picked`), with what they show when taken; and what the form's other text
// inputs hold then, to be given back after a walk typed into them.
class ChosenFields {
 public:
  ChosenFields(QWidget* form, QList<platform::TextField*> listed, QList<platform::TextField*> picked)
      : form_(form), listed_(std::move(listed)), picked_(std::move(picked)) {
    for (platform::TextField* field : listed_ + picked_) shown_ << field->Text();
    for (auto* field : FindViews<platform::TextField>(form))
      if (!listed_.contains(field) && !picked_.contains(field)) typed_.append({field, field->Text()});
    for (auto* view : FindViews<platform::TextView>(form)) typed_.append({view, view->Text()});
  }

  // A walk with the Tab key never stopped on a listed field and stopped on every picked one with
  // its picker up; whatever it typed, each field shows what it showed before.
  void ExpectUntouchedBy(const QList<TabStop>& stops) const {
    for (const TabStop& stop : stops) {
      auto* field = dynamic_cast<platform::TextField*>(stop.view.data());
      EXPECT_FALSE(field && listed_.contains(field)) << "Tab stopped on a listed field showing "
                                                      << field->Text().toStdString();
      if (field && picked_.contains(field)) {
        EXPECT_EQ(stop.picker, field->InputView()) << "no picker at a date";
      }
    }
    for (platform::TextField* field : picked_) {
      const bool stopped = std::any_of(stops.begin(), stops.end(), [field](const TabStop& stop) { return stop.view == field; });
      EXPECT_TRUE(stopped) << "Tab passed over a picked field showing " << field->Text().toStdString();
    }
    const QList<platform::TextField*> all = listed_ + picked_;
    for (int i = 0; i < all.size(); ++i)
      EXPECT_EQ(all[i]->Text().toStdString(), shown_[i].toStdString()) << "a chosen field took keys";
  }

  // Each stop on a typed input took the letters typed there (as the field writes them: a plate
  // in capitals).
  void ExpectTypedTook(const QList<TabStop>& stops, const QString& letters) const {
    for (int i = 0; i < stops.size(); ++i) {
      const bool typed = std::any_of(typed_.begin(), typed_.end(), [&](const auto& input) { return input.first == stops[i].view; });
      if (!typed) continue;
      EXPECT_TRUE(stops[i].took.contains(letters, Qt::CaseInsensitive))
          << "stop " << i << " took no \"" << letters.toStdString() << "\": it held \"" << stops[i].held.toStdString()
          << "\", then \"" << stops[i].took.toStdString() << "\"";
    }
  }

  // Goes through the form with Tab, typing `letters` at each stop (`atStop` runs there first), with
  // a picture (<picture>-tab-<stop>.png) of the second stop and of each where a picker shows;
  // expects `count` stops, the keys back at the first at the end, the typed inputs holding the
  // letters and the chosen fields untouched; then ends the typing and gives the typed inputs back
  // what they held. Answers the stops.
  QList<TabStop> GoThroughWithTab(const QString& letters, const QString& picture, int count,
                                  const std::function<void(int, QWidget*)>& atStop = {}) const {
    const QList<TabStop> stops = TabThroughTyping(form_, letters, [&](int index, QWidget* view) {
      if (atStop) atStop(index, view);
      if (index == 1 || platform::Keyboard::ShownInputView()) WriteScreenshot(QStringLiteral("%1-tab-%2").arg(picture).arg(index));
    });
    EXPECT_EQ(stops.size(), count) << "stops of the walk";
    EXPECT_TRUE(CameRound(form_, stops)) << "the keys did not come back to the first stop";
    ExpectTypedTook(stops, letters);
    ExpectUntouchedBy(stops);
    platform::EndEditing(form_);
    ProcessEvents();
    RestoreTyped();
    return stops;
  }

  // The typed inputs get back what they held when taken (set as code sets them).
  void RestoreTyped() const {
    for (const auto& [input, text] : typed_) {
      if (auto* field = dynamic_cast<platform::TextField*>(input.data())) field->SetText(text);
      if (auto* view = dynamic_cast<platform::TextView*>(input.data())) view->SetText(text);
    }
  }

 private:
  QWidget* form_;
  QList<platform::TextField*> listed_;
  QList<platform::TextField*> picked_;
  QStringList shown_;
  QList<std::pair<QPointer<QWidget>, QString>> typed_;
};

}  // namespace testing_support
