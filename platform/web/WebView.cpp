#include "platform/web/WebView.h"

namespace platform {

bool WebView::ShouldStart(const QUrl& url, WebNavigationType type) {
  return !delegate_ || delegate_->webView(this, url, type);
}

void WebView::NotifyStart() {
  if (delegate_) delegate_->webViewDidStartLoad(this);
}

void WebView::NotifyFinish() {
  if (delegate_) delegate_->webViewDidFinishLoad(this);
}

void WebView::NotifyFail(const Error& error) {
  if (delegate_) delegate_->webView(this, error);
}

}  // namespace platform
