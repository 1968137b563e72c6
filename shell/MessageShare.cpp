/*
 * Offers a text through the system's message composer and passes the composer's outcome to a
 * weakly held delegate. When the device cannot send texts, the delegate is told CanNotSendText
 * instead and no composer is shown.
 */
#include "shell/MessageShare.h"

#include "platform/services/System.h"
#include "platform/ui/ViewController.h"

MessageShare::MessageShare(const std::shared_ptr<platform::ViewController>& viewController)
    : FViewController_(viewController) {}

void MessageShare::ShareText(const QString& text) {
  platform::System& system = platform::System::Instance();
  if (!system.CanSendText()) {
    // If the delegate has already gone, lock() yields null and nobody is told.
    if (auto listener = delegate.lock()) listener->CanNotSendText();
    return;
  }
  // The system dismisses its composer itself; the outcome comes back while this wrapper lives.
  system.ComposeMessage(text, weak_from_this(), [this](int result) { messageComposeViewControllerDidFinishWithResult(result); });
}

void MessageShare::messageComposeViewControllerDidFinishWithResult(int result) {
  // The composer's result code is passed on unchanged.
  if (auto listener = delegate.lock()) listener->MessageShareFinished(result);
}
