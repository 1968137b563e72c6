#include "platform/web/BrowserView.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QVBoxLayout>

#include "platform/core/Log.h"
#include "platform/net/UrlConnection.h"
#include "platform/web/BrowserEngine.h"

namespace platform {

namespace {

// WebEngine costs a hundred libraries and tens of megabytes; only a browser view needs it.
MakeBrowserEngineFunction EngineMaker() {
  static const MakeBrowserEngineFunction make = [] {
    const QStringList places{QCoreApplication::applicationDirPath(), QStringLiteral(VO_BROWSER_MODULE_DIR)};
    QString reasons;
    for (const QString& place : places) {
      QLibrary module(place + QStringLiteral("/vo-browser"));
      if (auto found = reinterpret_cast<MakeBrowserEngineFunction>(module.resolve(kMakeBrowserEngineSymbol)))
        return found;
      reasons += QLatin1Char(' ') + module.errorString();
    }
    Log(QStringLiteral("browser engine not available:") + reasons);
    return MakeBrowserEngineFunction(nullptr);
  }();
  return make;
}

}  // namespace

BrowserView::BrowserView(QWidget* parent) : WebView(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const MakeBrowserEngineFunction make = EngineMaker();
  if (!make) return;
  engine_.reset(make(this, {[this](const QUrl& url, WebNavigationType type, bool isMainFrame) {
                              return Navigation(url, type, isMainFrame);
                            },
                            [this](BrowserEngine::LoadStatus status, const QUrl& url, int code, const QString& text) {
                              LoadingChanged(static_cast<int>(status), url, code, text);
                            }}));
  layout->addWidget(engine_->Widget());
}

BrowserView::~BrowserView() = default;

bool BrowserView::Navigation(const QUrl& url, WebNavigationType type, bool isMainFrame) {
  const bool allowed = ShouldStart(url, type);
  if (!allowed && isMainFrame) refusedUrl_ = url;
  return allowed;
}

void BrowserView::LoadingChanged(int status, const QUrl& url, int errorCode, const QString& errorText) {
  using Status = BrowserEngine::LoadStatus;
  // The engine still reports a refused navigation as started and aborted; for the app it never
  // happened.
  if (!refusedUrl_.isEmpty() && url == refusedUrl_) {
    if (status != static_cast<int>(Status::Started)) refusedUrl_.clear();
    return;
  }
  switch (static_cast<Status>(status)) {
    case Status::Started:
      requestUrl_ = url;
      loading_ = true;
      stopped_ = false;
      NotifyStart();
      break;
    case Status::Succeeded:
      loading_ = false;
      NotifyFinish();
      break;
    case Status::Stopped:
    case Status::Failed: {
      loading_ = false;
      const bool stopped = static_cast<Status>(status) == Status::Stopped;
      if (stopped_ && stopped) {
        stopped_ = false;
        break;
      }
      // -999 is what a load interrupted by another reports.
      NotifyFail(Error{QString::fromLatin1(UrlConnection::kErrorDomain), stopped ? -999 : errorCode,
                       {{QStringLiteral("error"), errorText}, {QStringLiteral("NSErrorFailingURLStringKey"), url.toString()}}});
      break;
    }
  }
}

void BrowserView::LoadRequest(const QUrl& url) {
  if (engine_) engine_->Load(url);
}

void BrowserView::LoadHTMLString(const QString& html, const QUrl& baseUrl) {
  if (engine_) engine_->SetHtml(html, baseUrl.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseUrl);
}

void BrowserView::StopLoading() {
  // The engine reports the stop later; that report is ours, not a failure.
  if (loading_) stopped_ = true;
  if (engine_) engine_->Stop();
}

QSize BrowserView::ContentSize() const { return engine_ ? engine_->ContentsSize() : QSize(); }

void BrowserView::Reload() {
  if (engine_) engine_->Reload();
}
void BrowserView::GoBack() {
  if (engine_) engine_->Back();
}
void BrowserView::GoForward() {
  if (engine_) engine_->Forward();
}
bool BrowserView::CanGoBack() const { return engine_ && engine_->CanGoBack(); }
bool BrowserView::CanGoForward() const { return engine_ && engine_->CanGoForward(); }

QWidget* BrowserView::EngineView() const { return engine_ ? engine_->Widget() : nullptr; }

void BrowserView::EvaluateScript(const QString& script, Guard guard, std::function<void(const QVariant&)> done) {
  auto answer = [guard = std::move(guard), done = std::move(done)](const QVariant& value) {
    if (done && guard.Alive()) done(value);
  };
  if (!engine_) return answer(QVariant());
  engine_->RunScript(script, std::move(answer));
}

}  // namespace platform
