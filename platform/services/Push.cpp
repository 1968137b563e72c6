/*
 * Wires the process-wide push slot and forwards system events to the handlers the app set. Each
 * Deliver call does nothing while its handler is empty.
 */
#include "platform/services/Push.h"

#include "platform/services/LocalPush.h"
#include "platform/services/ServiceSlot.h"

namespace platform {

Push& Push::Instance() { return ServiceSlot<Push>::Get(); }
void Push::Install(std::unique_ptr<Push> push) { ServiceSlot<Push>::Install(std::move(push)); }
std::unique_ptr<Push> Push::Production() { return std::make_unique<LocalPush>(); }

QString Push::DeviceTokenText(const QByteArray& token) {
  // Only the first 32 bytes are kept, so a 40-byte token gives 64 lower-case digits.
  return QString::fromLatin1(token.left(32).toHex());
}

void Push::DeliverToken(const QByteArray& token) {
  if (handlers_.registered) handlers_.registered(token);
}

void Push::DeliverFailure(const Error& error) {
  if (handlers_.failed) handlers_.failed(error);
}

void Push::DeliverPayload(const QVariantMap& payload) {
  if (handlers_.received) handlers_.received(payload);
}

}  // namespace platform
