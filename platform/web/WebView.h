#pragma once

#include <QSize>
#include <QUrl>
#include <QWidget>

#include "platform/web/WebViewDelegate.h"

namespace platform {

// What a web view shows as a page; anything else (tel: and the like) it hands outside.
bool IsPageAddress(const QUrl& url);

// The address a link names, from its text as the page wrote it (`written`, empty where unknown)
// and as QUrl read it (`read`, resolved against the page). A telephone link keeps its number as
// written, given as "tel:number" however the page wrote it ("tel:", "TEL://"): QUrl reads what
// follows "//" as a host, all digits as an IPv4 address ("tel://4001111111" as 238.124.28.71,
// octal after a leading 0), a '+' not at all. Any other link that is no page is given as the page
// wrote it (ftp://, mailto:, an app's own "name://path?x=1"); a page, or a link relative to the
// page, as read. The text is trimmed as the web trims an address, of C0 controls and space only:
// one led by another space (U+00A0, U+3000) is relative to the page, as the engine reads it.
QUrl LinkAddress(const QString& written, const QUrl& read);

// What the two web views share: a delegate told of loads, HTML strings, the current address and
// the size of what is shown. HtmlView shows server HTML without scripts; BrowserView shows sites.
// Loads always finish later, never inside the call that started them.
class WebView : public QWidget {
 public:
  explicit WebView(QWidget* parent = nullptr) : QWidget(parent) {}

  // Not owned: a screen owns its views, so its delegate outlives them; one that does not must
  // set nullptr before it goes.
  void SetDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }
  WebViewDelegate* Delegate() const { return delegate_; }

  // `baseUrl` resolves relative addresses; without one the page is "about:blank".
  virtual void LoadHTMLString(const QString& html, const QUrl& baseUrl = QUrl()) = 0;
  // The address of the load under way, else of the page shown.
  virtual QUrl RequestUrl() const = 0;
  virtual bool IsLoading() const = 0;
  // Ends the load under way; it reports neither finish nor failure.
  virtual void StopLoading() = 0;
  // The size the page needs at the view's width, known once a load has finished.
  virtual QSize ContentSize() const = 0;

 protected:
  // True when there is no delegate.
  bool ShouldStart(const QUrl& url, WebNavigationType type);
  void NotifyStart();
  void NotifyFinish();
  void NotifyFail(const Error& error);

 private:
  WebViewDelegate* delegate_ = nullptr;
};

}  // namespace platform
