/*
 * Fetches weather documents over HTTP and hands the parsed JSON to a delegate. Request builds the
 * address from the configured host and city code, records an Exchange in exchanges_, and starts a
 * connection whose callbacks fill that exchange's buffer. On finish or failure the exchange is
 * released, and DeliverFinish or DeliverError reaches the delegate if it is still there. The
 * delegate is either held strongly or tracked through a Guard. exchanges_, together with the
 * shared pointer in the callbacks, keeps the client alive until each request ends.
 */
#include "news/WeatherServices.h"

#include <QUrl>
#include <algorithm>

#include "api/ReplyEnvelope.h"
#include "platform/core/Settings.h"
#include "platform/core/Values.h"
#include "platform/net/UrlConnection.h"

// One running request: its connection, the body received since the last response, and that
// response's status.
struct WeatherServices::Exchange {
  std::shared_ptr<platform::UrlConnection> connection;
  QByteArray receivedData;
  int status = 0;
};

std::shared_ptr<WeatherServices> WeatherServices::Create() {
  return std::shared_ptr<WeatherServices>(new WeatherServices());
}

void WeatherServices::SetDelegate(std::shared_ptr<WeatherServicesDelegate> delegate) {
  // delegate_ is the raw pointer that Delegate() returns; retainedDelegate_ keeps the object
  // behind it alive.
  delegate_ = delegate.get();
  retainedDelegate_ = std::move(delegate);
  delegateGuard_ = platform::Guard();
}

void WeatherServices::SetDelegate(WeatherServicesDelegate* delegate, platform::Guard guard) {
  retainedDelegate_.reset();
  delegate_ = delegate;
  delegateGuard_ = std::move(guard);
}

WeatherServicesDelegate* WeatherServices::Delegate() const {
  return delegateGuard_.Alive() ? delegate_ : nullptr;
}

QString WeatherServices::ServiceAddress() {
  QString host = platform::Settings::Value(QStringLiteral("VEHICLE_OFFICE_WEATHER_HOST"),
                                           QStringLiteral(VO_DEFAULT_WEATHER_HOST));
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host;
}

QString WeatherServices::CityCode() {
  return platform::Settings::Value(QStringLiteral("VEHICLE_OFFICE_WEATHER_CITY"),
                                   QStringLiteral(VO_DEFAULT_WEATHER_CITY));
}

void WeatherServices::GetWeatherData() { Request(QStringLiteral("/data/cityinfo/%1.html")); }
void WeatherServices::GetRealTimeWeatherData() { Request(QStringLiteral("/data/sk/%1.html")); }
void WeatherServices::GetIndex() { Request(QStringLiteral("/data/zs/%1.html")); }

void WeatherServices::Request(const QString& documentPath) {
  // The city code is percent-encoded so it cannot reshape the path: "10 1" becomes "10%201".
  const QByteArray code = QUrl::toPercentEncoding(CityCode());
  // Strict mode makes an address with stray characters invalid, so it takes the error branch
  // below.
  const QUrl url = QUrl::fromEncoded(ServiceAddress().toUtf8() + documentPath.arg(QString::fromLatin1(code)).toUtf8(),
                                     QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // An invalid address, one without a host, or one that is not HTTP(S) starts no connection. It
  // reports an error with no Error value, synchronously, inside the Get call.
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    DeliverError(std::nullopt);
    return;
  }

  platform::UrlRequest request;
  request.url = url;
  request.method = "GET";
  request.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
  request.timeoutSeconds = kTimeoutSeconds;

  auto exchange = std::make_shared<Exchange>();
  exchanges_.push_back(exchange);
  // The callbacks hold the client until the exchange ends; the exchange itself only weakly,
  // since it holds the connection that holds them.
  auto self = shared_from_this();
  std::weak_ptr<Exchange> weak = exchange;
  platform::UrlConnection::Callbacks callbacks;
  callbacks.response = [weak](const platform::UrlResponse& response) {
    if (auto ex = weak.lock()) {
      // Each response clears the buffer, so body bytes gathered before a later response are
      // dropped.
      ex->receivedData.clear();
      ex->status = response.status;
    }
  };
  callbacks.data = [weak](const QByteArray& chunk) {
    if (auto ex = weak.lock()) ex->receivedData.append(chunk);
  };
  callbacks.finished = [self, weak] {
    // Once the exchange has been released, the lock fails and the callback does nothing.
    if (auto ex = weak.lock()) self->Finished(ex);
  };
  callbacks.failed = [self, weak](const platform::Error& error) {
    if (auto ex = weak.lock()) {
      // The exchange is released before the delegate hears, so a request the delegate starts from
      // its callback finds the list already without this one.
      self->Release(ex);
      self->DeliverError(error);
    }
  };
  exchange->connection = platform::UrlConnection::Start(request, std::move(callbacks));
}

void WeatherServices::Finished(const std::shared_ptr<Exchange>& exchange) {
  Release(exchange);
  // Whatever the status, the body is the answer; a body that is not whole UTF-8 (a sequence cut
  // off at its end included) is none.
  const std::optional<QString> text = ReplyEnvelope::DecodeUtf8(exchange->receivedData);
  if (!text || text->isEmpty()) {
    DeliverError(std::nullopt);
    return;
  }
  const QVariant parsed = platform::ParseJson(text->toUtf8());
  // A body that parses to an array, a number or nothing still counts as finished, but with an
  // empty map.
  DeliverFinish(parsed.typeId() == QMetaType::QVariantMap ? parsed.toMap() : QVariantMap());
}

void WeatherServices::Release(const std::shared_ptr<Exchange>& exchange) {
  // Removes by pointer, so releasing an exchange that is already gone changes nothing.
  exchanges_.erase(std::remove(exchanges_.begin(), exchanges_.end(), exchange), exchanges_.end());
}

void WeatherServices::DeliverFinish(const QVariantMap& document) {
  auto keep = retainedDelegate_;  // the delegate may replace itself from inside the callback
  if (WeatherServicesDelegate* delegate = Delegate()) delegate->WeatherServicesFinish(document);
}

void WeatherServices::DeliverError(const std::optional<platform::Error>& error) {
  // As in DeliverFinish, the local copy keeps a retained delegate alive through its own callback.
  auto keep = retainedDelegate_;
  if (WeatherServicesDelegate* delegate = Delegate()) delegate->WeatherServicesError(error);
}
