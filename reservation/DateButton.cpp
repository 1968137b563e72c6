/*
 * A day-cell button that titles itself with its day of the month and, when asked for, owns a
 * hidden mark view.
 */
#include "reservation/DateButton.h"

#include "platform/ui/ImageView.h"

DateButton::DateButton(bool withMark, QWidget* parent) : platform::Button(parent) {
  if (withMark) {
    FImageView = new platform::ImageView(this);
    FImageView->hide();
  }
}

void DateButton::setDate(const QDate& date) {
  date_ = date;
  SetTitle(QString::number(date.day()));
}
