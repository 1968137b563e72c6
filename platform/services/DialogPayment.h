#pragma once

#include <QPointer>

#include "platform/services/Payment.h"

class QDialog;

namespace platform {

// Payment on a machine without the payment app: a confirmation page shows the order's subject
// and amount; confirming answers "9000", cancelling or closing answers "6001".
class DialogPayment : public Payment {
 public:
  static constexpr const char* kDialogName = "PaymentConfirmation";

  ~DialogPayment() override;

 protected:
  void Present(const QString& orderString, const QString& scheme) override;
  void Withdraw() override;

 private:
  QPointer<QDialog> dialog_;
};

}  // namespace platform
