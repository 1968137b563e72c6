#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

namespace platform {
class Error;
class ViewController;
}  // namespace platform

// What the enquiry screens say to the citizen through the main view controller: titles, the
// loading overlay, alerts, short messages and pushes. Every call is safe without a main screen.
class ScreenFeedback {
 public:
  ScreenFeedback() = delete;

  static void SetTitle(const QString& text);
  static void StartLoading(const QString& message);
  static void EndLoading();
  // An alert titled "提示" with the one button "确定".
  static void Alert(const QString& message);
  // The error's "error" text as an alert; an error without text shows nothing.
  static void ErrorAlert(const platform::Error& error);
  static void ShortMessage(const QString& text, int seconds);
  static void Push(const std::shared_ptr<platform::ViewController>& screen);
  // "IsSuccess" read as a number: anything but zero is a success.
  static bool Succeeded(const QVariantMap& reply);
  // Ends the loading overlay, then whether a screen may use the reply: not once its views went
  // (the main screen was cleared); a refusal shows its "Message" in an alert.
  static bool Accepted(bool viewLoaded, const QVariantMap& reply);
  // An optional text entry of a reply: null or missing reads as "".
  static QString Text(const QVariantMap& map, const QString& key);
};
