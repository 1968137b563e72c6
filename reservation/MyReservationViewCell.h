#pragma once

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include "platform/ui/TableViewCell.h"

class MyBusinessButton;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// One reservation of "我的预约": time, "category : service", the detail lines and, for a row that
// can still be cancelled, the cancel panel ("CancelBookingView") whose button carries the
// reservation's BusinessId.
class MyReservationViewCell : public platform::TableViewCell {
 public:
  static constexpr int kCancelButtonTag = 1;

  MyReservationViewCell();

  // Whether a reservation row can be cancelled: booked (StateId 2) calendar reservations (TypeId 54).
  static bool IsCancellable(const QVariantMap& row);
  void SetMyBusinessData(const QVariantMap& row);

  platform::Label* FTimeLabel = nullptr;
  platform::Label* FTipLabel = nullptr;
  platform::ImageView* FSeparateLine = nullptr;
  QList<QPointer<platform::Label>> FItmeLabelArray;
  MyBusinessButton* FCancelButton = nullptr;

 private:
  QPointer<QWidget> cancelPanel_;
};
