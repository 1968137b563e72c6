/*
 * Checks the push service seam: how a device token becomes text, how a recording push installed as
 * Push::Instance() relays tokens, failures and payloads to the handlers set on it, and how the
 * production service hands out tokens. Handlers are set before Start and registration. Each
 * recorder hook then drives one handler, and the handler's own calls back into Push are what the
 * recorder keeps.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/services/LocalPush.h"
#include "platform/services/Push.h"
#include "platform/services/RecordingPush.h"
#include "tests/support/TestSupport.h"

namespace {

// Builds count bytes stepping by 37 modulo 256 from first, so every call with the same arguments
// gives the same bytes; Bytes(3, 0xf0) gives 0xf0, 0x15, 0x3a.
QByteArray Bytes(int count, int first) {
  QByteArray bytes;
  for (int i = 0; i < count; ++i) bytes.append(static_cast<char>((first + i * 37) & 0xff));
  return bytes;
}

TEST(ServicesPushTest, DeviceTokenTextIsLowerCaseHexWithoutBracketsOrBlanks) {
  // The mixed-case hex input shows that the text is lowered rather than kept as the token was
  // written.
  const QByteArray token = QByteArray::fromHex(
      "0A1B2C3D4E5F60718293A4B5C6D7E8F90A1B2C3D4E5F60718293A4B5C6D7E8F9");
  ASSERT_EQ(token.size(), 32);
  EXPECT_EQ(platform::Push::DeviceTokenText(token),
            QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f9"));
}

TEST(ServicesPushTest, DeviceTokenTextKeepsAtMost64Digits) {
  struct Case {
    int bytes;
    int digits;
  };
  // A 40-byte token would give 80 digits but is cut to 64; 16 bytes give 32, and an empty token
  // gives empty text.
  for (const Case c : {Case{32, 64}, Case{40, 64}, Case{16, 32}, Case{0, 0}}) {
    const QString text = platform::Push::DeviceTokenText(Bytes(c.bytes, 0xf0));
    EXPECT_EQ(text.size(), c.digits) << c.bytes;
    EXPECT_EQ(text, text.toLower());
    EXPECT_FALSE(text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('<')));
  }
  // Bytes(40, 1) and Bytes(32, 1) share their first 32 bytes, so equal text shows that the cut
  // keeps the leading digits.
  EXPECT_EQ(platform::Push::DeviceTokenText(Bytes(40, 1)), platform::Push::DeviceTokenText(Bytes(32, 1)));
}

TEST(ServicesPushTest, RecorderPlaysTheSystemAndRecordsTheHandOver) {
  // Push::Instance() now routes to the recorder returned here, so its Deliver and Fail hooks act
  // as the system's events.
  auto& push = platform::RecordingPush::InstallNew();
  QStringList seen;
  platform::Push::Instance().SetHandlers({
      [&](const QByteArray& token) {
        seen << QStringLiteral("token ") + platform::Push::DeviceTokenText(token);
        // Handing the token back is what lands it in RegisteredTokens; the recorder keeps only
        // what the handler passes on.
        platform::Push::Instance().RegisterDeviceToken(token);
      },
      [&](const platform::Error& error) { seen << QStringLiteral("failed %1").arg(error.code); },
      [&](const QVariantMap& payload) {
        seen << QStringLiteral("payload");
        platform::Push::Instance().HandleRemoteNotification(payload);
      },
  });
  platform::Push::Instance().Start(QStringLiteral("0123456789abcdef01234567"), {});
  platform::Push::Instance().SetAutoAlert(false);
  platform::Push::Instance().RegisterForRemoteNotifications(platform::Push::Badge | platform::Push::Sound | platform::Push::Alert);

  push.DeliverDeviceToken(Bytes(32, 3));
  push.FailRegistration({QStringLiteral("push"), 3010, {}});
  push.DeliverRemoteNotification({{QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), QStringLiteral("新消息")}}}});

  EXPECT_EQ(push.AppKey(), QStringLiteral("0123456789abcdef01234567"));
  EXPECT_FALSE(push.AutoAlert());
  // Badge, Sound and Alert together are expected to give the single value 7, recorded once.
  EXPECT_EQ(push.RegistrationTypes(), QList<int>{7});
  EXPECT_EQ(push.RegisteredTokens(), QList<QByteArray>{Bytes(32, 3)});
  ASSERT_EQ(push.HandledPayloads().size(), 1);
  EXPECT_TRUE(push.HandledPayloads().first().contains(QStringLiteral("aps")));
  // The handlers ran in the order the recorder delivered, each once, and the failure handler saw
  // the error's code.
  EXPECT_EQ(seen, (QStringList{QStringLiteral("token ") + platform::Push::DeviceTokenText(Bytes(32, 3)),
                               QStringLiteral("failed 3010"), QStringLiteral("payload")}));
}

TEST(ServicesPushTest, ProductionGivesOneTokenPerInstallationKeptInLibrary) {
  QList<QByteArray> tokens;
  for (int start = 0; start < 2; ++start) {
    // A fresh production service each round acts as a new launch; only the stored token file
    // carries over between rounds.
    platform::Push::Install(platform::Push::Production());
    platform::Push::Instance().SetHandlers({[&](const QByteArray& token) { tokens.append(token); }, {}, {}});
    platform::Push::Instance().RegisterForRemoteNotifications(7);
    // Straight after the call, the count still holds only the tokens from earlier rounds.
    EXPECT_EQ(tokens.size(), start) << "the token arrives later, not inside the call";
    ASSERT_TRUE(testing_support::RunUntil([&] { return tokens.size() == start + 1; }));
  }
  EXPECT_EQ(tokens[0].size(), 32);
  // Both launches read the same stored token, so the second install gets the first one back.
  EXPECT_EQ(tokens[0], tokens[1]);
  EXPECT_TRUE(QFile::exists(platform::LocalPush::TokenPath()));

  // Removing the stored token makes the next registration act as a new installation.
  QFile::remove(platform::LocalPush::TokenPath());
  platform::Push::Instance().RegisterForRemoteNotifications(7);
  ASSERT_TRUE(testing_support::RunUntil([&] { return tokens.size() == 3; }));
  EXPECT_NE(tokens[2], tokens[0]) << "a new installation gets a new token";
}

}  // namespace
