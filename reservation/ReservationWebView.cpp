/*
 * Shows server HTML fragments through PublicFunction::ProcessWebviewText, acting as its own
 * delegate so that tapped links go out through OutsideAddress.
 */
#include "reservation/ReservationWebView.h"

#include <QVariant>

#include "platform/core/Values.h"
#include "shell/OutsideAddress.h"
#include "shell/PublicFunction.h"

ReservationWebView::ReservationWebView(const QRect& frame, QWidget* parent) : platform::HtmlView(parent) {
  setGeometry(frame);
  SetBackgroundColor(Qt::white);
  SetDelegate(this);
}

void ReservationWebView::ShowContent(const QVariant& fragment) {
  // Invalid, null and platform-null values all show an empty page instead of any text made from
  // them.
  if (fragment.isNull() || !fragment.isValid() || platform::IsNull(fragment)) {
    LoadHTMLString(QString());
    return;
  }
  LoadHTMLString(PublicFunction::ProcessWebviewText(platform::TextOf(fragment)));
}

bool ReservationWebView::webView(platform::WebView*, const QUrl& url, platform::WebNavigationType type) {
  // Only link clicks are intercepted; every other navigation type is allowed.
  if (type != platform::WebNavigationType::LinkClicked) return true;
  OutsideAddress::Open(url);
  return false;
}
