#pragma once

#include <QByteArray>

// The cryptography the app needs, from OpenSSL's libcrypto. The library is loaded the first time
// one of these is called (a login, a payment), so the start and the screens that need none of it
// carry none of it. Each answers empty (or false) when the library cannot be loaded or the
// operation fails.
namespace platform::crypto {

// PBKDF2 with HMAC-SHA-256: `length` bytes derived from `password` and `salt`.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

// `count` bytes from the cryptographic random generator.
QByteArray RandomBytes(int count);

// Equal contents, compared in time that does not depend on where they differ. Different sizes
// are unequal.
bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b);

// The RSA signature (PKCS #1 v1.5, SHA-1) of `message` by a PEM private key. Empty when the key
// is not an RSA private key.
QByteArray RsaSha1Sign(const QByteArray& pemPrivateKey, const QByteArray& message);

// Whether the library could be loaded (loads it).
bool Available();

}  // namespace platform::crypto
