/*
 * Runs the launch and holds the process-wide objects. Analytics and push start first, then the
 * window shows the start page and the shared BaseURLObject is installed; LoadMainController later
 * swaps in the main navigation stack behind a push transition. One delegate lives in a
 * function-local slot that Shared and SetShared read and write. Platform callbacks capture a weak
 * pointer, so one that arrives after the delegate is gone does nothing. The message handler and
 * user record come from FeatureHooks factories and stay null when a hook is unset.
 */
#include "shell/AppDelegate.h"

#include <QUrl>

#include "api/BaseURLObject.h"
#include "api/InvokerBase.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Values.h"
#include "platform/net/UrlConnection.h"
#include "platform/services/Analytics.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Payment.h"
#include "platform/services/Push.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"
#include "shell/FeatureHooks.h"
#include "shell/MainViewController.h"
#include "shell/StartPageViewController.h"

// The analytics and push key of builds that do not name their own (settings file or
// environment override it).
#ifndef VO_DEFAULT_UMENG_KEY
#define VO_DEFAULT_UMENG_KEY "5f3c2a9e8b7d41c6a0e9d2b4"
#endif

namespace {

std::shared_ptr<AppDelegate>& SharedSlot() {
  // Built on first use rather than at static initialisation; it stays empty until SetShared fills
  // it.
  static std::shared_ptr<AppDelegate> delegate;
  return delegate;
}

constexpr int kAnalyticsReportPolicy = 1;
// Length, in seconds, of the push transition from the start page to the main screen.
constexpr double kHandOverSeconds = 0.5;

}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

std::shared_ptr<AppDelegate> AppDelegate::Shared() { return SharedSlot(); }

void AppDelegate::SetShared(std::shared_ptr<AppDelegate> delegate) { SharedSlot() = std::move(delegate); }

std::shared_ptr<MainViewController> AppDelegate::SharedMainViewController() {
  auto app = Shared();
  // Null when no delegate is set, or while it has no main view controller yet.
  return app ? app->FMainViewController : nullptr;
}

// For example "StartPageViewController" gives "StartPageViewController_iPhone".
QString AppDelegate::GetxibFileNameWithName(const QString& name) { return name + QStringLiteral("_iPhone"); }

QString AppDelegate::ApplicationKey() {
  // The stored setting wins; the build default is used only when the setting is absent.
  return platform::Settings::Value(QString::fromLatin1(kApplicationKeySetting), QStringLiteral(VO_DEFAULT_UMENG_KEY));
}

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap& launchOptions) {
  // Emptied at launch and filled again only by the token callback.
  FDeviceTokenString = QString();
  FeatureHooks& hooks = FeatureHooks::Shared();
  FMessageHandleObject = hooks.MakeMessageHandler ? hooks.MakeMessageHandler() : nullptr;

  umengTrack();

  platform::Push& push = platform::Push::Instance();
  // If the delegate is not owned by a shared_ptr, this weak pointer is empty and every handler
  // below does nothing.
  const std::weak_ptr<AppDelegate> weak = weak_from_this();
  push.SetHandlers({
      [weak](const QByteArray& token) {
        if (auto self = weak.lock()) self->didRegisterForRemoteNotificationsWithDeviceToken(token);
      },
      [weak](const platform::Error& error) {
        if (auto self = weak.lock()) {
          // The error's text is passed when it has one; otherwise its domain stands in.
          self->didFailToRegisterForRemoteNotificationsWithError(error.Text().isEmpty() ? error.domain : error.Text());
        }
      },
      [weak](const QVariantMap& payload) {
        if (auto self = weak.lock()) self->didReceiveRemoteNotification(payload);
      },
  });
  // The handlers are in place before the push service starts, so callbacks from starting it find
  // them.
  push.Start(ApplicationKey(), launchOptions);
  push.SetAutoAlert(false);
  push.RegisterForRemoteNotifications(platform::Push::Badge | platform::Push::Sound | platform::Push::Alert);

  // Started from a push: the fetch waits until the main screen is up.
  if (launchOptions.contains(QString::fromLatin1(kLaunchOptionsRemoteNotificationKey)) && FMessageHandleObject &&
      hooks.WantMessages)
    hooks.WantMessages(*FMessageHandleObject);

  platform::LocalNotifications::Instance().SetDeliveryHandler([weak](const platform::LocalNotification& notification) {
    if (auto self = weak.lock()) self->didReceiveLocalNotification(notification);
  });

  window = std::make_unique<platform::Window>();
  // May be null when the user-record hook is unset.
  FUserInformationObject = hooks.MakeUserRecord ? hooks.MakeUserRecord() : nullptr;
  FBaseURLObject = std::make_shared<BaseURLObject>();
  // Requests read the addresses through BaseURLObject::Current(); from now on that is ours.
  BaseURLObject::SetCurrent(FBaseURLObject);

  FStartPageViewController =
      std::make_shared<StartPageViewController>(GetxibFileNameWithName(QStringLiteral("StartPageViewController")));
  // The start page is the first root; LoadMainController replaces it.
  window->SetRootViewController(FStartPageViewController);
  window->MakeKeyAndVisible();
  return true;
}

void AppDelegate::umengTrack() {
  platform::Analytics& analytics = platform::Analytics::Instance();
  analytics.Start(ApplicationKey(), kAnalyticsReportPolicy, QString());
  analytics.UpdateOnlineConfig();
}

void AppDelegate::LoadMainController() {
  // Runs once, and only when the main view controller and window exist. A call before
  // FMainViewController is set returns without setting the flag, so a later call still runs.
  if (mainControllerLoaded_ || !FMainViewController || !window) return;
  mainControllerLoaded_ = true;
  // The transition is built before the root changes and run after it, so it covers the swap.
  platform::Transition transition(window.get(), platform::TransitionType::Push, platform::TransitionSubtype::FromRight,
                                  kHandOverSeconds);
  FMainNavigationController = std::make_shared<platform::NavigationController>(FMainViewController);
  FMainNavigationController->SetNavigationBarHidden(true);
  window->SetRootViewController(FMainNavigationController);
  const std::weak_ptr<AppDelegate> weak = weak_from_this();
  // mainControllerShown_ becomes true only when the transition completes and the delegate still
  // exists; IsMainScreenSettled depends on it.
  transition.Run([weak] {
    auto self = weak.lock();
    if (!self) return;
    self->mainControllerShown_ = true;
    self->animationDidStop(true);
  });
}

bool AppDelegate::IsMainScreenSettled() const {
  // All four must hold: the hand-over has finished, no connection is in flight, no invoker is
  // waiting to start and no image view is awaiting a picture.
  return mainControllerShown_ && platform::UrlConnection::InFlightCount() == 0 && InvokerBase::PendingStartCount() == 0 &&
         platform::ImageView::AwaitingCount() == 0;
}

void AppDelegate::SwitchMainController() {
  // Does nothing before LoadMainController has made the navigation controller.
  if (window && FMainNavigationController) window->SetRootViewController(FMainNavigationController);
}

// The main view controller has nothing to do when the hand-over ends.
void AppDelegate::animationDidStop(bool) {}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token) {
  // The readable text form is kept for later use, while the raw bytes go to the push service
  // below.
  FDeviceTokenString = platform::Push::DeviceTokenText(token);
  // The token identifies this device to the push service: its arrival is noted, never its value.
  platform::Log(QStringLiteral("deviceToken---***"));
  platform::Push::Instance().RegisterDeviceToken(token);
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const QString& error) {
  platform::Log(QStringLiteral("Regist fail") + error);
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap& payload) {
  // The payload is masked before logging, handed to the push service, and then triggers a message
  // fetch only when a handler exists and the hook is set.
  platform::Log(platform::MaskPersonal(QString::fromUtf8(platform::ToJson(payload))));
  platform::Push::Instance().HandleRemoteNotification(payload);
  if (FMessageHandleObject && FeatureHooks::Shared().WantMessages) FeatureHooks::Shared().WantMessages(*FMessageHandleObject);
}

void AppDelegate::didReceiveLocalNotification(const QVariantMap& userInfo) {
  // The wrapping notification has no identifier, so the overload below logs and may alert but
  // cancels nothing.
  platform::LocalNotification notification;
  notification.userInfo = userInfo;
  didReceiveLocalNotification(notification);
}

void AppDelegate::didReceiveLocalNotification(const platform::LocalNotification& notification) {
  const QVariantMap& info = notification.userInfo;
  // Reservation records carry identity numbers; they never reach the console in full.
  platform::Log(platform::MaskPersonal(QString::fromUtf8(platform::ToJson(info))));
  // The alert appears only when RemindPush is 1. With business "X", ID "7", date "D" and time "T",
  // the text is "X,7 ,D  T".
  if (platform::IntValue(info.value(QStringLiteral("RemindPush"))) == 1) {
    const QString text = QStringLiteral("%1,%2 ,%3  %4")
                             .arg(platform::TextOf(info.value(QStringLiteral("MajorTypesBusiness"))),
                                  platform::TextOf(info.value(QStringLiteral("BusinessID"))),
                                  platform::TextOf(info.value(QStringLiteral("VistDate"))),
                                  platform::TextOf(info.value(QStringLiteral("VistTime"))));
    (new platform::AlertView(QStringLiteral("提示"), text, nullptr, {QStringLiteral("确定")}))->Show();
  }
  // A notification without an identifier is left as it is.
  if (!notification.identifier.isEmpty()) platform::LocalNotifications::Instance().Cancel(notification.identifier);
}

bool AppDelegate::openURL(const QString& url) {
  const QUrl address(url);
  const QString host = address.host();
  // Dispatch goes by host: safepay carries a payment result, whose reply is ignored, and
  // platformapi an authorisation result, whose reply is logged. Any other host does nothing, yet
  // every URL answers true.
  if (host == QStringLiteral("safepay")) {
    platform::Payment::Instance().ProcessOrderWithPaymentResult(address, [](const QVariantMap&) {});
  }
  if (host == QStringLiteral("platformapi")) {
    platform::Payment::Instance().ProcessAuthResult(
        address, [](const QVariantMap& result) { platform::Log(QString::fromUtf8(platform::ToJson(result))); });
  }
  return true;
}

void AppDelegate::onGetNetworkState(int state) {
  // State 0 logs the success message; any other value is logged with its number.
  platform::Log(state != 0 ? QStringLiteral("onGetNetworkState %1").arg(state) : QStringLiteral("联网成功"));
}
