/*
 * Fetches the service configuration with one GET and reports to its delegate, if any. A success
 * status gives Finish the decoded reply, or nullopt when the body is not text; any other status
 * gives Error built from status and body; a failed connection gives Error from the platform error;
 * a connection that never opened gives Error with no detail.
 */
#include "api/BaseInvokingServices.h"

#include "api/ReplyEnvelope.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

void BaseInvokingServices::BaseInvokingServicesWithMethodName(const MethodText& method) {
  SoapCallWithMethodName(method);
}

void BaseInvokingServices::SoapCallWithMethodName(const MethodText& method) {
  // Worked: method text M gives the configuration host, "/api/", M and "?type=prod", the type
  // escaped as a query component.
  const QByteArray address = Address(platform::Settings::ConfigHost() + QStringLiteral("/api/"), method) +
                             "?type=" + MethodText::EscapeComponent(QString::fromLatin1(kType));
  platform::Log(QStringLiteral("URL---") + platform::MaskPersonal(QString::fromLatin1(address)));
  ScheduleStart(QueryRequest(address));
}

void BaseInvokingServices::ConnectionNotOpened() {
  if (Delegate) Delegate->BaseInvokingServicesError(std::nullopt);
}

void BaseInvokingServices::connectionDidFinishLoading() {
  // Only the head of an answer reaches the console (masking a whole large answer would be slow).
  platform::Log(platform::MaskPersonal(QString::fromUtf8(FReceivedData.left(16384))));
  if (ReplyEnvelope::IsSuccessStatus(Status())) {
    // No multipart reader here: bytes that are not text give no reply.
    const ReplyEnvelope::SuccessBody body = ReplyEnvelope::ReadSuccessBody(FReceivedData);
    if (Delegate) Delegate->BaseInvokingServicesFinish(body.isText ? body.reply : std::nullopt);
    return;
  }
  if (Delegate) Delegate->BaseInvokingServicesError(ReplyEnvelope::StatusError(Status(), FReceivedData));
}

void BaseInvokingServices::connectionDidFail(const platform::Error& error) {
  if (Delegate) Delegate->BaseInvokingServicesError(ReplyEnvelope::ConnectionError(error));
}
