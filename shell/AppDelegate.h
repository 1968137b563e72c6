#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

class MainViewController;
class UserInformationObject;
class BaseURLObject;
class MessageHandleObject;
class StartPageViewController;

namespace platform {
class Window;
class NavigationController;
struct Error;
struct LocalNotification;
}  // namespace platform

// The application delegate: runs the launch steps, owns the process-wide objects every screen
// reaches through it, hands the window to the main screen, and takes the process-level
// callbacks (device token, remote and local notifications, payment return URLs).
class AppDelegate : public std::enable_shared_from_this<AppDelegate> {
 public:
  // The launch option that carries the push the app was started from.
  static constexpr const char* kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";
  // The setting that names the analytics and push application key.
  static constexpr const char* kApplicationKeySetting = "VEHICLE_OFFICE_UMENG_KEY";

  AppDelegate();
  ~AppDelegate();

  // The application's delegate (set by main, and by tests that launch the app).
  static std::shared_ptr<AppDelegate> Shared();
  static void SetShared(std::shared_ptr<AppDelegate> delegate);
  // The shared delegate's main view controller; null before the main screen exists or without
  // a delegate (screens and records built on their own in tests).
  static std::shared_ptr<MainViewController> SharedMainViewController();

  // The nib name of a screen or nib-built view: the name followed by "_iPhone".
  static QString GetxibFileNameWithName(const QString& name);
  // The analytics and push application key: the setting, else the build default.
  static QString ApplicationKey();

  // Launch steps; answers true.
  bool didFinishLaunchingWithOptions(const QVariantMap& launchOptions);
  void umengTrack();
  // Makes FMainViewController, inside FMainNavigationController, the window's content.
  // Runs once per process (a second call does nothing).
  void LoadMainController();
  void SwitchMainController();
  // End of the hand-over transition.
  void animationDidStop(bool finished);
  bool HasLoadedMainController() const { return mainControllerLoaded_; }
  // The hand-over's transition has ended: the main screen is what the window shows.
  bool HasShownMainController() const { return mainControllerShown_; }
  // The start has come to rest on the main screen: it is shown, and it has filled in from the
  // network (no request of the app in flight or about to open, no web picture on its way to a
  // view). Scripted runs take their picture then.
  bool IsMainScreenSettled() const;

  void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token);
  void didFailToRegisterForRemoteNotificationsWithError(const QString& error);
  void didReceiveRemoteNotification(const QVariantMap& payload);
  void didReceiveLocalNotification(const QVariantMap& userInfo);
  // As above, then cancels the delivered notification.
  void didReceiveLocalNotification(const platform::LocalNotification& notification);
  bool openURL(const QString& url);
  void onGetNetworkState(int state);

  std::unique_ptr<platform::Window> window;
  std::shared_ptr<MainViewController> FMainViewController;
  std::shared_ptr<platform::NavigationController> FMainNavigationController;
  std::shared_ptr<UserInformationObject> FUserInformationObject;
  QString FDeviceTokenString;
  QVariantMap FPushMessageDict;
  std::shared_ptr<BaseURLObject> FBaseURLObject;
  std::shared_ptr<MessageHandleObject> FMessageHandleObject;
  // The start page while it is the window's root.
  std::shared_ptr<StartPageViewController> FStartPageViewController;

 private:
  bool mainControllerLoaded_ = false;
  bool mainControllerShown_ = false;
};
