#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <memory>

#include "business/PaymentOrder.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/Payment.h"

namespace {

// A throw-away key made for the test: the Base64 PKCS #8 body the setting holds, and the key.
struct TestKey {
  TestKey() = default;
  // The key of a Base64 PKCS #8 body, as the settings hold it.
  explicit TestKey(const QString& pkcs8Base64) {
    const QByteArray der = QByteArray::fromBase64(pkcs8Base64.toLatin1());
    const unsigned char* read = reinterpret_cast<const unsigned char*>(der.constData());
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(d2i_PKCS8_PRIV_KEY_INFO(nullptr, &read, der.size()),
                                                                                   &PKCS8_PRIV_KEY_INFO_free);
    key.reset(info ? EVP_PKCS82PKEY(info.get()) : nullptr);
  }
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_RSA_gen(1024), &EVP_PKEY_free};
  // The RSAPrivateKey body alone (PKCS #1), as `openssl genpkey -outform DER` writes it.
  QString Pkcs1Base64() const {
    unsigned char* der = nullptr;
    const int length = i2d_PrivateKey(key.get(), &der);
    const QByteArray bytes(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return QString::fromLatin1(bytes.toBase64());
  }
  QString Pkcs8Base64() const {
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(EVP_PKEY2PKCS8(key.get()), &PKCS8_PRIV_KEY_INFO_free);
    unsigned char* der = nullptr;
    const int length = i2d_PKCS8_PRIV_KEY_INFO(info.get(), &der);
    const QByteArray bytes(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return QString::fromLatin1(bytes.toBase64());
  }
  // Verifies with the public half only.
  bool Verifies(const QByteArray& message, const QByteArray& signature) const {
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key.get(), &der);
    const unsigned char* read = der;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(d2i_PUBKEY(nullptr, &read, length), &EVP_PKEY_free);
    OPENSSL_free(der);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_PKEY_CTX* keyContext = nullptr;
    if (EVP_DigestVerifyInit(context.get(), &keyContext, EVP_sha1(), nullptr, publicKey.get()) != 1) return false;
    EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING);
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.constData()), message.size()) == 1;
  }
};

const PaymentOrder::Merchant kMerchant{QStringLiteral("2088000000000001"), QStringLiteral("pay@example.org"), QStringLiteral("key"),
                                       QStringLiteral("https://pay.example.org/m")};

QVariantMap Reply(const QVariant& total) {
  return {{"OrderNumber", "CG20261201000123"},
          {"Name", "补领机动车号牌"},
          {"TotalAmount", total},
          {"Data", QVariantList{QVariantMap{{"Header", "业务费用"}, {"DetailList", QVariantList{QVariantMap{{"Title", "工本费"}, {"Content", "100.00元"}}}}, {"Amount", 100}},
                                QVariantMap{{"Header", "邮寄费用"}, {"DetailList", QVariantList{QVariantMap{{"Title", "快递费"}, {"Content", "20.00元"}}}}, {"Amount", 20}}}}};
}

TEST(PaymentOrderTest, FieldsInOrderOnlyThoseSetWithTheBodyOfEverySection) {
  const QString order = PaymentOrder::OrderString(PaymentOrder::Fields(Reply(120), kMerchant, QStringLiteral("http://127.0.0.1:9/zhifubao/notify")));
  EXPECT_EQ(order, QStringLiteral("partner=\"2088000000000001\"&seller_id=\"pay@example.org\"&out_trade_no=\"CG20261201000123\""
                                  "&subject=\"补领机动车号牌\"&body=\"业务费用: 工本费, 100.00元; 邮寄费用: 快递费, 20.00元; \""
                                  "&total_fee=\"120.00\"&notify_url=\"http://127.0.0.1:9/zhifubao/notify\""
                                  "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\""
                                  "&show_url=\"https://pay.example.org/m\""));

  // Unset values leave their fields out (no notification address, no show address here).
  PaymentOrder::Merchant bare = kMerchant;
  bare.showUrl.clear();
  const QVariantMap fields = platform::Payment::OrderFields(PaymentOrder::OrderString(PaymentOrder::Fields(Reply(120), bare, QString())));
  EXPECT_FALSE(fields.contains("notify_url"));
  EXPECT_FALSE(fields.contains("show_url"));
  EXPECT_EQ(fields.value("partner"), "2088000000000001");
}

TEST(PaymentOrderTest, AmountsAreWholeCentsWrittenWithTwoDecimals) {
  struct Case {
    QVariant amount;
    const char* text;
  };
  for (const Case& c : {Case{12.5, "12.50"}, Case{3, "3.00"}, Case{QStringLiteral("19.99"), "19.99"}, Case{0.1 + 0.2, "0.30"},
                        Case{1234567.89, "1234567.89"}, Case{99999999.99, "99999999.99"}, Case{16777217.01, "16777217.01"}}) {
    const QVariantMap fields = platform::Payment::OrderFields(PaymentOrder::OrderString(PaymentOrder::Fields(Reply(c.amount), kMerchant, {})));
    EXPECT_EQ(fields.value("total_fee").toString(), QString::fromLatin1(c.text)) << c.amount.toString().toStdString();
  }
  EXPECT_FALSE(PaymentOrder::Cents(QVariant()).has_value());
  EXPECT_FALSE(PaymentOrder::Cents(QStringLiteral("十元")).has_value());
}

TEST(PaymentOrderTest, AQuoteInAServerTextCannotAddFields) {
  QVariantMap reply = Reply(10);
  reply.insert("Name", "号牌\"&total_fee=\"0.01");
  const QVariantMap fields = platform::Payment::OrderFields(PaymentOrder::OrderString(PaymentOrder::Fields(reply, kMerchant, {})));
  EXPECT_EQ(fields.value("total_fee"), "10.00");
  EXPECT_EQ(fields.value("subject"), "号牌&total_fee=0.01");
}

TEST(PaymentOrderTest, SignatureVerifiesWithThePublicHalfAndIsEscaped) {
  TestKey key;
  ASSERT_TRUE(key.key);
  const QString order = PaymentOrder::OrderString(PaymentOrder::Fields(Reply(120), kMerchant, {}));
  const QString escaped = PaymentOrder::Sign(order, key.Pkcs8Base64());
  ASSERT_FALSE(escaped.isEmpty());
  for (const QChar c : QStringLiteral("!*'();:@&=+$,/?#[]")) EXPECT_FALSE(escaped.contains(c)) << QString(c).toStdString();
  const QByteArray signature = QByteArray::fromBase64(QByteArray::fromPercentEncoding(escaped.toLatin1()));
  EXPECT_TRUE(key.Verifies(order.toUtf8(), signature));
  EXPECT_FALSE(key.Verifies((order + QStringLiteral("x")).toUtf8(), signature));

  // The key may come wrapped in lines; a key that is no key signs nothing.
  QString wrapped = key.Pkcs8Base64();
  for (qsizetype at = 64; at < wrapped.size(); at += 65) wrapped.insert(at, QLatin1Char('\n'));
  EXPECT_EQ(PaymentOrder::Sign(order, wrapped), escaped);
  EXPECT_TRUE(PaymentOrder::Sign(order, QStringLiteral("bm90IGEga2V5")).isEmpty());

  const QString handed = PaymentOrder::Signed(order, escaped);
  EXPECT_TRUE(handed.startsWith(order + QStringLiteral("&sign=\"") + escaped + QStringLiteral("\"")));
  EXPECT_TRUE(handed.endsWith(QStringLiteral("&sign_type=\"RSA\"")));
}

// Why an order could not be signed, in words that name no part of the key.
TEST(PaymentOrderTest, AnUnsignableOrderSaysWhy) {
  TestKey key;
  const QString order = PaymentOrder::OrderString(PaymentOrder::Fields(Reply(120), kMerchant, {}));
  struct Case {
    QString key;
    const char* why;
  };
  const Case cases[] = {
      {QString(), "the merchant key is empty"},
      {QStringLiteral("key?not-base64!"), "the merchant key is not Base64"},
      {QStringLiteral("bm90IGEga2V5"), "the merchant key is not a PKCS #8 RSA private key, or signing failed"},
      {key.Pkcs1Base64(), "the merchant key is not a PKCS #8 RSA private key, or signing failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    QString failure;
    EXPECT_TRUE(PaymentOrder::Sign(order, c.key, &failure).isEmpty());
    EXPECT_EQ(failure, QString::fromLatin1(c.why));
  }
  QString failure = QStringLiteral("untouched");
  EXPECT_FALSE(PaymentOrder::Sign(order, key.Pkcs8Base64(), &failure).isEmpty());
  EXPECT_EQ(failure, QStringLiteral("untouched")) << "a signed order has no failure";
}

// scripts/run gives its home the merchant values through scripts/run-key; the app must be able
// to pay with what it writes.
TEST(PaymentOrderTest, TheRunsKeyStepWritesAKeyThatSigns) {
  const QString script = QStringLiteral(VO_SOURCE_DIR "/scripts/run-key");
  const QString settings = platform::Settings::FilePath();
  const auto runKey = [&] {
    QProcess process;
    process.start(QStringLiteral("bash"), {script, settings});
    const bool finished = process.waitForFinished(120000);
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << process.readAllStandardError().toStdString();
  };
  const auto read = [&] {
    QFile file(settings);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const TestKey older;
  const QString runEntries = QStringLiteral(
      "<key>Partner</key><string>2088000000000000</string><key>Seller</key><string>run@example.org</string>"
      "<key>RSA private key</key><string>%1</string>");
  const auto plist = [](const QString& entries) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>%1</dict>\n</plist>\n").arg(entries);
  };
  struct Case {
    const char* name;
    QString before;  // the file as the run finds it; null: none
  };
  const Case cases[] = {
      {"a first run", QString()},
      {"a home with other settings", plist(QStringLiteral("<key>VEHICLE_OFFICE_HOTLINE</key><string>12300</string>"))},
      {"an older run's key the app cannot read",
       plist(QStringLiteral("<key>VEHICLE_OFFICE_HOTLINE</key><string>12300</string>") + runEntries.arg(older.Pkcs1Base64()))},
  };
  const QString order = PaymentOrder::OrderString(PaymentOrder::Fields(Reply(120), kMerchant, {}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(settings);
    if (!c.before.isNull()) {
      QFile file(settings);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.before.toUtf8());
    }
    runKey();
    const PaymentOrder::Merchant merchant = PaymentOrder::MerchantFromSettings();
    EXPECT_TRUE(merchant.IsComplete());
    EXPECT_FALSE(merchant.privateKey == older.Pkcs1Base64()) << "an older run's unreadable key is replaced";
    if (!c.before.isNull()) {
      EXPECT_EQ(platform::Settings::Value(QStringLiteral("VEHICLE_OFFICE_HOTLINE")), QStringLiteral("12300"));
    }
    QString failure;
    const QString escaped = PaymentOrder::Sign(order, merchant.privateKey, &failure);
    ASSERT_FALSE(escaped.isEmpty()) << failure.toStdString();
    const TestKey written(merchant.privateKey);
    ASSERT_TRUE(written.key);
    EXPECT_TRUE(written.Verifies(order.toUtf8(), QByteArray::fromBase64(QByteArray::fromPercentEncoding(escaped.toLatin1()))));
    EXPECT_EQ(QFile::permissions(settings) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // The next run keeps the key it made.
    const QByteArray made = read();
    runKey();
    EXPECT_EQ(read(), made);
  }

  // An installation's own merchant values are its own, even a key the app cannot read.
  const QByteArray own = plist(QStringLiteral("<key>Partner</key><string>2088000000000009</string><key>Seller</key>"
                                              "<string>shop@example.org</string><key>RSA private key</key><string>%1</string>")
                                   .arg(older.Pkcs1Base64()))
                             .toUtf8();
  QFile::remove(settings);
  {
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(own);
  }
  runKey();
  EXPECT_EQ(read(), own);
}

TEST(PaymentOrderTest, TheKeyAndTheSignatureNeverReachTheConsole) {
  TestKey key;
  const QString order = PaymentOrder::OrderString(PaymentOrder::Fields(Reply(120), kMerchant, {}));
  const QString signature = PaymentOrder::Sign(order, key.Pkcs8Base64());
  const QString pem = QStringLiteral("-----BEGIN PRIVATE KEY-----\n%1\n-----END PRIVATE KEY-----").arg(key.Pkcs8Base64());
  QStringList lines;
  platform::SetLogSink([&lines](const QString& line) { lines << line; });
  platform::Log(QStringLiteral("reslut221 = {\"result\": \"%1\"}").arg(PaymentOrder::Signed(order, signature).replace('"', "\\\"")));
  platform::Log(QStringLiteral("order = %1 done").arg(PaymentOrder::Signed(order, signature)));
  platform::Log(QStringLiteral("key %1").arg(pem));
  platform::Log(QStringLiteral("settings: RSA private key = %1").arg(key.Pkcs8Base64()));
  platform::SetLogSink({});
  ASSERT_EQ(lines.size(), 4);
  for (const QString& line : lines) {
    EXPECT_FALSE(line.contains(signature.left(24))) << line.toStdString();
    EXPECT_FALSE(line.contains(key.Pkcs8Base64().mid(40, 24))) << line.toStdString();
  }
  EXPECT_TRUE(lines[1].contains(QStringLiteral("sign_type=\"RSA\""))) << "only the secret is masked";
}

}  // namespace
