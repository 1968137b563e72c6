#pragma once

#include <QPointer>
#include <optional>

#include "news/NewsCommentingView.h"
#include "platform/web/WebViewDelegate.h"

namespace platform {
class HtmlView;
}  // namespace platform

// The article: title, "CreateOn  Source", the body in an HTML view fitted to the page's width
// (loaded twice: as given, then with the scale worked out from the first load), and, when the
// article allows comments, the comment bar with the comment count.
class NewsDetailView : public NewsCommentingView, public platform::WebViewDelegate {
 public:
  explicit NewsDetailView(const QRect& frame, QWidget* parent = nullptr);
  ~NewsDetailView() override;

  // Keeps the article and asks for it.
  void setNewsModel(const NewsModel& news);
  void requestNewsDeatilData();
  void getArticleDetailFinish(const QVariantMap& reply);
  void getArticleDetailError(const platform::Error& error);

  // The body with "</head>" replaced by a viewport line of scale view width / content width
  // (1 for a content width of 0). Without "</head>" the text comes back unchanged.
  static QString htmlAdjustWithPageWidth(int pageWidth, const QString& html, int viewWidth);

  void SetCommentCount(int count);
  void CommentDetailAction();

  bool webView(platform::WebView* view, const QUrl& url, platform::WebNavigationType type) override;
  void webViewDidFinishLoad(platform::WebView* view) override;

  const std::optional<NewsModel>& NewsDetailModel() const { return newsDetailModel_; }
  platform::HtmlView* webView() const;
  const QString& Html() const { return html_; }
  bool isLoadingFinished() const { return isLoadingFinished_; }

 protected:
  void PostFinished(const QVariantMap& reply) override;
  void PostFailed(const platform::Error& error) override;
  void CountPostedComment() override;

 private:
  void InitCommentView();

  std::optional<NewsModel> newsDetailModel_;
  QPointer<platform::HtmlView> webView_;
  QString html_;
  bool isLoadingFinished_ = false;
  std::shared_ptr<NewsReplyForwarder> detailRequest_;
};
