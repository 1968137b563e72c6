#include "platform/core/Log.h"

#include <QRegularExpression>
#include <cstdio>

namespace platform {

namespace {

std::function<void(const QString&)>& Sink() {
  static std::function<void(const QString&)> sink;
  return sink;
}

// Key names as the app, its forms and the office's service spell them. A key matches in any
// case and with or without an underscore between its words ("PlateNumber", "plate_number",
// "PLATENUMBER"); a name with a leading '*' stands for every key ending in it ("*Name":
// UserName, HolderName, CustomerName).
const char* const kSecretKeys[] = {
    "Password", "Passwd", "Pwd", "OldPassword", "NewPassword", "OldPwd", "NewPwd", "UserPwd",
    "VerificationCode", "VerifyCode", "ValidateCode", "CheckCode", "SmsCode", "Code", "ActiveCode", "ActivationCode",
    "Sign", "Signature", "PrivateKey", "RSA private key", "Secret",
};

// Identity documents: the card, its number under each of its names, the residence permit.
const char* const kIdentityKeys[] = {
    "IdCard", "IdCardNo", "IdNumber", "IdentityCard", "IdentityCardNo", "IdentityNo", "Sfzh", "IdNo", "CardNo",
    "NationalId", "PapersNumber", "CredentialsNumber", "HolderNumber", "AgentNumber", "ResidenceNumber",
};

// What requests, forms, user rows and replies tell about a person beside the identity number.
const char* const kPersonalKeys[] = {
    // Names: the citizen's, the holder's, the agent's, the contact's, the customer's.
    "NameOnId", "LinkMan", "*Name",
    // Phones, e-mail and the postal address with its code.
    "Tel", "TelNo", "*Phone", "*PhoneNumber", "*Mobile", "*Email", "Mail", "Mailbox", "*Address", "*ZipCode", "Area",
    // The account (the citizen's mobile number) and the device.
    "Account", "AccountNumber", "UpsUserAccount", "DeviceToken", "MachineId", "Machineld",
    // Licence and file numbers.
    "Number", "DriverNumber", "FileNumber", "DriverFileNo", "DriverFileNumber", "DocId", "ArchivesID",
    // Plate.
    "PlateNumber", "PlateNo", "PlateNum", "LicenseNumber", "LicenseNo", "VehicleNumber",
    // Vehicle identification number (frame number).
    "Vin", "VehicleCode", "IdentificationNumber", "VehicleIdentificationNumber", "FrameNumber", "VehicleFrameNo",
    // Engine number.
    "EngineId", "EngineNumber", "EngineNo", "VehicleEngineNumber",
    // Health and family.
    "BloodType", "Relation", "Relationship",
};

// A logged line longer than this is cut: whole answers never flood the console.
constexpr qsizetype kMaxLineLength = 4096;

bool IsEnding(const char* name) { return name[0] == '*'; }
QString NameOf(const char* name) { return QString::fromLatin1(IsEnding(name) ? name + 1 : name); }

// The pattern of one name: its words in any case, an underscore allowed between them.
QString NamePattern(const QString& name) {
  QString pattern;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    const bool wordStart = i > 0 && c.isUpper() && name[i - 1].isLetterOrNumber() &&
                           (name[i - 1].isLower() || name[i - 1].isDigit() || (i + 1 < name.size() && name[i + 1].isLower()));
    if (wordStart) pattern += QLatin1String("_?");
    pattern += QRegularExpression::escape(QString(c));
  }
  return pattern;
}

// The two shapes of a masked value for one set of keys, compiled once: compiling them costs far
// more than matching a line.
struct KeyPatterns {
  template <std::size_t N>
  explicit KeyPatterns(const char* const (&keys)[N]) {
    QStringList whole;
    QStringList endings;
    for (const char* key : keys) (IsEnding(key) ? endings : whole) << NamePattern(NameOf(key));
    if (!endings.isEmpty()) whole << QStringLiteral("\\w*(?:%1)").arg(endings.join(QLatin1Char('|')));
    const QString k = QStringLiteral("(?:%1)").arg(whole.join(QLatin1Char('|')));
    // A value without quotes is all of it up to the next separator ("&", ";", "}", a quote or the
    // line's end), blanks and commas included ("PlateNumber=A 12345"), unless another key
    // follows them ("a=1, b=2").
    const QString bare = QStringLiteral(R"([^&;,}"\s](?:[^&;,}"\s]|[ \t,]+(?![\w.-]+\s*[=:])(?=[^&;,}"\s]))*)");
    // JSON and plist-ish: "key": "value" or "key" : 123 or key = "value";
    json.setPattern(QStringLiteral(R"(("%1"\s*[:=]\s*)("(?:[^"\\]|\\.)*"|%2))").arg(k, bare));
    // A value may be quoted, as the payment order writes its fields (sign="..."), also inside JSON text.
    pair.setPattern(QStringLiteral(R"(((?:^|[?&\s;,{(-])%1\s*[=:]\s*)(\\?"[^"\\]*\\?"|%2))").arg(k, bare));
    json.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    pair.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    json.optimize();
    pair.optimize();
  }
  QRegularExpression json;
  QRegularExpression pair;
};

// The words every match of a key list holds, underscores left out: each name in full, an ending
// by itself. In a match the word ends the key, so what follows it is what follows a key in
// either shape: a closing quote or none, blanks, then ":" or "=". A text holding no word
// followed that way cannot match, so it passes without the patterns being run (or, while no line
// has needed them, compiled): most logged lines hold no key, and words inside other names
// ("GetVersionNumber") are no key.
class KeyWords {
 public:
  template <std::size_t N>
  explicit KeyWords(const char* const (&keys)[N]) {
    for (const char* key : keys) words_ << NameOf(key).toCaseFolded();
  }
  bool MayMatch(const QString& text) const {
    // Folded once and without underscores, the text is searched for each word as it is: far
    // cheaper than comparing without case, letter by letter, for every word.
    QString folded = text.toCaseFolded();
    folded.remove(QLatin1Char('_'));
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
template <const auto& Keys>
QString MaskKeys(const QString& text) {
  static const KeyWords words(Keys);
  if (!words.MayMatch(text)) return text;
  static const KeyPatterns patterns(Keys);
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
  QString out = MaskKeys<kSecretKeys>(text);
  // A key in PEM form, whatever surrounds it.
  if (out.contains(QLatin1String("PRIVATE KEY"))) {
    static const QRegularExpression pem(
        QStringLiteral("-----BEGIN [A-Z ]*PRIVATE KEY-----[\\s\\S]*?(-----END [A-Z ]*PRIVATE KEY-----|$)"));
    out.replace(pem, QStringLiteral("***"));
  }
  return out;
}

QString MaskIdentity(const QString& text) {
  QString out = MaskKeys<kIdentityKeys>(text);
  // Bare 18-character resident identity numbers.
  if (HasDigitRun(out, 17)) {
    static const QRegularExpression bare(QStringLiteral("\\b(\\d{6})\\d{8}(\\d{3}[0-9Xx])\\b"));
    out.replace(bare, QStringLiteral("\\1********\\2"));
  }
  return out;
}

QString MaskPersonal(const QString& text) {
  QString out = MaskKeys<kPersonalKeys>(MaskIdentity(text));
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
