#include "platform/core/Log.h"

#include <QRegularExpression>
#include <cstdio>

namespace platform {

namespace {

std::function<void(const QString&)>& Sink() {
  static std::function<void(const QString&)> sink;
  return sink;
}

// Key names whose values never reach the console. Matched case-insensitively as whole keys.
const char* const kSecretKeys =
    "password|passwd|pwd|oldpassword|newpassword|oldpwd|newpwd|userpwd|"
    "verificationcode|verifycode|validatecode|checkcode|smscode|code|activecode|activationcode|"
    "sign|signature|privatekey|rsa private key|secret";

const char* const kIdentityKeys = "idcard|idcardno|idnumber|identitycard|identitycardno|identityno|sfzh|idno|cardno";

// What a user row, a reply or a form tells about a person: names, addresses, phones, e-mail,
// documents, the account (the citizen's mobile number) and the device's token. Keys ending in a
// name, phone or address word count too (HolderName, AgentTelephone, SendAddress).
const char* const kPersonalKeys =
    "nameonid|email|mail|phonenumber|telephonenumber|tel|linkman|papersnumber|credentialsnumber|"
    "accountnumber|upsuseraccount|devicetoken|machineid|machineld|"
    "\\w*(?:name|telephone|phone|mobile|address)";

// A logged line longer than this is cut: whole answers never flood the console.
constexpr qsizetype kMaxLineLength = 4096;

// The two shapes of a masked value for one set of keys, compiled once: compiling them costs far
// more than matching a line.
struct KeyPatterns {
  explicit KeyPatterns(const char* keys) {
    const QString k = QStringLiteral("(?:%1)").arg(QString::fromLatin1(keys));
    // JSON and plist-ish: "key": "value" or "key" : 123 or key = "value";
    json.setPattern(QStringLiteral("(\"(?:%1)\"\\s*[:=]\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\s;]+)").arg(k));
    // A value may be quoted, as the payment order writes its fields (sign="..."), also inside JSON text.
    pair.setPattern(QStringLiteral("((?:^|[?&\\s;,{(-])(?:%1)\\s*[=:]\\s*)(\\\\?\"[^\"\\\\]*\\\\?\"|[^&\\s;,}\"]+)").arg(k));
    json.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    pair.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    json.optimize();
    pair.optimize();
  }
  QRegularExpression json;
  QRegularExpression pair;
};

QString MaskKeys(const QString& text, const KeyPatterns& patterns) {
  QString out = text;
  out.replace(patterns.json, QStringLiteral("\\1\"***\""));
  out.replace(patterns.pair, QStringLiteral("\\1***"));
  return out;
}

}  // namespace

QString MaskSecrets(const QString& text) {
  static const KeyPatterns patterns(kSecretKeys);
  // A key in PEM form, whatever surrounds it.
  static const QRegularExpression pem(QStringLiteral("-----BEGIN [A-Z ]*PRIVATE KEY-----[\\s\\S]*?(-----END [A-Z ]*PRIVATE KEY-----|$)"));
  QString out = MaskKeys(text, patterns);
  out.replace(pem, QStringLiteral("***"));
  return out;
}

QString MaskIdentity(const QString& text) {
  static const KeyPatterns patterns(kIdentityKeys);
  QString out = MaskKeys(text, patterns);
  // Bare 18-character resident identity numbers.
  static const QRegularExpression bare(QStringLiteral("\\b(\\d{6})\\d{8}(\\d{3}[0-9Xx])\\b"));
  out.replace(bare, QStringLiteral("\\1********\\2"));
  return out;
}

QString MaskPersonal(const QString& text) {
  static const KeyPatterns patterns(kPersonalKeys);
  // The office keeps each account's photos in a folder named after it.
  static const QRegularExpression upload(QStringLiteral("(/Upload/)[^/\\s\"'?&]+(?=/)"),
                                         QRegularExpression::CaseInsensitiveOption);
  QString out = MaskKeys(MaskIdentity(text), patterns);
  out.replace(upload, QStringLiteral("\\1***"));
  return out;
}

QString CutForLog(const QString& text) {
  if (text.size() <= kMaxLineLength) return text;
  return text.left(kMaxLineLength) + QStringLiteral("… (%1 more characters)").arg(text.size() - kMaxLineLength);
}

void Log(const QString& line) {
  const QString masked = MaskSecrets(CutForLog(line));
  if (Sink()) {
    Sink()(masked);
    return;
  }
  const QByteArray bytes = masked.toUtf8();
  std::fprintf(stderr, "%s\n", bytes.constData());
}

void SetLogSink(std::function<void(const QString&)> sink) { Sink() = std::move(sink); }

}  // namespace platform
