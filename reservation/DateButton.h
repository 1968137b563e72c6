#pragma once

#include <QDate>

#include "platform/ui/Button.h"

namespace platform {
class ImageView;
}  // namespace platform

// One day cell of a month calendar. The reservation style's cells carry a mark view for the
// full mark (the phone's NewDateButton).
class DateButton : public platform::Button {
 public:
  explicit DateButton(bool withMark, QWidget* parent = nullptr);

  // Also shows the day of the month as the title.
  void setDate(const QDate& date);
  const QDate& date() const { return date_; }

  bool isCanSelect = false;
  platform::ImageView* FImageView = nullptr;

 private:
  QDate date_;
};

using NewDateButton = DateButton;
