#pragma once

#include <QDateTime>
#include <QHash>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/core/Guard.h"
#include "platform/web/PageDialogs.h"
#include "platform/web/WebView.h"

namespace platform {

class BrowserEngine;

// Sites shown as sites (the insurer's, the office's pages) on Qt WebEngine: scripts on, no access
// to local files, nothing kept on disk. Every page and everything a page loads keeps to the
// transport rule of UrlConnection (a navigation that does not is refused before the delegate
// hears of it). Every other navigation, whatever started it, is put to the delegate first; then
// start, finish or failure follow. A navigation counts as a tapped link or a sent form only when
// a finger (or key) was really pressed and released on the view within the last
// kUserActionSeconds; what a page's script starts by itself is reported as Other. The engine
// comes from the vo-browser module, loaded when the first browser view opens; without it the
// view stays empty and logs why. Where the engine cannot run, the view loads nothing: it shows
// kUnavailableText, logs why, and every load fails. That is where cleartext may not go anywhere
// and no refusing port can be had for the engine (RefusingPort), and where the process runs as
// root with the engine's sandbox on, which the engine answers by ending the process. A page's
// alerts and confirms show as the app's own alerts (PageDialogs); a page's prompt is answered as
// cancelled, unseen. A dialog the page waits on goes, refused, as the view loads another page
// or goes itself. A page the app loads (or goes back, forward or reloads) or the citizen's tap
// leads to starts its dialogs over; one a page goes to, or reloads, by itself does not. A page
// being typed in has the keys back once an alert or panel over it has gone.
class BrowserView : public WebView {
 public:
  static constexpr double kUserActionSeconds = 1.0;
  static constexpr const char* kUnavailableText = "网页暂时无法打开，请稍后再试";

  // The effective user id the engine's start is judged by; another than the system's plays a run
  // as root or not (nullptr returns to the system's).
  using UserId = unsigned (*)();
  static void InstallUserId(UserId userId);

  explicit BrowserView(QWidget* parent = nullptr);
  ~BrowserView() override;

  void LoadRequest(const QUrl& url);
  void LoadHTMLString(const QString& html, const QUrl& baseUrl = QUrl()) override;
  QUrl RequestUrl() const override { return requestUrl_; }
  bool IsLoading() const override { return loading_; }
  void StopLoading() override;
  QSize ContentSize() const override;

  void Reload();
  void GoBack();
  void GoForward();
  bool CanGoBack() const;
  bool CanGoForward() const;

  // Runs a script in the page; `done` gets its value (invalid for undefined or an error) unless
  // the guard's owner is gone by then.
  void EvaluateScript(const QString& script, Guard guard, std::function<void(const QVariant&)> done);

  // The engine's widget (a QWebEngineView); null once a container deleted it with its siblings.
  QWidget* EngineView() const;

  // How often the engine has ended a navigation to `url`, an address it hands outside (tel: and
  // the like) rather than shows: opened by the delegate, refused by it, or stopped by the engine
  // itself, which never asks about a page's own attempt unless a finger was on the page a few
  // seconds before. The engine ends it after asking, so a caller can take its next step after
  // a page's attempt has been dealt with.
  int OutsideAddressEnds(const QUrl& url) const { return outsideAddressEnds_.value(url); }

 protected:
  // Watches the presses and releases that reach the view's own widgets.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowUnavailable();
  // The app opens a page, or the one shown again: its dialogs start over.
  void OpenAnew();
  // Ends a load the view cannot make as a failure, after the call that asked for it.
  void FailUnavailable(const QUrl& url);
  bool UserActedJustNow() const;
  void Refused(const QUrl& url);
  bool Navigation(const QUrl& url, const QString& written, WebNavigationType type, bool isMainFrame);
  void LoadingChanged(int status, const QUrl& url, int errorCode, const QString& errorText);

  std::unique_ptr<BrowserEngine> engine_;
  // Declared after the engine, so that it goes first: a page waiting on its dialog is let go.
  PageDialogs dialogs_{this};
  bool unavailable_ = false;  // no engine may start: pages would not keep to the transport rule
  QUrl requestUrl_;
  QHash<QUrl, int> outsideAddressEnds_;
  QUrl refusedUrl_;  // the last refused navigation of the main frame, until the engine has reported it
  bool refusedStarted_ = false;  // the engine reported it as started
  bool loading_ = false;
  bool stopped_ = false;  // a stop asked for by StopLoading, not yet reported
  bool pressed_ = false;  // a press on the view waits for its release
  QDateTime lastUserAction_;  // the last release that followed a press on the view
};

}  // namespace platform
