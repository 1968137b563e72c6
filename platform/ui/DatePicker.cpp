#include "platform/ui/DatePicker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewTools.h"

namespace platform {

DatePicker::DatePicker(DatePickerMode mode, QWidget* parent)
    : View(QRect(0, 0, 320, 216), parent), mode_(mode), value_(Clock::Now()) {
  SetBackgroundColor(this, Qt::white);
  Rebuild();
}

DatePicker* DatePicker::AttachToField(TextField* field, std::function<void()> done) {
  auto* picker = new DatePicker(DatePickerMode::Date);
  picker->SetLocale(QLocale(QLocale::Chinese, QLocale::China));
  auto* bar = new Toolbar(QRect(0, 0, 320, 44));
  bar->AddFlexibleSpace();
  bar->AddButton(QStringLiteral("确定"), std::move(done));
  field->SetInputView(picker);
  field->SetInputAccessoryView(bar);
  return picker;
}

void DatePicker::Rebuild() {
  WatchTaps(false);
  yearBox_ = nullptr;
  days_ = nullptr;
  delete calendar_;
  delete edit_;
  calendar_ = nullptr;
  edit_ = nullptr;
  if (mode_ == DatePickerMode::Date) {
    calendar_ = new QCalendarWidget(this);
    calendar_->setLocale(locale_);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setFont(SystemFont(13));
    if (minimum_.isValid()) calendar_->setMinimumDate(minimum_);
    if (maximum_.isValid()) calendar_->setMaximumDate(maximum_);
    calendar_->setSelectedDate(value_.date());
    QObject::connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] {
      value_.setDate(calendar_->selectedDate());
      if (changed_) changed_();
    });
    // Turned to another month or year (its arrows, its month menu, its year box), the calendar
    // moves the date to the same day there, as a wheel's date moves with the wheel: the day it
    // marks is the one its button writes.
    QObject::connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
      const QDate chosen = calendar_->selectedDate();
      if (chosen.year() == year && chosen.month() == month) return;
      QDate day(year, month, 1);
      day = day.addDays(std::min(chosen.day(), day.daysInMonth()) - 1);
      if (minimum_.isValid() && day < minimum_) day = minimum_;
      if (maximum_.isValid() && day > maximum_) day = maximum_;
      calendar_->setSelectedDate(day);
    });
    // Taps only: the keys stay with the field, so Tab goes on from it to the next one. (The year
    // box takes them while it is open: the calendar gives it the focus itself.)
    calendar_->setFocusPolicy(Qt::NoFocus);
    for (QWidget* part : calendar_->findChildren<QWidget*>()) part->setFocusPolicy(Qt::NoFocus);
    yearBox_ = calendar_->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    if (yearBox_) yearBox_->installEventFilter(this);
    days_ = calendar_->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    calendar_->setGeometry(rect());
    calendar_->show();
    return;
  }
  edit_ = new QDateTimeEdit(this);
  edit_->setLocale(locale_);
  edit_->setDisplayFormat(mode_ == DatePickerMode::Time ? QStringLiteral("HH:mm") : QStringLiteral("yyyy-MM-dd HH:mm"));
  edit_->setDateTime(value_);
  edit_->setFont(SystemFont(20));
  QObject::connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
    value_ = value;
    if (changed_) changed_();
  });
  edit_->setGeometry(20, (height() - 44) / 2, width() - 40, 44);
  edit_->show();
}

void DatePicker::SetMode(DatePickerMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  Rebuild();
}

void DatePicker::SetLocale(const QLocale& locale) {
  locale_ = locale;
  // A calendar given another locale after its date was chosen moves the weekdays' columns but
  // keeps marking the old cell, a day off from the date it holds: build it afresh instead.
  Rebuild();
}

void DatePicker::SetDate(const QDate& date) { SetDateTime(QDateTime(date, value_.time())); }

QDate DatePicker::Date() const { return value_.date(); }

void DatePicker::SetDateTime(const QDateTime& dateTime) {
  value_ = dateTime;
  if (minimum_.isValid() && value_.date() < minimum_) value_.setDate(minimum_);
  if (maximum_.isValid() && value_.date() > maximum_) value_.setDate(maximum_);
  const QSignalBlocker blockCalendar(calendar_);
  const QSignalBlocker blockEdit(edit_);
  if (calendar_) calendar_->setSelectedDate(value_.date());
  if (edit_) edit_->setDateTime(value_);
}

QDateTime DatePicker::DateTime() const { return value_; }

void DatePicker::SetMinimumDate(const QDate& date) {
  minimum_ = date;
  if (calendar_) calendar_->setMinimumDate(date);
  if (edit_) edit_->setMinimumDate(date);
}

void DatePicker::SetMaximumDate(const QDate& date) {
  maximum_ = date;
  if (calendar_) calendar_->setMaximumDate(date);
  if (edit_) edit_->setMaximumDate(date);
}

DatePicker::~DatePicker() { WatchTaps(false); }

void DatePicker::WatchTaps(bool watch) {
  // Installed again, a filter counts as the last one, heard first; one not installed is not removed.
  if (watch) qApp->installEventFilter(this);
  else qApp->removeEventFilter(this);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == yearBox_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::Hide)) {
    // From the box's focus on, after the calendar's own filter: heard before it.
    WatchTaps(event->type() == QEvent::FocusIn);
  } else if (event->type() == QEvent::MouseButtonPress && yearBox_ && yearBox_->hasFocus()) {
    // A tap outside the open year box takes the year as typed and then goes on to what it lands
    // on (a day, the bar's button), rather than only closing the box, as the calendar has it.
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto outside = [&] {
      const QPoint at = widget->mapTo(window(), static_cast<QMouseEvent*>(event)->position().toPoint());
      return !QRect(yearBox_->mapTo(window(), QPoint(0, 0)), yearBox_->size()).contains(at);
    };
    if (widget && widget->window() == window() && outside()) {
      // Closing the box turns the page to its year, and the press would land on that page's grid,
      // where another day may stand: the day picked is the one tapped, in that year.
      const QDate tapped = days_ && widget == days_->viewport()
                               ? DateAt(static_cast<QMouseEvent*>(event)->position().toPoint())
                               : QDate();
      const int yearTapped = calendar_->yearShown();
      // The keys go back to the field the picker shows for (the box's focus leaving closes it).
      if (QWidget* field = Keyboard::Owner(); field && Keyboard::Shows(this)) {
        field->setFocus(Qt::OtherFocusReason);
      } else {
        yearBox_->clearFocus();
      }
      if (tapped.isValid()) {
        const QDate day = tapped.addYears(calendar_->yearShown() - yearTapped);
        // A day out of bounds there is not picked: the tap only closes the box.
        if (day >= calendar_->minimumDate() && day <= calendar_->maximumDate()) calendar_->setSelectedDate(day);
        return true;
      }
    }
  }
  return View::eventFilter(watched, event);
}

QDate DatePicker::DateAt(const QPoint& at) const {
  // The grid tells the day only: the date is counted from the cell of the month's 1st, the first
  // cell showing 1 (the days before it end the month before).
  const QModelIndex cell = days_->indexAt(at);
  bool isDay = false;
  calendar_->locale().toInt(cell.data().toString(), &isDay);
  if (!isDay) return {};
  const QAbstractItemModel* model = days_->model();
  const int columns = model->columnCount();
  const QString first = calendar_->locale().toString(1);
  for (int place = 0; place < model->rowCount() * columns; ++place) {
    if (model->index(place / columns, place % columns).data().toString() == first) {
      return QDate(calendar_->yearShown(), calendar_->monthShown(), 1).addDays(cell.row() * columns + cell.column() - place);
    }
  }
  return {};
}

void DatePicker::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  if (calendar_) calendar_->setGeometry(rect());
  if (edit_) edit_->setGeometry(20, (height() - 44) / 2, width() - 40, 44);
}

}  // namespace platform
