/*
 * Drives UrlConnection against a local scripted office service, a flood server and fixed URL pairs
 * to check what the caller is told: one response, the body data, then either finish or failure.
 * Fetch wraps Start with callbacks that write into a shared Outcome, and tests wait with RunUntil;
 * delays and time-outs are counted on the virtual clock. The rules for following redirects and for
 * cleartext transport are checked directly through MayFollow and IsTransportAllowed. InFlightCount
 * shows that no exchange is left open once it ends.
 */
#include <gtest/gtest.h>

#include <QTcpServer>

#include "platform/net/Reachability.h"
#include "platform/net/UrlConnection.h"
#include "tests/support/FloodServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using testing_support::RunUntil;

namespace {

// Gathers what the callbacks report; both finish and failure set done, so waiting on it ends
// either way.
struct Outcome {
  bool done = false;
  int responses = 0;
  UrlResponse response;
  QByteArray body;
  std::optional<Error> error;
};

// The URL is parsed in strict mode so percent escapes stay as written; the outcome is shared with
// the callbacks, which run after Fetch has returned.
std::shared_ptr<Outcome> Fetch(const QString& url, double timeout = 60, QByteArray method = "GET", QByteArray body = {}) {
  auto outcome = std::make_shared<Outcome>();
  UrlRequest request;
  request.url = QUrl::fromEncoded(url.toUtf8(), QUrl::StrictMode);
  request.method = method;
  request.body = body;
  request.timeoutSeconds = timeout;
  UrlConnection::Start(request, {
      [outcome](const UrlResponse& r) { outcome->response = r; ++outcome->responses; },
      [outcome](const QByteArray& d) { outcome->body += d; },
      [outcome] { outcome->done = true; },
      [outcome](const Error& e) { outcome->error = e; outcome->done = true; },
  });
  return outcome;
}

}  // namespace

class UrlConnectionTest : public testing::Test {
 protected:
  // Each test gets a freshly started service, so its request log starts empty.
  std::unique_ptr<OfficeService> service = testing_support::StartStandIn();
};

TEST_F(UrlConnectionTest, OkWithBodyAndHeaders) {
  service->Override("/hello", SimResponse::Text("你好", 200, "text/plain; charset=utf-8"));
  auto outcome = Fetch(service->BaseUrl() + "/hello?a=1");
  ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
  EXPECT_FALSE(outcome->error);
  EXPECT_EQ(outcome->responses, 1);
  EXPECT_EQ(outcome->response.status, 200);
  EXPECT_EQ(outcome->response.headerFields.value("Content-Type").toString(), "text/plain; charset=utf-8");
  EXPECT_EQ(QString::fromUtf8(outcome->body), QStringLiteral("你好"));
  // A single logged request shows nothing was retried; the query value is read back decoded from
  // the log.
  ASSERT_EQ(service->RequestLog().size(), 1u);
  EXPECT_EQ(service->RequestLog()[0].Query("a"), "1");
}

TEST_F(UrlConnectionTest, RedirectDeliversOnlyTheFinalAnswer) {
  SimResponse redirect = SimResponse::Text("moved", 302);
  redirect.headers.append({"Location", (service->BaseUrl() + "/final").toUtf8()});
  service->Override("/start", redirect);
  service->Override("/final", SimResponse::Text("final body"));
  auto outcome = Fetch(service->BaseUrl() + "/start");
  ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
  EXPECT_FALSE(outcome->error);
  // The 302 is followed without reaching the callbacks, so only the final 200 counts as a
  // response.
  EXPECT_EQ(outcome->responses, 1);
  EXPECT_EQ(outcome->response.status, 200);
  EXPECT_EQ(outcome->body, "final body");
}

TEST_F(UrlConnectionTest, RedirectStatusWithoutLocationIsAnAnswerWithItsBody) {
  // With no Location to follow, the 302 and its JSON body are handed over like any other answer.
  service->Override("/moved", SimResponse::Json(QVariantMap{{"Message", QStringLiteral("请重新登录")}}, 302));
  auto outcome = Fetch(service->BaseUrl() + "/moved");
  ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
  EXPECT_FALSE(outcome->error);
  EXPECT_EQ(outcome->response.status, 302);
  EXPECT_EQ(QString::fromUtf8(outcome->body), QStringLiteral(R"({"Message":"请重新登录"})"));
}

TEST_F(UrlConnectionTest, RedirectAfterPostFetchesTheTargetWithGet) {
  SimResponse redirect = SimResponse::Text("moved", 302);
  redirect.headers.append({QByteArray("Location"), QByteArray("/final")});
  service->Override("/start", redirect);
  service->Override("/final", SimResponse::Text("final body"));
  auto outcome = Fetch(service->BaseUrl() + "/start", 60, "POST", "{}");
  ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
  EXPECT_FALSE(outcome->error);
  EXPECT_EQ(outcome->body, "final body");
  // After a 302 the POST becomes a GET to the target.
  ASSERT_EQ(service->RequestsTo("/final").size(), 1u);
  EXPECT_EQ(service->RequestsTo("/final")[0].method, "GET");
  EXPECT_EQ(UrlConnection::InFlightCount(), 0);
}

TEST_F(UrlConnectionTest, EndlessRedirectsFail) {
  SimResponse loop = SimResponse::Text("again", 302);
  loop.headers.append({QByteArray("Location"), QByteArray("/loop")});
  service->Override("/loop", loop);
  auto outcome = Fetch(service->BaseUrl() + "/loop");
  ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
  ASSERT_TRUE(outcome->error);
  // A redirect to itself is followed up to a limit, then fails with this code and leaves nothing
  // in flight.
  EXPECT_EQ(outcome->error->code, -1007);
  EXPECT_EQ(UrlConnection::InFlightCount(), 0);
}

TEST_F(UrlConnectionTest, ServerErrorIsAnAnswerNotAFailure) {
  service->Override("/broken", SimResponse::Text("boom", 500));
  auto outcome = Fetch(service->BaseUrl() + "/broken", 60, "POST", "{}");
  ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
  // A 500 is delivered as a response with its body, not through the failure callback.
  EXPECT_FALSE(outcome->error);
  EXPECT_EQ(outcome->response.status, 500);
  EXPECT_EQ(outcome->body, "boom");
  EXPECT_EQ(service->RequestLog()[0].method, "POST");
}

// A request other than a GET without a body says so, as it always has: the body is there and
// empty. A GET says nothing of a body.
TEST_F(UrlConnectionTest, ABodilessRequestAnnouncesAnEmptyBodyUnlessItIsAGet) {
  service->Override("/empty", SimResponse::Text("ok"));
  // For GET no Content-Length header is expected at all; the other methods expect the text 0.
  const std::pair<QByteArray, QByteArray> cases[] = {{"GET", {}}, {"POST", "0"}, {"PUT", "0"}, {"DELETE", "0"}};
  for (const auto& [method, length] : cases) {
    SCOPED_TRACE(method.toStdString());
    auto outcome = Fetch(service->BaseUrl() + "/empty", 60, method);
    ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
    EXPECT_FALSE(outcome->error);
    EXPECT_EQ(outcome->body, "ok");
    const SimRequest logged = service->RequestLog().back();
    EXPECT_EQ(logged.method, method);
    EXPECT_EQ(logged.Header("Content-Length"), length);
    EXPECT_TRUE(logged.body.isEmpty());
  }
}

TEST_F(UrlConnectionTest, SlowAnswerTimesOutAsFailure) {
  SimResponse slow = SimResponse::Text("late");
  slow.delaySeconds = 90;
  service->Override("/slow", slow);
  const QDateTime start = testing_support::VirtualClock().Now();
  auto outcome = Fetch(service->BaseUrl() + "/slow", 60);
  ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->code, -1001);
  // The 90-second delay is cut at exactly the 60-second time-out of virtual time, and none of the
  // late body is delivered.
  EXPECT_EQ(start.secsTo(testing_support::VirtualClock().Now()), 60);
  EXPECT_TRUE(outcome->body.isEmpty());
}

TEST_F(UrlConnectionTest, DelayShorterThanTimeOutArrives) {
  SimResponse slow = SimResponse::Text("late but fine");
  slow.delaySeconds = 30;
  service->Override("/slow", slow);
  auto outcome = Fetch(service->BaseUrl() + "/slow", 60);
  ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
  EXPECT_FALSE(outcome->error);
  EXPECT_EQ(outcome->body, "late but fine");
}

TEST_F(UrlConnectionTest, RefusedAndDroppedConnectionsFail) {
  QTcpServer probe;
  // Listening on port 0 lets the system pick a free port; closing it leaves a port nobody listens
  // on, so the connection is refused.
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 closedPort = probe.serverPort();
  probe.close();
  auto refused = Fetch(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort));
  ASSERT_TRUE(RunUntil([&] { return refused->done; }));
  ASSERT_TRUE(refused->error);
  EXPECT_EQ(refused->error->code, -1004);

  // A connection the server drops gives a failure; only that it failed and let go is checked, not
  // the code.
  service->Override("/drop", SimResponse::Dropped());
  auto dropped = Fetch(service->BaseUrl() + "/drop");
  ASSERT_TRUE(RunUntil([&] { return dropped->done; }));
  ASSERT_TRUE(dropped->error);
  EXPECT_EQ(UrlConnection::InFlightCount(), 0);
}

TEST_F(UrlConnectionTest, EscapedBytesReachTheServerUnchanged) {
  // The doubled slash and the escapes must reach the server as written: %26 and %2B decode only
  // there, so v reads a&b+c+d with the literal + kept.
  auto outcome = Fetch(service->BaseUrl() + "/api//x?v=a%26b%2Bc+d&k=%E4%B8%AD");
  ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
  ASSERT_EQ(service->RequestLog().size(), 1u);
  const SimRequest& r = service->RequestLog()[0];
  EXPECT_EQ(r.path, "/api//x");
  EXPECT_EQ(r.rawQuery, "v=a%26b%2Bc+d&k=%E4%B8%AD");
  EXPECT_EQ(r.Query("v"), "a&b+c+d");
  EXPECT_EQ(r.Query("k"), QStringLiteral("中"));
}

TEST_F(UrlConnectionTest, RedirectThatWouldCarryTheBodyToAnotherOriginIsTheAnswer) {
  std::unique_ptr<OfficeService> other = testing_support::StartStandIn();
  // A 307 or 308 keeps the method and body, so following one to another origin would carry the
  // password there; instead the redirect itself is the answer.
  for (const int status : {307, 308}) {
    SCOPED_TRACE(status);
    SimResponse redirect = SimResponse::Text("moved", status);
    redirect.headers.append({"Location", (other->BaseUrl() + "/login").toUtf8()});
    service->Override("/login", redirect);
    auto outcome = Fetch(service->BaseUrl() + "/login", 60, "POST", R"({"Password":"secret"})");
    ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
    EXPECT_FALSE(outcome->error);
    EXPECT_EQ(outcome->response.status, status);
    EXPECT_EQ(outcome->body, "moved");
  }
  // Nothing at all reached the other origin.
  EXPECT_TRUE(other->RequestLog().empty());

  // Within the same origin the body goes along, as 307 asks.
  SimResponse same = SimResponse::Text("moved", 307);
  same.headers.append({QByteArray("Location"), QByteArray("/final")});
  service->Override("/again", same);
  service->Override("/final", SimResponse::Text("final body"));
  // Same scheme, host and port: the 307 is followed and the body goes along.
  auto outcome = Fetch(service->BaseUrl() + "/again", 60, "POST", "payload");
  ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
  EXPECT_EQ(outcome->body, "final body");
  ASSERT_EQ(service->RequestsTo("/final").size(), 1u);
  EXPECT_EQ(service->RequestsTo("/final")[0].body, "payload");
}

TEST(UrlConnectionRules, RedirectsNeverDowngradeNorCarryABodyAway) {
  UrlRequest get;
  UrlRequest post;
  post.method = "POST";
  post.body = "x";
  struct Case {
    const char* from;
    const char* to;
    int status;
    const UrlRequest& request;
    bool follow;
  };
  // Origins compare the scheme, the host in any letter case and the port with its default filled
  // in, so A.example:443 matches a.example over https while :8443 does not. 301 and 302 may cross
  // origins because the body is dropped; 307 and 308 may cross only with no body to carry; https
  // never goes to http; cleartext moves only between loopback hosts.
  const Case cases[] = {
      {"https://a.example/x", "http://a.example/y", 302, get, false},
      {"https://a.example/x", "http://127.0.0.1/y", 301, get, false},
      {"https://a.example/x", "https://b.example/y", 302, get, true},
      {"https://a.example/x", "https://b.example/y", 302, post, true},  // becomes a GET without body
      {"https://a.example/x", "https://b.example/y", 307, post, false},
      {"https://a.example/x", "https://a.example:8443/y", 308, post, false},
      {"https://a.example/x", "https://A.example:443/y", 308, post, true},
      {"https://a.example/x", "https://b.example/y", 307, get, true},
      {"http://127.0.0.1:1/x", "http://b.example/y", 302, get, false},  // cleartext, not loopback
      {"http://127.0.0.1:1/x", "http://localhost:2/y", 302, get, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " " + std::to_string(c.status));
    EXPECT_EQ(UrlConnection::MayFollow(QUrl(c.from), QUrl(c.to), c.status, c.request), c.follow);
  }
}

TEST(UrlConnectionRules, CleartextOnlyForLoopbackUnlessAllowed) {
  testing_support::ScopedEnv unset("VEHICLE_OFFICE_ALLOW_CLEARTEXT", QByteArray());
  EXPECT_TRUE(UrlConnection::IsTransportAllowed(QUrl("https://office.example/api")));
  EXPECT_TRUE(UrlConnection::IsTransportAllowed(QUrl("http://127.0.0.1:8808/api")));
  EXPECT_TRUE(UrlConnection::IsTransportAllowed(QUrl("http://127.1.2.3/api")));
  EXPECT_TRUE(UrlConnection::IsTransportAllowed(QUrl("http://[::1]:80/api")));
  EXPECT_TRUE(UrlConnection::IsTransportAllowed(QUrl("http://localhost/api")));
  EXPECT_FALSE(UrlConnection::IsTransportAllowed(QUrl("http://office.example/api")));
  EXPECT_FALSE(UrlConnection::IsTransportAllowed(QUrl("http://10.0.0.1/api")));
  EXPECT_FALSE(UrlConnection::IsTransportAllowed(QUrl("ftp://127.0.0.1/x")));

  // Refused before anything is sent, after Start has returned.
  auto outcome = Fetch("http://office.example/api");
  // The refusal is reported asynchronously: done is still false right after Start returns.
  EXPECT_FALSE(outcome->done);
  ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->code, -1022);
  EXPECT_EQ(UrlConnection::InFlightCount(), 0);

  // With the variable set to 1, cleartext may reach any host.
  testing_support::ScopedEnv allow("VEHICLE_OFFICE_ALLOW_CLEARTEXT", "1");
  EXPECT_TRUE(UrlConnection::IsTransportAllowed(QUrl("http://office.example/api")));
}

TEST_F(UrlConnectionTest, AnswersOverTheLimitFailBeforeMoreIsRead) {
  service->Override("/big", SimResponse::Text(QByteArray(5000, 'x')));
  auto outcome = std::make_shared<Outcome>();
  UrlRequest request;
  request.url = QUrl(service->BaseUrl() + "/big");
  // The 5000-byte answer exceeds the 4096-byte limit, and the failure comes with none of the body
  // delivered.
  request.maxBodyBytes = 4096;
  UrlConnection::Start(request, {
      [outcome](const UrlResponse& r) { outcome->response = r; ++outcome->responses; },
      [outcome](const QByteArray& d) { outcome->body += d; },
      [outcome] { outcome->done = true; },
      [outcome](const Error& e) { outcome->error = e; outcome->done = true; },
  });
  ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->code, -1103);
  EXPECT_TRUE(outcome->body.isEmpty());
  EXPECT_EQ(UrlConnection::InFlightCount(), 0);
}

// Answers far larger than the read buffer arrive whole, after a POST as after a GET, endless
// ones up to the limit.
TEST_F(UrlConnectionTest, LargeAnswersArriveWholeAfterAnyMethod) {
  // The body, far larger than any single read, must arrive to the byte.
  const QByteArray big(3 * 1024 * 1024 + 17, 'x');
  service->Override("/big", SimResponse::Text(big));
  SimResponse endless = SimResponse::Endless();
  service->Override("/endless", endless);
  for (const QByteArray& method : {QByteArray("GET"), QByteArray("POST")}) {
    SCOPED_TRACE(method.toStdString());
    auto outcome = Fetch(service->BaseUrl() + "/big", 60, method, method == "POST" ? QByteArray("{\"a\":1}") : QByteArray());
    ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
    EXPECT_FALSE(outcome->error);
    EXPECT_EQ(outcome->body.size(), big.size());
    auto flood = Fetch(service->BaseUrl() + "/endless", 60, method, method == "POST" ? QByteArray("{\"a\":1}") : QByteArray());
    ASSERT_TRUE(RunUntil([&] { return flood->done; }));
    ASSERT_TRUE(flood->error);
    EXPECT_EQ(flood->error->code, -1103);
    // Most of the limit must come through before the failure: no more than 2 MiB short of it.
    EXPECT_GE(flood->body.size(), UrlRequest().maxBodyBytes - 2 * 1024 * 1024);
  }
}

TEST_F(UrlConnectionTest, ATrickleEndsAtTheOverallDeadline) {
  SimResponse trickle = SimResponse::Text(QByteArray(100, 'x'));
  trickle.trickleSeconds = 5;  // never idle for the 60-second time-out
  service->Override("/trickle", trickle);
  const QDateTime start = testing_support::VirtualClock().Now();
  auto outcome = std::make_shared<Outcome>();
  UrlRequest request;
  request.url = QUrl(service->BaseUrl() + "/trickle");
  // deadlineSeconds bounds the whole exchange in virtual seconds, however often data arrives.
  request.deadlineSeconds = 100;
  UrlConnection::Start(request, {
      [outcome](const UrlResponse& r) { outcome->response = r; ++outcome->responses; },
      [outcome](const QByteArray& d) { outcome->body += d; },
      [outcome] { outcome->done = true; },
      [outcome](const Error& e) { outcome->error = e; outcome->done = true; },
  });
  // Each byte reaches the client before virtual time moves on to the next one, however long the
  // machine takes to carry it.
  while (!outcome->done) {
    const qsizetype received = outcome->body.size();
    // Waits in real time for the next byte, then moves virtual time on by the trickle's step.
    ASSERT_TRUE(testing_support::PumpRealEventsUntil([&] { return outcome->body.size() > received; }, 60));
    testing_support::VirtualClock().Advance(trickle.trickleSeconds);
  }
  ASSERT_TRUE(outcome->error);
  // The deadline failure uses the same code as the idle time-out.
  EXPECT_EQ(outcome->error->code, -1001);
  EXPECT_EQ(start.secsTo(testing_support::VirtualClock().Now()), 100);
  // One byte at the start and one every 5 seconds until the deadline, which came first at 100.
  EXPECT_EQ(outcome->body.size(), 20);
}

TEST(Reachability, OverrideForcesAnyAnswer) {
  Reachability::SetOverride(-1);
  EXPECT_EQ(Reachability::Status(), -1);
  Reachability::SetOverride(1);
  EXPECT_EQ(Reachability::Status(), 1);
  Reachability::SetOverride(std::nullopt);
  // With no override the status comes from the network; the test expects 2 while loopback is up.
  EXPECT_EQ(Reachability::Status(), 2);  // loopback is up
}

// An answer without a length (chunked) that never ends: reading stops at the limit, not only
// what is kept, after a GET as after a POST with or without a body. The server counts what the
// client's side took; without a bound on Qt's read buffer its network thread reads on far ahead
// of the checks. The bound is in place before the request is out, so how fast either side runs
// does not matter.
TEST(UrlConnectionReadBound, AnEndlessChunkedAnswerIsReadOnlyToTheLimit) {
  const qint64 cap = UrlRequest().maxBodyBytes;
  // What loopback's socket buffers take on both sides besides the limit.
  constexpr qint64 kSlack = 16 * 1024 * 1024;
  const std::pair<QByteArray, QByteArray> cases[] = {
      {"GET", {}}, {"POST", R"({"userName":"x"})"}, {"POST", {}}, {"DELETE", {}}};
  for (const auto& [method, body] : cases) {
    SCOPED_TRACE(method.toStdString() + (body.isEmpty() ? " without a body" : " with a body"));
    // The server offers 256 MiB beyond the limit, far more than the client may take.
    testing_support::FloodServer server(cap + 256LL * 1024 * 1024);
    auto outcome = std::make_shared<Outcome>();
    // Data is only counted, not kept.
    auto delivered = std::make_shared<qint64>(0);
    UrlRequest request;
    request.url = QUrl(server.Url(QStringLiteral("/configuration")));
    request.method = method;
    request.body = body;
    UrlConnection::Start(request, {
        [outcome](const UrlResponse& r) { outcome->response = r; ++outcome->responses; },
        [delivered](const QByteArray& d) { *delivered += d.size(); },
        [outcome] { outcome->done = true; },
        [outcome](const Error& e) { outcome->error = e; outcome->done = true; },
    });
    ASSERT_TRUE(RunUntil([&] { return outcome->done; }));
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, -1103);
    // The response still arrives, once, before the limit fails the exchange.
    EXPECT_EQ(outcome->responses, 1);
    EXPECT_LE(*delivered, cap);
    EXPECT_EQ(UrlConnection::InFlightCount(), 0);
    // The failed exchange also lets go of the connection: the server is not left writing.
    const qint64 sent = server.Finish();
    ASSERT_GE(sent, 0) << "the connection was kept open after the failure";
    // The server must have sent at least the limit and no more than the limit plus the
    // socket-buffer slack, which shows that reading stopped near the limit.
    EXPECT_GE(sent, cap);
    EXPECT_LE(sent, cap + kSlack);
  }
}
