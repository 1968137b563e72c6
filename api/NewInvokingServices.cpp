/*
 * Sends requests to the path-style part of the service and hands its answers to the delegate. Both
 * entries build the address from the current base URL, "/api/", the method text and the "param"
 * segments, then pass the request to ScheduleStart. One sends it as a GET or as the verb under
 * "method"; the other sends the text entries as a urlencoded POST. Answers arrive through the
 * overridden connection hooks, which parse the received bytes as one JSON value and call the
 * delegate's finish or error operation.
 */
#include "api/NewInvokingServices.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "api/BaseURLObject.h"
#include "api/ReplyEnvelope.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"

namespace {

const QString kParam = QStringLiteral("param");
const QString kMethod = QStringLiteral("method");

// Only an exact QString counts, so numbers, lists and maps are left out of the form body and
// cannot name the verb.
bool IsText(const QVariant& value) { return value.metaType() == QMetaType::fromType<QString>(); }

// Any JSON value at the top level, as the platform reader allows it; the error when none.
std::optional<QVariant> ReadAnyJson(const QByteArray& body, platform::Error& error) {
  // Qt reads only an object or array at the top level, so the body is wrapped in brackets: a bare
  // 42 becomes [42], an array of one. Requiring exactly one element turns away bodies such as 1,2,
  // which parse as two.
  QJsonParseError parseError{};
  const QJsonDocument document = QJsonDocument::fromJson("[" + body + "]", &parseError);
  if (parseError.error == QJsonParseError::NoError && document.array().size() == 1) {
    return document.array().at(0).toVariant();
  }
  // An empty or all-whitespace body reports "No value." rather than a Qt message about the
  // bracketed text.
  error = platform::Error{QStringLiteral("NSCocoaErrorDomain"), 3840,
                          {{QStringLiteral("NSDebugDescription"),
                            body.trimmed().isEmpty() ? QStringLiteral("No value.") : parseError.errorString()}}};
  return std::nullopt;
}

}  // namespace

QByteArray NewInvokingServices::Segments(const QVariantMap& parameters) {
  QByteArray segments;
  // A missing or non-list "param" adds nothing; a list of "12" and "x" gives "/12/x".
  for (const QVariant& element : parameters.value(kParam).toList()) {
    segments += '/' + MethodText::EscapeComponent(platform::TextOf(element));
  }
  return segments;
}

QByteArray NewInvokingServices::FormBody(const QVariantMap& parameters) {
  QByteArray body;
  for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
    if (!IsText(it.value())) continue;
    if (!body.isEmpty()) body += '&';
    body += MethodText::EscapeComponent(it.key()) + '=' + MethodText::EscapeComponent(it.value().toString());
  }
  return body;
}

QByteArray NewInvokingServices::PathAddress(const MethodText& method, const QVariantMap& parameters) {
  return Address(BaseURLObject::Current()->FBaseURLString() + QStringLiteral("/api/"), method) + Segments(parameters);
}

void NewInvokingServices::InvokingServicesWithMethodName(const MethodText& method, const QVariantMap& parameters) {
  const QByteArray address = PathAddress(method, parameters);
  platform::UrlRequest request = QueryRequest(address);
  const QVariant verb = parameters.value(kMethod);
  if (IsText(verb) && !verb.toString().isEmpty()) request.method = verb.toString().toLatin1();
  platform::Log(QStringLiteral("url---") + platform::MaskPersonal(QString::fromLatin1(address)));
  ScheduleStart(std::move(request));
}

void NewInvokingServices::SubmitDataInvokingServicesWithMethodName(const MethodText& method,
                                                                   const QVariantMap& parameters) {
  const QByteArray address = PathAddress(method, parameters);
  platform::UrlRequest request = QueryRequest(address);
  // Headers are cleared before anything else, so a request with no text entries goes out with no
  // headers at all, unlike the GET entry, which keeps QueryRequest's headers.
  request.headers.clear();
  const QByteArray body = FormBody(parameters);
  if (!body.isEmpty()) {
    platform::Log(QStringLiteral("ahttpstr---") + platform::MaskPersonal(QString::fromLatin1(body)));
    request.method = "POST";
    request.body = body;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                       {"Content-Length", QByteArray::number(body.size())}};
  }
  platform::Log(QStringLiteral("URL---") + platform::MaskPersonal(QString::fromLatin1(address)));
  ScheduleStart(std::move(request));
}

void NewInvokingServices::ConnectionNotOpened() {
  if (Delegate) Delegate->InvokingServicesError(std::nullopt);
}

void NewInvokingServices::connectionDidFinishLoading() {
  platform::Error error;
  const std::optional<QVariant> value = ReadAnyJson(FReceivedData, error);
  if (!value) {
    if (Delegate) Delegate->InvokingServicesError(error);
    return;
  }
  // Replies are dictionaries; a bare JSON list, text or number comes in the text wrapper.
  const QVariantMap reply = value->metaType() == QMetaType::fromType<QVariantMap>()
                                ? value->toMap()
                                : ReplyEnvelope::TextWrapper(QString::fromUtf8(FReceivedData));
  if (Delegate) Delegate->InvokingServicesFinish(reply);
}

void NewInvokingServices::connectionDidFail(const platform::Error& error) {
  if (Delegate) Delegate->InvokingServicesError(ReplyEnvelope::ConnectionError(error));
}
