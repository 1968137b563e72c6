#include "platform/web/BrowserView.h"

#include <QApplication>
#include <QEvent>
#include <QLibrary>
#include <QVBoxLayout>
#include <algorithm>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/UrlConnection.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalKeys.h"
#include "platform/web/BrowserEngine.h"
#include "platform/web/RefusingPort.h"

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

// The transport rule for everything a page loads: web addresses as the app's own connections,
// anything else (about:, data:, tel: ...) is not the network's business.
bool PageTransportAllowed(const QUrl& url) { return !IsWebAddress(url) || UrlConnection::IsTransportAllowed(url); }

unsigned SystemUserId() { return geteuid(); }

BrowserView::UserId& CurrentUserId() {
  static BrowserView::UserId userId = &SystemUserId;
  return userId;
}

// The flags variable as Qt WebEngine splits it: at blanks, save within double quotes.
QStringList SplitEngineFlags(const QString& flags) {
  QStringList words;
  QString word;
  bool quoted = false;
  bool inWord = false;
  for (const QChar c : flags) {
    if (c == QLatin1Char('"')) {
      quoted = !quoted;
      inWord = true;
    } else if (c == QLatin1Char(' ') && !quoted) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord && !word.isEmpty()) words << word;
  return words;
}

// The engine's sandbox is off where Qt WebEngine is told so: QTWEBENGINE_DISABLE_SANDBOX set to
// anything, or --no-sandbox among the switches in QTWEBENGINE_CHROMIUM_FLAGS (none after a bare
// "--"). The program's arguments after --webEngineArgs do not count: with the flags variable set,
// as the module always sets it to start the engine, Qt hands the engine none of them.
bool EngineSandboxOff() {
  if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return true;
  for (QString word : SplitEngineFlags(qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS"))) {
    if (word == QLatin1String("--")) break;
    if (word.startsWith(QLatin1String("--")))
      word.remove(0, 2);
    else if (word.startsWith(QLatin1Char('-')))
      word.remove(0, 1);
    else
      continue;
    if (word == QLatin1String("no-sandbox") || word.startsWith(QLatin1String("no-sandbox="))) return true;
  }
  return false;
}

}  // namespace

void BrowserView::InstallUserId(UserId userId) { CurrentUserId() = userId ? userId : &SystemUserId; }

BrowserView::BrowserView(QWidget* parent) : WebView(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The engine ends the whole process when it starts as root with its sandbox on.
  if (CurrentUserId()() == 0 && !EngineSandboxOff()) {
    Log(QStringLiteral("browser view: running as root with the web engine's sandbox on, which the engine does not "
                       "allow; web pages are not loaded (QTWEBENGINE_DISABLE_SANDBOX=1 turns the sandbox off)"));
    ShowUnavailable();
    return;
  }
  // Cleartext to other hosts must have somewhere to fail before it is sent.
  const bool cleartextAnywhere = PageTransportAllowed(QUrl(QStringLiteral("http://192.0.2.1/")));
  const quint16 refusingPort = cleartextAnywhere ? 0 : RefusingPort::Get();
  if (!cleartextAnywhere && !refusingPort) {
    Log(QStringLiteral("browser view: no loopback port to refuse cleartext on; web pages are not loaded"));
    ShowUnavailable();
    return;
  }
  const MakeBrowserEngineFunction make = EngineMaker();
  if (!make) return;
  engine_.reset(make(this, {[this](const QUrl& url, const QString& written, WebNavigationType type, bool isMainFrame) {
                              return Navigation(url, written, type, isMainFrame);
                            },
                            [this](BrowserEngine::LoadStatus status, const QUrl& url, int code, const QString& text) {
                              LoadingChanged(static_cast<int>(status), url, code, text);
                            },
                            [this](BrowserEngine::PageDialog kind, const QUrl& origin, const QString& message,
                                   std::function<void(bool)> answer) {
                              return dialogs_.Show(kind == BrowserEngine::PageDialog::Confirm, origin, message,
                                                   std::move(answer));
                            },
                            &PageTransportAllowed, refusingPort}));
  layout->addWidget(engine_->Widget());
  // A page being typed in has the keys back once an alert or panel over it goes.
  ModalKeys::KeysComeBack(engine_->Widget());
  // The engine's own widgets take the events; the application sees them first.
  qApp->installEventFilter(this);
}

BrowserView::~BrowserView() = default;

void BrowserView::ShowUnavailable() {
  unavailable_ = true;
  auto* label = new Label(this);
  label->SetText(QString::fromUtf8(kUnavailableText));
  label->SetFont(SystemFont(15));
  label->SetTextColor(Qt::darkGray);
  label->SetTextAlignment(Qt::AlignHCenter);
  label->SetNumberOfLines(0);
  layout()->addWidget(label);
}

void BrowserView::FailUnavailable(const QUrl& url) {
  RunLoop::Post(this, [this, url] {
    NotifyFail(Error{QString::fromLatin1(UrlConnection::kErrorDomain), -1,
                     {{QStringLiteral("error"), QString::fromUtf8(kUnavailableText)},
                      {QStringLiteral("NSErrorFailingURLStringKey"), url.toString()}}});
  });
}

bool BrowserView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::TouchBegin || type == QEvent::KeyPress;
  const bool release = type == QEvent::MouseButtonRelease || type == QEvent::TouchEnd || type == QEvent::KeyRelease;
  if (!press && !release) return false;
  // By address only: the receiver may be an object on its way out (an engine item while the view
  // hides), which must not be called.
  const QList<QWidget*> children = findChildren<QWidget*>();
  if (watched != this && std::find(children.begin(), children.end(), watched) == children.end()) return false;
  if (press) {
    pressed_ = true;
  } else if (pressed_) {
    pressed_ = false;
    lastUserAction_ = Clock::Now();
  }
  return false;
}

void BrowserView::Refused(const QUrl& url) {
  refusedUrl_ = url;
  refusedStarted_ = false;
}

bool BrowserView::UserActedJustNow() const {
  return lastUserAction_.isValid() && lastUserAction_.msecsTo(Clock::Now()) <= qint64(kUserActionSeconds * 1000);
}

bool BrowserView::Navigation(const QUrl& url, const QString& written, WebNavigationType type, bool isMainFrame) {
  if (!PageTransportAllowed(url)) {
    Log(QStringLiteral("browser view refused a cleartext address: %1").arg(url.host()));
    if (isMainFrame) Refused(url);
    return false;
  }
  // Scripts can click links and send forms; those are the page's doing, not the citizen's.
  if (IsUserNavigation(type) && !UserActedJustNow()) type = WebNavigationType::Other;
  const bool allowed = ShouldStart(LinkAddress(written, url), type);
  if (!allowed && isMainFrame) Refused(url);
  if (allowed && isMainFrame && IsPageAddress(url)) {
    // The page moves on: it waits on no dialog any more.
    dialogs_.End();
    // Where the citizen's tap leads he may be asked again; a page going on by itself may not.
    if (IsUserNavigation(type)) dialogs_.OpenedAnew();
  }
  return allowed;
}

void BrowserView::LoadingChanged(int status, const QUrl& url, int errorCode, const QString& errorText) {
  using Status = BrowserEngine::LoadStatus;
  // An address the engine hands outside (tel: and the like) is reported as started even before it
  // is asked about: that is no page load, and its end only matters when it broke off the page's
  // load. A refused page navigation is still reported as started and aborted; for the app it
  // never happened. A refused redirect is only reported as aborted: that ends the load under
  // way, which the delegate hears of as a failure.
  if (!IsPageAddress(url)) {
    if (url == refusedUrl_) refusedUrl_.clear();
    if (status != static_cast<int>(Status::Started)) ++outsideAddressEnds_[url];
    if (status == static_cast<int>(Status::Started) || !loading_) return;
  } else if (!refusedUrl_.isEmpty() && url == refusedUrl_) {
    if (status == static_cast<int>(Status::Started)) {
      refusedStarted_ = true;
      return;
    }
    const bool endsLoadUnderWay = loading_ && !refusedStarted_;
    refusedUrl_.clear();
    refusedStarted_ = false;
    if (!endsLoadUnderWay) return;
  }
  switch (static_cast<Status>(status)) {
    case Status::Started:
      dialogs_.End();
      requestUrl_ = url;
      loading_ = true;
      stopped_ = false;
      NotifyStart();
      break;
    case Status::Succeeded:
      // A page that moved on by itself while it loaded ends where it went.
      requestUrl_ = url;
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

void BrowserView::OpenAnew() {
  dialogs_.End();
  dialogs_.OpenedAnew();
}

void BrowserView::LoadRequest(const QUrl& url) {
  OpenAnew();
  if (unavailable_) FailUnavailable(url);
  if (engine_) engine_->Load(url);
}

void BrowserView::LoadHTMLString(const QString& html, const QUrl& baseUrl) {
  const QUrl base = baseUrl.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseUrl;
  OpenAnew();
  if (unavailable_) FailUnavailable(base);
  if (engine_) engine_->SetHtml(html, base);
}

void BrowserView::StopLoading() {
  // The engine reports the stop later; that report is ours, not a failure.
  if (loading_) stopped_ = true;
  if (engine_) engine_->Stop();
}

QSize BrowserView::ContentSize() const { return engine_ ? engine_->ContentsSize() : QSize(); }

void BrowserView::Reload() {
  OpenAnew();
  if (engine_) engine_->Reload();
}
void BrowserView::GoBack() {
  OpenAnew();
  if (engine_) engine_->Back();
}
void BrowserView::GoForward() {
  OpenAnew();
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
