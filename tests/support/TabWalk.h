#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

// Where the Tab key stopped on a form, and the picker that showed in the keyboard's place there.
struct TabStop {
  QPointer<QWidget> view;
  QPointer<QWidget> picker;
};

// Goes through a form with the keyboard as a citizen trying every field would: with the window
// in front, presses Tab and types `letters` at each stop, until the keys come back to the first
// stop or go nowhere (at most `limit` stops). `atStop` runs at each stop before the letters are
// typed (for a picture, say).
inline QList<TabStop> TabThroughTyping(QWidget* form, const QString& letters,
                                       const std::function<void(int, QWidget*)>& atStop = {}, int limit = 60) {
  QWidget* window = form->window();
  window->activateWindow();
  ProcessEvents();
  QList<TabStop> stops;
  for (int index = 0; index < limit; ++index) {
    platform::UserActions::PressOnKeyboard(window, Qt::Key_Tab);
    // The form scrolls the field into sight and the keyboard comes up.
    VirtualClock().Advance(0.6);
    ProcessEvents();
    QWidget* focus = window->focusWidget();
    if (!focus || (!stops.isEmpty() && focus == stops.first().view)) break;
    stops.append(TabStop{focus, platform::Keyboard::ShownInputView()});
    if (atStop) atStop(index, focus);
    platform::UserActions::TypeOnKeyboard(window, letters);
    ProcessEvents();
  }
  return stops;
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

  // Goes through the form with Tab, typing `letters` at each stop (`atStop` runs there first), with
  // a picture (<picture>-tab-<stop>.png) of the second stop and of each where a picker shows;
  // expects the chosen fields untouched by it, then ends the typing and gives the typed inputs back
  // what they held. Answers the stops.
  QList<TabStop> GoThroughWithTab(const QString& letters, const QString& picture,
                                  const std::function<void(int, QWidget*)>& atStop = {}) const {
    const QList<TabStop> stops = TabThroughTyping(form_, letters, [&](int index, QWidget* view) {
      if (atStop) atStop(index, view);
      if (index == 1 || platform::Keyboard::ShownInputView()) WriteScreenshot(QStringLiteral("%1-tab-%2").arg(picture).arg(index));
    });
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
