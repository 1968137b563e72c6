#include "business/PaymentOrder.h"

#include <QByteArray>
#include <cmath>
#include <memory>

#include "platform/core/Crypto.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "platform/core/Values.h"

namespace {

QString Clean(QString value) { return value.remove(QLatin1Char('"')); }

}  // namespace

PaymentOrder::Merchant PaymentOrder::MerchantFromSettings() {
  Merchant merchant;
  merchant.partner = platform::Settings::Value(QStringLiteral("Partner"));
  merchant.seller = platform::Settings::Value(QStringLiteral("Seller"));
  merchant.privateKey = platform::Settings::Value(QStringLiteral("RSA private key"));
  merchant.showUrl = platform::Settings::Value(QStringLiteral("show_url"));
  return merchant;
}

std::optional<qint64> PaymentOrder::Cents(const QVariant& amount) {
  if (!amount.isValid() || platform::IsNull(amount)) return std::nullopt;
  bool ok = false;
  const double yuan = amount.typeId() == QMetaType::QString ? amount.toString().trimmed().toDouble(&ok) : amount.toDouble(&ok);
  if (!ok || !std::isfinite(yuan)) return std::nullopt;
  return std::llround(yuan * 100.0);
}

QString PaymentOrder::YuanText(qint64 cents) {
  const qint64 whole = std::llabs(cents);
  return QStringLiteral("%1%2.%3").arg(cents < 0 ? QStringLiteral("-") : QString()).arg(whole / 100).arg(whole % 100, 2, 10, QLatin1Char('0'));
}

QString PaymentOrder::Body(const QVariantList& sections) {
  QString body;
  for (const QVariant& entry : sections) {
    const QVariantMap section = entry.toMap();
    body += QStringLiteral("%1: ").arg(platform::TextOf(section.value(QStringLiteral("Header"))));
    for (const QVariant& detail : section.value(QStringLiteral("DetailList")).toList()) {
      const QVariantMap row = detail.toMap();
      body += QStringLiteral("%1, %2; ").arg(platform::TextOf(row.value(QStringLiteral("Title"))),
                                              platform::TextOf(row.value(QStringLiteral("Content"))));
    }
  }
  return body;
}

QList<QPair<QString, QString>> PaymentOrder::Fields(const QVariantMap& reply, const Merchant& merchant, const QString& notifyUrl) {
  const qint64 total = Cents(reply.value(QStringLiteral("TotalAmount"))).value_or(0);
  const QList<QPair<QString, QString>> all{
      {QStringLiteral("partner"), merchant.partner},
      {QStringLiteral("seller_id"), merchant.seller},
      {QStringLiteral("out_trade_no"), platform::TextOf(reply.value(QStringLiteral("OrderNumber")))},
      {QStringLiteral("subject"), platform::TextOf(reply.value(QStringLiteral("Name")))},
      {QStringLiteral("body"), Body(reply.value(QStringLiteral("Data")).toList())},
      {QStringLiteral("total_fee"), YuanText(total)},
      {QStringLiteral("notify_url"), notifyUrl},
      {QStringLiteral("service"), QStringLiteral("mobile.securitypay.pay")},
      {QStringLiteral("payment_type"), QStringLiteral("1")},
      {QStringLiteral("_input_charset"), QStringLiteral("utf-8")},
      {QStringLiteral("it_b_pay"), QStringLiteral("30m")},
      {QStringLiteral("show_url"), merchant.showUrl},
  };
  QList<QPair<QString, QString>> set;
  for (const auto& [name, value] : all) {
    if (!value.isEmpty()) set.append({name, Clean(value)});
  }
  return set;
}

QString PaymentOrder::OrderString(const QList<QPair<QString, QString>>& fields) {
  QStringList parts;
  for (const auto& [name, value] : fields) parts << QStringLiteral("%1=\"%2\"").arg(name, Clean(value));
  return parts.join(QLatin1Char('&'));
}

QString PaymentOrder::Sign(const QString& orderString, const QString& base64Pkcs8Key, QString* failure) {
  const auto fail = [failure](const QString& why) {
    if (failure) *failure = why;
    return QString();
  };
  QByteArray body = base64Pkcs8Key.toLatin1();
  body.replace(' ', QByteArray()).replace('\n', QByteArray()).replace('\r', QByteArray()).replace('\t', QByteArray());
  if (body.isEmpty()) return fail(QStringLiteral("the merchant key is empty"));
  if (!QByteArray::fromBase64Encoding(body, QByteArray::AbortOnBase64DecodingErrors))
    return fail(QStringLiteral("the merchant key is not Base64"));
  if (!platform::crypto::Available()) return fail(QStringLiteral("the cryptography library could not be loaded"));
  QByteArray pem = "-----BEGIN PRIVATE KEY-----\n";
  for (qsizetype at = 0; at < body.size(); at += 64) pem += body.mid(at, 64) + '\n';
  pem += "-----END PRIVATE KEY-----\n";

  const QByteArray signature = platform::crypto::RsaSha1Sign(pem, orderString.toUtf8());
  if (signature.isEmpty()) return fail(QStringLiteral("the merchant key is not a PKCS #8 RSA private key, or signing failed"));
  // Everything outside the unreserved set is escaped, "!*'();:@&=+$,/?%#[]" included.
  return QString::fromLatin1(signature.toBase64().toPercentEncoding(QByteArray(), "!*'();:@&=+$,/?%#[]"));
}

QString PaymentOrder::Signed(const QString& orderString, const QString& escapedSignature) {
  return QStringLiteral("%1&sign=\"%2\"&sign_type=\"%3\"").arg(orderString, escapedSignature, QStringLiteral("RSA"));
}

QString PaymentOrder::UrlScheme() {
  const QVariantMap info = platform::ReadPlist(QStringLiteral(":/resources/Info.plist")).value_or(QVariant()).toMap();
  const QVariantMap type = info.value(QStringLiteral("CFBundleURLTypes")).toList().value(0).toMap();
  return platform::TextOf(type.value(QStringLiteral("CFBundleURLSchemes")).toList().value(0));
}
