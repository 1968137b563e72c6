/*
 * Sends one GET to the configured "vovu" address with the action path appended directly and the
 * dictionary's pairs after it. The text reply or an error then goes to the delegate. The inherited
 * invoker opens the request later and calls one of the overrides below once it ends, fails or
 * cannot be opened.
 */
#include "api/EarthInsuranceInvokingServices.h"

#include "api/BaseURLObject.h"
#include "api/ReplyEnvelope.h"
#include "platform/core/Log.h"

void EarthInsuranceInvokingServices::EarthInsuranceInvokingServicesWithMethodName(const MethodText& method,
                                                                                  const QVariantMap& parameters) {
  SoapCallWithMethodName(method, MethodText::QueryText(parameters));
}

void EarthInsuranceInvokingServices::SoapCallWithMethodName(const MethodText& method, const QByteArray& query) {
  QByteArray address = Address(BaseURLObject::Current()->FVovuURLString(), method);
  // The method text already holds the first parameter, so the pairs join with "&". For example,
  // method "x?a=1" with {b: 2} ends in "x?a=1&b=2".
  if (!query.isEmpty()) address += '&' + query;
  platform::Log(QStringLiteral("URL---") + platform::MaskPersonal(QString::fromLatin1(address)));
  ScheduleStart(QueryRequest(address));
}

void EarthInsuranceInvokingServices::ConnectionNotOpened() {
  if (Delegate) Delegate->EarthInsuranceInvokingServicesError(std::nullopt);
}

void EarthInsuranceInvokingServices::connectionDidFinishLoading() {
  if (ReplyEnvelope::IsSuccessStatus(Status())) {
    // The insurer never answers in multipart: bytes that are not text give no reply.
    const ReplyEnvelope::SuccessBody body = ReplyEnvelope::ReadSuccessBody(FReceivedData);
    // A success body that is not text reaches the delegate as a finish with no reply, not as an
    // error.
    if (Delegate) Delegate->EarthInsuranceInvokingServicesFinish(body.isText ? body.reply : std::nullopt);
    return;
  }
  if (Delegate) Delegate->EarthInsuranceInvokingServicesError(ReplyEnvelope::StatusError(Status(), FReceivedData));
}

void EarthInsuranceInvokingServices::connectionDidFail(const platform::Error& error) {
  // A failed connection must reach the caller, or its loading overlay would never end.
  if (Delegate) Delegate->EarthInsuranceInvokingServicesError(ReplyEnvelope::ConnectionError(error));
}
