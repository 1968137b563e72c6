/*
 * Sends one GET to the base address joined directly with the action path and a query. The delegate
 * then gets either the multipart reading of the body or an error. The send operation builds the
 * address and schedules the start through the inherited invoker, which later calls exactly one of
 * the three overrides below.
 */
#include "api/DataFlowInvokingServices.h"

#include "api/BaseURLObject.h"
#include "api/MultipartFormat.h"
#include "api/ReplyEnvelope.h"
#include "platform/core/Log.h"

void DataFlowInvokingServices::InvokingServicesWithMethodName(const MethodText& method,
                                                              const QVariantMap& parameters) {
  SoapCallWithMethodName(method, MethodText::QueryText(parameters));
}

void DataFlowInvokingServices::SoapCallWithMethodName(const MethodText& method, const QByteArray& query) {
  QByteArray address = Address(BaseURLObject::Current()->FBaseURLString(), method);
  // The pairs always join with "?", so an empty dictionary leaves the address without any "?".
  if (!query.isEmpty()) address += '?' + query;
  ScheduleStart(QueryRequest(address));
}

QVariantMap DataFlowInvokingServices::ResolveMIME() const {
  // The one answer that brings pictures: the user's files.
  return MultipartFormat::ResolveMIME(FReceivedData, true, MultipartFormat::Pictures::Decoded);
}

void DataFlowInvokingServices::ConnectionNotOpened() {
  if (Delegate) Delegate->InvokingServicesError(std::nullopt);
}

void DataFlowInvokingServices::connectionDidFinishLoading() {
  platform::Log(QString::number(Status()));
  // Only a success status is read as pictures and texts; any other status passes the received body
  // on inside the error.
  if (ReplyEnvelope::IsSuccessStatus(Status())) {
    if (Delegate) Delegate->InvokingServicesFinish(ResolveMIME());
    return;
  }
  if (Delegate) Delegate->InvokingServicesError(ReplyEnvelope::StatusError(Status(), FReceivedData));
}

void DataFlowInvokingServices::connectionDidFail(const platform::Error& error) {
  if (Delegate) Delegate->InvokingServicesError(ReplyEnvelope::ConnectionError(error));
}
