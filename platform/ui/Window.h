#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {

class ViewController;

// The application window: the screen's size (320 x 568 points unless the device says
// otherwise), showing the root controller's view over its whole area.
class Window : public View {
 public:
  Window();
  ~Window() override;

  // Replaces the root controller; the old one's view leaves the window (the old controller
  // keeps it) and its disappear hooks run, then the new one's appear hooks.
  void SetRootViewController(std::shared_ptr<ViewController> controller);
  std::shared_ptr<ViewController> RootViewController() const { return root_; }
  void MakeKeyAndVisible();
  // The citizen has it in front: shown, not minimised, and the desktop's active window.
  bool IsInFront() const;
  // Brings it back from the task bar or from behind other windows and asks to make it active.
  void BringToFront();

  // The window made key last (nullptr when none lives).
  static Window* KeyWindow();
  // Where alerts, sheets and short messages go: the key window, else the active window.
  static QWidget* OverlayHost();

 protected:
  // Tab and Shift+Tab go round what the citizen sees: the stops of the screen in front and of
  // the bars over it (the keyboard's, an alert), never those of a screen it covers.
  bool focusNextPrevChild(bool next) override;
  bool event(QEvent* event) override;
  // Keys reach only what shows: a view waiting for an answer in front takes them, and a focus that
  // a screen has covered since is let go first.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Coming back to the window, the keys go where they were: to a view waiting for an answer in
  // front, else to the field that was editing (its picker still up), else nowhere.
  void KeysOnReturn();

  std::shared_ptr<ViewController> root_;
};

}  // namespace platform
