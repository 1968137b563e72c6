#pragma once

#include <QDateTime>
#include <QLocale>
#include <functional>

#include "platform/ui/View.h"

class QAbstractItemView;
class QCalendarWidget;
class QDateTimeEdit;

namespace platform {

class TextField;
class Toolbar;

enum class DatePickerMode { Date, Time, DateAndTime };

// Picks a date (a month calendar) or a time, 320 x 216 points like the keyboard it replaces.
class DatePicker : public View {
 public:
  explicit DatePicker(DatePickerMode mode = DatePickerMode::Date, QWidget* parent = nullptr);
  ~DatePicker() override;

  // Makes a date picker (date only, Chinese) the field's input view with a 320 x 44 bar
  // holding a flexible space and a "确定" button that runs `done`.
  static DatePicker* AttachToField(TextField* field, std::function<void()> done);

  void SetMode(DatePickerMode mode);
  DatePickerMode Mode() const { return mode_; }
  void SetLocale(const QLocale& locale);
  void SetDate(const QDate& date);
  QDate Date() const;
  void SetDateTime(const QDateTime& dateTime);
  QDateTime DateTime() const;
  void SetMinimumDate(const QDate& date);
  void SetMaximumDate(const QDate& date);
  void SetValueChangedAction(std::function<void()> action) { changed_ = std::move(action); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Rebuild();
  // Hears every press in the application while the calendar's year box is open.
  void WatchTaps(bool watch);
  // The date the calendar's grid shows at `at` (its viewport's points) on the page shown; invalid
  // off the days.
  QDate DateAt(const QPoint& at) const;

  DatePickerMode mode_;
  QDateTime value_;
  QLocale locale_;
  QDate minimum_;
  QDate maximum_;
  QCalendarWidget* calendar_ = nullptr;
  QWidget* yearBox_ = nullptr;
  QAbstractItemView* days_ = nullptr;
  QDateTimeEdit* edit_ = nullptr;
  std::function<void()> changed_;
};

}  // namespace platform
