#include <gtest/gtest.h>

#include "account/login/PasswordHash.h"

namespace {

// Rows written at production strength before the work factor was lowered must keep verifying:
// each hash is checked with the count it carries.
TEST(PasswordHash, OldHashesAndNewOnesVerifyWithTheirOwnCounts) {
  struct Case {
    const char* stored;
    QString password;
  };
  const Case kStored[] = {
      {"pbkdf2-sha256$100000$AAECAwQFBgcICQoLDA0ODw==$o4smm6zo68ovjIIyoTeH0Ugda/ktCMpQ7yVeJFoEM34=", "abc123"},
  };
  for (const Case& c : kStored) {
    const QString stored = QString::fromLatin1(c.stored);
    EXPECT_TRUE(PasswordHash::IsHash(stored)) << c.stored;
    EXPECT_TRUE(PasswordHash::Matches(c.password, stored)) << c.stored;
    EXPECT_FALSE(PasswordHash::Matches(c.password + QLatin1Char('x'), stored)) << c.stored;
  }

  // The test main has lowered the factor: new hashes carry the lower count and verify.
  ASSERT_LT(PasswordHash::WorkFactor(), PasswordHash::kIterations);
  const QString fresh = PasswordHash::Make(QStringLiteral("abc123"));
  EXPECT_TRUE(fresh.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(PasswordHash::WorkFactor()))) << fresh.toStdString();
  EXPECT_TRUE(PasswordHash::Matches(QStringLiteral("abc123"), fresh));
  EXPECT_FALSE(PasswordHash::Matches(QStringLiteral("abc124"), fresh));
}

TEST(PasswordHash, ProductionStrengthIsRestoredByANonPositiveFactor) {
  const int lowered = PasswordHash::WorkFactor();
  PasswordHash::SetWorkFactor(0);
  EXPECT_GE(PasswordHash::WorkFactor(), 100000);
  EXPECT_TRUE(PasswordHash::Make(QStringLiteral("abc123")).startsWith(QStringLiteral("pbkdf2-sha256$100000$")));
  PasswordHash::SetWorkFactor(lowered);
  EXPECT_EQ(PasswordHash::WorkFactor(), lowered);
}

}  // namespace
