#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "news/WeatherServices.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "platform/net/UrlConnection.h"
#include "sim/OfficeService.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"

using platform::SimResponse;
using testing_support::RunUntil;
using testing_support::ScopedEnv;

namespace {

// Each callback appends to one of the two lists, so Count() is the number of answers heard so far;
// errors keeps an empty optional apart from a present error.
struct Answers {
  std::vector<QVariantMap> finished;
  std::vector<std::optional<platform::Error>> errors;
  size_t Count() const { return finished.size() + errors.size(); }
};

// Writes what it hears into answers owned by the test, which outlive the delegate.
class RecordingDelegate : public WeatherServicesDelegate {
 public:
  explicit RecordingDelegate(Answers* answers) : answers_(answers) {}
  // The document is pushed into the vector, so tests can still compare it after the client and its
  // request are gone.
  void WeatherServicesFinish(const QVariantMap& document) override { answers_->finished.push_back(document); }
  void WeatherServicesError(const std::optional<platform::Error>& error) override { answers_->errors.push_back(error); }

 private:
  Answers* answers_;
};

// A delegate that lives the way the title-bar strip does: as a widget owned by its parent.
class WidgetDelegate : public QWidget, public RecordingDelegate {
 public:
  // A QWidget with a parent is destroyed when its parent is deleted, which the gone-delegate test
  // relies on.
  explicit WidgetDelegate(Answers* answers) : RecordingDelegate(answers) {}
};

class WeatherServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    service_ = testing_support::StartStandIn();
    ASSERT_NE(service_->Port(), 0);
    host_ = std::make_unique<ScopedEnv>("VEHICLE_OFFICE_WEATHER_HOST", service_->BaseUrl().toUtf8());
    city_ = std::make_unique<ScopedEnv>("VEHICLE_OFFICE_WEATHER_CITY", QByteArray("101010100"));
  }

  // A client whose retained delegate records into answers_.
  std::shared_ptr<WeatherServices> Client() {
    auto client = WeatherServices::Create();
    // Nothing else holds this delegate; ARetainedDelegateOutlivesItsOtherOwners shows it lives
    // exactly as long as the client.
    client->SetDelegate(std::make_shared<RecordingDelegate>(&answers_));
    return client;
  }

  // Needs both enough callbacks and no open connection, so a request still running is not mistaken
  // for a finished one; returns RunUntil's result.
  bool WaitForAnswers(size_t count) {
    return RunUntil([&] { return answers_.Count() >= count && platform::UrlConnection::InFlightCount() == 0; });
  }

  std::unique_ptr<platform::OfficeService> service_;
  std::unique_ptr<ScopedEnv> host_;
  std::unique_ptr<ScopedEnv> city_;
  Answers answers_;
};

TEST_F(WeatherServicesTest, EachCallFetchesItsDocumentForTheConfiguredCity) {
  struct Document {
    // A pointer to member lets one loop drive each of the three calls; each path ends in the
    // configured city code.
    void (WeatherServices::*call)();
    const char* path;
    const char* object;
    const char* key;
    const char* value;
  };
  const Document documents[] = {
      {&WeatherServices::GetWeatherData, "/data/cityinfo/101010100.html", "weatherinfo", "weather", "晴"},
      {&WeatherServices::GetRealTimeWeatherData, "/data/sk/101010100.html", "weatherinfo", "temp", "5"},
      {&WeatherServices::GetIndex, "/data/zs/101010100.html", "zs", "xc_hint", "较适宜"},
  };
  for (const Document& document : documents) {
    // Cleared per document so the counts below describe only this call.
    answers_ = {};
    service_->ClearLog();
    // The caller lets go of the client at once; the running request keeps it.
    (Client().get()->*document.call)();

    ASSERT_TRUE(WaitForAnswers(1)) << document.path;
    ASSERT_EQ(answers_.finished.size(), 1u) << document.path;
    EXPECT_TRUE(answers_.errors.empty());
    // The answer is the parsed JSON map; each document nests its values under one key, weatherinfo
    // for the first two calls and zs for the index.
    const QVariantMap inner = answers_.finished[0].value(QString::fromLatin1(document.object)).toMap();
    EXPECT_EQ(inner.value(QString::fromLatin1(document.key)).toString(), QString::fromUtf8(document.value));

    const auto requests = service_->RequestsTo(QString::fromLatin1(document.path));
    ASSERT_EQ(requests.size(), 1u) << document.path;
    EXPECT_EQ(requests[0].method, "GET");
    // Every call is expected to be a GET with no body that still sends this XML content type.
    EXPECT_EQ(requests[0].Header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_TRUE(requests[0].body.isEmpty());
  }
}

TEST_F(WeatherServicesTest, ForecastCarriesTheTemperatureRangeAsTheServiceWritesIt) {
  ScopedEnv city("VEHICLE_OFFICE_WEATHER_CITY", "101020100");
  Client()->GetWeatherData();
  ASSERT_TRUE(WaitForAnswers(1));
  ASSERT_EQ(answers_.finished.size(), 1u);
  const QVariantMap info = answers_.finished[0].value(QStringLiteral("weatherinfo")).toMap();
  EXPECT_EQ(info.value(QStringLiteral("temp1")).toString(), QStringLiteral("9℃"));
  EXPECT_EQ(info.value(QStringLiteral("temp2")).toString(), QStringLiteral("15℃"));
  EXPECT_EQ(info.value(QStringLiteral("weather")).toString(), QStringLiteral("多云转小雨"));
}

// Empty environment values count as unset, and with nothing yet in settings the build defaults are
// expected.
TEST_F(WeatherServicesTest, AddressAndCityComeFromTheEnvironmentThenSettingsThenTheBuild) {
  ScopedEnv noHost("VEHICLE_OFFICE_WEATHER_HOST", QByteArray());
  ScopedEnv noCity("VEHICLE_OFFICE_WEATHER_CITY", QByteArray());
  EXPECT_EQ(WeatherServices::ServiceAddress(), QStringLiteral(VO_DEFAULT_WEATHER_HOST));
  EXPECT_EQ(WeatherServices::CityCode(), QStringLiteral(VO_DEFAULT_WEATHER_CITY));

  ASSERT_TRUE(platform::WritePlist(platform::Settings::FilePath(),
                                   QVariantMap{{QStringLiteral("VEHICLE_OFFICE_WEATHER_HOST"), QStringLiteral("http://weather.test:81/")},
                                               {QStringLiteral("VEHICLE_OFFICE_WEATHER_CITY"), QStringLiteral("101280101")}}));
  EXPECT_EQ(WeatherServices::ServiceAddress(), QStringLiteral("http://weather.test:81"));
  EXPECT_EQ(WeatherServices::CityCode(), QStringLiteral("101280101"));

  // A set environment value outranks the settings file.
  ScopedEnv city("VEHICLE_OFFICE_WEATHER_CITY", "101020100");
  EXPECT_EQ(WeatherServices::CityCode(), QStringLiteral("101020100"));
}

TEST_F(WeatherServicesTest, TwoDocumentsAtOnceKeepTheirOwnBuffers) {
  // Bodies large enough to arrive in many pieces, on the wire at the same time.
  const QString padding(400000, QLatin1Char('x'));
  service_->Override(QStringLiteral("/data/cityinfo/101010100.html"), [&](const platform::SimRequest&) {
    return SimResponse::Json(QVariantMap{{QStringLiteral("weatherinfo"), QVariantMap{{QStringLiteral("temp1"), QStringLiteral("1℃")}}},
                                         {QStringLiteral("padding"), padding}});
  });
  service_->Override(QStringLiteral("/data/zs/101010100.html"), [&](const platform::SimRequest&) {
    return SimResponse::Json(QVariantMap{{QStringLiteral("zs"), QVariantMap{{QStringLiteral("xc_hint"), QStringLiteral("适宜")}}},
                                         {QStringLiteral("padding"), padding}});
  });

  auto client = Client();
  client->GetWeatherData();
  client->GetIndex();

  ASSERT_TRUE(WaitForAnswers(2));
  ASSERT_EQ(answers_.finished.size(), 2u);
  int forecasts = 0;
  int indices = 0;
  // Which document arrives first is not fixed, so documents are counted by their top-level key
  // rather than by position.
  for (const QVariantMap& document : answers_.finished) {
    EXPECT_EQ(document.value(QStringLiteral("padding")).toString().size(), padding.size());
    if (document.contains(QStringLiteral("weatherinfo"))) ++forecasts;
    if (document.contains(QStringLiteral("zs"))) ++indices;
  }
  EXPECT_EQ(forecasts, 1);
  EXPECT_EQ(indices, 1);
}

// The status never picks the callback: a 500 or 404 with a body still finishes. A body that is not
// a JSON object finishes with an empty map; an empty body or bytes that are not valid UTF-8 go to
// the error callback with no error.
TEST_F(WeatherServicesTest, TheBodyIsTheAnswerWhateverTheStatus) {
  struct Outcome {
    const char* what;
    SimResponse response;
    bool finishes;  // else the error callback, with nothing
    QVariantMap document;
  };
  const QVariantMap forecast{{QStringLiteral("weatherinfo"), QVariantMap{{QStringLiteral("city"), QStringLiteral("Veskor")}}}};
  const Outcome outcomes[] = {
      {"server error with a document", SimResponse::Json(forecast, 500), true, forecast},
      {"not found page", SimResponse::Text("Not Found", 404), true, {}},
      {"empty body", SimResponse::Text("", 200), false, {}},
      {"not UTF-8", SimResponse::Text("{\"a\":\"\xff\xfe\"}", 200), false, {}},
      {"cut-off UTF-8 at the end", SimResponse::Text("{\"a\":\"\xe6\x99", 200), false, {}},
      {"not JSON", SimResponse::Text("<html>busy</html>", 200), true, {}},
      {"a JSON list", SimResponse::Text("[1,2]", 200), true, {}},
  };
  for (const Outcome& outcome : outcomes) {
    SCOPED_TRACE(outcome.what);
    answers_ = {};
    service_->Override(QStringLiteral("/data/cityinfo/101010100.html"), outcome.response);
    Client()->GetWeatherData();
    ASSERT_TRUE(WaitForAnswers(1));
    // Extra events are pumped so a second, wrong callback would show up in the count below.
    testing_support::ProcessEvents();
    ASSERT_EQ(answers_.Count(), 1u);
    if (outcome.finishes) {
      ASSERT_EQ(answers_.finished.size(), 1u);
      EXPECT_EQ(answers_.finished[0], outcome.document);
      continue;
    }
    ASSERT_EQ(answers_.errors.size(), 1u);
    EXPECT_FALSE(answers_.errors[0].has_value());
  }
}

TEST_F(WeatherServicesTest, NoConnectionPossibleAnswersWithNothingAndSendsNothing) {
  ScopedEnv host("VEHICLE_OFFICE_WEATHER_HOST", "not a weather address");
  Client()->GetWeatherData();
  // Reported before the call returns, as the connection was never made.
  ASSERT_EQ(answers_.errors.size(), 1u);
  EXPECT_FALSE(answers_.errors[0].has_value());
  EXPECT_TRUE(answers_.finished.empty());
  EXPECT_EQ(platform::UrlConnection::InFlightCount(), 0);
  EXPECT_TRUE(service_->RequestLog().empty());
}

TEST_F(WeatherServicesTest, FailedConnectionsPassTheConnectionsError) {
  // A port nobody listens on any more: the connection is refused.
  const QByteArray closedHost = service_->BaseUrl().toUtf8();
  // Resetting the service stops it listening, leaving the saved address on a port nobody answers.
  service_.reset();
  ScopedEnv host("VEHICLE_OFFICE_WEATHER_HOST", closedHost);
  Client()->GetWeatherData();
  ASSERT_TRUE(WaitForAnswers(1));
  ASSERT_EQ(answers_.errors.size(), 1u);
  ASSERT_TRUE(answers_.errors[0].has_value());
  // The refused connection is expected to carry code -1004 from the connection.
  EXPECT_EQ(answers_.errors[0]->code, -1004);
  EXPECT_TRUE(answers_.finished.empty());
}

TEST_F(WeatherServicesTest, DroppedAndSilentAnswersFail) {
  // A dropped answer must end in an error that carries a value.
  service_->Override(QStringLiteral("/data/zs/101010100.html"), SimResponse::Dropped());
  Client()->GetIndex();
  ASSERT_TRUE(WaitForAnswers(1));
  ASSERT_EQ(answers_.errors.size(), 1u);
  EXPECT_TRUE(answers_.errors[0].has_value());

  answers_ = {};
  SimResponse late = SimResponse::Json(QVariantMap{{QStringLiteral("zs"), QVariantMap()}});
  // The answer is held 90 seconds, longer than the 60 the client is expected to wait before
  // failing with code -1001.
  late.delaySeconds = 90;
  service_->Override(QStringLiteral("/data/zs/101010100.html"), late);
  // Virtual time shows how long the client waited: from start to failure is expected to be exactly
  // 60 seconds.
  const QDateTime start = testing_support::VirtualClock().Now();
  Client()->GetIndex();
  ASSERT_TRUE(WaitForAnswers(1));
  ASSERT_EQ(answers_.errors.size(), 1u);
  ASSERT_TRUE(answers_.errors[0].has_value());
  EXPECT_EQ(answers_.errors[0]->code, -1001);
  EXPECT_EQ(start.secsTo(testing_support::VirtualClock().Now()), 60);
}

// Both delegates are given with a guard instead of being retained, so destroying them clears the
// client's delegate and the delayed answers reach nobody.
TEST_F(WeatherServicesTest, ADelegateGoneBeforeTheAnswerHearsNothing) {
  SimResponse late = SimResponse::Json(QVariantMap{{QStringLiteral("weatherinfo"), QVariantMap()}});
  late.delaySeconds = 1;
  service_->Override(QStringLiteral("/data/cityinfo/101010100.html"), late);

  // A widget torn down by its parent, and a shared object let go of by its last owner.
  auto* parent = new QWidget;
  auto* widget = new WidgetDelegate(&answers_);
  widget->setParent(parent);
  auto widgetClient = WeatherServices::Create();
  // The guard follows the widget, so deleting its parent below sets Delegate() to null.
  widgetClient->SetDelegate(widget, platform::Guard(widget));
  widgetClient->GetWeatherData();

  auto shared = std::make_shared<RecordingDelegate>(&answers_);
  auto sharedClient = WeatherServices::Create();
  // The guard made from the shared pointer does not keep the delegate alive: resetting its last
  // owner clears Delegate().
  sharedClient->SetDelegate(shared.get(), platform::Guard(shared));
  sharedClient->GetWeatherData();

  delete parent;
  shared.reset();
  EXPECT_EQ(widgetClient->Delegate(), nullptr);
  EXPECT_EQ(sharedClient->Delegate(), nullptr);

  ASSERT_TRUE(RunUntil([&] {
    return service_->RequestsTo(QStringLiteral("/data/cityinfo/101010100.html")).size() == 2 &&
           platform::UrlConnection::InFlightCount() == 0 && platform::OfficeService::ParkedCount() == 0;
  }));
  testing_support::ProcessEvents();
  EXPECT_EQ(answers_.Count(), 0u);
}

// The client retains its delegate and the running request retains the client, so with both outside
// owners dropped the answer still arrives, and then both are freed.
TEST_F(WeatherServicesTest, ARetainedDelegateOutlivesItsOtherOwners) {
  auto delegate = std::make_shared<RecordingDelegate>(&answers_);
  std::weak_ptr<RecordingDelegate> watch = delegate;
  auto client = WeatherServices::Create();
  client->SetDelegate(delegate);
  delegate.reset();
  client->GetIndex();
  client.reset();

  ASSERT_TRUE(WaitForAnswers(1));
  EXPECT_EQ(answers_.finished.size(), 1u);
  // The finished request released the client, and with it the delegate.
  EXPECT_TRUE(watch.expired());
}

}  // namespace
