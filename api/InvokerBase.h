#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/core/Error.h"
#include "platform/net/UrlConnection.h"

class MethodText;

// What every invoker shares: one request, opened 0.1 s after it was built on the UI thread's
// run loop, the body of the last response collected, then one end or one failure. The pending
// start and then the open connection hold the invoker, and the invoker holds its delegate, so
// the request lives exactly until its one callback has run.
class InvokerBase : public std::enable_shared_from_this<InvokerBase> {
 public:
  virtual ~InvokerBase() = default;

  QByteArray FReceivedData;
  std::shared_ptr<platform::UrlConnection> FURLConnection;
  platform::UrlResponse FResponse;

  // The address text of a request, escaped, ready for the wire.
  static QByteArray Address(const QString& prefix, const MethodText& method);
  // The header fields as one console line, the way they were always printed.
  static QString DescribeHeaders(const QVariantMap& headerFields);
  // Whether a segment of the address's path is "." or ".." (escaped or not).
  static bool HasDotSegment(const QUrl& url);
  // GET with the settings every query-style request shares.
  static platform::UrlRequest QueryRequest(const QByteArray& address);
  // Requests built and waiting for their 0.1 s to open.
  static int PendingStartCount();

 protected:
  // Schedules StartInvokingServices 0.1 s from now.
  void ScheduleStart(platform::UrlRequest request);
  void StartInvokingServices(const platform::UrlRequest& request);
  int Status() const { return FResponse.status; }

  // The prefix of the header-field line ("response--  ", or none).
  virtual QString ResponseLogPrefix() const { return QStringLiteral("response--  "); }
  virtual void ConnectionNotOpened() = 0;
  virtual void connectionDidFinishLoading() = 0;
  virtual void connectionDidFail(const platform::Error& error) = 0;

 private:
  void connectionDidReceiveResponse(const platform::UrlResponse& response);
  void connectionDidReceiveData(const QByteArray& data);
};
