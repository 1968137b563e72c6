/*
 * Drives four invoker classes against a simulated service and checks what they send (verb, path,
 * query, body, headers), what they print to the console, and how each answer ends as a finished
 * reply or an error on the recorder. Every test takes an invoker and its recorder from
 * MakeInvoker, sets canned answers per path pattern with service->Override, sends, and waits with
 * Done. Before a second request in the same test the service log is cleared, so the request read
 * back is the new one.
 */
#include <QBuffer>
#include <QImage>

#include "api/BaseInvokingServices.h"
#include "api/DataFlowInvokingServices.h"
#include "api/EarthInsuranceInvokingServices.h"
#include "api/NewInvokingServices.h"
#include "platform/core/Values.h"
#include "tests/api/ApiTestFixture.h"

using platform::SimResponse;
using testing_support::RunUntil;

namespace {

// Runs the event loop until the recorder has seen a callback, then also requires exactly one, so
// an invoker that reported twice, or both finished and failed, fails the test.
bool Done(const std::shared_ptr<InvokerRecorder>& recorder) {
  return RunUntil([recorder] { return recorder->calls > 0; }) && recorder->calls == 1;
}

}  // namespace

class PathStyleTest : public ApiTest {};

// The method text "/article/list" follows "/api/", which is why the expected path keeps a double
// slash. Each element of the "param" list becomes one more segment, so {5, 2} gives "/5/2". Other
// keys reach neither path nor body, and without a "method" key the verb is GET.
TEST_F(PathStyleTest, SegmentsVerbAndConsoleLine) {
  auto [invoker, recorder] = MakeInvoker<NewInvokingServices>();
  service->Override("/api//article/list/*", SimResponse::Json(QVariantMap{{"success", true}}));
  invoker->InvokingServicesWithMethodName("/article/list", {{"param", QVariantList{5, 2}}, {"Ignored", "x"}});
  ASSERT_TRUE(Done(recorder));
  EXPECT_EQ(OnlyRequest().rawPath, "/api//article/list/5/2");
  EXPECT_EQ(OnlyRequest().method, "GET");
  EXPECT_TRUE(OnlyRequest().body.isEmpty());
  EXPECT_TRUE(Logged("url---" + service->BaseUrl() + "/api//article/list/5/2"));

  // A segment holding "/" or "?" stays one segment.
  service->ClearLog();
  auto [other, otherRecorder] = MakeInvoker<NewInvokingServices>();
  other->InvokingServicesWithMethodName("/article/list", {{"param", QVariantList{"a/b?c"}}, {"method", "DELETE"}});
  ASSERT_TRUE(Done(otherRecorder));
  EXPECT_EQ(OnlyRequest().rawPath, "/api//article/list/a%2Fb%3Fc");
  EXPECT_EQ(OnlyRequest().method, "DELETE");
}

// A whole segment of "." or ".." ends in code -1000 before any connection; the empty request log
// after the loop proves that for both values together.
TEST_F(PathStyleTest, DotSegmentValuesAreRefusedAndNothingIsSent) {
  service->Override("/*", SimResponse::Json(QVariantMap{{"success", true}}));
  for (const QVariant& value : {QVariant("."), QVariant("..")}) {
    SCOPED_TRACE(value.toString().toStdString());
    auto [invoker, recorder] = MakeInvoker<NewInvokingServices>();
    invoker->InvokingServicesWithMethodName("/article/list", {{"param", QVariantList{value, "AccountApi"}}});
    ASSERT_TRUE(Done(recorder));
    ASSERT_NO_FATAL_FAILURE(ExpectOutcome(*recorder, false, std::nullopt, "系统出错", -1000, "请求地址无效"));
  }
  EXPECT_TRUE(service->RequestLog().empty());
  // Dots inside a value are an ordinary value.
  auto [invoker, recorder] = MakeInvoker<NewInvokingServices>();
  invoker->InvokingServicesWithMethodName("/article/list", {{"param", QVariantList{"a..b", "...", "%2E%2E"}}});
  ASSERT_TRUE(Done(recorder));
  // The percent sign of "%2E%2E" is itself escaped to %25, so the value arrives as literal text
  // rather than as an encoded dot segment; "a..b" and "..." pass unchanged because neither is
  // exactly a dot segment.
  EXPECT_EQ(OnlyRequest().rawPath, "/api//article/list/a..b/.../%252E%252E");
}

// The body is parsed as JSON whatever the status: a 500 with a JSON object still finishes with
// that object, and a bare JSON list is handed over as raw text under "BackString". An empty 200
// and an HTML 404 page fail, each with a nonzero code and no "error" entry in userInfo.
TEST_F(PathStyleTest, AnswersAreReadAsJsonWhateverTheStatus) {
  struct Case {
    const char* name;
    SimResponse response;
    bool finished;
    QVariantMap reply;
  };
  const std::vector<Case> cases = {
      {"500 with JSON", SimResponse::Json(QVariantMap{{"success", false}, {"message", "m"}}, 500), true,
       QVariantMap{{"success", false}, {"message", "m"}}},
      {"bare list", SimResponse::Text("[1,2]", 200), true, QVariantMap{{"BackString", "[1,2]"}}},
      {"empty 200", SimResponse::Text("", 200), false, {}},
      {"HTML error page", SimResponse::Text("<html>oops</html>", 404, "text/html"), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service->Override("/api//serviceguide/list/*", c.response);
    auto [invoker, recorder] = MakeInvoker<NewInvokingServices>();
    invoker->InvokingServicesWithMethodName("/serviceguide/list", {{"param", QVariantList{"0"}}});
    ASSERT_TRUE(Done(recorder));
    ASSERT_EQ(recorder->finished, c.finished);
    if (c.finished) {
      EXPECT_EQ(recorder->reply, c.reply);
    } else {
      ASSERT_TRUE(recorder->error);
      EXPECT_FALSE(recorder->error->userInfo.contains("error"));
      EXPECT_NE(recorder->error->code, 0);
    }
  }
}

// With only a "param" list the form submit sends a GET with an empty body. The dropped connection
// gives code -1001 and the connection-failure text.
TEST_F(PathStyleTest, FormPostWithoutTextEntriesIsAGetAndConnectionFailureHasText) {
  service->Override("/api//article/*", SimResponse::Dropped());
  auto [invoker, recorder] = MakeInvoker<NewInvokingServices>();
  invoker->SubmitDataInvokingServicesWithMethodName("/article", {{"param", QVariantList{7, "Comment", 1, 20}}});
  ASSERT_TRUE(Done(recorder));
  ASSERT_FALSE(service->RequestLog().empty());
  EXPECT_EQ(service->RequestLog().back().method, "GET");
  EXPECT_TRUE(service->RequestLog().back().body.isEmpty());
  ASSERT_TRUE(recorder->error);
  EXPECT_EQ(recorder->error->code, -1001);
  EXPECT_EQ(recorder->error->Text(), QStringLiteral("网络连接失败"));
}

// The request body carries the real password, form-encoded; only the console line is masked, and
// every value in it becomes "***", the user name included. Joining all captured lines checks that
// the secret appears in none of them.
TEST_F(PathStyleTest, FormBodyLineMasksPasswords) {
  auto [invoker, recorder] = MakeInvoker<NewInvokingServices>();
  invoker->SubmitDataInvokingServicesWithMethodName("/account", {{"Password", "s3cret"}, {"UserName", "138"}});
  ASSERT_TRUE(Done(recorder));
  EXPECT_EQ(OnlyRequest().Form("Password"), "s3cret");
  EXPECT_EQ(OnlyRequest().Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_TRUE(Logged("ahttpstr---Password=***&UserName=***")) << lines.join('\n').toStdString();
  EXPECT_FALSE(lines.join('\n').contains("s3cret"));
}

class ConfigurationTest : public ApiTest {};

// With a fresh BaseURLObject no base address is set, yet the request still reaches the
// configuration path with the fixed query type=prod. The answer JSON is logged as serialised, and
// Logged finds no entry for the status 200.
TEST_F(ConfigurationTest, AlwaysTheConfigurationHostWithTypeProd) {
  // The base address is not known yet when the configuration is asked for.
  BaseURLObject::SetCurrent(std::make_shared<BaseURLObject>());
  const QVariantMap configuration{{"IsSuccess", true},
                                  {"Data", QVariantList{QVariantMap{{"Key", "base"}, {"Url", "http://x"}}}}};
  service->Override("/api/ServiceConfigApi/GetServiceConfigByType", SimResponse::Json(configuration));
  auto [invoker, recorder] = MakeInvoker<BaseInvokingServices>();
  invoker->BaseInvokingServicesWithMethodName("ServiceConfigApi/GetServiceConfigByType");
  ASSERT_TRUE(Done(recorder));
  EXPECT_EQ(recorder->reply, configuration);
  EXPECT_EQ(OnlyRequest().rawQuery, "type=prod");
  EXPECT_TRUE(Logged("URL---" + service->BaseUrl() + "/api/ServiceConfigApi/GetServiceConfigByType?type=prod"));
  EXPECT_TRUE(Logged(QString::fromUtf8(platform::ToJson(configuration))));
  EXPECT_FALSE(Logged("200"));
}

// Among these cases a 200 that is empty or not valid text finishes with no reply, plain words
// finish wrapped under "BackString", and only the 500 and the dropped connection end as errors,
// with the status or -1001 as code.
TEST_F(ConfigurationTest, UnusableAnswers) {
  struct Case {
    const char* name;
    SimResponse response;
    bool finished;
    std::optional<QVariantMap> reply;
    int code;
  };
  const std::vector<Case> cases = {
      {"empty 200", SimResponse::Text(""), true, std::nullopt, 0},
      {"not text", SimResponse::Text(QByteArray("\xff\xfe\x00\x01", 4)), true, std::nullopt, 0},
      {"words", SimResponse::Text("maintenance"), true, QVariantMap{{"BackString", "maintenance"}}, 0},
      {"500", SimResponse::Text("", 500), false, std::nullopt, 500},
      {"dropped", SimResponse::Dropped(), false, std::nullopt, -1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service->Override("/api/ServiceConfigApi/GetServiceConfigByType", c.response);
    auto [invoker, recorder] = MakeInvoker<BaseInvokingServices>();
    invoker->BaseInvokingServicesWithMethodName("ServiceConfigApi/GetServiceConfigByType");
    ASSERT_TRUE(Done(recorder));
    ASSERT_EQ(recorder->finished, c.finished);
    if (c.finished) {
      EXPECT_EQ(recorder->reply, c.reply);
    } else {
      ASSERT_TRUE(recorder->error);
      EXPECT_EQ(recorder->error->code, c.code);
    }
  }
}

// Sends the insurance check for licence number P1, escaped and placed in the "%@" slot of the
// method text, with the given extra pairs. It uses EXPECT because gtest's ASSERT macros need a
// function returning void, and hands the recorder back for the test's own checks.
class InsurerTest : public ApiTest {
 protected:
  std::shared_ptr<InvokerRecorder> Check(const QVariantMap& parameters) {
    auto [invoker, recorder] = MakeInvoker<EarthInsuranceInvokingServices>();
    invoker->EarthInsuranceInvokingServicesWithMethodName(
        MethodText::Format("Api/InsuranceApi/CheckInsuranceInfo?licenseNo=%@", {MethodText::EscapeComponent("P1")}),
        parameters);
    EXPECT_TRUE(Done(recorder));
    return recorder;
  }
};

// Extra pairs follow the licence number after "&" in key order, since QVariantMap sorts its keys:
// "engineNo" comes before "vehicleFrameNo" although given second. "E&2" becomes E%262 and "F 1"
// becomes F%201, so a value cannot split the query.
TEST_F(InsurerTest, PairsFollowAnAmpersand) {
  Check({{"vehicleFrameNo", "F 1"}, {"engineNo", "E&2"}});
  EXPECT_EQ(OnlyRequest().rawPath, "/vovu/Api/InsuranceApi/CheckInsuranceInfo");
  EXPECT_EQ(OnlyRequest().rawQuery, "licenseNo=P1&engineNo=E%262&vehicleFrameNo=F%201");

  service->ClearLog();
  Check({});
  EXPECT_EQ(OnlyRequest().rawQuery, "licenseNo=P1");
  // The plate is the citizen's: the console shows where it went, not what it was.
  EXPECT_EQ(lines.filter("URL---").last(), "URL---" + service->BaseUrl() + "/vovu/Api/InsuranceApi/CheckInsuranceInfo?licenseNo=***");
}

// A 2xx body maps as in the configuration test. Error statuses choose domain and text: 500 gives a
// fixed server-error text, 417 takes its text from the JSON "Message" under its own domain, and
// 400 uses the raw body. A 61-second delay exceeds the invoker's wait and ends like a dropped
// connection, code -1001.
TEST_F(InsurerTest, AnswersAndFailures) {
  struct Case {
    const char* name;
    SimResponse response;
    bool finished;
    std::optional<QVariantMap> reply;
    QString domain;
    int code;
    QString text;
  };
  const QVariantMap insured{{"IsSuccess", true}, {"IsInsurance", 1}, {"VehicleTaxFlag", 0}, {"Url", ""}};
  SimResponse late = SimResponse::Json(insured);
  late.delaySeconds = 61;
  const std::vector<Case> cases = {
      {"JSON", SimResponse::Json(insured), true, insured, {}, 0, {}},
      {"empty", SimResponse::Text(""), true, std::nullopt, {}, 0, {}},
      {"not text", SimResponse::Text(QByteArray("\xff\xd8\xff", 3)), true, std::nullopt, {}, 0, {}},
      {"words", SimResponse::Text("T"), true, QVariantMap{{"BackString", "T"}}, {}, 0, {}},
      {"500", SimResponse::Text("x", 500), false, {}, QStringLiteral("系统出错"), 500, QStringLiteral("服务器出错")},
      {"417", SimResponse::Json(QVariantMap{{"Message", "M"}}, 417), false, {}, QStringLiteral("错误提示"), 417, "M"},
      {"400", SimResponse::Text("bad plate", 400), false, {}, QStringLiteral("系统出错"), 400, "bad plate"},
      {"time-out", late, false, {}, QStringLiteral("系统出错"), -1001, QStringLiteral("网络连接失败")},
      {"dropped", SimResponse::Dropped(), false, {}, QStringLiteral("系统出错"), -1001, QStringLiteral("网络连接失败")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service->Override("/vovu/*", c.response);
    auto recorder = Check({});
    ASSERT_NO_FATAL_FAILURE(ExpectOutcome(*recorder, c.finished, c.reply, c.domain, c.code, c.text));
  }
}

class MultipartAnswerTest : public ApiTest {};

// The answer is a multipart body with boundary "Bnd" holding a real 2×2 PNG part named front.png;
// the reply's "ImageDict" is keyed by that filename without its quotes, and the path has no "/api"
// prefix.
TEST_F(MultipartAnswerTest, BaseAddressDirectlyFollowedByTheMethodAndImageNamesUnquoted) {
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::black);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  const QByteArray body = "--Bnd\r\nContent-Type: image/png\r\nContent-Disposition: form-data; filename=\"front.png\"\r\n\r\n" +
                          png + "\r\n--Bnd--\r\n";
  // This invoker puts nothing between the base address and the method text.
  BaseURLObject::Current()->setFBaseURLString(service->BaseUrl() + "/");
  service->Override("/AccountApi/GetPerUserFiles", SimResponse::Text(body, 200, "multipart/form-data"));
  auto [invoker, recorder] = MakeInvoker<DataFlowInvokingServices>();
  invoker->InvokingServicesWithMethodName("AccountApi/GetPerUserFiles", {});
  ASSERT_TRUE(Done(recorder));
  EXPECT_EQ(OnlyRequest().rawPath, "/AccountApi/GetPerUserFiles");
  EXPECT_TRUE(OnlyRequest().rawQuery.isEmpty());
  ASSERT_TRUE(recorder->reply);
  EXPECT_TRUE(recorder->reply->value("ImageDict").toMap().contains("front.png"));

  // With parameters they follow "?"; a JSON answer holds no part and gives an empty reply.
  service->ClearLog();
  service->Override("/AccountApi/GetPerUserFiles", SimResponse::Json(QVariantMap{{"IsSuccess", true}}));
  auto [second, secondRecorder] = MakeInvoker<DataFlowInvokingServices>();
  second->InvokingServicesWithMethodName("AccountApi/GetPerUserFiles", {{"userName", "138"}});
  ASSERT_TRUE(Done(secondRecorder));
  EXPECT_EQ(OnlyRequest().rawQuery, "userName=138");
  EXPECT_EQ(secondRecorder->reply, QVariantMap());

  // A 417 with a JSON "Message" fails with the status as code and that message as text, as for the
  // insurer.
  service->Override("/AccountApi/GetPerUserFiles", SimResponse::Json(QVariantMap{{"Message", "M"}}, 417));
  auto [third, thirdRecorder] = MakeInvoker<DataFlowInvokingServices>();
  third->InvokingServicesWithMethodName("AccountApi/GetPerUserFiles", {});
  ASSERT_TRUE(Done(thirdRecorder));
  ASSERT_TRUE(thirdRecorder->error);
  EXPECT_EQ(thirdRecorder->error->code, 417);
  EXPECT_EQ(thirdRecorder->error->Text(), "M");
}
