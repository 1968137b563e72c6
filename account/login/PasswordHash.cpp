/*
 * Creates and checks salted PBKDF2-SHA256 password strings of the form
 * scheme$iterations$salt$hash. Make with only a password draws a random salt and uses the
 * file-wide work factor. Matches parses a stored string, re-derives a hash with that string's own
 * salt and count, and compares the two through the platform's constant-time equality. Parse is
 * shared by Matches and IsHash, so both accept exactly the same texts. SetWorkFactor changes only
 * the count used for hashes made after the call.
 */
#include "account/login/PasswordHash.h"

#include <QStringList>
#include <algorithm>

#include "platform/core/Crypto.h"

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
// Rows written by someone else must not make a login spin for minutes.
constexpr int kMaxIterations = 10000000;

// Count used by Make(password) for new hashes; starts at kIterations and changes only through
// SetWorkFactor.
int g_workFactor = PasswordHash::kIterations;

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations) {
  return platform::crypto::Pbkdf2Sha256(password.toUtf8(), salt, iterations, PasswordHash::kHashBytes);
}

struct Parsed {
  int iterations = 0;
  QByteArray salt;
  QByteArray hash;
};

// Accepts only four '$'-separated parts with the known scheme and a count in 1..kMaxIterations, so
// "abc" or "0" as the count fails. Base64 never contains '$', so the split cannot cut a salt or
// hash.
bool Parse(const QString& text, Parsed& parsed) {
  const QStringList parts = text.split(QLatin1Char('$'));
  if (parts.size() != 4 || parts.at(0) != kScheme) return false;
  bool numeric = false;
  parsed.iterations = parts.at(1).toInt(&numeric);
  if (!numeric || parsed.iterations < 1 || parsed.iterations > kMaxIterations) return false;
  // Strict decoding: any bad base64 character fails the parse. An empty salt or hash is refused
  // too.
  const auto salt = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto hash = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.isEmpty()) return false;
  parsed.salt = salt.decoded;
  parsed.hash = hash.decoded;
  return true;
}

}  // namespace

QString PasswordHash::Make(const QString& password) {
  const QByteArray salt = platform::crypto::RandomBytes(kSaltBytes);
  // An empty return means no salt could be drawn, and callers must treat it as failure.
  if (salt.isEmpty()) return QString();
  return Make(password, salt, g_workFactor);
}

QString PasswordHash::Make(const QString& password, const QByteArray& salt, int iterations) {
  const QByteArray hash = Derive(password, salt, iterations);
  if (hash.isEmpty()) return QString();
  // The two-argument arg fills %3 and %4 together; base64 text holds no '%', so no later
  // placeholder is disturbed.
  return QStringLiteral("%1$%2$%3$%4")
      .arg(kScheme)
      .arg(iterations)
      .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool PasswordHash::Matches(const QString& password, const QString& stored) {
  Parsed parsed;
  if (!Parse(stored, parsed)) return false;
  const QByteArray hash = Derive(password, parsed.salt, parsed.iterations);
  return !hash.isEmpty() && platform::crypto::ConstantTimeEquals(hash, parsed.hash);
}

bool PasswordHash::IsHash(const QString& text) {
  Parsed parsed;
  return Parse(text, parsed);
}

int PasswordHash::WorkFactor() { return g_workFactor; }

void PasswordHash::SetWorkFactor(int iterations) {
  // Zero or negative restores 100000; 20000000 is capped to 10000000; 1000 stays 1000.
  g_workFactor = iterations > 0 ? std::min(iterations, kMaxIterations) : kIterations;
}
