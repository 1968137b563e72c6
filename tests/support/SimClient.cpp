#include "tests/support/SimClient.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <memory>

#include "platform/core/Values.h"
#include "platform/net/UrlConnection.h"
#include "sim/OfficeService.h"
#include "tests/support/TestSupport.h"

SimClient::SimClient(const platform::OfficeService& service) : base_(service.BaseUrl()) {}

QString SimClient::Escape(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

SimClient::Answer SimClient::Send(const QByteArray& method, const QString& target, const QByteArray& body,
                                  const QByteArray& contentType) const {
  // The callbacks hold copies of this shared pointer, so the state stays alive even if the
  // exchange outlives this call, as when RunUntil gives up.
  struct State {
    bool done = false;
    Answer answer;
  };
  auto state = std::make_shared<State>();
  platform::UrlRequest request;
  // The target is joined to the base as text and read strictly, so it must already be
  // percent-escaped.
  request.url = QUrl::fromEncoded((base_ + target).toUtf8(), QUrl::StrictMode);
  request.method = method;
  request.body = body;
  if (!contentType.isEmpty()) request.headers.append({"Content-Type", contentType});
  // A response sets the status and each chunk is appended. Both finishing and an error mark the
  // exchange done, so a failed exchange answers status 0 unless a response came first.
  platform::UrlConnection::Start(request, {
      [state](const platform::UrlResponse& r) { state->answer.status = r.status; },
      [state](const QByteArray& d) { state->answer.body += d; },
      [state] { state->done = true; },
      [state](const platform::Error&) { state->done = true; },
  });
  // A timeout fails the test, naming the target, but still returns whatever arrived.
  EXPECT_TRUE(testing_support::RunUntil([&] { return state->done; })) << target.toStdString();
  // A body that is not a JSON object leaves json empty.
  state->answer.json = platform::ParseJson(state->answer.body).toMap();
  return state->answer;
}

SimClient::Answer SimClient::Get(const QString& target) const {
  return Send("GET", target, {}, "application/json; charset=utf-8");
}

SimClient::Answer SimClient::PostJson(const QString& target, const QVariantMap& body) const {
  return Send("POST", target, platform::ToJson(body), "application/json; charset=utf-8");
}

SimClient::Answer SimClient::PostForm(const QString& target, const QList<QPair<QString, QString>>& pairs) const {
  QByteArray body;
  for (const auto& [key, value] : pairs) {
    // The pairs are escaped and joined with '&', e.g. {("a","1 2"),("b","x")} gives "a=1%202&b=x".
    if (!body.isEmpty()) body += '&';
    body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
  }
  return Send("POST", target, body, "application/x-www-form-urlencoded");
}

SimClient::Answer SimClient::PostMultipart(const QString& target, const QVariantMap& texts, const QVariantMap& images) const {
  const QByteArray boundary = "0xKhTmLbOuNdArY";
  QByteArray body;
  // Each part opens with CRLF and a delimiter and closes with CRLF; the closing delimiter follows
  // the last part's CRLF.
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    body += "\r\n--" + boundary + "\r\nContent-Disposition:form-data; name=\"" + it.key().toUtf8() + "\"\r\n\r\n" +
            platform::TextOf(it.value()).toUtf8() + "\r\n";
  }
  for (auto it = images.begin(); it != images.end(); ++it) {
    body += "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + it.key().toUtf8() + "\"; filename=\"" +
            it.key().toUtf8() + ".png\"\r\nContent-Type: image/png\r\n\r\n" + it.value().toByteArray() + "\r\n";
  }
  body += "--" + boundary + "--\r\n";
  return Send("POST", target, body, "multipart/form-data; boundary=" + boundary);
}

SimClient::Answer SimClient::PostEmpty(const QString& target) const { return Send("POST", target, {}, "application/json; charset=utf-8"); }

SimClient::Answer SimClient::Examine(const QString& userName, const QString& binding, const QStringList& rejectedFlags,
                                     const QString& plateNumber) const {
  QString target = QStringLiteral("/sim/examine?userName=%1&binding=%2").arg(Escape(userName), Escape(binding));
  // The flags are joined with commas and escaped as one value, so each comma goes out as %2C.
  if (!rejectedFlags.isEmpty()) target += QStringLiteral("&reject=") + Escape(rejectedFlags.join(QLatin1Char(',')));
  if (!plateNumber.isEmpty()) target += QStringLiteral("&plateNumber=") + Escape(plateNumber);
  return Get(target);
}

SimClient::Answer SimClient::ReturnBusiness(int id, const QList<QPair<QString, QString>>& rejected) const {
  QString target = QStringLiteral("/sim/business?id=%1&state=6").arg(id);
  // Each rejection goes as its own reject parameter holding "key:note", escaped as a whole.
  for (const auto& [key, note] : rejected) target += QStringLiteral("&reject=") + Escape(key + QLatin1Char(':') + note);
  return Get(target);
}

SimClient::Answer SimClient::MakePayable(int id, double amount) const {
  QString target = QStringLiteral("/sim/business?id=%1&state=3").arg(id);
  // A negative amount leaves the parameter out; 12.5 is sent as "12.50".
  if (amount >= 0) target += QStringLiteral("&amount=") + QString::number(amount, 'f', 2);
  return Get(target);
}
