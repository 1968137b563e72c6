#pragma once

#include <QVariant>
#include <functional>

#include "platform/core/Guard.h"
#include "platform/web/WebView.h"

class QWebEngineView;

namespace platform {

// Sites shown as sites (the insurer's, the office's pages) on Qt WebEngine: scripts on, no access
// to local files, nothing kept on disk. Every navigation, whatever started it, is put to the
// delegate first; then start, finish or failure follow.
class BrowserView : public WebView {
 public:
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

  QWebEngineView* EngineView() const;

 private:
  class Page;
  friend class Page;

  // Held weakly: a container that clears this view's subviews deletes the engine view with them.
  QWebEngineView* view_;
  QUrl requestUrl_;
  QUrl refusedUrl_;  // the delegate's last refusal, until the engine has reported it
  bool loading_ = false;
  bool stopped_ = false;  // a stop asked for by StopLoading, not yet reported
};

}  // namespace platform
