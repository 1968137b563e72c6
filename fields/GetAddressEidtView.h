#pragma once

#include "fields/DeliveryAddressView.h"

// The delivery address ("派件地址"), to which the office sends the finished documents.
class GetAddressEidtView : public DeliveryAddressView {
 public:
  explicit GetAddressEidtView(QWidget* parent = nullptr);
};
