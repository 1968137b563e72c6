#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Error.h"

class QNetworkReply;

namespace platform {

struct UrlRequest {
  QUrl url;
  QByteArray method = "GET";
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  double timeoutSeconds = 60;  // idle time without progress before the request fails
  // The whole exchange, redirects included, ends by then however slowly bytes trickle in;
  // 0 means four times the idle time-out.
  double deadlineSeconds = 0;
  // An answer body longer than this fails the request; reading stops there (at most a few
  // hundred KiB more are read ahead).
  qint64 maxBodyBytes = 32 * 1024 * 1024;
};

struct UrlResponse {
  int status = 0;
  QVariantMap headerFields;  // header name -> value text
};

// One HTTP exchange over QNetworkAccessManager. Every callback runs on the main thread:
// response once, data for each chunk, then finished or failed. Redirects are followed and only
// the final response is reported; nothing is cached and no cookies are kept. A redirect from
// https to http, one that would carry a body to another origin, or one to a cleartext address
// that is not allowed is not followed: its own answer is the final one. A time-out (idle or the
// overall deadline) fails with code -1001, an answer over the size limit with -1103, a cleartext
// address that is not allowed with -1022 (nothing is sent), a connection that cannot be made with
// the network error's code mapped to the platform's (-1004 refused, -1003 host not found, -1005
// lost, -1 otherwise).
class UrlConnection : public std::enable_shared_from_this<UrlConnection> {
 public:
  struct Callbacks {
    std::function<void(const UrlResponse&)> response;
    std::function<void(const QByteArray&)> data;
    std::function<void()> finished;
    std::function<void(const Error&)> failed;
  };

  static std::shared_ptr<UrlConnection> Start(const UrlRequest& request, Callbacks callbacks);
  ~UrlConnection();

  // Stops the exchange; no callback follows.
  void Cancel();
  bool IsRunning() const { return reply_ != nullptr; }

  // Exchanges started and not yet finished, failed or cancelled.
  static int InFlightCount();
  // Grows whenever any exchange hears from its peer (headers, a chunk, the end): lets a waiting
  // loop tell a slow exchange from a silent one.
  static quint64 ProgressCount();

  static constexpr const char* kErrorDomain = "NSURLErrorDomain";

  // Whether an address may be used: https always, http only for loopback hosts (the local
  // stand-in, tests) unless the setting VEHICLE_OFFICE_ALLOW_CLEARTEXT is "1".
  static bool IsTransportAllowed(const QUrl& url);
  // Whether a redirect answer (status) from one address to another is followed for a request:
  // never from https to http, to a cleartext address that is not allowed, or, when the body
  // would be sent again (307, 308), to another origin.
  static bool MayFollow(const QUrl& from, const QUrl& to, int status, const UrlRequest& request);

 private:
  UrlConnection(const UrlRequest& request, Callbacks callbacks);
  void Begin();
  void ArmTimeout();
  void ArmDeadline();
  void Finish(std::optional<Error> error);
  // A 3xx answer with a Location this exchange may follow.
  bool ShouldFollow(QNetworkReply* reply) const;
  // Starts the exchange again at the Location of a 3xx answer; false when it failed instead.
  bool FollowRedirect();
  // Counts a chunk against the size limit; false (and failed) when it is passed.
  bool Accept(qint64 bytes);
  // Lets go of the reply, aborting it first when asked and it still runs.
  void Release(bool abort);

  UrlRequest request_;
  Callbacks callbacks_;
  QNetworkReply* reply_ = nullptr;
  std::vector<QMetaObject::Connection> connections_;  // ours on reply_
  bool responded_ = false;
  int redirects_ = 0;
  qint64 received_ = 0;
  std::shared_ptr<int> timeoutToken_;
  std::shared_ptr<int> deadlineToken_;
  std::shared_ptr<UrlConnection> self_;  // keeps the exchange alive while it runs
};

}  // namespace platform
