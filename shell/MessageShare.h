#pragma once

#include <QString>
#include <memory>

namespace platform {
class ViewController;
}  // namespace platform

// Told how a text message went.
class MessageShareDelegate {
 public:
  virtual ~MessageShareDelegate() = default;
  // 0 cancelled, 1 sent, 2 failed.
  virtual void MessageShareFinished(int result) {}
  virtual void CanNotSendText() {}
};

// Recommends the app by text message through the system's composer and reports the outcome.
class MessageShare : public std::enable_shared_from_this<MessageShare> {
 public:
  // The controller the composer is shown from. Held weakly: the presenter is the window's
  // root, which (through the main screen's stack) may hold the screen that holds this wrapper.
  explicit MessageShare(const std::shared_ptr<platform::ViewController>& viewController);

  // Shows the composer with `text` as the body; without a text-message service the delegate
  // hears CanNotSendText and nothing is shown.
  void ShareText(const QString& text);
  // The composer's end: tells the delegate 0 (cancelled), 1 (sent) or 2 (failed).
  void messageComposeViewControllerDidFinishWithResult(int result);

  std::shared_ptr<platform::ViewController> FViewController() const { return FViewController_.lock(); }

  // Not retained.
  std::weak_ptr<MessageShareDelegate> delegate;

 private:
  std::weak_ptr<platform::ViewController> FViewController_;
};
