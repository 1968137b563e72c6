/*
 * Builds the office web service's requests below the base address plus "/api/": a query GET, a
 * JSON POST or a multipart upload POST, each scheduled through the inherited delayed start. A
 * success status yields the text reply or, for a body that is not UTF-8 text, the multipart
 * reading. Other statuses, failures and unopenable addresses become errors for the delegate. The
 * base address is read when the request is built, not when it opens.
 */
#include "api/InvokingServices.h"

#include "api/BaseURLObject.h"
#include "api/MultipartFormat.h"
#include "api/ReplyEnvelope.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"

QByteArray InvokingServices::ApiAddress(const MethodText& method) {
  return Address(BaseURLObject::Current()->FBaseURLString() + QStringLiteral("/api/"), method);
}

void InvokingServices::InvokingServicesWithMethodName(const MethodText& method, const QVariantMap& parameters) {
  SoapCallWithMethodName(method, MethodText::QueryText(parameters));
}

void InvokingServices::SubmitDataInvokingServicesWithMethodName(const MethodText& method,
                                                                const QVariantMap& parameters) {
  SubmitDataSoapCallWithMethodName(method, parameters);
}

void InvokingServices::SubmitImageDataInvokingServicesWithMethodName(const MethodText& method,
                                                                     const QVariantMap& parameters) {
  SubmitImageDataSoapCallWithMethodName(method, parameters);
}

void InvokingServices::SoapCallWithMethodName(const MethodText& method, const QByteArray& query) {
  QByteArray address = ApiAddress(method);
  // The method text may already carry a query, and then the pairs join with "&". For example,
  // "a/b?x=1" plus {y: 2} gives ".../api/a/b?x=1&y=2".
  if (!query.isEmpty()) address += (address.contains('?') ? "&" : "?") + query;
  platform::Log(QStringLiteral("URL---") + platform::MaskPersonal(QString::fromLatin1(address)));
  ScheduleStart(QueryRequest(address));
}

void InvokingServices::SubmitDataSoapCallWithMethodName(const MethodText& method, const QVariantMap& parameters) {
  platform::UrlRequest request = QueryRequest(ApiAddress(method));
  request.method = "POST";
  // No dictionary, or an empty one, posts an empty body.
  request.body = parameters.isEmpty() ? QByteArray() : platform::ToJson(parameters);
  // Appended after QueryRequest's JSON Content-Type, so both headers go out; an empty body sends
  // "0".
  request.headers.append({"Content-Length", QByteArray::number(request.body.size())});
  ScheduleStart(std::move(request));
}

void InvokingServices::SubmitImageDataSoapCallWithMethodName(const MethodText& method,
                                                             const QVariantMap& parameters) {
  // Built by hand rather than through QueryRequest: twice the timeout, and the multipart
  // Content-Type as the only header.
  platform::UrlRequest request;
  request.url = QUrl::fromEncoded(ApiAddress(method), QUrl::StrictMode);
  request.method = "POST";
  request.timeoutSeconds = 120;
  request.headers = {{"Content-Type", MultipartFormat::ContentType()}};
  request.body = MultipartFormat::UploadBody(parameters);
  ScheduleStart(std::move(request));
}

QVariantMap InvokingServices::ResolveMIME() const { return MultipartFormat::ResolveMIME(FReceivedData); }

void InvokingServices::ConnectionNotOpened() {
  if (Delegate) Delegate->InvokingServicesError(std::nullopt);
}

void InvokingServices::connectionDidFinishLoading() {
  platform::Log(QString::number(Status()));
  if (ReplyEnvelope::IsSuccessStatus(Status())) {
    // Bytes that are not UTF-8 text are a multipart answer.
    const ReplyEnvelope::SuccessBody body = ReplyEnvelope::ReadSuccessBody(FReceivedData);
    // An empty optional from a text body reaches the delegate as-is; only non-text bytes are read
    // as multipart.
    if (Delegate) Delegate->InvokingServicesFinish(body.isText ? body.reply : std::optional<QVariantMap>(ResolveMIME()));
    return;
  }
  if (Delegate) Delegate->InvokingServicesError(ReplyEnvelope::StatusError(Status(), FReceivedData));
}

void InvokingServices::connectionDidFail(const platform::Error& error) {
  if (Delegate) Delegate->InvokingServicesError(ReplyEnvelope::ConnectionError(error));
}
