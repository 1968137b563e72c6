#pragma once

#include "fields/YesNoSelectView.h"

// Whether the vehicle is used for transport.
class TransportNatureSelectView : public YesNoSelectView {
 public:
  explicit TransportNatureSelectView(QWidget* parent = nullptr)
      : YesNoSelectView(QStringLiteral("TransportNature"), QStringLiteral("营运性质"), parent) {}
};
