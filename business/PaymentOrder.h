#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// The order handed to the payment app: built from the office's order reply and the merchant's
// settings, then signed with the merchant's RSA key.
class PaymentOrder {
 public:
  // The merchant values; they live in the installation's settings (Settings.plist), never in the
  // program or its resources.
  struct Merchant {
    QString partner;
    QString seller;
    QString privateKey;  // Base64 body of a PKCS #8 key
    QString showUrl;
    bool IsComplete() const { return !partner.isEmpty() && !seller.isEmpty() && !privateKey.isEmpty(); }
  };
  static Merchant MerchantFromSettings();

  // An amount in yuan as whole cents, rounded once from the reply's number (or number text);
  // none when the value is not a number.
  static std::optional<qint64> Cents(const QVariant& amount);
  // Whole cents as yuan with two decimals ("12.50").
  static QString YuanText(qint64 cents);

  // The fields in the order the format wants, only those set. `reply` is the order reply
  // ("OrderNumber", "Name", "TotalAmount", "Data" sections).
  static QList<QPair<QString, QString>> Fields(const QVariantMap& reply, const Merchant& merchant, const QString& notifyUrl);
  // name="value" pairs joined by "&". A double quote cannot be escaped in this format, so values
  // drop it rather than let a server text add fields.
  static QString OrderString(const QList<QPair<QString, QString>>& fields);
  // "header: title, content; ..." of the order's sections.
  static QString Body(const QVariantList& sections);

  // RSA SHA-1 PKCS #1 v1.5 over the UTF-8 bytes, Base64, then percent-escaped; empty when the key
  // cannot be read or signing fails, and then `failure` (when given) says why, naming no part of
  // the key.
  static QString Sign(const QString& orderString, const QString& base64Pkcs8Key, QString* failure = nullptr);
  // The string the payment client takes: order&sign="..."&sign_type="RSA".
  static QString Signed(const QString& orderString, const QString& escapedSignature);
  // The app's own URL scheme: the first "CFBundleURLSchemes" entry of the first "CFBundleURLTypes"
  // entry of the shipped information list.
  static QString UrlScheme();
};
