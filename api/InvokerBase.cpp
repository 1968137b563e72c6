#include "api/InvokerBase.h"

#include "api/MethodText.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

namespace {

int g_pendingStarts = 0;

// Counts a scheduled start for as long as the run loop holds it: until it has opened its
// connection, or until the timer is dropped unfired.
struct PendingStart {
  PendingStart() { ++g_pendingStarts; }
  ~PendingStart() { --g_pendingStarts; }
  PendingStart(const PendingStart&) = delete;
  PendingStart& operator=(const PendingStart&) = delete;
};

}  // namespace

int InvokerBase::PendingStartCount() { return g_pendingStarts; }

QByteArray InvokerBase::Address(const QString& prefix, const MethodText& method) {
  return MethodText::EscapeWhole(prefix) + method.Encoded();
}

QString InvokerBase::DescribeHeaders(const QVariantMap& headerFields) {
  QString text = QStringLiteral("{\n");
  for (auto it = headerFields.cbegin(); it != headerFields.cend(); ++it) {
    QString value = it.value().toString();
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    text += QStringLiteral("    \"%1\" = \"%2\";\n").arg(it.key(), value);
  }
  return text + QLatin1Char('}');
}

platform::UrlRequest InvokerBase::QueryRequest(const QByteArray& address) {
  platform::UrlRequest request;
  request.url = QUrl::fromEncoded(address, QUrl::StrictMode);
  request.method = "GET";
  request.timeoutSeconds = 60;
  request.headers = {{"Content-Type", "application/json; charset=utf-8"}};
  return request;
}

void InvokerBase::ScheduleStart(platform::UrlRequest request) {
  FResponse = {};
  auto self = shared_from_this();
  platform::RunLoop::After(0.1, platform::Guard(),
                           [self, request = std::move(request), pending = std::make_shared<PendingStart>()] {
    self->StartInvokingServices(request);
  });
}

bool InvokerBase::HasDotSegment(const QUrl& url) {
  for (const QByteArray& segment : url.path(QUrl::FullyEncoded).toUtf8().split('/')) {
    const QByteArray decoded = QByteArray::fromPercentEncoding(segment);
    if (decoded == "." || decoded == "..") return true;
  }
  return false;
}

void InvokerBase::StartInvokingServices(const platform::UrlRequest& request) {
  // An address without scheme and host (no base address yet) cannot be opened at all.
  if (!request.url.isValid() || request.url.isRelative() || request.url.host().isEmpty()) {
    ConnectionNotOpened();
    return;
  }
  // A value "." or ".." filled into the path would move the request elsewhere once the path is
  // normalised on the way out, escaped or not: nothing is sent.
  if (HasDotSegment(request.url)) {
    platform::Log(QStringLiteral("request refused: a path segment is \".\" or \"..\""));
    connectionDidFail(platform::Error{QString::fromLatin1(platform::UrlConnection::kErrorDomain), -1000,
                                      {{QStringLiteral("NSLocalizedDescription"), QStringLiteral("bad URL")}}});
    return;
  }
  auto self = shared_from_this();
  FReceivedData.clear();
  FURLConnection = platform::UrlConnection::Start(
      request, {
                   [self](const platform::UrlResponse& response) { self->connectionDidReceiveResponse(response); },
                   [self](const QByteArray& data) { self->connectionDidReceiveData(data); },
                   [self] { self->connectionDidFinishLoading(); },
                   [self](const platform::Error& error) { self->connectionDidFail(error); },
               });
}

void InvokerBase::connectionDidReceiveResponse(const platform::UrlResponse& response) {
  FResponse = response;
  if (!response.headerFields.isEmpty()) {
    platform::Log(ResponseLogPrefix() + platform::MaskSecrets(DescribeHeaders(response.headerFields)));
  }
  FReceivedData.clear();
}

void InvokerBase::connectionDidReceiveData(const QByteArray& data) { FReceivedData += data; }
