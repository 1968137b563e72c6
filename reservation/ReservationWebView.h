#pragma once

#include "platform/web/HtmlView.h"
#include "platform/web/WebViewDelegate.h"

// The server HTML of the service description and the terms: shown without scripts, wrapped in
// the app's page style; a tapped link leaves for the system (http, https and tel only) and the
// page stays as it is.
class ReservationWebView : public platform::HtmlView, public platform::WebViewDelegate {
 public:
  explicit ReservationWebView(const QRect& frame, QWidget* parent);

  // Shows the fragment in the app's page style; a null or absent fragment shows an empty page.
  void ShowContent(const QVariant& fragment);

  bool webView(platform::WebView* webView, const QUrl& url, platform::WebNavigationType type) override;
};
