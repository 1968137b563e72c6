/*
 * Shows one article: the shared header, a 300-wide HTML body, and, when the article allows
 * comments, the comment bar with a count button that opens the comments screen. setNewsModel asks
 * for the article detail under a HUD. The answer fills the header and loads the body once, hidden.
 * When that first load finishes, the body is loaded again with a viewport scale worked out from
 * the laid-out width, and the view is shown after the second load. Posted comments end in an
 * alert, and the count grows through the shared post notice.
 */
#include "news/NewsDetailView.h"

#include "news/NewsCommentViewController.h"
#include "news/NewsReplyForwarder.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "platform/web/HtmlView.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/OutsideAddress.h"
#include "shell/ProgressHudAdditions.h"

namespace {

constexpr int kBarHeight = 50;

}  // namespace

NewsDetailView::NewsDetailView(const QRect& frame, QWidget* parent) : NewsCommentingView(frame, parent) {
  // A source width cut of 0 lets the source line take the full width, since this page puts no
  // count label beside it.
  const int top = InitHeader({platform::ColorWithString(QStringLiteral("#4B5866")), QColor::fromRgbF(2 / 3.0, 2 / 3.0, 2 / 3.0), 0});
  webView_ = new platform::HtmlView();
  // The body is centred; for a width of 320 it starts at x 10. It stays hidden until the second
  // load finishes.
  webView_->setGeometry((width() - 300) / 2, top, 300, height() - top - 64);
  webView_->SetDelegate(this);
  webView_->SetBackgroundColor(Qt::transparent);
  platform::AddSubview(this, webView_);
  webView_->hide();
}

NewsDetailView::~NewsDetailView() {
  // The delegate is cleared so the HTML view, which may outlive this call, no longer calls into a
  // destroyed page.
  if (webView_) webView_->SetDelegate(nullptr);
  if (QWidget* window = platform::Window::KeyWindow()) ProgressHudAdditions::hideHUDForView(window, false);
}

platform::HtmlView* NewsDetailView::webView() const { return webView_; }

void NewsDetailView::setNewsModel(const NewsModel& news) {
  newsModel_ = news;
  requestNewsDeatilData();
}

void NewsDetailView::requestNewsDeatilData() {
  // An article Id of 0 is never requested, and no HUD is shown for it.
  if (newsModel_.Id == 0) return;
  if (QWidget* window = platform::Window::KeyWindow())
    ProgressHudAdditions::showHUDAddedTo(window, true, QStringLiteral("加载中"), QStringLiteral("请稍等"));
  detailRequest_ = NewsReplyForwarder::Make(
      this, [this](const QVariantMap& reply) { getArticleDetailFinish(reply); },
      [this](const platform::Error& error) { getArticleDetailError(error); });
  GetArticleDetail::Send({{QStringLiteral("param"), QVariantList{QString::number(newsModel_.Id)}}}, detailRequest_);
}

void NewsDetailView::getArticleDetailFinish(const QVariantMap& reply) {
  if (QWidget* window = platform::Window::KeyWindow()) ProgressHudAdditions::hideHUDForView(window, true);
  // Only a "success" of exactly 1 replaces newsDetailModel_. Any other answer keeps whatever it
  // held, so the page stays empty if nothing was loaded yet.
  if (platform::IntValue(reply.value(QStringLiteral("success"))) == 1)
    newsDetailModel_ = NewsModel::InitNewsDataWithDict(reply.value(QStringLiteral("data")).toMap());
  if (!newsDetailModel_) return;
  FillHeader(*newsDetailModel_);
  // The raw body is kept in html_, because webViewDidFinishLoad rewrites it for the second load.
  html_ = newsDetailModel_->Content;
  webView_->LoadHTMLString(html_);
  if (newsDetailModel_->EnableComment != 0) {
    InitCommentView();
    // The body is shortened by 40 so it ends above the comment bar.
    webView_->resize(webView_->width(), webView_->height() - 40);
    SetCommentCount(newsDetailModel_->CommentCount);
  }
}

void NewsDetailView::getArticleDetailError(const platform::Error& error) {
  if (QWidget* window = platform::Window::KeyWindow()) ProgressHudAdditions::hideHUDForView(window, true);
  ShowAlert(ShownDomain(error));
}

void NewsDetailView::InitCommentView() {
  NewsCommentingView::InitCommentView({kBarHeight, "comment.png", true});
  CommentButton()->AddAction([this] { CommentDetailAction(); });
}

void NewsDetailView::SetCommentCount(int count) {
  if (CommentButton()) CommentButton()->SetTitle(CountText(count));
}

QString NewsDetailView::htmlAdjustWithPageWidth(int pageWidth, const QString& html, int viewWidth) {
  // An empty body has no width; it is shown as it is.
  const double scale = pageWidth > 0 ? static_cast<double>(viewWidth) / pageWidth : 1.0;
  const QString meta = QString::asprintf(
      "<meta name=\"viewport\" content=\" initial-scale=%f, minimum-scale=0.1, maximum-scale=2.0, user-scalable=yes\"></head>", scale);
  QString adjusted = html;
  // QString::replace changes every "</head>" in the text, not only the first.
  return adjusted.replace(QStringLiteral("</head>"), meta);
}

bool NewsDetailView::webView(platform::WebView*, const QUrl& url, platform::WebNavigationType type) {
  // Loads started by LoadHTMLString are not link clicks, so they go ahead here.
  if (type != platform::WebNavigationType::LinkClicked) return true;
  // A clicked link opens outside the app, and the web view itself stays on the article.
  OutsideAddress::Open(url);
  return false;
}

void NewsDetailView::webViewDidFinishLoad(platform::WebView*) {
  // This is the second finish, after the scaled body has loaded, so only now is the body shown.
  if (isLoadingFinished_) {
    webView_->show();
    return;
  }
  // No scripts run here: the laid-out width of the page stands in for the script's answer.
  const int pageWidth = webView_->ContentSize().width();
  const QString adjusted = htmlAdjustWithPageWidth(pageWidth, html_, webView_->width());
  // The flag is set before the reload, so that load's finish takes the branch above instead of
  // scaling again.
  isLoadingFinished_ = true;
  webView_->LoadHTMLString(adjusted);
}

void NewsDetailView::CommentDetailAction() {
  if (!IsLoggedIn()) {
    ShowLoginPrompt();
    return;
  }
  auto main = AppDelegate::SharedMainViewController();
  // Without a main controller, or before the detail has loaded, nothing is pushed.
  if (!main || !newsDetailModel_) return;
  auto comments = std::make_shared<NewsCommentViewController>(AppDelegate::GetxibFileNameWithName(QStringLiteral("NewsCommentViewController")));
  // The screen gets the loaded detail, so the comments page starts from its CommentCount.
  comments->setNewsModel(*newsDetailModel_);
  main->PushViewController(comments);
}

void NewsDetailView::PostFinished(const QVariantMap& reply) {
  // The count is not raised here; the post notice handled in CountPostedComment does that.
  ClearInput();
  ShowAlert(platform::TextOf(reply.value(QStringLiteral("message"))));
}

void NewsDetailView::PostFailed(const platform::Error& error) { ShowAlert(ShownDomain(error)); }

void NewsDetailView::CountPostedComment() {
  // A notice that arrives before the detail has loaded is ignored.
  if (!newsDetailModel_) return;
  newsDetailModel_->CommentCount += 1;
  SetCommentCount(newsDetailModel_->CommentCount);
}
