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
// name, phone or address word count too (HolderName, AgentTelephone, SendAddress). The licence
// and the vehicle go under their row, request and record keys: licence and file numbers
// (Number, DriverNumber, DocId, ArchivesID), plate (PlateNumber, LicenseNumber), VIN (Vin,
// VehicleCode, IdentificationNumber) and engine number (EngineId, EngineNumber).
const char* const kPersonalKeys =
    "nameonid|email|mail|phonenumber|telephonenumber|tel|linkman|papersnumber|credentialsnumber|"
    "accountnumber|upsuseraccount|devicetoken|machineid|machineld|"
    "number|drivernumber|filenumber|docid|archivesid|platenumber|licensenumber|vin|vehiclecode|"
    "identificationnumber|engineid|enginenumber|bloodtype|relationship|area|"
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

// The words every match of a key list holds: each key, or for "\w*(?:a|b)" each of a and b, and
// in a match the word ends the key, so what follows it is what follows a key in either shape: a
// closing quote or none, blanks, then ":" or "=". A text holding no word followed that way cannot
// match, so it passes without the patterns being run (or, while no line has needed them,
// compiled): most logged lines hold no key, and words inside other names ("GetVersionNumber")
// are no key. A list with other pattern syntax gives no words, and every text is matched.
class KeyWords {
 public:
  explicit KeyWords(const char* keys) {
    QString list = QString::fromLatin1(keys);
    list.remove(QStringLiteral("\\w*(?:")).remove(QLatin1Char(')'));
    words_ = list.toCaseFolded().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& word : words_) {
      for (const QChar c : word) {
        if (!c.isLetterOrNumber() && c != QLatin1Char(' ')) {
          words_.clear();
          return;
        }
      }
    }
  }
  bool MayMatch(const QString& text) const {
    if (words_.isEmpty()) return true;
    // Folded once, the text is searched for each word as it is: far cheaper than comparing
    // without case, letter by letter, for every word.
    const QString folded = text.toCaseFolded();
    for (const QString& word : words_) {
      for (qsizetype at = folded.indexOf(word); at >= 0; at = folded.indexOf(word, at + 1)) {
        if (EndsKey(folded, at + word.size())) return true;
      }
    }
    return false;
  }

 private:
  static bool EndsKey(const QString& text, qsizetype at) {
    if (at < text.size() && text[at] == QLatin1Char('"')) ++at;
    while (at < text.size() && text[at].isSpace()) ++at;
    return at < text.size() && (text[at] == QLatin1Char(':') || text[at] == QLatin1Char('='));
  }

  QStringList words_;
};

// Masks the values of a key list's keys. Each list passes its own static patterns, built on the
// first text that may hold one of its keys.
template <const char* const* Keys>
QString MaskKeys(const QString& text) {
  static const KeyWords words(*Keys);
  if (!words.MayMatch(text)) return text;
  static const KeyPatterns patterns(*Keys);
  QString out = text;
  out.replace(patterns.json, QStringLiteral("\\1\"***\""));
  out.replace(patterns.pair, QStringLiteral("\\1***"));
  return out;
}

// Whether the text holds a run of at least `length` digits.
bool HasDigitRun(const QString& text, qsizetype length) {
  qsizetype run = 0;
  for (const QChar c : text) {
    run = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? run + 1 : 0;
    if (run >= length) return true;
  }
  return false;
}

}  // namespace

QString MaskSecrets(const QString& text) {
  QString out = MaskKeys<&kSecretKeys>(text);
  // A key in PEM form, whatever surrounds it.
  if (out.contains(QLatin1String("PRIVATE KEY"))) {
    static const QRegularExpression pem(
        QStringLiteral("-----BEGIN [A-Z ]*PRIVATE KEY-----[\\s\\S]*?(-----END [A-Z ]*PRIVATE KEY-----|$)"));
    out.replace(pem, QStringLiteral("***"));
  }
  return out;
}

QString MaskIdentity(const QString& text) {
  QString out = MaskKeys<&kIdentityKeys>(text);
  // Bare 18-character resident identity numbers.
  if (HasDigitRun(out, 17)) {
    static const QRegularExpression bare(QStringLiteral("\\b(\\d{6})\\d{8}(\\d{3}[0-9Xx])\\b"));
    out.replace(bare, QStringLiteral("\\1********\\2"));
  }
  return out;
}

QString MaskPersonal(const QString& text) {
  QString out = MaskKeys<&kPersonalKeys>(MaskIdentity(text));
  // The office keeps each account's photos in a folder named after it: a name with more path
  // after it, or one without an extension ending the path (a photo's own name stays readable).
  if (out.contains(QLatin1String("/Upload/"), Qt::CaseInsensitive)) {
    static const QRegularExpression upload(
        QStringLiteral("(/Upload/)(?:[^/\\s\"'?&]+(?=/)|[^/\\s\"'?&.]+(?![^/\\s\"'?&]))"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(upload, QStringLiteral("\\1***"));
  }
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
