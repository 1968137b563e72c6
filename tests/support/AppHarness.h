#pragma once

#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <memory>

#include "sim/OfficeService.h"
#include "tests/support/ScopedEnv.h"

class AppDelegate;
class GuidePageViewController;
class StartPageViewController;

namespace platform {
class AlertView;
}  // namespace platform

namespace testing_support {

// The app launched as main launches it, inside the test, against the in-process stand-in: the
// configuration and weather hosts point at the stand-in (through the environment, restored
// afterwards) and the delegate is the shared one. The stand-in's advertising is switched off
// (a download would outlive the test); clear kAdvertisingPath's override to get it back.
// Destroying the harness ends the app.
class AppHarness {
 public:
  static constexpr const char* kAdvertisingPath = "/api/AdvertisingApi/GetLastAdvertising";

  AppHarness();
  ~AppHarness();
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  platform::OfficeService& StandIn() const { return *standIn_; }

  // The launch steps; the start sequence then moves with the network and virtual time.
  AppDelegate& Launch(const QVariantMap& launchOptions = {});
  // Ends the running app as the end of the process would: the delegate and its objects go, the
  // home folder stays, so the next Launch is a restart.
  void Terminate();
  bool IsLaunched() const { return static_cast<bool>(app_); }
  AppDelegate& App() const { return *app_; }

  // The start page of the current launch (also after the hand-over, while something holds it).
  std::shared_ptr<StartPageViewController> StartPage() const { return startPage_.lock(); }
  // The guide, while the start page shows it.
  std::shared_ptr<GuidePageViewController> Guide() const;
  // Pages to the guide's last picture and taps its enter button, as a person would.
  void TapGuideEnterButton();

  // Runs the start until the main view controller has taken the window and its transition has
  // ended, tapping the guide's enter button if the guide shows. False when it never got there.
  bool RunUntilMainScreen();
  // Launch, then RunUntilMainScreen.
  AppDelegate& LaunchToMainScreen(const QVariantMap& launchOptions = {});

  // Marks the home folder as started before: the next start pauses instead of showing the guide.
  static void MarkStartedBefore();
  static QList<platform::AlertView*> Alerts();

 private:
  std::unique_ptr<platform::OfficeService> standIn_;
  std::shared_ptr<AppDelegate> app_;
  std::weak_ptr<StartPageViewController> startPage_;
  ScopedEnv configHost_;
  ScopedEnv weatherHost_;
};

}  // namespace testing_support
