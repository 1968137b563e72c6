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

// The two shapes of a masked value for one set of keys, compiled once: compiling them costs far
// more than matching a line.
struct KeyPatterns {
  explicit KeyPatterns(const char* keys) {
    const QString k = QStringLiteral("(?:%1)").arg(QString::fromLatin1(keys));
    // JSON and plist-ish: "key": "value" or "key" : 123 or key = "value";
    json.setPattern(QStringLiteral("(\"(?:%1)\"\\s*[:=]\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\s;]+)").arg(k));
    pair.setPattern(QStringLiteral("((?:^|[?&\\s;,{(])(?:%1)\\s*[=:]\\s*)([^&\\s;,}\"]+)").arg(k));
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
  return MaskKeys(text, patterns);
}

QString MaskIdentity(const QString& text) {
  static const KeyPatterns patterns(kIdentityKeys);
  QString out = MaskKeys(text, patterns);
  // Bare 18-character resident identity numbers.
  static const QRegularExpression bare(QStringLiteral("\\b(\\d{6})\\d{8}(\\d{3}[0-9Xx])\\b"));
  out.replace(bare, QStringLiteral("\\1********\\2"));
  return out;
}

void Log(const QString& line) {
  const QString masked = MaskSecrets(line);
  if (Sink()) {
    Sink()(masked);
    return;
  }
  const QByteArray bytes = masked.toUtf8();
  std::fprintf(stderr, "%s\n", bytes.constData());
}

void SetLogSink(std::function<void(const QString&)> sink) { Sink() = std::move(sink); }

}  // namespace platform
