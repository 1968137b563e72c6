/*
 * Routes user feedback through the shared main view controller, looked up again on every call.
 * Each call that needs that controller does nothing when there is none. Alerts do not depend on
 * it: they are created and shown directly. Accepted combines the common reply handling: it ends
 * the loading overlay, checks the screen is still loaded, then checks "IsSuccess", alerting with
 * the reply's "Message" on failure.
 */
#include "shell/ScreenFeedback.h"

#include "platform/core/Error.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

void ScreenFeedback::SetTitle(const QString& text) {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(text);
}

void ScreenFeedback::StartLoading(const QString& message) {
  if (auto main = AppDelegate::SharedMainViewController()) main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), message);
}

void ScreenFeedback::EndLoading() {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
}

void ScreenFeedback::Alert(const QString& message) {
  (new platform::AlertView(QStringLiteral("提示"), message, nullptr, {QStringLiteral("确定")}))->Show();
}

void ScreenFeedback::ErrorAlert(const platform::Error& error) {
  const QString text = error.Text();
  if (!text.isEmpty()) Alert(text);
}

void ScreenFeedback::ShortMessage(const QString& text, int seconds) {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMessageErrorWarning(text, seconds);
}

void ScreenFeedback::Push(const std::shared_ptr<platform::ViewController>& screen) {
  // A null screen, for example from ScreenDirectory::Make on an unknown name, is dropped before
  // the main controller is looked up.
  if (!screen) return;
  if (auto main = AppDelegate::SharedMainViewController()) main->PushViewController(screen);
}

bool ScreenFeedback::Succeeded(const QVariantMap& reply) {
  return platform::IntValue(reply.value(QStringLiteral("IsSuccess"))) != 0;
}

QString ScreenFeedback::Text(const QVariantMap& map, const QString& key) {
  const QVariant value = map.value(key);
  // Both a missing key and an explicit null give a non-null empty string, so callers can show it
  // directly.
  if (!value.isValid() || platform::IsNull(value)) return QString("");
  return platform::TextOf(value);
}

bool ScreenFeedback::Accepted(bool viewLoaded, const QVariantMap& reply) {
  // Runs first on every path, so the overlay closes even when the reply is thrown away because the
  // view is gone.
  EndLoading();
  if (!viewLoaded) return false;
  if (!Succeeded(reply)) {
    Alert(Text(reply, QStringLiteral("Message")));
    return false;
  }
  return true;
}
