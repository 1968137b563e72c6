#include "platform/web/BrowserView.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/net/UrlConnection.h"

namespace platform {

namespace {

WebNavigationType ToWebNavigationType(QWebEnginePage::NavigationType type) {
  switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return WebNavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted: return WebNavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return WebNavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload: return WebNavigationType::Reload;
    default: return WebNavigationType::Other;
  }
}

// Nothing of the sites is kept on disk: one shared profile, off the record.
QWebEngineProfile* SharedProfile() {
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  return profile;
}

}  // namespace

class BrowserView::Page : public QWebEnginePage {
 public:
  Page(BrowserView* owner) : QWebEnginePage(SharedProfile(), owner), owner_(owner) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    const bool allowed = owner_->ShouldStart(url, ToWebNavigationType(type));
    if (!allowed && isMainFrame) owner_->refusedUrl_ = url;
    return allowed;
  }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

 private:
  BrowserView* owner_;
};

BrowserView::BrowserView(QWidget* parent) : WebView(parent), view_(new QWebEngineView(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  auto* page = new Page(this);
  QWebEngineSettings* settings = page->settings();
  settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  view_->setPage(page);
  // A container that clears this view's subviews takes the engine view with them.
  QObject::connect(view_, &QObject::destroyed, this, [this] { view_ = nullptr; });

  QObject::connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    // The engine still reports a refused navigation as started and aborted; for the app it never
    // happened.
    if (!refusedUrl_.isEmpty() && info.url() == refusedUrl_) {
      if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus) refusedUrl_.clear();
      return;
    }
    switch (info.status()) {
      case QWebEngineLoadingInfo::LoadStartedStatus:
        requestUrl_ = info.url();
        loading_ = true;
        stopped_ = false;
        NotifyStart();
        break;
      case QWebEngineLoadingInfo::LoadSucceededStatus:
        loading_ = false;
        NotifyFinish();
        break;
      case QWebEngineLoadingInfo::LoadStoppedStatus:
      case QWebEngineLoadingInfo::LoadFailedStatus: {
        loading_ = false;
        if (stopped_ && info.status() == QWebEngineLoadingInfo::LoadStoppedStatus) {
          stopped_ = false;
          break;
        }
        // -999 is what a load interrupted by another reports.
        const bool stopped = info.status() == QWebEngineLoadingInfo::LoadStoppedStatus;
        NotifyFail(Error{QString::fromLatin1(UrlConnection::kErrorDomain), stopped ? -999 : info.errorCode(),
                         {{QStringLiteral("error"), info.errorString()},
                          {QStringLiteral("NSErrorFailingURLStringKey"), info.url().toString()}}});
        break;
      }
    }
  });
}

BrowserView::~BrowserView() {
  // The page goes first so that no load signal reaches a half-destroyed view.
  if (!view_) return;
  view_->page()->disconnect(this);
  delete view_;
}

void BrowserView::LoadRequest(const QUrl& url) {
  if (view_) view_->load(url);
}

void BrowserView::LoadHTMLString(const QString& html, const QUrl& baseUrl) {
  if (view_) view_->setHtml(html, baseUrl.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseUrl);
}

void BrowserView::StopLoading() {
  // The engine reports the stop later; that report is ours, not a failure.
  if (loading_) stopped_ = true;
  if (view_) view_->stop();
}

QSize BrowserView::ContentSize() const { return view_ ? view_->page()->contentsSize().toSize() : QSize(); }

void BrowserView::Reload() {
  if (view_) view_->reload();
}
void BrowserView::GoBack() {
  if (view_) view_->back();
}
void BrowserView::GoForward() {
  if (view_) view_->forward();
}
bool BrowserView::CanGoBack() const { return view_ && view_->history()->canGoBack(); }
bool BrowserView::CanGoForward() const { return view_ && view_->history()->canGoForward(); }

QWebEngineView* BrowserView::EngineView() const { return view_; }

void BrowserView::EvaluateScript(const QString& script, Guard guard, std::function<void(const QVariant&)> done) {
  if (!view_) {
    if (done && guard.Alive()) done(QVariant());
    return;
  }
  view_->page()->runJavaScript(script, [guard = std::move(guard), done = std::move(done)](const QVariant& value) {
    if (done && guard.Alive()) done(value);
  });
}

}  // namespace platform
