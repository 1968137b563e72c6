#include "tests/support/AppHarness.h"

#include <QVariantMap>

#include "api/BaseURLObject.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/services/LocalNotifications.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UserActions.h"
#include "shell/AppDelegate.h"
#include "shell/GuidePageViewController.h"
#include "shell/StartPageViewController.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

namespace {

const char* const kConfigHost = "VEHICLE_OFFICE_CONFIG_HOST";
const char* const kWeatherHost = "VEHICLE_OFFICE_WEATHER_HOST";
constexpr double kHandOverSeconds = 0.5;

}  // namespace

// standIn_ is declared before the two ScopedEnv members, so it exists when they read its base URL.
AppHarness::AppHarness()
    : standIn_(StartStandIn()),
      configHost_(kConfigHost, standIn_->BaseUrl().toUtf8()),
      weatherHost_(kWeatherHost, standIn_->BaseUrl().toUtf8()) {
  standIn_->Override(QString::fromLatin1(kAdvertisingPath),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true},
                                                             {"Message", QString()},
                                                             {"Data", QVariantMap{{"AppIsPlay", false}}}}));
}

AppHarness::~AppHarness() {
  // The hosts go back when the members go, after the app has ended.
  Terminate();
}

AppDelegate& AppHarness::Launch(const QVariantMap& launchOptions) {
  // Launching while an app runs ends that app first, as a restart would.
  if (app_) Terminate();
  app_ = std::make_shared<AppDelegate>();
  AppDelegate::SetShared(app_);
  app_->didFinishLaunchingWithOptions(launchOptions);
  // Held weakly, so the page goes once the app lets go of it.
  startPage_ = app_->FStartPageViewController;
  return *app_;
}

void AppHarness::Terminate() {
  if (!app_) return;
  AppDelegate::SetShared(nullptr);
  BaseURLObject::SetCurrent(nullptr);
  app_.reset();
  // A new process reads the scheduled notifications afresh.
  platform::LocalNotifications::Install(nullptr);
  // Queued events, deletions among them, run now rather than during the next launch.
  ProcessEvents();
}

std::shared_ptr<GuidePageViewController> AppHarness::Guide() const {
  auto page = StartPage();
  if (!page) return nullptr;
  for (const auto& shown : page->FShowViewControllerArray) {
    if (auto guide = std::dynamic_pointer_cast<GuidePageViewController>(shown)) return guide;
  }
  return nullptr;
}

void AppHarness::TapGuideEnterButton() {
  auto guide = Guide();
  if (!guide) return;
  platform::ScrollView* pages = guide->FStartScrollView;
  // The enter button sits on the last picture, so the pages scroll to content width minus view
  // width first. For example, content 1600 wide in a 400-wide view gives offset 1200.
  pages->SetContentOffset(QPoint(pages->ContentSize().width() - pages->width(), 0));
  platform::UserActions::Tap(guide->FEnterButton);
}

bool AppHarness::RunUntilMainScreen() {
  if (!app_) return false;
  // Checked each time the loop turns; the guide may appear only after some start steps.
  const bool reached = RunUntil([this] {
    if (Guide()) TapGuideEnterButton();
    return app_->HasLoadedMainController();
  });
  if (!reached) return false;
  // Half a virtual second lets the hand-over transition finish, and the events after it run.
  VirtualClock().Advance(kHandOverSeconds);
  ProcessEvents();
  return true;
}

AppDelegate& AppHarness::LaunchToMainScreen(const QVariantMap& launchOptions) {
  Launch(launchOptions);
  // The outcome of RunUntilMainScreen is dropped; callers that need it call the two steps
  // themselves.
  RunUntilMainScreen();
  return *app_;
}

void AppHarness::MarkStartedBefore() {
  // Both flags go into the start page's flags file in the library folder, which survives
  // Terminate.
  platform::WritePlist(platform::LibraryFolder() + QLatin1Char('/') + QLatin1String(StartPageViewController::kStartFlagsFile),
                       QVariantMap{{"IsLoadStartInterface", true}, {"IsClearLocalNotification", true}});
}

QList<platform::AlertView*> AppHarness::Alerts() { return platform::AlertView::VisibleAlerts(); }

}  // namespace testing_support
