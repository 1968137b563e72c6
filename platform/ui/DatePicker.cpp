#include "platform/ui/DatePicker.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>

#include "platform/core/RunLoop.h"
#include "platform/ui/Font.h"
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
    // Taps only: the keys stay with the field, so Tab goes on from it to the next one.
    calendar_->setFocusPolicy(Qt::NoFocus);
    for (QWidget* part : calendar_->findChildren<QWidget*>()) part->setFocusPolicy(Qt::NoFocus);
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

void DatePicker::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  if (calendar_) calendar_->setGeometry(rect());
  if (edit_) edit_->setGeometry(20, (height() - 44) / 2, width() - 40, 44);
}

}  // namespace platform
