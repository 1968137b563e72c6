#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "api/BaseURLObject.h"
#include "api/DownFileFormServer.h"
#include "api/InvokingServices.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "platform/net/Reachability.h"
#include "platform/net/UrlConnection.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "shell/AdvertisingPageViewController.h"
#include "shell/AppDelegate.h"
#include "shell/GuidePageViewController.h"
#include "shell/MainMenuNewsView.h"
#include "shell/MainViewController.h"
#include "shell/StartPageViewController.h"
#include "store/NewPushMessageTableObject.h"
#include "store/ServiceConfigTableEdit.h"
#include "tests/support/AppHarness.h"
#include "tests/support/KeptFiles.h"
#include "tests/support/Pictures.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"

using platform::SimResponse;
using testing_support::AppHarness;
using testing_support::KeptReminders;
using testing_support::SetAsideFiles;
using testing_support::WriteLibraryFile;
using testing_support::ProcessEvents;
using testing_support::PumpRealEventsUntil;
using testing_support::RunUntil;
using testing_support::VirtualClock;

namespace {

const QString kConfigPath = QStringLiteral("/api/ServiceConfigApi/GetServiceConfigByType");
const QString kVersionPath = QStringLiteral("/api/VersionApi/GetVersionNumberApple");
const QString kUpdatesPath = QStringLiteral("/api/VersionApi/GetUpdateInfoApple");
const QString kAdvertisingPath = QString::fromLatin1(AppHarness::kAdvertisingPath);
const QString kFatalText = QStringLiteral("网络数据初始化错误，系统将要退出。");

QString LibraryFile(const char* name) { return platform::LibraryFolder() + QLatin1Char('/') + QLatin1String(name); }

SimResponse ConfigAnswer(const QVariantList& entries, bool success = true) {
  return SimResponse::Json(QVariantMap{{"IsSuccess", success}, {"Message", QString()}, {"Data", entries}});
}

QVariantMap Entry(const QString& key, const QVariant& url) { return {{"Key", key}, {"Url", url}}; }

SimResponse AdvertisingAnswer(const QString& fileName, const QString& url) {
  return SimResponse::Json(QVariantMap{
      {"IsSuccess", true}, {"Message", QString()}, {"Data", QVariantMap{{"AppIsPlay", true}, {"FileName", fileName}, {"Url", url}}}});
}

class StartSequenceTest : public testing::Test {
 protected:
  std::shared_ptr<StartPageViewController> Page() const { return harness.StartPage(); }
  int Requests(const QString& path) const { return static_cast<int>(harness.StandIn().RequestsTo(path).size()); }
  // The guide decision has been made: the guide shows, or the pause runs.
  bool Decided() const { return harness.Guide() || (Page() && Page()->IsPausing()); }
  bool PanelShown() const { return Page()->FUpdateView->isVisible() && Page()->FShadowLayerView->isVisible(); }
  QString StoredBase() const { return harness.StandIn().BaseUrl(); }
  // A later start told of the server's `version` (quoted, as it comes); the citizen ticks the
  // box and taps later.
  void StartAndIgnoreVersion(const QByteArray& version) {
    harness.StandIn().Override(kVersionPath, SimResponse::Text(version));
    AppHarness::MarkStartedBefore();
    harness.Launch();
    ASSERT_TRUE(RunUntil([&] { return PanelShown(); }));
    platform::UserActions::Tap(Page()->FOkButton);
    platform::UserActions::Tap(Page()->FNextPromptButton);
  }

  AppHarness harness;
};

TEST_F(StartSequenceTest, ConfigurationIsFetchedStoredAndAdopted) {
  const int downloads = DownFileFormServer::StartedCount();
  AppDelegate& app = harness.Launch();
  EXPECT_EQ(Page()->FTheVersionNumberLabel->Text(), "2.2.0");
  EXPECT_EQ(Page()->FBackImageView->ImageName(), "Default-568h@2x.png");
  EXPECT_FALSE(PanelShown());

  ASSERT_TRUE(RunUntil([&] { return Decided(); }));

  const auto config = harness.StandIn().RequestsTo(kConfigPath);
  ASSERT_EQ(config.size(), 1u);
  EXPECT_EQ(config[0].Query("type"), "prod");
  const QString base = harness.StandIn().BaseUrl();
  const QVariantMap expected{{"base", base},
                             {"vovu", base + "/vovu/"},
                             {"fenxiang", base + "/fenxiang"},
                             {"zhifubao", base + "/zhifubao/notify"}};
  EXPECT_EQ(ServiceConfigTableEdit::ReadServiceConfigForTable(), expected);
  EXPECT_EQ(BaseURLObject::Current(), app.FBaseURLObject);
  EXPECT_EQ(app.FBaseURLObject->FBaseURLString(), base);
  EXPECT_EQ(app.FBaseURLObject->FzhifubaoString(), base + "/zhifubao/notify");

  // One step after the other: configuration, version, advertising; the server's "2.2.0" opens no panel.
  QStringList order;
  for (const auto& request : harness.StandIn().RequestLog()) order.append(request.path);
  EXPECT_EQ(order, (QStringList{kConfigPath, kVersionPath, kAdvertisingPath}));
  EXPECT_FALSE(PanelShown());
  // Advertising switched off: no download started (it would start with the answer, before the
  // guide decision), the start picture, and nothing laid over the start page but the guide.
  EXPECT_EQ(DownFileFormServer::StartedCount(), downloads);
  EXPECT_EQ(Page()->FBackImageView->ImageName(), "Start-568h@2x.png");
  ASSERT_EQ(Page()->FShowViewControllerArray.size(), 1u);
  EXPECT_TRUE(harness.Guide());
}

TEST_F(StartSequenceTest, RepeatedKeyKeepsTheLastAddress) {
  const QString base = harness.StandIn().BaseUrl();
  harness.StandIn().Override(kConfigPath, ConfigAnswer({Entry("base", "http://127.0.0.1:1"), Entry("vovu", base + "/vovu/"),
                                                        Entry("fenxiang", base + "/fenxiang"),
                                                        Entry("zhifubao", base + "/zhifubao/notify"), Entry("base", base)}));
  AppDelegate& app = harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  EXPECT_EQ(app.FBaseURLObject->FBaseURLString(), base);
  EXPECT_EQ(ServiceConfigTableEdit::ReadServiceConfigForTable().value("base").toString(), base);
  EXPECT_EQ(Requests(kVersionPath), 1);
}

// Whatever goes wrong with the served configuration, a complete stored copy carries the start on
// without a word; without one the start ends with the fatal alert.
struct FallbackCase {
  const char* name;
  std::function<SimResponse(const QString& base)> answer;
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class ConfigurationFallbackTest : public StartSequenceTest, public testing::WithParamInterface<FallbackCase> {};

TEST_P(ConfigurationFallbackTest, StoredCopyCarriesTheStartOn) {
  const QString base = harness.StandIn().BaseUrl();
  const QVariantMap stored{{"base", base}, {"vovu", "https://stored/vovu/"}, {"fenxiang", "https://stored/share"},
                           {"zhifubao", "https://stored/notify"}};
  ServiceConfigTableEdit::SaveServiceConfigToTable(stored);
  harness.StandIn().Override(kConfigPath, GetParam().answer(base));

  AppDelegate& app = harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));

  EXPECT_EQ(app.FBaseURLObject->FVovuURLString(), "https://stored/vovu/");
  EXPECT_EQ(app.FBaseURLObject->FzhifubaoString(), "https://stored/notify");
  EXPECT_EQ(ServiceConfigTableEdit::ReadServiceConfigForTable(), stored);
  for (auto* alert : AppHarness::Alerts()) ADD_FAILURE() << "alert: " << alert->Message().toStdString();
  EXPECT_EQ(Requests(kVersionPath), 1);
}

TEST_P(ConfigurationFallbackTest, WithoutStoredCopyTheFatalAlertEndsTheProcess) {
  auto& system = platform::RecordingSystem::InstallNew();
  harness.StandIn().Override(kConfigPath, GetParam().answer(harness.StandIn().BaseUrl()));

  harness.Launch();
  ASSERT_TRUE(RunUntil([] { return !AppHarness::Alerts().isEmpty(); }));

  platform::AlertView* alert = AppHarness::Alerts().first();
  EXPECT_EQ(alert->Title(), "提示");
  EXPECT_EQ(alert->Message(), kFatalText);
  EXPECT_EQ(alert->ButtonTitles(), QStringList{"确定"});
  EXPECT_EQ(platform::Tag(alert), StartPageViewController::kFatalAlertTag);
  EXPECT_TRUE(ServiceConfigTableEdit::ReadServiceConfigForTable().isEmpty());
  EXPECT_EQ(Requests(kVersionPath), 0);
  EXPECT_TRUE(system.ExitCodes().isEmpty());

  platform::UserActions::Tap(alert->ButtonAt(0));
  EXPECT_EQ(system.ExitCodes(), QList<int>{0});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConfigurationFallbackTest,
    testing::Values(
        FallbackCase{"NoZhifubao",
                     [](const QString& b) {
                       return ConfigAnswer({Entry("base", b), Entry("vovu", b + "/v/"), Entry("fenxiang", b + "/f")});
                     }},
        FallbackCase{"BaseNull",
                     [](const QString& b) {
                       return ConfigAnswer({Entry("base", platform::Null()), Entry("vovu", b + "/v/"),
                                            Entry("fenxiang", b + "/f"), Entry("zhifubao", b + "/z")});
                     }},
        FallbackCase{"BaseEmpty",
                     [](const QString& b) {
                       return ConfigAnswer({Entry("base", QString()), Entry("vovu", b + "/v/"), Entry("fenxiang", b + "/f"),
                                            Entry("zhifubao", b + "/z")});
                     }},
        FallbackCase{"NotSuccessful",
                     [](const QString& b) {
                       return ConfigAnswer({Entry("base", b), Entry("vovu", b + "/v/"), Entry("fenxiang", b + "/f"),
                                            Entry("zhifubao", b + "/z")},
                                           false);
                     }},
        FallbackCase{"DataNull", [](const QString&) { return SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Data", platform::Null()}}); }},
        FallbackCase{"EmptyBody", [](const QString&) { return SimResponse::Text(QByteArray()); }},
        FallbackCase{"ServerError", [](const QString&) { return SimResponse::Text("oops", 500); }},
        FallbackCase{"Dropped", [](const QString&) { return SimResponse::Dropped(); }},
        // Hostile answers: whoever answers the configuration cannot move later traffic to
        // cleartext, flood the app or hold the start.
        FallbackCase{"CleartextAddress",
                     [](const QString& b) {
                       return ConfigAnswer({Entry("base", b), Entry("vovu", "http://office.example/v/"),
                                            Entry("fenxiang", b + "/f"), Entry("zhifubao", b + "/z")});
                     }},
        FallbackCase{"Oversize", [](const QString&) { return SimResponse::Text(QByteArray(33 * 1024 * 1024, ' ')); }},
        FallbackCase{"Trickle",
                     [](const QString& b) {
                       SimResponse slow = ConfigAnswer({Entry("base", b), Entry("vovu", b + "/v/"),
                                                        Entry("fenxiang", b + "/f"), Entry("zhifubao", b + "/z")});
                       slow.trickleSeconds = 5;  // never idle for the 60-second time-out; done after the deadline
                       return slow;
                     }}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST_F(StartSequenceTest, CleartextAddressesNeedTheSetting) {
  testing_support::ScopedEnv allow("VEHICLE_OFFICE_ALLOW_CLEARTEXT", "1");
  const QString base = harness.StandIn().BaseUrl();
  harness.StandIn().Override(kConfigPath, ConfigAnswer({Entry("base", base), Entry("vovu", "http://office.example/v/"),
                                                        Entry("fenxiang", base + "/f"), Entry("zhifubao", base + "/z")}));
  AppDelegate& app = harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  EXPECT_EQ(app.FBaseURLObject->FVovuURLString(), "http://office.example/v/");
  EXPECT_TRUE(AppHarness::Alerts().isEmpty());
}

// The server's version text arrives with its JSON quotes; only the app's own version, quoted,
// passes without the panel. There is no ordering of versions.
struct VersionCase {
  const char* name;
  QByteArray answer;
  bool panel;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class VersionCheckTest : public StartSequenceTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckTest, PanelOpensForAnyOtherText) {
  harness.StandIn().Override(kVersionPath, SimResponse::Text(GetParam().answer));
  AppHarness::MarkStartedBefore();
  harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Requests(kVersionPath) == 1 && (Decided() || Requests(kUpdatesPath) == 1); }));
  ProcessEvents();

  EXPECT_EQ(PanelShown(), GetParam().panel);
  EXPECT_EQ(Requests(kUpdatesPath), GetParam().panel ? 1 : 0);
  EXPECT_EQ(Page()->FVersionString, QString::fromUtf8(GetParam().answer));
  if (GetParam().panel) {
    ASSERT_TRUE(RunUntil([&] { return !Page()->FupdateTextView->Text().isEmpty(); }));
    EXPECT_TRUE(Page()->FupdateTextView->Text().startsWith("1. 新增驾驶人考试预约"));
    // The panel waits for the user: no advertising yet.
    EXPECT_EQ(Requests(kAdvertisingPath), 0);
    const QRect panel = Page()->FUpdateView->geometry();
    EXPECT_EQ(panel.center(), QRect(QPoint(0, 0), platform::Device::ScreenSize()).center());
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, VersionCheckTest,
                         testing::Values(VersionCase{"OwnQuoted", "\"2.2.0\"", false},
                                         VersionCase{"OwnUnquoted", "2.2.0", true},
                                         VersionCase{"Newer", "\"2.3.0\"", true},
                                         VersionCase{"Older", "\"2.1.9\"", true}),
                         [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST_F(StartSequenceTest, CheckBoxTogglesTheLaterButtonsPicture) {
  harness.StandIn().Override(kVersionPath, SimResponse::Text("\"2.3.0\""));
  AppHarness::MarkStartedBefore();
  harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return PanelShown(); }));

  EXPECT_EQ(Page()->FNextPromptButton->CurrentImage().Name(), "版本更新_下次提醒.png");
  const QStringList expected{"版本更新_忽略.png", "版本更新_下次提醒.png", "版本更新_忽略.png"};
  for (const QString& picture : expected) {
    platform::UserActions::Tap(Page()->FOkButton);
    EXPECT_EQ(Page()->FNextPromptButton->CurrentImage().Name(), picture);
  }
  EXPECT_TRUE(Page()->FOkButton->IsSelected());
  EXPECT_EQ(Page()->FOkButton->CurrentImage().Name(), "Quenmara_个人中心_勾选框2.png");
}

TEST_F(StartSequenceTest, IgnoredVersionStaysIgnoredAcrossRestartsUntilANewerOne) {
  ASSERT_NO_FATAL_FAILURE(StartAndIgnoreVersion("\"2.3.0\""));
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(platform::ReadPlist(LibraryFile(StartPageViewController::kIgnoredVersionsFile))->toList(),
            QVariantList{"\"2.3.0\""});
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  EXPECT_EQ(Requests(kAdvertisingPath), 1);

  // A restart with the same server version: straight on to the advertising.
  harness.Terminate();
  harness.StandIn().ClearLog();
  harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  EXPECT_EQ(Requests(kUpdatesPath), 0);
  EXPECT_FALSE(PanelShown());

  // A newer version asks again, and ignoring it too keeps both.
  harness.Terminate();
  ASSERT_NO_FATAL_FAILURE(StartAndIgnoreVersion("\"2.4.0\""));
  EXPECT_EQ(platform::ReadPlist(LibraryFile(StartPageViewController::kIgnoredVersionsFile))->toList(),
            (QVariantList{"\"2.3.0\"", "\"2.4.0\""}));
}

TEST_F(StartSequenceTest, LaterWithoutTheBoxRemindsAtTheNextStart) {
  harness.StandIn().Override(kVersionPath, SimResponse::Text("\"2.3.0\""));
  AppHarness::MarkStartedBefore();
  harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return PanelShown(); }));
  platform::UserActions::Tap(Page()->FNextPromptButton);
  EXPECT_FALSE(QFile::exists(LibraryFile(StartPageViewController::kIgnoredVersionsFile)));
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));

  harness.Terminate();
  harness.Launch();
  EXPECT_TRUE(RunUntil([&] { return PanelShown(); }));
}

TEST_F(StartSequenceTest, UpdateNowOpensTheDownloadPageAndEnds) {
  auto& system = platform::RecordingSystem::InstallNew();
  harness.StandIn().Override(kVersionPath, SimResponse::Text("\"2.3.0\""));
  harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return PanelShown(); }));

  platform::UserActions::Tap(Page()->FImmediatelyUpdateButton);
  EXPECT_EQ(system.OpenedUrls(), QList<QUrl>{QUrl(harness.StandIn().BaseUrl() + "/StaticContent/Download")});
  EXPECT_EQ(system.ExitCodes(), QList<int>{0});
}

TEST_F(StartSequenceTest, VersionCheckWithoutNetworkTellsTheUserAndGoesOn) {
  harness.Launch();
  // The configuration request is on its way; the network goes before its answer arrives.
  platform::Reachability::SetOverride(-1);
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));

  const auto alerts = AppHarness::Alerts();
  ASSERT_EQ(alerts.size(), 1);
  EXPECT_EQ(alerts[0]->Title(), "提示");
  EXPECT_EQ(alerts[0]->Message(), "无可用网络");
  EXPECT_EQ(Requests(kVersionPath), 0);
  // The advertising request is refused too: the start picture, then the guide.
  EXPECT_EQ(Page()->FBackImageView->ImageName(), "Start-568h@2x.png");
  EXPECT_TRUE(harness.Guide());
}

TEST_F(StartSequenceTest, FirstStartShowsTheGuideAndClearsNotifications) {
  platform::LocalNotification reminder;
  reminder.fireDate = VirtualClock().Now().addSecs(3600);
  reminder.alertBody = QStringLiteral("预约提醒");
  platform::LocalNotifications::Instance().Schedule(reminder);
  platform::LocalNotifications::Instance().SetIconBadgeNumber(3);

  harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));

  auto guide = harness.Guide();
  ASSERT_TRUE(guide);
  EXPECT_FALSE(Page()->IsPausing());
  EXPECT_EQ(guide->View()->parentWidget(), Page()->View());
  EXPECT_EQ(guide->View()->geometry(), Page()->View()->rect());
  EXPECT_EQ(guide->NibName(), "GuidePageViewController_iPhone");
  // The start picture under the guide is not drawn; the guide is.
  EXPECT_FALSE(Page()->FBackImageView->isVisible());
  EXPECT_TRUE(guide->View()->isVisible());
  EXPECT_FALSE(Page()->FIsLoadStartInterfaceBool);
  EXPECT_TRUE(platform::LocalNotifications::Instance().Pending().isEmpty());
  EXPECT_EQ(platform::LocalNotifications::Instance().IconBadgeNumber(), 0);
  EXPECT_EQ(platform::ReadPlist(LibraryFile(StartPageViewController::kStartFlagsFile))->toMap(),
            (QVariantMap{{"IsLoadStartInterface", true}, {"IsClearLocalNotification", true}}));

  // The guide waits for its button, however long it takes.
  VirtualClock().Advance(60);
  EXPECT_FALSE(harness.App().HasLoadedMainController());
}

TEST_F(StartSequenceTest, LaterStartsPauseFiveSecondsThenHandOver) {
  AppHarness::MarkStartedBefore();
  platform::LocalNotification reminder;
  reminder.fireDate = VirtualClock().Now().addSecs(3600);
  platform::LocalNotifications::Instance().Schedule(reminder);

  AppDelegate& app = harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  EXPECT_FALSE(harness.Guide());
  EXPECT_TRUE(Page()->FBackImageView->isVisible());
  EXPECT_TRUE(Page()->FIsLoadStartInterfaceBool);
  EXPECT_EQ(platform::LocalNotifications::Instance().Pending().size(), 1);

  VirtualClock().Advance(4.9);
  EXPECT_FALSE(app.FMainViewController);
  VirtualClock().Advance(0.1);
  ASSERT_TRUE(app.FMainViewController);
  EXPECT_TRUE(app.HasLoadedMainController());
  EXPECT_EQ(app.FMainViewController->NibName(), "MainViewController_iPhone");
}

// What the citizen keeps, in a file the start cannot read: set aside, never saved over.

struct KeptRemindersCase {
  const char* name;
  std::function<QByteArray()> bytes;
  int read;  // reminders the start finds
};

void PrintTo(const KeptRemindersCase& c, std::ostream* os) { *os << c.name; }

class KeptRemindersTest : public StartSequenceTest, public testing::WithParamInterface<KeptRemindersCase> {};

// A list far longer than a citizen keeps is read whole; one cut off is set aside as it was. Either
// way the next save and the next start leave it be.
TEST_P(KeptRemindersTest, SurviveAStartAndASave) {
  const QString name = QStringLiteral("LocalNotifications.plist");
  const QByteArray bytes = GetParam().bytes();
  ASSERT_TRUE(WriteLibraryFile(name, bytes));
  AppHarness::MarkStartedBefore();
  harness.LaunchToMainScreen();
  ASSERT_EQ(platform::LocalNotifications::Instance().Pending().size(), GetParam().read);

  platform::LocalNotification booked;
  // After every reminder kept.
  booked.fireDate = VirtualClock().Now().addDays(30);
  booked.alertBody = QStringLiteral("预约提醒");
  const QString id = platform::LocalNotifications::Instance().Schedule(booked);
  const QStringList asides = SetAsideFiles(name);
  if (GetParam().read > 0) {
    EXPECT_TRUE(asides.isEmpty());
  } else {
    ASSERT_EQ(asides.size(), 1);
    EXPECT_EQ(platform::ReadFile(asides[0]), bytes);
  }

  harness.Terminate();
  harness.LaunchToMainScreen();
  const auto pending = platform::LocalNotifications::Instance().Pending();
  ASSERT_EQ(pending.size(), GetParam().read + 1);
  EXPECT_EQ(pending.last().identifier, id);
  if (GetParam().read > 0) {
    EXPECT_EQ(pending.first().userInfo, testing_support::BookingReminderUserInfo());
  }
  EXPECT_EQ(SetAsideFiles(name), asides);
  for (const QString& aside : asides) EXPECT_EQ(platform::ReadFile(aside), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, KeptRemindersTest,
    testing::Values(KeptRemindersCase{"SixThousandBookings", [] { return KeptReminders(6000); }, 6000},
                    KeptRemindersCase{"CutOff", [] { return KeptReminders(3).chopped(40); }, 0}),
    [](const testing::TestParamInfo<KeptRemindersCase>& info) { return info.param.name; });

// The start flags are only ever written both set, by a start: a flags file that cannot be read
// was, and the start is a later one that keeps the citizen's reminders.
TEST_F(StartSequenceTest, StartFlagsThatCannotBeReadMakeALaterStart) {
  ASSERT_TRUE(WriteLibraryFile(StartPageViewController::kStartFlagsFile, "<plist><dict><key>IsLoad"));
  platform::LocalNotification reminder;
  reminder.fireDate = VirtualClock().Now().addSecs(3600);
  platform::LocalNotifications::Instance().Schedule(reminder);
  platform::LocalNotifications::Instance().SetIconBadgeNumber(1);

  harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  EXPECT_FALSE(harness.Guide());
  EXPECT_TRUE(Page()->IsPausing());
  EXPECT_EQ(platform::LocalNotifications::Instance().Pending().size(), 1);
  EXPECT_EQ(platform::LocalNotifications::Instance().IconBadgeNumber(), 1);
  EXPECT_EQ(platform::ReadPlist(LibraryFile(StartPageViewController::kStartFlagsFile))->toMap(),
            (QVariantMap{{"IsLoadStartInterface", true}, {"IsClearLocalNotification", true}}));
  const QStringList asides = SetAsideFiles(StartPageViewController::kStartFlagsFile);
  ASSERT_EQ(asides.size(), 1);
  EXPECT_EQ(platform::ReadFile(asides[0]), QByteArray("<plist><dict><key>IsLoad"));
}

// A version text of the office's as long as it likes, all "&" (each kept as "&amp;"), and an
// earlier choice: both stay ignored across a restart, the list read back and nothing set aside.
TEST_F(StartSequenceTest, AnIgnoredVersionOfAnyLengthIsReadBackAtTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(StartAndIgnoreVersion("\"2.3.0\""));
  harness.Terminate();
  const QByteArray huge = QByteArray(40000, '&');
  ASSERT_NO_FATAL_FAILURE(StartAndIgnoreVersion(huge));
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  const auto written = platform::ReadPlist(LibraryFile(StartPageViewController::kIgnoredVersionsFile));
  ASSERT_TRUE(written.has_value());
  const QVariantList kept = written->toList();
  ASSERT_EQ(kept.size(), 2);
  EXPECT_EQ(kept[1].toString(), QString(StartPageViewController::kIgnoredVersionLength, QLatin1Char('&')));

  harness.Terminate();
  harness.StandIn().ClearLog();
  harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  EXPECT_EQ(Requests(kUpdatesPath), 0);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(SetAsideFiles(StartPageViewController::kIgnoredVersionsFile).isEmpty());
  const auto read = platform::ReadPlist(LibraryFile(StartPageViewController::kIgnoredVersionsFile));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->toList(), kept);
}

// The versions the citizen chose to ignore, in a list that cannot be read: the panel asks again,
// and ticking the box starts a new list beside the old one.
TEST_F(StartSequenceTest, IgnoredVersionsThatCannotBeReadAreKeptAside) {
  const QByteArray unreadable = platform::PlistToXml(QVariantList{"\"2.2.5\"", "\"2.3.0\""}).chopped(20);
  ASSERT_TRUE(WriteLibraryFile(StartPageViewController::kIgnoredVersionsFile, unreadable));
  ASSERT_NO_FATAL_FAILURE(StartAndIgnoreVersion("\"2.3.0\""));
  EXPECT_EQ(platform::ReadPlist(LibraryFile(StartPageViewController::kIgnoredVersionsFile))->toList(),
            QVariantList{"\"2.3.0\""});
  const QStringList asides = SetAsideFiles(StartPageViewController::kIgnoredVersionsFile);
  ASSERT_EQ(asides.size(), 1);
  EXPECT_EQ(platform::ReadFile(asides[0]), unreadable);
}

// SQLite writes nothing into a file that is not a database: the citizen's store, unreadable,
// outlives a start (which saves the configuration) and a save as it was.
TEST_F(StartSequenceTest, AStoreThatCannotBeReadIsLeftAsItWas) {
  const QByteArray unreadable = QByteArray("not a database ").repeated(300);
  ASSERT_TRUE(WriteLibraryFile("Dorvantisdata.sqlite", unreadable));
  AppHarness::MarkStartedBefore();
  harness.LaunchToMainScreen();
  EXPECT_FALSE(NewPushMessageTableObject::InsertIntoNewPushMessageTable(
      {{"AccountNumber", "veskor01"}, {"Title", QStringLiteral("预约")}, {"Content", QStringLiteral("提醒")},
       {"CreateTime", "2026-12-12 10:00"}, {"IsRead", 0}}));
  harness.Terminate();
  EXPECT_EQ(platform::ReadFile(LibraryFile("Dorvantisdata.sqlite")), unreadable);
}

TEST_F(StartSequenceTest, HandOverPutsTheMainScreenInTheWindowOnce) {
  AppDelegate& app = harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  auto guide = harness.Guide();
  ASSERT_TRUE(guide);
  std::weak_ptr<GuidePageViewController> watchedGuide = guide;
  guide.reset();

  harness.TapGuideEnterButton();
  ASSERT_TRUE(app.FMainViewController);
  const auto main = app.FMainViewController;
  const auto navigation = app.FMainNavigationController;
  ASSERT_TRUE(navigation);
  EXPECT_EQ(navigation->RootViewController(), main);
  EXPECT_TRUE(navigation->IsNavigationBarHidden());
  EXPECT_EQ(app.window->RootViewController(), navigation);
  EXPECT_FALSE(platform::IsDescendant(Page()->View(), app.window.get()));

  // A second tap (or any other path) builds nothing more.
  watchedGuide.lock()->EnterButtonDown();
  Page()->EnterButtonDown();
  app.LoadMainController();
  EXPECT_EQ(app.FMainViewController, main);
  EXPECT_EQ(app.FMainNavigationController, navigation);

  // The held pages go once the tap has been delivered; the transition ends after half a second.
  VirtualClock().Advance(0.5);
  ProcessEvents();
  EXPECT_TRUE(watchedGuide.expired());
  EXPECT_FALSE(harness.StartPage());
  EXPECT_EQ(app.window->RootViewController(), navigation);
}

// A scripted start takes its picture once the start has come to rest on the main screen: the
// hand-over's transition over, the screen's requests answered, its web pictures arrived. Here
// the home news answers a second late and its picture a second after that.
TEST_F(StartSequenceTest, TheStartSettlesOnceTheMainScreenShowsAndHasFilledIn) {
  const QString newsPath = QStringLiteral("/api//article/homepageNews");
  const QString picturePath = QStringLiteral("/Content/News/late.jpg");
  SimResponse news = SimResponse::Json(QVariantMap{
      {"success", true},
      {"message", QString()},
      {"data", QVariantMap{{"TotalPageCount", 1},
                           {"Items", QVariantList{QVariantMap{{"Id", 1},
                                                              {"Title", QStringLiteral("到站")},
                                                              {"ImageUrl", harness.StandIn().BaseUrl() + picturePath}}}}}}});
  news.delaySeconds = 1;
  harness.StandIn().Override(newsPath, news);
  SimResponse picture = SimResponse::Text(testing_support::PngBytes(QSize(64, 30), Qt::blue), 200, "image/png");
  picture.delaySeconds = 1;
  harness.StandIn().Override(picturePath, picture);

  AppDelegate& app = harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  EXPECT_FALSE(app.IsMainScreenSettled());
  harness.TapGuideEnterButton();
  ASSERT_TRUE(app.HasLoadedMainController());
  // The weather answers at once; the news request waits for its tenth of a second.
  ASSERT_TRUE(RunUntil([] { return platform::UrlConnection::InFlightCount() == 0; }, 0.05));
  EXPECT_EQ(InvokerBase::PendingStartCount(), 1);
  EXPECT_FALSE(app.HasShownMainController());
  EXPECT_FALSE(app.IsMainScreenSettled());

  // The transition ends with the news still on its way.
  ASSERT_TRUE(RunUntil([&] { return app.HasShownMainController(); }));
  EXPECT_EQ(platform::UrlConnection::InFlightCount(), 1);
  EXPECT_FALSE(app.IsMainScreenSettled());

  // The news is in; the carousel waits for its picture.
  ASSERT_TRUE(RunUntil([] { return platform::ImageView::AwaitingCount() > 0; }));
  EXPECT_EQ(harness.StandIn().RequestsTo(newsPath).size(), 1u);
  EXPECT_FALSE(app.IsMainScreenSettled());

  ASSERT_TRUE(RunUntil([&] { return app.IsMainScreenSettled(); }));
  const auto tiles = testing_support::FindViews<MainMenuNewsView>(app.window.get());
  ASSERT_FALSE(tiles.isEmpty());
  for (MainMenuNewsView* tile : tiles) {
    EXPECT_TRUE(tile->ImageView()->HasImage());
    EXPECT_TRUE(tile->ImageView()->ImageName().isEmpty()) << "still the placeholder";
  }

  // A request made later unsettles it until answered.
  auto later = std::make_shared<InvokingServices>();
  later->InvokingServicesWithMethodName("VersionApi/GetVersionNumberApple", {});
  EXPECT_FALSE(app.IsMainScreenSettled());
  ASSERT_TRUE(RunUntil([&] { return app.IsMainScreenSettled(); }));

  // The next start finds the picture in its cache: nothing goes on the wire for it, and the
  // start is not over before the carousel has it.
  harness.Terminate();
  AppDelegate& next = harness.Launch();
  ASSERT_TRUE(RunUntil([] { return platform::ImageView::AwaitingCount() > 0; }));
  EXPECT_TRUE(next.HasShownMainController());
  EXPECT_EQ(platform::UrlConnection::InFlightCount(), 0);
  EXPECT_FALSE(next.IsMainScreenSettled());
  ASSERT_TRUE(RunUntil([&] { return next.IsMainScreenSettled(); }));
  for (MainMenuNewsView* tile : testing_support::FindViews<MainMenuNewsView>(next.window.get()))
    EXPECT_TRUE(tile->ImageView()->HasImage() && tile->ImageView()->ImageName().isEmpty());
  EXPECT_EQ(harness.StandIn().RequestsTo(picturePath).size(), 3u);
}

// Answers and pictures that all come within the hand-over's half second leave the start still
// going until the transition is over.
TEST_F(StartSequenceTest, TheStartIsNotOverBeforeTheHandOversTransition) {
  AppDelegate& app = harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  const QDateTime tapped = VirtualClock().Now();
  harness.TapGuideEnterButton();
  const auto filled = [&] {
    return harness.StandIn().RequestsTo(QStringLiteral("/api//article/homepageNews")).size() == 1 &&
           platform::UrlConnection::InFlightCount() == 0 && InvokerBase::PendingStartCount() == 0 &&
           platform::ImageView::AwaitingCount() == 0;
  };
  ASSERT_TRUE(RunUntil(filled, 0.4));
  VirtualClock().AdvanceTo(tapped.addMSecs(499));
  EXPECT_FALSE(app.HasShownMainController());
  EXPECT_FALSE(app.IsMainScreenSettled());
  VirtualClock().Advance(0.001);
  EXPECT_TRUE(app.HasShownMainController());
  EXPECT_TRUE(app.IsMainScreenSettled());
}

TEST_F(StartSequenceTest, LaterAfterAFailedUpdateFetchDoesNotStartTheRestAgain) {
  harness.StandIn().Override(kVersionPath, SimResponse::Text("\"2.3.0\""));
  harness.StandIn().Override(kUpdatesPath, SimResponse::Text("boom", 500));
  AppHarness::MarkStartedBefore();
  AppDelegate& app = harness.Launch();

  // The start goes on behind the panel, which stays up, empty.
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(Page()->FupdateTextView->Text().isEmpty());
  EXPECT_EQ(Requests(kAdvertisingPath), 1);

  platform::UserActions::Tap(Page()->FNextPromptButton);
  EXPECT_FALSE(PanelShown());
  ASSERT_TRUE(RunUntil([&] { return app.HasLoadedMainController(); }));
  const auto main = app.FMainViewController;
  VirtualClock().Advance(30);
  ProcessEvents();

  EXPECT_EQ(Requests(kAdvertisingPath), 1);
  EXPECT_EQ(app.FMainViewController, main);
  EXPECT_EQ(app.FMainNavigationController->RootViewController(), main);
}

TEST_F(StartSequenceTest, AdvertisingDownloadedAtOneStartShowsAtTheNext) {
  harness.StandIn().ClearOverride(kAdvertisingPath);
  const QString picture = QStringLiteral("/Content/Advertising/advertising-201612.jpg");
  harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  EXPECT_EQ(Page()->FBackImageView->ImageName(), "Start-568h@2x.png");
  ASSERT_TRUE(PumpRealEventsUntil([&] { return QFile::exists(LibraryFile("Advertising/Advertising.jpg")); }, 10));
  EXPECT_EQ(Requests(picture), 1);

  harness.Terminate();
  harness.Launch();
  ASSERT_TRUE(RunUntil([&] { return Decided(); }));
  ASSERT_FALSE(Page()->FShowViewControllerArray.empty());
  auto advertising = std::dynamic_pointer_cast<AdvertisingPageViewController>(Page()->FShowViewControllerArray.front());
  ASSERT_TRUE(advertising);
  EXPECT_EQ(advertising->NibName(), "AdvertisingPageViewController_iPhone");
  EXPECT_TRUE(advertising->FAdvertisingImageView->HasImage());
  EXPECT_EQ(advertising->View()->parentWidget(), Page()->View());
  EXPECT_EQ(advertising->View()->geometry(), Page()->View()->rect());
  // Shown from Library: not fetched again.
  EXPECT_EQ(Requests(picture), 1);
}

// A picture of a few dozen bytes from which the decoder would make more than any screen shows
// (whatever a frame or a directory inside says), or one in a format the app does not read, is
// downloaded like any other, but never shown nor decoded: the start goes on with its own background.
TEST_F(StartSequenceTest, AdvertisingPictureMakingHugeSizeIsNeverShown) {
  const testing_support::NamedPicture cases[] = {
      {QStringLiteral("JPEG claiming 30000 x 30000"), testing_support::JpegClaiming({30000, 30000})},
      {QStringLiteral("GIF of one pixel on a screen of 8000 x 8000"), testing_support::GifOfOnePixel({8000, 8000})},
      {QStringLiteral("icon around a PNG claiming 8000 x 8000"),
       testing_support::IconAround(testing_support::PngClaiming({8000, 8000}))},
      testing_support::PicturesOfOtherFormats().front(),
  };
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].name.toStdString());
    const QString name = QStringLiteral("huge%1.jpg").arg(i);
    const QString picture = QStringLiteral("/Content/Advertising/") + name;
    const QString stored = platform::LibraryFolder() + QStringLiteral("/Advertising/") + name;
    harness.StandIn().Override(kAdvertisingPath, AdvertisingAnswer(name, picture));
    harness.StandIn().Override(picture, SimResponse::Text(cases[i].bytes, 200, "image/jpeg"));
    harness.Launch();
    ASSERT_TRUE(RunUntil([&] { return Decided(); }));
    ASSERT_TRUE(PumpRealEventsUntil([&] { return QFile::exists(stored); }, 10));

    // As with any picture that cannot be shown, the next start fetches it again: the office's
    // second answer, one byte longer, tells when that download has ended.
    const QByteArray second = cases[i].bytes + '\0';
    harness.StandIn().Override(picture, SimResponse::Text(second, 200, "image/jpeg"));
    harness.Terminate();
    harness.Launch();
    ASSERT_TRUE(RunUntil([&] { return Decided(); }));
    EXPECT_TRUE(Page()->FShowViewControllerArray.empty());
    EXPECT_EQ(Page()->FBackImageView->ImageName(), "Start-568h@2x.png");
    EXPECT_TRUE(harness.RunUntilMainScreen());
    EXPECT_TRUE(PumpRealEventsUntil([&] { return platform::ReadFile(stored) == second; }, 10));
    harness.Terminate();
  }
}

// Hostile advertising answers: a name is only ever a plain file name in the advertising folder.
// Names of the app's own files land there too and leave the database and lists as they were;
// anything else is neither shown nor fetched.
TEST_F(StartSequenceTest, AdvertisingNamesNeverReachTheAppsOwnFiles) {
  const QString picture = QStringLiteral("/Content/Advertising/escape.jpg");
  const QStringList refused{"../escape.jpg", "/tmp/escape.jpg", "sub\\escape.jpg", "a/b", ".", "..", ""};
  for (const QString& name : refused) {
    SCOPED_TRACE(name.toStdString());
    const int downloads = DownFileFormServer::StartedCount();
    harness.StandIn().Override(kAdvertisingPath, AdvertisingAnswer(name, picture));
    harness.Launch();
    ASSERT_TRUE(RunUntil([&] { return Decided(); }));
    EXPECT_EQ(Page()->FBackImageView->ImageName(), "Start-568h@2x.png");
    EXPECT_EQ(DownFileFormServer::StartedCount(), downloads);
    harness.Terminate();
  }
  EXPECT_EQ(Requests(picture), 0);
  EXPECT_FALSE(QFile::exists(platform::HomeFolder() + "/escape.jpg"));

  harness.StandIn().Override(picture, SimResponse::Text("PICTURE", 200, "image/jpeg"));
  for (const char* own : {"Dorvantisdata.sqlite", "LocalNotifications.plist", "LoadStartInterface.Plist"}) {
    SCOPED_TRACE(own);
    const QString name = QString::fromLatin1(own);
    harness.StandIn().Override(kAdvertisingPath, AdvertisingAnswer(name, picture));
    harness.Launch();
    ASSERT_TRUE(RunUntil([&] { return Decided(); }));
    ASSERT_TRUE(PumpRealEventsUntil([&] { return QFile::exists(LibraryFile("Advertising/") + name); }, 10));
    EXPECT_EQ(platform::ReadFile(LibraryFile("Advertising/") + name), QByteArray("PICTURE"));
    EXPECT_NE(platform::ReadFile(LibraryFile(own)).value_or(QByteArray()), QByteArray("PICTURE"));
    harness.Terminate();
  }
  // Nothing lost: the stored configuration and the start flags read as before.
  EXPECT_EQ(ServiceConfigTableEdit::ReadServiceConfigForTable().value("base").toString(), harness.StandIn().BaseUrl());
  EXPECT_TRUE(platform::ReadPlist(LibraryFile(StartPageViewController::kStartFlagsFile)).has_value());
}

// The guide on its own.

class GuidePageTest : public testing::Test {
 protected:
  void TearDown() override { platform::Device::Reset(); }
};

TEST_F(GuidePageTest, ThreePicturesWithTheEnterButtonOnTheLast) {
  GuidePageViewController guide(AppDelegate::GetxibFileNameWithName("GuidePageViewController"));
  guide.View();

  ASSERT_EQ(GuidePageViewController::GuideNames().size(), 3);
  EXPECT_EQ(guide.FPageControllerAllIndex, 3);
  EXPECT_EQ(guide.FPageController->NumberOfPages(), 3);
  EXPECT_EQ(guide.FPageController->CurrentPage(), 0);
  EXPECT_TRUE(guide.FStartScrollView->IsPagingEnabled());
  EXPECT_EQ(guide.FStartScrollView->ContentSize(), QSize(960, 568));

  std::map<int, QString> shown;  // picture name by its left edge
  for (QWidget* view : platform::Subviews(guide.FStartScrollView->ContentView())) {
    if (auto* picture = dynamic_cast<platform::ImageView*>(view)) {
      EXPECT_TRUE(picture->HasImage()) << picture->ImageName().toStdString();
      EXPECT_EQ(picture->size(), QSize(320, 568));
      shown[picture->x()] = picture->ImageName();
    }
  }
  EXPECT_EQ(shown, (std::map<int, QString>{{0, "Guide1-568h@2x"}, {320, "Guide2-568h@2x"}, {640, "Guide3-568h@2x"}}));
  // The pictures lie beneath the button.
  EXPECT_EQ(platform::Subviews(guide.FStartScrollView->ContentView()).last(), guide.FEnterButton);
  EXPECT_GE(guide.FEnterButton->x(), 640);
  EXPECT_LE(guide.FEnterButton->geometry().right(), 959);
}

TEST_F(GuidePageTest, ShortScreenUsesThe2xPictures) {
  platform::Device::SetScreenSize(QSize(320, 480));
  EXPECT_EQ(GuidePageViewController::PictureNameFor("Guide1"), "Guide1@2x.png");
  platform::Device::Reset();
  EXPECT_EQ(GuidePageViewController::PictureNameFor("Guide1"), "Guide1-568h@2x");
}

TEST_F(GuidePageTest, DotsFollowThePageOnlyOnceScrollingRests) {
  auto guide = std::make_shared<GuidePageViewController>(AppDelegate::GetxibFileNameWithName("GuidePageViewController"));
  platform::Window window;
  window.SetRootViewController(guide);
  window.MakeKeyAndVisible();

  // A slow drag 60 % of the way to the next page.
  platform::UserActions::Drag(guide->FStartScrollView, QPoint(250, 300), QPoint(58, 300), 24, 40);
  EXPECT_TRUE(guide->FStartScrollView->IsDecelerating());
  EXPECT_EQ(guide->FPageController->CurrentPage(), 0);
  VirtualClock().Advance(0.3);
  EXPECT_EQ(guide->FStartScrollView->ContentOffset(), QPoint(320, 0));
  EXPECT_EQ(guide->FPageController->CurrentPage(), 1);
}

TEST_F(GuidePageTest, EnterButtonTellsItsDelegateWhileItLives) {
  struct Recorder : GuidePageDelegate {
    void EnterButtonDown() override { ++taps; }
    int taps = 0;
  };
  GuidePageViewController guide(AppDelegate::GetxibFileNameWithName("GuidePageViewController"));
  guide.View();
  auto recorder = std::make_shared<Recorder>();
  guide.setDelegate(recorder);
  guide.FEnterButton->click();
  EXPECT_EQ(recorder->taps, 1);
  std::weak_ptr<Recorder> gone = recorder;
  recorder.reset();
  guide.FEnterButton->click();  // nobody to tell, nothing happens
  EXPECT_TRUE(gone.expired());
}

}  // namespace
