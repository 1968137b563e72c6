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
  static const QRegularExpression kTelephone(QStringLiteral("^tel:(?://)?(.*)$"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
  const QString link = written.trimmed();
  const QRegularExpressionMatch telephone = kTelephone.match(link);
  if (telephone.hasMatch()) return QUrl(QStringLiteral("tel:") + telephone.captured(1));
  const QUrl asWritten(link);
  return asWritten.isRelative() || !asWritten.isValid() || IsPageAddress(asWritten) ? read : asWritten;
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
