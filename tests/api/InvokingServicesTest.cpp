/*
 * Tests InvokingServices against a simulated server. Each test builds an invoker and a recorder
 * with MakeInvoker, starts one request, and runs the event loop until the recorder sees a
 * callback. It then checks the request the service logged, the console lines and the delivered
 * outcome. Get wraps this for GET calls. Where one test issues several requests, the service log
 * is cleared between them so OnlyRequest looks at the newest call alone. The virtual clock drives
 * the delayed start and the timeouts, so no test waits in real time.
 */
#include <QBuffer>
#include <QImage>

#include "api/InvokingServices.h"
#include "api/MultipartFormat.h"
#include "platform/core/Images.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Values.h"
#include "tests/api/ApiTestFixture.h"

using platform::SimResponse;
using testing_support::RunUntil;
using testing_support::VirtualClock;

class InvokingServicesTest : public ApiTest {
 protected:
  // Sends one GET and waits for the first callback. EXPECT rather than ASSERT lets a test go on
  // after a timeout, and the count check catches a second delivery. The recorder is returned for
  // outcome checks.
  std::shared_ptr<InvokerRecorder> Get(const QString& method, const QVariantMap& parameters = {}) {
    auto [invoker, recorder] = MakeInvoker<InvokingServices>();
    invoker->InvokingServicesWithMethodName(method, parameters);
    // The init-capture copies the shared pointer, because C++17 lambdas cannot capture a
    // structured binding by name.
    EXPECT_TRUE(RunUntil([r = recorder] { return r->calls > 0; }));
    EXPECT_EQ(recorder->calls, 1);
    return recorder;
  }
  // Builds the address the console line should show, for example "VersionApi/X" becomes the base
  // URL plus "/api/VersionApi/X".
  QString Api(const QString& rest) const { return service->BaseUrl() + "/api/" + rest; }
};

TEST_F(InvokingServicesTest, QueryGetAddressForms) {
  Get("VersionApi/GetVersionNumberApple");
  EXPECT_TRUE(Logged("URL---" + Api("VersionApi/GetVersionNumberApple"))) << lines.join('\n').toStdString();
  EXPECT_EQ(OnlyRequest().method, "GET");
  EXPECT_EQ(OnlyRequest().Header("Content-Type"), "application/json; charset=utf-8");

  service->ClearLog();
  // A query written into the method text reaches the server unchanged as the raw query.
  Get("AgreementApi/GetAgreementByKey?key=shimingrenzhengtiaokuan");
  EXPECT_TRUE(Logged("URL---" + Api("AgreementApi/GetAgreementByKey?key=shimingrenzhengtiaokuan")));
  EXPECT_EQ(OnlyRequest().rawQuery, "key=shimingrenzhengtiaokuan");

  // Chinese text and blanks are escaped once, in the method text and in values alike.
  service->ClearLog();
  Get(QStringLiteral("QueryWeekendWorkApi/GetStations"), {{"date", "2014-5-3"}, {"name", QStringLiteral("张 三")}});
  EXPECT_EQ(OnlyRequest().path, "/api/QueryWeekendWorkApi/GetStations");
  // Each character's UTF-8 bytes are percent-encoded and the blank becomes %20, not "+". Keys
  // follow QVariantMap order, so date comes before name.
  EXPECT_EQ(OnlyRequest().rawQuery, "date=2014-5-3&name=%E5%BC%A0%20%E4%B8%89");
  EXPECT_EQ(OnlyRequest().Query("name"), QStringLiteral("张 三"));
}

TEST_F(InvokingServicesTest, QueryValuesReachTheServerAsTyped) {
  const QString typed = QStringLiteral("a&b=c+d%e#f g");
  Get("AccountApi/CheckForUniqueUser", {{"UserName", typed}, {"n", 5}, {"flag", true}});
  const platform::SimRequest& request = OnlyRequest();
  ASSERT_EQ(request.query.size(), 3);
  EXPECT_EQ(request.Query("UserName"), typed);
  EXPECT_EQ(request.Query("n"), "5");
  EXPECT_EQ(request.Query("flag"), "1");
  // QVariantMap sorts keys by code point, so "UserName" comes before "flag" and "n". Every
  // reserved character is escaped, and true is sent as "1".
  EXPECT_EQ(request.rawQuery, "UserName=a%26b%3Dc%2Bd%25e%23f%20g&flag=1&n=5");
}

TEST_F(InvokingServicesTest, ConsoleLinesMaskSecrets) {
  // Adds a Signature header to the reply so the test can also check that response headers are
  // masked in the console.
  service->Override("/api/AccountApi/UpdatePassword",
                    [](const platform::SimRequest&) {
                      SimResponse r = SimResponse::Json(QVariantMap{{"IsSuccess", true}});
                      r.headers.append(qMakePair(QByteArray("Signature"), QByteArray("s1gn3d")));
                      return r;
                    });
  Get("AccountApi/UpdatePassword",
      {{"Username", "13800138000"}, {"oldPassword", "old-pw"}, {"newPassword", "new-pw"}, {"validateCode", "vc-4321"}});
  // Values no port number or timing in a console line can spell by chance.
  const QString all = lines.join('\n');
  for (const char* secret : {"old-pw", "new-pw", "vc-4321", "s1gn3d"}) EXPECT_FALSE(all.contains(secret)) << secret;
  // Nor the account, the citizen's mobile number.
  EXPECT_FALSE(all.contains("13800138000"));
  // This is a substring check that pins only the first two masked pairs, in key order. Username
  // sorts before the lowercase keys.
  EXPECT_TRUE(all.contains("URL---" + Api("AccountApi/UpdatePassword?Username=***&newPassword=***")));
  EXPECT_TRUE(all.contains("response--  {")) << all.toStdString();
  EXPECT_TRUE(Logged("200"));
  // The server still got the real values.
  EXPECT_EQ(OnlyRequest().Query("oldPassword"), "old-pw");
}

TEST_F(InvokingServicesTest, OpensTheConnectionATenthOfASecondLater) {
  auto [invoker, recorder] = MakeInvoker<InvokingServices>();
  invoker->InvokingServicesWithMethodName("VersionApi/GetVersionNumberApple", {});
  invoker.reset();  // the pending start holds the invoker
  // At 0.099 seconds the 0.1-second start delay has not run out, so nothing has connected and one
  // start is still pending.
  VirtualClock().Advance(0.099);
  testing_support::ProcessEvents();
  EXPECT_EQ(platform::UrlConnection::InFlightCount(), 0);
  EXPECT_EQ(InvokerBase::PendingStartCount(), 1);
  EXPECT_TRUE(service->RequestLog().empty());
  // Advancing the clock alone fires the due start. The next lines check the connection without
  // processing events first.
  VirtualClock().Advance(0.001);
  EXPECT_EQ(platform::UrlConnection::InFlightCount(), 1);
  EXPECT_EQ(InvokerBase::PendingStartCount(), 0);
  ASSERT_TRUE(RunUntil([r = recorder] { return r->calls > 0; }));
  EXPECT_EQ(service->RequestLog().size(), 1u);

  // A start that never comes (its run loop ends first) stops counting as pending.
  {
    // Leaving this block ends the clock and the unstarted invoker before 0.1 seconds pass, so the
    // start never runs.
    platform::ManualClock ending;
    auto [unstarted, unheard] = MakeInvoker<InvokingServices>();
    unstarted->InvokingServicesWithMethodName("VersionApi/GetVersionNumberApple", {});
    EXPECT_EQ(InvokerBase::PendingStartCount(), 1);
  }
  EXPECT_EQ(InvokerBase::PendingStartCount(), 0);
}

// One row of the status table. reply is nullopt when no map is expected at all; domain and text
// apply only when finished is false.
struct StatusCase {
  const char* name;
  int status;
  QByteArray body;
  bool finished;
  std::optional<QVariantMap> reply;  // when finished
  QString domain;                    // when not
  QString text;
};

TEST_F(InvokingServicesTest, StatusTable) {
  const QVariantMap envelope{{"IsSuccess", true}, {"Message", QStringLiteral("成功")}, {"Data", QVariantList{1, 2}}};
  // 2xx JSON bodies come back parsed. Other text, including a quoted JSON scalar, comes back under
  // BackString. An empty body gives no map, and broken JSON gives an empty map. 302 without
  // Location and 417 take the first error domain with the server's Message, falling back to the
  // generic text when the body is not JSON. 400 reports the body text. 500 and 404 report the
  // generic text even when a Message is present.
  const std::vector<StatusCase> cases = {
      {"200 JSON", 200, platform::ToJson(envelope), true, envelope, {}, {}},
      {"201 JSON", 201, platform::ToJson(envelope), true, envelope, {}, {}},
      {"version string keeps its quotes", 200, "\"2.2.0\"", true, QVariantMap{{"BackString", "\"2.2.0\""}}, {}, {}},
      {"plain words", 200, "plain words", true, QVariantMap{{"BackString", "plain words"}}, {}, {}},
      {"empty body", 200, "", true, std::nullopt, {}, {}},
      {"invalid JSON", 200, "{\"IsSuccess\":tru", true, QVariantMap(), {}, {}},
      {"302 without Location", 302, R"({"Message":"请先登录"})", false, {}, QStringLiteral("错误提示"),
       QStringLiteral("请先登录")},
      {"417 Message", 417, R"({"Message":"验证码错误"})", false, {}, QStringLiteral("错误提示"), QStringLiteral("验证码错误")},
      {"417 without JSON", 417, "oops", false, {}, QStringLiteral("错误提示"), QStringLiteral("服务器出错")},
      {"400 body text", 400, "Bad things", false, {}, QStringLiteral("系统出错"), QStringLiteral("Bad things")},
      {"500", 500, R"({"Message":"x"})", false, {}, QStringLiteral("系统出错"), QStringLiteral("服务器出错")},
      {"404", 404, "", false, {}, QStringLiteral("系统出错"), QStringLiteral("服务器出错")},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Re-overriding the same path each pass lets every case reuse one route.
    service->Override("/api/Test/Status", SimResponse::Text(c.body, c.status, "application/json; charset=utf-8"));
    auto recorder = Get("Test/Status");
    // Stops the loop at the first fatal failure raised inside ExpectOutcome.
    ASSERT_NO_FATAL_FAILURE(ExpectOutcome(*recorder, c.finished, c.reply, c.domain, c.status, c.text));
  }
}

TEST_F(InvokingServicesTest, FollowedRedirectDeliversOnlyTheFinalBody) {
  // The 302 carries a Location, so it is followed and its own body is not delivered.
  SimResponse moved = SimResponse::Text(R"({"Message":"moved"})", 302);
  moved.headers.append(qMakePair(QByteArray("Location"), (service->BaseUrl() + "/api/Test/Final").toUtf8()));
  service->Override("/api/Test/Moved", moved);
  service->Override("/api/Test/Final", SimResponse::Json(QVariantMap{{"IsSuccess", true}}));
  auto recorder = Get("Test/Moved");
  ASSERT_TRUE(recorder->finished);
  EXPECT_EQ(recorder->reply, (QVariantMap{{"IsSuccess", true}}));
}

TEST_F(InvokingServicesTest, BytesThatAreNotUtf8AreReadAsMultipartAnswerWithoutItsPictures) {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The PNG bytes make the body invalid UTF-8. The boundary is taken from the first line, and the
  // text value keeps its trailing CRLF.
  const QByteArray body = "--XyZ\r\nContent-Type: text/plain\r\nContent-Disposition: form-data; name=Title\r\n\r\n"
                          "hello\r\n--XyZ\r\nContent-Type: image/png\r\nContent-Disposition: form-data; "
                          "filename=photo.png\r\n\r\n" +
                          png + "\r\n--XyZ--\r\n";
  service->Override("/api/Test/Files", SimResponse::Text(body, 200, "multipart/mixed"));
  auto recorder = Get("Test/Files");
  ASSERT_TRUE(recorder->finished);
  ASSERT_TRUE(recorder->reply);
  EXPECT_EQ(recorder->reply->value("Title").toString(), "hello\r\n");
  // No action of this invoker expects a picture: image parts are not decoded.
  EXPECT_FALSE(recorder->reply->contains("ImageDict"));
}

TEST_F(InvokingServicesTest, TimeOutAndDroppedConnectionGiveMinus1001) {
  SimResponse slow = SimResponse::Json(QVariantMap{{"IsSuccess", true}});
  // A 90-second delay is beyond the GET wait, so the GET times out.
  slow.delaySeconds = 90;
  service->Override("/api/Test/Slow", slow);
  const QDateTime start = VirtualClock().Now();
  auto recorder = Get("Test/Slow");
  ASSERT_FALSE(recorder->finished);
  ASSERT_TRUE(recorder->error);
  EXPECT_EQ(recorder->error->domain, QStringLiteral("系统出错"));
  EXPECT_EQ(recorder->error->code, -1001);
  EXPECT_EQ(recorder->error->Text(), QStringLiteral("网络连接失败"));
  // 60.1 seconds is the 0.1-second start delay plus a 60-second wait.
  EXPECT_NEAR(start.msecsTo(VirtualClock().Now()) / 1000.0, 60.1, 0.01);

  // A multipart upload waits up to 120 seconds, so the same answer arrives.
  auto [upload, uploaded] = MakeInvoker<InvokingServices>();
  // The upload's 120-second wait outlasts the 90-second delay, so it finishes.
  upload->SubmitImageDataInvokingServicesWithMethodName("Test/Slow", {{"a", "b"}});
  ASSERT_TRUE(RunUntil([r = uploaded] { return r->calls > 0; }));
  EXPECT_TRUE(uploaded->finished);

  // A dropped connection reports the same -1001 code as a timeout.
  service->Override("/api/Test/Drop", SimResponse::Dropped());
  auto dropped = Get("Test/Drop");
  ASSERT_TRUE(dropped->error);
  EXPECT_EQ(dropped->error->code, -1001);
}

TEST_F(InvokingServicesTest, NoConnectionWithoutBaseAddressReportsNoErrorObject) {
  // With an empty base address no request is sent. The recorder still gets exactly one call, with
  // neither a reply nor an error.
  BaseURLObject::Current()->setFBaseURLString(QString());
  auto recorder = Get("VersionApi/GetVersionNumberApple");
  EXPECT_FALSE(recorder->finished);
  EXPECT_FALSE(recorder->error);
  EXPECT_TRUE(service->RequestLog().empty());
}

TEST_F(InvokingServicesTest, JsonPostCarriesTheDictionary) {
  auto [invoker, recorder] = MakeInvoker<InvokingServices>();
  // The blank, the Chinese characters and the empty DeviceToken must all survive the JSON round
  // trip.
  const QVariantMap parameters{{"userName", "13800138000"}, {"password", QStringLiteral("密码 1")}, {"DeviceToken", ""}};
  invoker->SubmitDataInvokingServicesWithMethodName("AccountApi/Login", parameters);
  ASSERT_TRUE(RunUntil([r = recorder] { return r->calls > 0; }));
  const platform::SimRequest& request = OnlyRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/api/AccountApi/Login");
  EXPECT_EQ(request.Header("Content-Type"), "application/json; charset=utf-8");
  // Content-Length counts the body's bytes, not its characters.
  EXPECT_EQ(request.Header("Content-Length"), QByteArray::number(request.body.size()));
  EXPECT_EQ(request.JsonBody(), parameters);
  // The JSON POST prints no address line.
  EXPECT_FALSE(lines.join('\n').contains("URL---"));
}

TEST_F(InvokingServicesTest, MultipartPostCarriesTextAndImageParts) {
  QImage image(5, 5, QImage::Format_RGB32);
  image.fill(Qt::green);
  auto [invoker, recorder] = MakeInvoker<InvokingServices>();
  // Format replaces %@ with the argument, so the server sees userName as a query value.
  invoker->SubmitImageDataInvokingServicesWithMethodName(
      MethodText::Format("DriverApi/PostDriver?userName=%@", {"13800138000"}),
      {{"Number", "990301"}, {"DriverImgUrl", image}});
  ASSERT_TRUE(RunUntil([r = recorder] { return r->calls > 0; }));
  const platform::SimRequest& request = OnlyRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.Query("userName"), "13800138000");
  EXPECT_EQ(request.Header("Content-Type"), "multipart/form-data; boundary=0xKhTmLbOuNdArY");
  // The body equals UploadBody of the same map, so the invoker uses MultipartFormat's encoding and
  // its fixed boundary.
  EXPECT_EQ(request.body, MultipartFormat::UploadBody({{"Number", "990301"}, {"DriverImgUrl", image}}));
  ASSERT_NE(request.Part("DriverImgUrl"), nullptr);
  // The file name is the entry's key plus ".png", whatever the encoding inside.
  EXPECT_EQ(request.Part("DriverImgUrl")->fileName, "DriverImgUrl.png");
  EXPECT_EQ(platform::DecodeImage(request.Part("DriverImgUrl")->body).size(), QSize(5, 5));
  ASSERT_NE(request.Part("Number"), nullptr);
  EXPECT_EQ(request.Part("Number")->body, "990301");
}
