#pragma once

#include <QByteArray>
#include <QString>

// Salted PBKDF2-HMAC-SHA256 for the stored password. The stored text is
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>", so the iteration count can grow
// later without breaking rows written before: each hash is checked with its own count.
class PasswordHash {
 public:
  static constexpr int kIterations = 100000;
  static constexpr int kSaltBytes = 16;
  static constexpr int kHashBytes = 32;

  // A fresh random salt each time, WorkFactor() iterations.
  static QString Make(const QString& password);
  static QString Make(const QString& password, const QByteArray& salt, int iterations);
  // Whether `password` hashes to `stored`; false for anything not in the stored format.
  static bool Matches(const QString& password, const QString& stored);
  // Whether the text has the stored format (as opposed to a typed password).
  static bool IsHash(const QString& text);

  // The iteration count of new hashes: kIterations unless lowered (the test main lowers it, so
  // that hashing does not dominate the tests); <= 0 restores kIterations.
  static int WorkFactor();
  static void SetWorkFactor(int iterations);
};
