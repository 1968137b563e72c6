#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

#include "platform/ui/AlertViewDelegate.h"

class QWidget;

namespace platform {

// A page's alerts and confirms, shown as the app's own alerts (titled with the host of the frame
// that raised them) over the browser view, one at a time. A page the citizen does not see (its
// view hidden, or covered by another screen) raises none.
//
// Every dialog a page raises shows until the citizen says otherwise: from the page's
// kStopOfferedFrom-th shown dialog on, each offers kStopTitle too, and once he has chosen it the
// page's dialogs are answered unseen until he opens a page anew (OpenedAnew). The count is the
// page's, however it paces itself or reloads itself. The keys start on the refusing button: a
// confirm's "取消", an alert's "确定", so a Return neither says yes nor stops anything unasked.
// Unanswered or stopped: an alert as read, a confirm as refused.
class PageDialogs : public AlertViewDelegate {
 public:
  static constexpr int kStopOfferedFrom = 3;
  static constexpr const char* kStopTitle = "不再显示此网页的对话框";
  // A longer message is cut, so that the box stays small.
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
  // The citizen opens a page anew (the app loads one, or his tap leads to one): it may ask again.
  void OpenedAnew();

  void DidDismissWithButtonIndex(AlertView* alert, int index) override;

 private:
  void Answer(bool yes);

  const QWidget* view_;
  QPointer<AlertView> shown_;
  std::function<void(bool)> answer_;
  int yesIndex_ = 0;
  int stopIndex_ = -1;
  int shownForPage_ = 0;
  bool stopped_ = false;  // the citizen chose kStopTitle
};

}  // namespace platform
