#include "platform/core/Crypto.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::crypto;

TEST(Crypto, Pbkdf2GivesTheKnownAnswer) {
  // PBKDF2-HMAC-SHA-256 of "passwd" with "salt", one round, 64 bytes (the published vector).
  const QByteArray expected = QByteArray::fromHex(
      "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
      "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
  EXPECT_EQ(Pbkdf2Sha256("passwd", "salt", 1, 64), expected);
  EXPECT_EQ(Pbkdf2Sha256("passwd", "salt", 1, 16), expected.left(16));
  EXPECT_NE(Pbkdf2Sha256("passwd", "salt", 2, 64), expected);
  EXPECT_TRUE(Pbkdf2Sha256("passwd", "salt", 1, 0).isEmpty());
}

TEST(Crypto, RandomBytesAndComparison) {
  const QByteArray first = RandomBytes(16);
  const QByteArray second = RandomBytes(16);
  ASSERT_EQ(first.size(), 16);
  EXPECT_NE(first, second);
  EXPECT_TRUE(RandomBytes(0).isEmpty());

  struct Case {
    QByteArray a, b;
    bool equal;
  };
  const Case cases[] = {
      {"abc", "abc", true}, {"abc", "abd", false}, {"abc", "abcd", false}, {"", "", true}, {first, second, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ConstantTimeEquals(c.a, c.b), c.equal) << c.a.toHex().constData();
}

TEST(Crypto, SigningWithSomethingThatIsNoRsaKeyGivesNothing) {
  ASSERT_TRUE(Available());
  EXPECT_TRUE(RsaSha1Sign("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n", "m").isEmpty());
  EXPECT_TRUE(RsaSha1Sign(QByteArray(), "m").isEmpty());
}

}  // namespace
