#pragma once

#include <QPointer>
#include <memory>

#include "platform/services/Payment.h"

class QDialog;

namespace platform {

// Payment on a machine without the payment app: a confirmation page shows the order's subject
// and amount. Confirming plays the provider: the paid notification (out_trade_no, total_fee,
// trade_status "TRADE_SUCCESS") is posted to the order's "notify_url" (http or https only), then
// the answer is "9000". Cancelling or closing answers "6001".
class DialogPayment : public Payment {
 public:
  static constexpr const char* kDialogName = "PaymentConfirmation";

  ~DialogPayment() override;

 protected:
  void Present(const QString& orderString, const QString& scheme) override;
  void Withdraw() override;

 private:
  void Notify(const QString& orderString);

  QPointer<QDialog> dialog_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
