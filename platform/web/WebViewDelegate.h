#pragma once

#include <QUrl>

#include "platform/core/Error.h"

namespace platform {

class WebView;

// What started a load, numbered as the app's screens know it.
enum class WebNavigationType { LinkClicked = 0, FormSubmitted = 1, BackForward = 2, Reload = 3, FormResubmitted = 4, Other = 5 };

// A load the person started on the page (a link or a form), as opposed to what the page does by
// itself: the first load, redirects, frames, reloads and links its scripts click (reported as Other).
inline bool IsUserNavigation(WebNavigationType type) {
  return type == WebNavigationType::LinkClicked || type == WebNavigationType::FormSubmitted ||
         type == WebNavigationType::FormResubmitted;
}

// An http or https address.
inline bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// A web view's delegate; every method is optional.
class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  // Asked before each load; false keeps the view where it is.
  virtual bool webView(WebView* webView, const QUrl& url, WebNavigationType navigationType) { return true; }
  virtual void webViewDidStartLoad(WebView* webView) {}
  virtual void webViewDidFinishLoad(WebView* webView) {}
  // A load failed.
  virtual void webView(WebView* webView, const Error& error) {}
};

}  // namespace platform
