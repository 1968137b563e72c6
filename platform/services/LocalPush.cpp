/*
 * Answers push registration on a later run-loop turn with a 32-byte token. The token is generated
 * once, kept in a plist under Library and read back at each registration. Remote payloads are only
 * logged.
 */
#include "platform/services/LocalPush.h"

#include <QRandomGenerator>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Values.h"

namespace platform {

namespace {

const QString kTokenKey = QStringLiteral("DeviceToken");

std::optional<QByteArray> InstallationToken() {
  const auto stored = ReadPlist(LocalPush::TokenPath());
  if (stored) {
    const QByteArray token = stored->toMap().value(kTokenKey).toByteArray();
    // A stored token of any other size counts as absent and is replaced by a new random one.
    if (token.size() == 32) return token;
  }
  QByteArray token(32, '\0');
  QRandomGenerator::system()->generate(token.begin(), token.end());
  // If the new token cannot be saved, the registration fails, so no token is handed out that a
  // later run would not find again.
  if (!WritePlist(LocalPush::TokenPath(), QVariantMap{{kTokenKey, token}})) return std::nullopt;
  return token;
}

}  // namespace

QString LocalPush::TokenPath() { return LibraryFolder() + QStringLiteral("/PushDeviceToken.plist"); }

void LocalPush::RegisterForRemoteNotifications(int) {
  // The system answers registration later, never inside the call.
  RunLoop::Post(alive_, [this] {
    if (const auto token = InstallationToken()) {
      DeliverToken(*token);
    } else {
      DeliverFailure(Error{QStringLiteral("push"), 3010,
                           {{QStringLiteral("error"), QStringLiteral("device token could not be stored")}}});
    }
  });
}

void LocalPush::HandleRemoteNotification(const QVariantMap& payload) {
  // The whole line is passed through MaskIdentity before it is logged.
  Log(MaskIdentity(QStringLiteral("push payload %1").arg(QString::fromUtf8(ToJson(payload)))));
}

}  // namespace platform
