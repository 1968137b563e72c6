#include "platform/web/WebView.h"

#include <QRegularExpression>

namespace platform {

bool IsPageAddress(const QUrl& url) {
  static const QStringList kPageSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("about"),
                                        QStringLiteral("data"), QStringLiteral("file"), QStringLiteral("qrc"),
                                        QStringLiteral("blob")};
  return kPageSchemes.contains(url.scheme().toLower());
}

namespace {

// `text` without the characters the web's URL parser strips around an address: C0 controls and
// space, and no other (QString::trimmed strips Unicode's spaces as well). A link written
// "&#160;tel:4001111111" is a relative address to the engine, which opens it as a page: it must
// not dial the number it ends in.
QString TrimmedAsTheWebTrims(const QString& text) {
  const auto stripped = [](QChar c) { return c.unicode() <= 0x20; };
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && stripped(text[begin])) ++begin;
  while (end > begin && stripped(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

}  // namespace

QUrl LinkAddress(const QString& written, const QUrl& read) {
  static const QRegularExpression kTelephone(QStringLiteral("^tel:(?://)?(.*)$"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
  const QString link = TrimmedAsTheWebTrims(written);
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
