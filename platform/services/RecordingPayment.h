#pragma once

#include <QList>

#include "platform/services/Payment.h"

namespace platform {

// Payment for tests: records the orders handed over and lets the test answer as the payment
// app would.
class RecordingPayment : public Payment {
 public:
  struct Order {
    QString orderString;
    QString scheme;
  };

  // Installs a fresh recorder as the process's payment client and returns it.
  static RecordingPayment& InstallNew();

  const QList<Order>& Orders() const { return orders_; }
  // Answers the waiting order; false when none waits.
  bool Answer(const QVariantMap& result);
  bool AnswerStatus(const QString& resultStatus) { return Answer({{QStringLiteral("resultStatus"), resultStatus}}); }

 protected:
  void Present(const QString& orderString, const QString& scheme) override { orders_.append({orderString, scheme}); }

 private:
  QList<Order> orders_;
};

}  // namespace platform
