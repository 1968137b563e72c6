#include <gtest/gtest.h>

#include <QDate>
#include <QPointer>
#include <memory>

#include "news/WeatherView.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "platform/net/UrlConnection.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "sim/OfficeService.h"
#include "tests/support/TestSupport.h"

using platform::SimResponse;
using testing_support::RunUntil;
using testing_support::VirtualClock;

namespace {

class WeatherViewTest : public testing::Test {
 protected:
  void SetUp() override {
    standIn_ = testing_support::StartStandIn();
    // Every test starts on this city; a test that needs another document calls UseCity again
    // before making a strip.
    UseCity("101010100");
  }
  void TearDown() override {
    // Letting every request finish keeps one test's answers out of the next; the loader is set
    // through the class, so it is cleared for every later strip.
    RunUntil([] { return platform::UrlConnection::InFlightCount() == 0; });
    WeatherView::SetVerticalMenuLoader({});
  }

  void UseCity(const QString& code) {
    ASSERT_TRUE(platform::WritePlist(platform::Settings::FilePath(),
                                     QVariantMap{{"VEHICLE_OFFICE_WEATHER_HOST", standIn_->BaseUrl()},
                                                 {"VEHICLE_OFFICE_WEATHER_CITY", code}}));
  }

  // Waits until both documents have been answered.
  bool WaitForAnswers() {
    return RunUntil([this] {
      // Two logged requests means both the forecast and the index were asked for; with none in
      // flight both answers have been handled.
      return standIn_->RequestLog().size() >= 2 && platform::UrlConnection::InFlightCount() == 0;
    });
  }

  std::unique_ptr<platform::OfficeService> standIn_;
};

// Before any answer the temperature label shows the date and the index label the weekday; the
// answers then give temp1~temp2 (-3℃~8℃), the hint followed by 洗车, and a picture named after the
// weather.
TEST_F(WeatherViewTest, ShowsTheDateAndWeekdayUntilTheServiceAnswers) {
  WeatherView strip;
  strip.GetWeather();
  // The manual clock starts on Saturday 12 December 2026.
  EXPECT_EQ(strip.FTempLabel()->Text(), "12月12日");
  EXPECT_EQ(strip.FIndexLabel()->Text(), "星期六");
  EXPECT_EQ(strip.FWeatherImageView()->ImageName(), "默认.png");
  EXPECT_FALSE(strip.FWeatherImageView()->GetImage().IsNull());

  ASSERT_TRUE(WaitForAnswers());
  EXPECT_EQ(strip.FTempLabel()->Text(), "-3℃~8℃");
  EXPECT_EQ(strip.FIndexLabel()->Text(), "较适宜洗车");
  EXPECT_EQ(strip.FWeatherImageView()->ImageName(), "晴.png");
  EXPECT_FALSE(strip.FWeatherImageView()->GetImage().IsNull());
}

TEST_F(WeatherViewTest, DatesAndWeekdaysInTheGregorianCalendar) {
  struct Case {
    QDate date;
    const char* dateText;
    const char* weekday;
  };
  const Case cases[] = {
      {QDate(2026, 12, 13), "12月13日", "星期日"}, {QDate(2026, 12, 14), "12月14日", "星期一"},
      {QDate(2027, 1, 5), "1月05日", "星期二"},    {QDate(2027, 1, 6), "1月06日", "星期三"},
      {QDate(2027, 1, 7), "1月07日", "星期四"},    {QDate(2027, 1, 8), "1月08日", "星期五"},
      {QDate(2027, 1, 9), "1月09日", "星期六"},
  };
  for (const Case& c : cases) {
    // Days are zero-padded but months are not: 5 January 2027 gives 1月05日; an invalid date gives
    // an empty weekday.
    EXPECT_EQ(WeatherView::DateText(c.date), c.dateText);
    EXPECT_EQ(WeatherView::WeekdayText(c.date), c.weekday);
  }
  EXPECT_EQ(WeatherView::WeekdayText(QDate()), "");
}

TEST_F(WeatherViewTest, AForecastWithoutAPictureShowsTheDefaultOneAndTheRangeAsWritten) {
  // A weather text with no matching picture falls back to 默认.png, while the range is still
  // temp1~temp2 as written, here 9℃~15℃.
  UseCity("101020100");  // "多云转小雨"
  WeatherView strip;
  strip.GetWeather();
  ASSERT_TRUE(WaitForAnswers());
  EXPECT_EQ(strip.FTempLabel()->Text(), "9℃~15℃");
  EXPECT_EQ(strip.FWeatherImageView()->ImageName(), "默认.png");
  EXPECT_EQ(strip.FIndexLabel()->Text(), "不宜洗车");
}

// Each document sets only its own label, so a failed or unusable document leaves that label on its
// date or weekday; a forecast without temp1 also leaves the default picture.
TEST_F(WeatherViewTest, EachDocumentFillsOnlyItsOwnLabel) {
  struct Case {
    const char* name;
    const char* forecastBody;  // nullptr: the service fails
    int forecastStatus;
    const char* indicesBody;
    const char* tempText;
    const char* indexText;
    const char* picture;
  };
  const Case cases[] = {
      {"only the indices", "", 404, R"({"zs":{"xc_hint":"适宜"}})", "12月12日", "适宜洗车", "默认.png"},
      {"only the forecast", R"({"weatherinfo":{"temp1":"1℃","temp2":"6℃","weather":"小雪"}})", 200, "", "1℃~6℃",
       "星期六", "小雪.png"},
      {"not JSON", "<html>busy</html>", 200, "<html>busy</html>", "12月12日", "星期六", "默认.png"},
      {"no temp1, empty indices", R"({"weatherinfo":{"temp2":"6℃","weather":"晴"}})", 200, R"({"zs":{}})", "12月12日",
       "星期六", "默认.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    standIn_->ClearLog();
    standIn_->Override("/data/cityinfo/101010100.html", SimResponse::Text(c.forecastBody, c.forecastStatus, "application/json"));
    // An empty indices body is served as 404, so the first case lacks a forecast and the second
    // lacks the index.
    standIn_->Override("/data/zs/101010100.html",
                       SimResponse::Text(c.indicesBody, *c.indicesBody ? 200 : 404, "application/json"));
    // A fresh strip per case, so earlier answers cannot reach these labels.
    WeatherView strip;
    strip.GetWeather();
    ASSERT_TRUE(WaitForAnswers());
    EXPECT_EQ(strip.FTempLabel()->Text(), c.tempText);
    EXPECT_EQ(strip.FIndexLabel()->Text(), c.indexText);
    EXPECT_EQ(strip.FWeatherImageView()->ImageName(), c.picture);
  }
}

// The delayed forecast keeps the first strip's client running after the strip is destroyed,
// checking that the client drops its delegate instead of calling the gone strip.
TEST_F(WeatherViewTest, AStripGoneBeforeTheAnswerIsNotCalled) {
  standIn_->Override("/data/cityinfo/101010100.html", [](const platform::SimRequest&) {
    SimResponse response = SimResponse::Text(R"({"weatherinfo":{"temp1":"1℃","temp2":"6℃","weather":"晴"}})");
    response.delaySeconds = 1;
    return response;
  });
  WeatherView survivor;
  std::weak_ptr<WeatherServices> goneClient;
  {
    WeatherView strip;
    strip.GetWeather();
    // Only a weak pointer is kept, so the client's lifetime is watched without being extended.
    goneClient = strip.FWeatherServices();
  }
  // The gone strip's requests still run and keep their client, which no longer names the strip.
  ASSERT_FALSE(goneClient.expired());
  EXPECT_EQ(goneClient.lock()->Delegate(), nullptr);
  survivor.GetWeather();
  // The gone strip's answers arrive for nobody; the other strip's own requests still fill it.
  ASSERT_TRUE(RunUntil([&] { return standIn_->RequestLog().size() >= 4 && platform::UrlConnection::InFlightCount() == 0; }));
  EXPECT_EQ(survivor.FTempLabel()->Text(), "1℃~6℃");
  EXPECT_EQ(survivor.FIndexLabel()->Text(), "较适宜洗车");
  // Answered, the client is let go.
  EXPECT_TRUE(goneClient.expired());
}

// The main screen the menu opens over.
class WeatherMenuTest : public WeatherViewTest {
 protected:
  void SetUp() override {
    WeatherViewTest::SetUp();
    app_ = std::make_shared<AppDelegate>();
    AppDelegate::SetShared(app_);
    app_->window = std::make_unique<platform::Window>();
    app_->FMainViewController = std::make_shared<MainViewController>("MainViewController_iPhone");
    app_->window->SetRootViewController(app_->FMainViewController);
    // The strip is the main view controller's own, so the menu opens over the real main view.
    strip_ = dynamic_cast<WeatherView*>(app_->FMainViewController->FWeatherView());
  }
  void TearDown() override {
    WeatherViewTest::TearDown();
    app_->FMainViewController.reset();
    app_->window.reset();
    AppDelegate::SetShared(nullptr);
    // Events are processed last so deletions queued during teardown run before the next test.
    testing_support::ProcessEvents();
  }

  void InstallMenu() {
    // The menu covers the main view, with a 160 by 190 table placed 190 above its top; the
    // QPointer members turn null when the menu is deleted, which is how closing is seen.
    WeatherView::SetVerticalMenuLoader([this](QWidget* mainView) {
      auto* view = new platform::View(mainView->rect(), mainView);
      auto* table = new platform::View(QRect(160, -190, 160, 190), view);
      view->show();
      menu_ = view;
      table_ = table;
      ++loads_;
      return WeatherView::VerticalMenu{view, table};
    });
  }

  std::shared_ptr<AppDelegate> app_;
  WeatherView* strip_ = nullptr;
  QPointer<QWidget> menu_;
  QPointer<QWidget> table_;
  int loads_ = 0;
};

// Opening disables the button until the animation ends; only then does the menu count as shown,
// with full alpha, the table slid from y -190 to 0 and the arrow at kExpandedArrowDegrees.
TEST_F(WeatherMenuTest, TheExpandButtonOpensAndClosesTheMenuWithItsAnimation) {
  InstallMenu();
  platform::UserActions::Tap(strip_->FExpandButton());
  ASSERT_TRUE(menu_);
  EXPECT_EQ(menu_->parentWidget(), app_->FMainViewController->FMainView());
  EXPECT_FALSE(strip_->FExpandButton()->IsEnabled());
  EXPECT_FALSE(strip_->IsShowVerticalMenuViewBool);

  // A tap while it opens is ignored.
  VirtualClock().Advance(0.1);
  platform::UserActions::Tap(strip_->FExpandButton());
  VirtualClock().Advance(0.2);
  EXPECT_EQ(loads_, 1);
  EXPECT_TRUE(strip_->IsShowVerticalMenuViewBool);
  EXPECT_TRUE(strip_->FExpandButton()->IsEnabled());
  EXPECT_DOUBLE_EQ(platform::Alpha(menu_), 1.0);
  EXPECT_EQ(table_->y(), 0);  // moved down by its own height
  EXPECT_DOUBLE_EQ(strip_->ExpandArrowAngle(), WeatherView::kExpandedArrowDegrees);

  // Closing disables the button for kMenuAnimationSeconds, then deletes the menu and turns the
  // arrow back to 0.
  platform::UserActions::Tap(strip_->FExpandButton());
  EXPECT_FALSE(strip_->FExpandButton()->IsEnabled());
  VirtualClock().Advance(WeatherView::kMenuAnimationSeconds);
  testing_support::ProcessEvents();
  EXPECT_TRUE(menu_.isNull());
  EXPECT_FALSE(strip_->IsShowVerticalMenuViewBool);
  EXPECT_TRUE(strip_->FExpandButton()->IsEnabled());
  EXPECT_DOUBLE_EQ(strip_->ExpandArrowAngle(), 0.0);
}

TEST_F(WeatherMenuTest, WithoutAMenuTheButtonOpensNothing) {
  // An empty loader means no menu: the tap leaves the button enabled, the arrow at 0 and the menu
  // closed.
  WeatherView::SetVerticalMenuLoader({});
  platform::UserActions::Tap(strip_->FExpandButton());
  VirtualClock().Advance(1);
  EXPECT_FALSE(strip_->IsShowVerticalMenuViewBool);
  EXPECT_TRUE(strip_->FExpandButton()->IsEnabled());
  EXPECT_DOUBLE_EQ(strip_->ExpandArrowAngle(), 0.0);
}

}  // namespace
