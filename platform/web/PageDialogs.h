#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

#include "platform/ui/AlertViewDelegate.h"

class QWidget;

namespace platform {

// A page's alerts and confirms, shown as the app's own alerts (titled with the host of the frame
// that raised them) over the browser view, one at a time. A confirm's keys start on "取消", so
// a Return never says yes unasked. A page the citizen does not see (its view hidden, or covered
// by another screen) raises none.
//
// A page that raises them in a run (each within kRunSeconds of the end of the one before) gets
// kShownInARun; every one after is answered at once, unseen, until the page loads again, and
// still while the run goes on: a page that reloads itself to go on asking is held back too.
// Unanswered at once: an alert as read, a confirm as refused.
class PageDialogs : public AlertViewDelegate {
 public:
  static constexpr int kShownInARun = 2;
  static constexpr double kRunSeconds = 3;
  // A longer message is cut, so that the buttons stay in the window.
  static constexpr int kMessageLength = 200;
  static constexpr int kMessageLines = 8;

  explicit PageDialogs(const QWidget* view) : view_(view) {}
  // The one showing goes, answered as refused.
  ~PageDialogs() override;
  PageDialogs(const PageDialogs&) = delete;
  PageDialogs& operator=(const PageDialogs&) = delete;

  // Shows a dialog the page waits on; `answer` gets the citizen's answer (true: yes) as it goes.
  // False where none shows (`answer` is not called).
  bool Show(bool confirm, const QUrl& origin, const QString& message, std::function<void(bool yes)> answer);
  // The page no longer waits (it moves on): the one showing goes, answered as refused.
  void End();
  // A new page has started to load.
  void PageStarted() { heldBack_ = false; }

  void DidDismissWithButtonIndex(AlertView* alert, int index) override;

 private:
  void Answer(bool yes);

  const QWidget* view_;
  QPointer<AlertView> shown_;
  std::function<void(bool)> answer_;
  int yesIndex_ = 0;
  int inRun_ = 0;
  QDateTime lastEnd_;  // when the last one was answered, or refused
  bool heldBack_ = false;
};

}  // namespace platform
