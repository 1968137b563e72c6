#pragma once

#include <QRect>
#include <QVariantMap>
#include <array>

#include "platform/ui/TableViewCell.h"

class MyBusinessButton;

namespace platform {
class Label;
class View;
}  // namespace platform

// One business of "我的业务" ("MyBusinessCell"): type and time, the server's title/content rows,
// and the buttons its state allows beside the details button.
class MyBusinessViewCell : public platform::TableViewCell {
 public:
  // The buttons by their Type (MyBusinessButton): 0 pay, 1 cancel at the office, 2 details,
  // 3 modify, 4 courier number.
  enum ButtonType { kPay = 0, kBackHandle = 1, kDetails = 2, kEdit = 3, kExpressNumber = 4 };
  static constexpr int kButtonCount = 5;

  MyBusinessViewCell();

  // Fills the cell from a business record of its row.
  void SetMyBusinessData(const QVariantMap& record, int index);
  // The cell's height for a record: 30 per row of "UserBusinessInfos" plus 110.
  static int HeightFor(const QVariantMap& record);
  // The one button a state offers beside the details button; -1 none.
  static int OfferedButton(const QVariantMap& record);
  // The frame a button has in the strip before any state moved it.
  static QRect NibFrame(int type);

  MyBusinessButton* Button(int type) const { return buttons_[static_cast<std::size_t>(type)]; }

  platform::Label* FTimeLabel = nullptr;
  platform::Label* FTipLabel = nullptr;
  platform::View* FItemView = nullptr;
  platform::View* FButtonView = nullptr;
  MyBusinessButton* FPaymentButton = nullptr;
  MyBusinessButton* FBackHandleButton = nullptr;
  MyBusinessButton* FDetailsButton = nullptr;
  MyBusinessButton* FEidtButton = nullptr;
  MyBusinessButton* FEidtExpressNumberButton = nullptr;

 private:
  std::array<MyBusinessButton*, kButtonCount> buttons_{};
};
