#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Error.h"

class QNetworkReply;

namespace platform {

struct UrlRequest {
  QUrl url;
  QByteArray method = "GET";
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  double timeoutSeconds = 60;  // idle time without progress before the request fails
};

struct UrlResponse {
  int status = 0;
  QVariantMap headerFields;  // header name -> value text
};

// One HTTP exchange over QNetworkAccessManager. Every callback runs on the main thread:
// response once, data for each chunk, then finished or failed. Redirects are followed and only
// the final response is reported; nothing is cached and no cookies are kept. A time-out fails
// with code -1001, a connection that cannot be made with the network error's code mapped to the
// platform's (-1004 refused, -1003 host not found, -1005 lost, -1 otherwise).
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

  static constexpr const char* kErrorDomain = "NSURLErrorDomain";

 private:
  UrlConnection(const UrlRequest& request, Callbacks callbacks);
  void Begin();
  void ArmTimeout();
  void Finish(std::optional<Error> error);
  // Starts the exchange again at the Location of a 3xx answer; false when it failed instead.
  bool FollowRedirect();

  UrlRequest request_;
  Callbacks callbacks_;
  QNetworkReply* reply_ = nullptr;
  bool responded_ = false;
  int redirects_ = 0;
  std::shared_ptr<int> timeoutToken_;
  std::shared_ptr<UrlConnection> self_;  // keeps the exchange alive while it runs
};

}  // namespace platform
