#pragma once

#include <QHash>
#include <QImage>
#include <map>
#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/web/WebView.h"

class QColor;
class QTextBrowser;

namespace platform {

class UrlConnection;

// Server HTML shown safely: no scripts run (the text engine has none and drops script elements
// unseen), nothing is read from local files, and links are never followed: a tapped link is
// only reported to the delegate as a LinkClicked navigation, which decides what to do with it
// (usually System::OpenURL). Images on http or https are fetched, and the load finishes once
// they are in, so ContentSize() then tells the height the page needs. Pictures are decoded only
// within the limits for server pictures and a total for the page.
class HtmlView : public WebView {
 public:
  explicit HtmlView(QWidget* parent = nullptr);
  ~HtmlView() override;

  void LoadHTMLString(const QString& html, const QUrl& baseUrl = QUrl()) override;
  QUrl RequestUrl() const override;
  bool IsLoading() const override { return loading_; }
  void StopLoading() override;
  QSize ContentSize() const override;

  // Pages laid into a scroll view switch their own scrolling off.
  void SetScrollEnabled(bool enabled);
  // Qt::transparent shows what lies behind the view.
  void SetBackgroundColor(const QColor& color);
  // The text as shown, without markup.
  QString PlainText() const;
  QTextBrowser* TextBrowser() const;

 private:
  class Browser;
  friend class Browser;

  void Begin();
  void FetchImages();
  // No picture wider than the view: there is no viewport to scale the page, so wide pictures
  // are drawn at the view's width (height in proportion).
  void FitImages();
  void ImageArrived(const QUrl& url, const QImage& image);
  void GiveUp(const QString& key);
  void Finish();
  void CancelFetches();
  QUrl Resolve(const QUrl& url) const;
  QImage Resource(const QUrl& name);
  void LinkTapped(const QUrl& url);

  Browser* browser_;
  QString html_;
  QUrl baseUrl_;
  bool loading_ = false;
  Timer begin_;
  QHash<QUrl, QImage> images_;  // fetched or inline (a null image: could not be had)
  qint64 pixelBudget_ = 0;      // pixels the page's pictures may still take
  std::map<QString, std::shared_ptr<UrlConnection>> fetches_;
};

}  // namespace platform
