// The vo-browser module: BrowserEngine on Qt WebEngine. Built as a module of its own, loaded by
// BrowserView at first use.
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <memory>
#include <optional>
#include <utility>

#include "platform/web/BrowserEngine.h"

namespace {

using platform::BrowserEngine;
using platform::WebNavigationType;

WebNavigationType ToWebNavigationType(QWebEnginePage::NavigationType type) {
  switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return WebNavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted: return WebNavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return WebNavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload: return WebNavigationType::Reload;
    default: return WebNavigationType::Other;
  }
}

// Every request any page makes passes the app's transport rule first.
class TransportInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  TransportInterceptor(bool (*allowed)(const QUrl&), QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), allowed_(allowed) {}

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    QUrl url = info.requestUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("ws")) url.setScheme(QStringLiteral("http"));
    if (scheme == QLatin1String("wss")) url.setScheme(QStringLiteral("https"));
    if (!allowed_(url)) info.block(true);
  }

 private:
  bool (*allowed_)(const QUrl&);
};

// Starts the engine, once, before its first page and view.
//
// Pages are drawn in software into the window's own backing store. With Qt Quick's default
// (OpenGL) the first engine view makes its window a GL-composed one, which Qt does by replacing
// the window's native surface: on a display the whole window stays black until it has been
// composed again, seconds while the engine starts.
//
// The interceptor hears of a redirect only while the engine already follows it: a picture,
// stylesheet, script or a script's request moved on to a cleartext address elsewhere would be
// fetched before the refusal lands. The engine's own proxy rules act before anything is sent, so
// cleartext to any host but this machine goes to the refusing port and fails there.
//
// WebRTC talks to any host over UDP outside both the interceptor and the proxy. Pages get no
// peer connections (NoPeerConnections); one a page makes all the same may use no UDP at all. Its
// relay over TCP is not the proxy's: the engine resolves one as an https address, and a rule
// for those would take ordinary pages too.
//
// The engine reads its flags once, as it starts; the variable goes back to what it was, so that
// programs the app starts later do not inherit them.
void StartEngine(quint16 refusingPort) {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  constexpr char kFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";
  const bool hadFlags = qEnvironmentVariableIsSet(kFlags);
  const QByteArray flags = qgetenv(kFlags);
  QByteArray engineFlags = flags + " --force-webrtc-ip-handling-policy=disable_non_proxied_udp";
  if (refusingPort) {
    engineFlags += " --proxy-server=http=127.0.0.1:" + QByteArray::number(refusingPort) +
                   " --proxy-bypass-list=<-loopback>;127.0.0.0/8;::1/128;localhost";
  }
  qputenv(kFlags, engineFlags);
  QWebEngineProfile::defaultProfile();
  if (hadFlags)
    qputenv(kFlags, flags);
  else
    qunsetenv(kFlags);
}

QString ScriptSource(const QString& resource) {
  QFile source(resource);
  source.open(QIODevice::ReadOnly);
  return QString::fromUtf8(source.readAll());
}

// No page the app shows needs WebRTC. Kept off UDP by the engine's flags, it would still reach
// any relay a page names over TCP, outside the interceptor and the proxy; the engine has no
// switch to turn it off (no Blink runtime feature for peer connections in Qt 6.4), so the script
// takes its interfaces out of every window a page can reach.
QWebEngineScript NoPeerConnections() {
  QWebEngineScript script;
  script.setName(QStringLiteral("NoPeerConnections"));
  script.setSourceCode(ScriptSource(QStringLiteral(":/vo-browser/NoPeerConnections.js")));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  return script;
}

// What starts the messages of LinksAsWritten: drawn for the process, so no page can know it.
const QString& LinkMarker() {
  static const QString marker = [] {
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QStringLiteral("vo-link-") + QString::fromLatin1(bytes.toHex());
  }();
  return marker;
}

// Every link activated in any frame, as the page wrote its address.
QWebEngineScript LinksAsWritten() {
  QWebEngineScript script;
  script.setName(QStringLiteral("LinksAsWritten"));
  script.setSourceCode(ScriptSource(QStringLiteral(":/vo-browser/LinksAsWritten.js")) +
                       QStringLiteral("('%1');").arg(LinkMarker()));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(true);
  return script;
}

// Nothing of the sites is kept on disk: one shared profile, off the record, under the app's
// transport rule.
QWebEngineProfile* SharedProfile(const BrowserEngine::Events& events) {
  static bool prepared = false;
  if (!prepared) {
    prepared = true;
    StartEngine(events.refusingPort);
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    if (events.transportAllowed)
      profile->setUrlRequestInterceptor(new TransportInterceptor(events.transportAllowed, profile));
    profile->scripts()->insert(NoPeerConnections());
    profile->scripts()->insert(LinksAsWritten());
  }
  return QWebEngineProfile::defaultProfile();
}

class Page : public QWebEnginePage {
 public:
  Page(QObject* parent, const BrowserEngine::Events* events)
      : QWebEnginePage(SharedProfile(*events), parent), events_(events) {}

  // Waiting for the answer to a dialog of its own.
  bool Waiting() const { return wait_ != nullptr; }
  // Its engine is going: nothing is told any more, and a dialog no longer waits for its answer.
  void Detach() {
    events_ = nullptr;
    if (wait_) wait_->quit();
  }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    // The link activated last, if this is where it leads; the click comes before its navigation.
    QString written;
    if (activated_.second == url && !activated_.first.isNull()) {
      written = activated_.first;
      activated_ = {};
    }
    if (!events_) return false;
    return !events_->navigation || events_->navigation(url, written, ToWebNavigationType(type), isMainFrame);
  }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
    if (!message.startsWith(LinkMarker())) return;
    const QJsonArray link = QJsonDocument::fromJson(message.mid(LinkMarker().size()).toUtf8()).array();
    if (link.size() == 2) activated_ = {link[0].toString(), QUrl(link[1].toString())};
  }
  // Qt's own dialogs would hold the citizen in a window of their own, and take the keys typed
  // for the app; the view shows them as the app's own, or not at all.
  void javaScriptAlert(const QUrl& origin, const QString& message) override {
    Ask(BrowserEngine::PageDialog::Alert, origin, message);
  }
  bool javaScriptConfirm(const QUrl& origin, const QString& message) override {
    // The engine's own question as the citizen leaves a page that would keep him: he may always go.
    if (message == LeavingQuestion()) return true;
    return Ask(BrowserEngine::PageDialog::Confirm, origin, message);
  }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }

 private:
  // What Qt asks, through javaScriptConfirm, before leaving a page whose beforeunload handler
  // wants to keep it.
  static QString LeavingQuestion() {
    return QCoreApplication::translate("QWebEnginePage",
                                       "Are you sure you want to leave this page? Changes that you made may not be saved.");
  }

  // The engine wants the answer before the call returns, so the page waits in a loop of its own,
  // as a modal dialog would. The page may be let go meanwhile (its engine goes): then it is
  // deleted only once the loop is over, and nothing of it is touched here.
  bool Ask(BrowserEngine::PageDialog kind, const QUrl& origin, const QString& message) {
    if (!events_ || !events_->dialog || wait_) return false;
    QEventLoop loop;
    auto answer = std::make_shared<std::optional<bool>>();
    const auto answered = [answer, waiting = QPointer<QEventLoop>(&loop)](bool yes) {
      if (!answer->has_value()) *answer = yes;
      if (waiting) waiting->quit();
    };
    if (!events_->dialog(kind, origin, message, answered)) return false;
    if (answer->has_value()) return **answer;
    QPointer<Page> self(this);
    wait_ = &loop;
    loop.exec();
    if (!self) return false;
    wait_ = nullptr;
    return answer->value_or(false);
  }

  const BrowserEngine::Events* events_;
  std::pair<QString, QUrl> activated_;  // as written, as the engine will navigate to it
  QEventLoop* wait_ = nullptr;
};

class WebEngineBrowser : public BrowserEngine {
 public:
  WebEngineBrowser(QWidget* parent, Events events) : events_(std::move(events)) {
    // The page belongs to the browser view, not the engine view: it outlives an engine view
    // deleted by others. Made first, since its profile starts the engine.
    auto* page = new Page(parent, &events_);
    page_ = page;
    view_ = new QWebEngineView(parent);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    view_->setPage(page);
    QObject::connect(page, &QWebEnginePage::loadingChanged, view_, [this](const QWebEngineLoadingInfo& info) {
      if (events_.loading)
        events_.loading(static_cast<LoadStatus>(info.status()), info.url(), info.errorCode(), info.errorString());
    });
  }

  ~WebEngineBrowser() override {
    // No load signal may reach a half-destroyed view; the view goes before its page. A page
    // waiting for a dialog's answer is inside one of its own calls: it goes once that is over.
    if (page_) page_->disconnect();
    delete view_;
    if (page_ && page_->Waiting()) {
      page_->Detach();
      page_->setParent(nullptr);
      page_->deleteLater();
    } else {
      delete page_;
    }
  }

  QWidget* Widget() const override { return view_; }
  void Load(const QUrl& url) override {
    if (view_) view_->load(url);
  }
  void SetHtml(const QString& html, const QUrl& baseUrl) override {
    if (view_) view_->setHtml(html, baseUrl);
  }
  void Stop() override {
    if (view_) view_->stop();
  }
  QSize ContentsSize() const override { return view_ ? view_->page()->contentsSize().toSize() : QSize(); }
  void Reload() override {
    if (view_) view_->reload();
  }
  void Back() override {
    if (view_) view_->back();
  }
  void Forward() override {
    if (view_) view_->forward();
  }
  bool CanGoBack() const override { return view_ && view_->history()->canGoBack(); }
  bool CanGoForward() const override { return view_ && view_->history()->canGoForward(); }
  void RunScript(const QString& script, std::function<void(const QVariant&)> done) override {
    if (!view_) {
      done(QVariant());
      return;
    }
    view_->page()->runJavaScript(script, std::move(done));
  }

 private:
  Events events_;
  // A container that clears the browser view's subviews deletes the engine view with them.
  QPointer<QWebEngineView> view_;
  QPointer<Page> page_;
};

}  // namespace

extern "C" Q_DECL_EXPORT BrowserEngine* vo_make_browser_engine(QWidget* parent, BrowserEngine::Events events) {
  return new WebEngineBrowser(parent, std::move(events));
}
