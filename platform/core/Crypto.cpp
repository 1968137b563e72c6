/*
 * Signs, derives keys, draws random bytes and compares secrets through OpenSSL's libcrypto, which
 * is loaded at run time rather than linked. Library() loads the library and resolves every needed
 * function into one Api the first time any public function runs. Each public function checks that
 * table and answers empty or false when the load failed, when its input is out of range, or when
 * an OpenSSL call does not return success.
 */
#include "platform/core/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <QLibrary>
#include <memory>

#include "platform/core/Log.h"

namespace platform::crypto {

namespace {

// The functions used, resolved from the libcrypto of the major version the headers describe.
struct Api {
  // Each field has the exact type of the OpenSSL function it stands for, so calls through it are
  // checked against the headers; all are null until resolved.
  decltype(&::PKCS5_PBKDF2_HMAC) pbkdf2 = nullptr;
  decltype(&::EVP_sha256) sha256 = nullptr;
  decltype(&::EVP_sha1) sha1 = nullptr;
  decltype(&::RAND_bytes) randomBytes = nullptr;
  decltype(&::CRYPTO_memcmp) memcmp = nullptr;
  decltype(&::BIO_new_mem_buf) newMemoryBio = nullptr;
  decltype(&::BIO_free) freeBio = nullptr;
  decltype(&::PEM_read_bio_PrivateKey) readPrivateKey = nullptr;
  decltype(&::EVP_PKEY_get_base_id) keyType = nullptr;
  decltype(&::EVP_PKEY_free) freeKey = nullptr;
  decltype(&::EVP_MD_CTX_new) newDigest = nullptr;
  decltype(&::EVP_MD_CTX_free) freeDigest = nullptr;
  decltype(&::EVP_DigestSignInit) signInit = nullptr;
  decltype(&::EVP_PKEY_CTX_set_rsa_padding) setPadding = nullptr;
  decltype(&::EVP_DigestSign) sign = nullptr;
  // True only when the library loaded and all fifteen symbols resolved; every public function
  // checks it before calling through any pointer.
  bool loaded = false;
};

template <typename Function>
bool Resolve(QLibrary& library, Function& slot, const char* name) {
  slot = reinterpret_cast<Function>(library.resolve(name));
  if (!slot) Log(QStringLiteral("libcrypto: %1 not found").arg(QLatin1String(name)));
  return slot != nullptr;
}

const Api& Library() {
  // The lambda runs once, on the first call of any function here; a function-local static is
  // initialised once even when first calls run concurrently, and a failed load is never retried.
  static const Api api = [] {
    Api a;
    // Never unloaded: the QLibrary object going away leaves the library loaded.
    QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
    if (!library.load()) {
      Log(QStringLiteral("libcrypto could not be loaded: ") + library.errorString());
      return a;
    }
    // &= instead of && keeps calling Resolve after a failure, so one load logs every missing
    // symbol, not just the first.
    bool ok = true;
    ok &= Resolve(library, a.pbkdf2, "PKCS5_PBKDF2_HMAC");
    ok &= Resolve(library, a.sha256, "EVP_sha256");
    ok &= Resolve(library, a.sha1, "EVP_sha1");
    ok &= Resolve(library, a.randomBytes, "RAND_bytes");
    ok &= Resolve(library, a.memcmp, "CRYPTO_memcmp");
    ok &= Resolve(library, a.newMemoryBio, "BIO_new_mem_buf");
    ok &= Resolve(library, a.freeBio, "BIO_free");
    ok &= Resolve(library, a.readPrivateKey, "PEM_read_bio_PrivateKey");
    ok &= Resolve(library, a.keyType, "EVP_PKEY_get_base_id");
    ok &= Resolve(library, a.freeKey, "EVP_PKEY_free");
    ok &= Resolve(library, a.newDigest, "EVP_MD_CTX_new");
    ok &= Resolve(library, a.freeDigest, "EVP_MD_CTX_free");
    ok &= Resolve(library, a.signInit, "EVP_DigestSignInit");
    ok &= Resolve(library, a.setPadding, "EVP_PKEY_CTX_set_rsa_padding");
    ok &= Resolve(library, a.sign, "EVP_DigestSign");
    a.loaded = ok;
    return a;
  }();
  return api;
}

// OpenSSL takes unsigned char pointers; the non-const overload goes through data(), which detaches
// a shared QByteArray so the write does not reach other copies.
const unsigned char* Bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }
unsigned char* Bytes(QByteArray& data) { return reinterpret_cast<unsigned char*>(data.data()); }

}  // namespace

bool Available() { return Library().loaded; }

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  const Api& api = Library();
  // A length of 0 or less returns empty without calling libcrypto.
  if (!api.loaded || length <= 0) return {};
  QByteArray out(length, '\0');
  const int ok = api.pbkdf2(password.constData(), static_cast<int>(password.size()), Bytes(salt),
                            static_cast<int>(salt.size()), iterations, api.sha256(), length, Bytes(out));
  // PKCS5_PBKDF2_HMAC returns 1 on success; any other result discards the zero-filled buffer.
  return ok == 1 ? out : QByteArray();
}

QByteArray RandomBytes(int count) {
  const Api& api = Library();
  if (!api.loaded || count <= 0) return {};
  QByteArray out(count, '\0');
  return api.randomBytes(Bytes(out), count) == 1 ? out : QByteArray();
}

bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b) {
  const Api& api = Library();
  // Arrays of different sizes are unequal without a call; only equal-sized contents go through
  // CRYPTO_memcmp.
  if (!api.loaded || a.size() != b.size()) return false;
  return api.memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

QByteArray RsaSha1Sign(const QByteArray& pemPrivateKey, const QByteArray& message) {
  const Api& api = Library();
  if (!api.loaded) return {};
  // Each OpenSSL object is owned by a unique_ptr whose deleter is its resolved free function, so
  // every early return frees what was made so far.
  std::unique_ptr<BIO, decltype(api.freeBio)> bio(
      api.newMemoryBio(pemPrivateKey.constData(), static_cast<int>(pemPrivateKey.size())), api.freeBio);
  if (!bio) return {};
  std::unique_ptr<EVP_PKEY, decltype(api.freeKey)> key(api.readPrivateKey(bio.get(), nullptr, nullptr, nullptr),
                                                        api.freeKey);
  // A PEM key that parses but is not RSA is refused here.
  if (!key || api.keyType(key.get()) != EVP_PKEY_RSA) return {};
  std::unique_ptr<EVP_MD_CTX, decltype(api.freeDigest)> context(api.newDigest(), api.freeDigest);
  if (!context) return {};
  EVP_PKEY_CTX* keyContext = nullptr;
  // The key context written into keyContext belongs to the digest context, so it is freed with
  // `context` and needs no owner of its own.
  if (api.signInit(context.get(), &keyContext, api.sha1(), nullptr, key.get()) != 1) return {};
  if (api.setPadding(keyContext, RSA_PKCS1_PADDING) != 1) return {};
  size_t length = 0;
  // Two passes: a null buffer first yields the largest signature size (256 bytes for a 2048-bit
  // key); the second call writes the signature and sets `length` to the bytes written, which the
  // resize keeps.
  if (api.sign(context.get(), nullptr, &length, Bytes(message), static_cast<size_t>(message.size())) != 1) return {};
  QByteArray signature(static_cast<qsizetype>(length), Qt::Uninitialized);
  if (api.sign(context.get(), Bytes(signature), &length, Bytes(message), static_cast<size_t>(message.size())) != 1)
    return {};
  signature.resize(static_cast<qsizetype>(length));
  return signature;
}

}  // namespace platform::crypto
