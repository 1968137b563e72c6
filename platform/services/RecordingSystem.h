#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

#include "platform/services/System.h"

namespace platform {

// The system for tests: records what the app opened, composed and how it asked to exit, and
// lets the test finish the composer as the user would. It can play a device that cannot call
// (a desktop without a handler for tel:): then tel: addresses are not opened. A call is answered
// at the next turn of the run loop.
class RecordingSystem : public System {
 public:
  // Installs a fresh recorder as the process's system and returns it.
  static RecordingSystem& InstallNew();

  bool CanSendText() const override { return canSendText_; }
  void SetCanSendText(bool can) { canSendText_ = can; }
  void SetCanCall(bool can) { canCall_ = can; }
  void ComposeMessage(const QString& body, Guard guard, std::function<void(int)> finished) override;
  void Exit(int code) override { exitCodes_.append(code); }

  const QList<QUrl>& OpenedUrls() const { return opened_; }
  const QStringList& ComposedBodies() const { return bodies_; }
  bool IsComposing() const { return composing_; }
  // Ends the showing composer with a MessageComposeResult; false when none is showing.
  bool FinishComposer(int result);
  const QList<int>& ExitCodes() const { return exitCodes_; }

 protected:
  bool Open(const QUrl& url) override;
  void Dial(const QUrl& url, std::function<void(bool placed)> placed) override;

 private:
  bool canSendText_ = true;
  bool canCall_ = true;
  QList<QUrl> opened_;
  QStringList bodies_;
  QList<int> exitCodes_;
  bool composing_ = false;
  Guard composerGuard_;
  std::function<void(int)> composerFinished_;
  // Guards the calls' answers: none reaches a test after its recorder.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
