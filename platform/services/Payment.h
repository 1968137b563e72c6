#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace platform {

// The payment client: the signed order string and the app's URL scheme go to the payment app;
// the result dictionary ("resultStatus" "9000" when paid) comes back to the callback. The
// payment app may also return through a URL (hosts "safepay" and "platformapi") that the
// application delegate hands over. One instance per process; tests install RecordingPayment.
class Payment {
 public:
  using Callback = std::function<void(const QVariantMap& result)>;

  static constexpr const char* kPaid = "9000";
  static constexpr const char* kCancelled = "6001";

  virtual ~Payment() = default;

  static Payment& Instance();
  static void Install(std::unique_ptr<Payment> payment);
  static std::unique_ptr<Payment> Production();

  // The callback is held until it has run, so it may keep its page alive. A new order ends a
  // waiting one as cancelled.
  void PayOrder(const QString& orderString, const QString& scheme, Callback callback);
  // A returned URL carries the result as JSON in its query. It goes to the waiting order's
  // callback, or to `standby` when no order waits.
  void ProcessOrderWithPaymentResult(const QUrl& url, const Callback& standby);
  void ProcessAuthResult(const QUrl& url, const Callback& standby);

  // The result a return URL carries; empty when it carries none.
  static QVariantMap ResultFromUrl(const QUrl& url);
  // The URL a payment app returns with: "<scheme>://<host>/?<result as JSON, percent-encoded>".
  static QUrl ReturnUrl(const QString& scheme, const QString& host, const QVariantMap& result);
  // The order string's fields (name="value" pairs joined by "&"), quotes removed.
  static QVariantMap OrderFields(const QString& orderString);

  bool IsPaying() const { return static_cast<bool>(pending_); }

 protected:
  // Shows the order to the user; the answer comes back through Complete().
  virtual void Present(const QString& orderString, const QString& scheme) = 0;
  // Withdraws what Present showed, without an answer.
  virtual void Withdraw() {}
  // Delivers the result to the waiting callback, once.
  void Complete(const QVariantMap& result);

 private:
  void Route(const QUrl& url, const Callback& standby);

  Callback pending_;
};

}  // namespace platform
