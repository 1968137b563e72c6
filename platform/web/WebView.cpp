#include "platform/web/WebView.h"

#include <QRegularExpression>

namespace platform {

bool IsPageAddress(const QUrl& url) {
  static const QStringList kPageSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("about"),
                                        QStringLiteral("data"), QStringLiteral("file"), QStringLiteral("qrc"),
                                        QStringLiteral("blob")};
  return kPageSchemes.contains(url.scheme().toLower());
}

QUrl LinkAddress(const QString& written, const QUrl& read) {
  static const QRegularExpression kSchemeAndHost(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://(.*)$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch match = kSchemeAndHost.match(written.trimmed());
  if (!match.hasMatch()) return read;
  const QUrl opaque(match.captured(1) + QLatin1Char(':') + match.captured(2));
  return IsPageAddress(opaque) ? read : opaque;
}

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
