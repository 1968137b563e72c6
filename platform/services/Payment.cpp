/*
 * Keeps one pending callback at a time: PayOrder sets it, and Complete clears it whether the
 * answer comes from the subclass or from a return URL routed here. The static helpers turn return
 * URLs to and from result maps and split an order string into its fields.
 */
#include "platform/services/Payment.h"

#include <QUrlQuery>

#include "platform/core/Values.h"
#include "platform/services/DialogPayment.h"
#include "platform/services/ServiceSlot.h"

namespace platform {

Payment& Payment::Instance() { return ServiceSlot<Payment>::Get(); }
void Payment::Install(std::unique_ptr<Payment> payment) { ServiceSlot<Payment>::Install(std::move(payment)); }
std::unique_ptr<Payment> Payment::Production() { return std::make_unique<DialogPayment>(); }

void Payment::PayOrder(const QString& orderString, const QString& scheme, Callback callback) {
  // A waiting order is withdrawn and answered as cancelled before the new callback takes its
  // place, so no callback is dropped without an answer.
  if (pending_) {
    Withdraw();
    Complete({{QStringLiteral("resultStatus"), QString::fromLatin1(kCancelled)}});
  }
  pending_ = std::move(callback);
  Present(orderString, scheme);
}

void Payment::ProcessOrderWithPaymentResult(const QUrl& url, const Callback& standby) { Route(url, standby); }

void Payment::ProcessAuthResult(const QUrl& url, const Callback& standby) { Route(url, standby); }

void Payment::Route(const QUrl& url, const Callback& standby) {
  const QVariantMap result = ResultFromUrl(url);
  if (pending_) {
    Withdraw();
    Complete(result);
  } else if (standby) {
    standby(result);
  }
}

void Payment::Complete(const QVariantMap& result) {
  // The callback is moved out and the slot is cleared before it runs, so a callback that starts a
  // new order keeps that order, and a second Complete finds nothing to rerun.
  auto callback = std::move(pending_);
  pending_ = nullptr;
  if (callback) callback(result);
}

QVariantMap Payment::ResultFromUrl(const QUrl& url) {
  // The query is taken fully encoded and percent-decoded once, which gives the raw JSON; anything
  // that does not come out as a map gives an empty map.
  const QByteArray json = QByteArray::fromPercentEncoding(url.query(QUrl::FullyEncoded).toLatin1());
  return ParseJson(json).toMap();
}

QUrl Payment::ReturnUrl(const QString& scheme, const QString& host, const QVariantMap& result) {
  QUrl url;
  url.setScheme(scheme);
  url.setHost(host);
  url.setPath(QStringLiteral("/"));
  // StrictMode keeps the percent-encoded JSON as it is, so ResultFromUrl can decode it back.
  url.setQuery(QString::fromLatin1(ToJson(result).toPercentEncoding()), QUrl::StrictMode);
  return url;
}

QVariantMap Payment::OrderFields(const QString& orderString) {
  // Quoted values may hold "&" and "=", so the string is walked rather than split.
  QVariantMap fields;
  qsizetype i = 0;
  const qsizetype n = orderString.size();
  while (i < n) {
    const qsizetype eq = orderString.indexOf(QLatin1Char('='), i);
    if (eq < 0) break;
    const QString name = orderString.mid(i, eq - i);
    qsizetype end;
    QString value;
    // A quoted value runs to the next quote, whatever lies between. For a="x&y=z"&b=1, close is 8
    // and a gets x&y=z; end is 9, so the walk resumes at b, which gets 1.
    if (eq + 1 < n && orderString.at(eq + 1) == QLatin1Char('"')) {
      const qsizetype close = orderString.indexOf(QLatin1Char('"'), eq + 2);
      // An unclosed quote ends the walk; the fields read before it are kept.
      if (close < 0) break;
      value = orderString.mid(eq + 2, close - eq - 2);
      end = orderString.indexOf(QLatin1Char('&'), close);
    } else {
      // An unquoted value runs to the next "&" or to the end of the string.
      end = orderString.indexOf(QLatin1Char('&'), eq);
      value = orderString.mid(eq + 1, (end < 0 ? n : end) - eq - 1);
    }
    // An empty name, as in "=x", is skipped; a repeated name keeps its last value.
    if (!name.isEmpty()) fields.insert(name, value);
    if (end < 0) break;
    i = end + 1;
  }
  return fields;
}

}  // namespace platform
