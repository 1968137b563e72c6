#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <optional>

#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "platform/web/BrowserView.h"
#include "platform/web/RefusingPort.h"
#include "platform/ui/UserActions.h"
#include "tests/support/OtherLinks.h"
#include "tests/support/PageTaps.h"
#include "tests/support/TelephoneLinks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTaps.h"

namespace {

using platform::WebNavigationType;

// WebEngine works in its own processes and threads, outside virtual time: pump real events
// until the page has answered.
bool PumpUntil(const std::function<bool()>& predicate) { return testing_support::PumpRealEventsUntil(predicate, 60); }

class RecordingDelegate : public platform::WebViewDelegate {
 public:
  bool webView(platform::WebView* view, const QUrl& url, WebNavigationType type) override {
    events << QStringLiteral("should %1 %2").arg(static_cast<int>(type)).arg(url.scheme() == QLatin1String("tel") ? url.toString() : url.path());
    urls << url;
    // Nothing leaves for the system from here.
    return !keepPage && url.scheme() != QLatin1String("tel") && !url.path().endsWith(QStringLiteral("refused"));
  }
  void webViewDidStartLoad(platform::WebView* view) override { events << QStringLiteral("start ") + view->RequestUrl().path(); }
  void webViewDidFinishLoad(platform::WebView*) override { events << QStringLiteral("finish"); }
  void webView(platform::WebView*, const platform::Error& error) override {
    events << QStringLiteral("fail");
    lastError = error;
  }

  std::string Log() const { return events.join(QLatin1Char('|')).toStdString(); }
  bool Ended() const { return events.contains(QStringLiteral("finish")) || events.contains(QStringLiteral("fail")); }
  QStringList events;
  QList<QUrl> urls;  // asked about, as given
  bool keepPage = false;  // refuses every navigation
  platform::Error lastError;
};

// A phone-sized view on the screen, its delegate recording.
void Show(platform::BrowserView& view, RecordingDelegate& delegate) {
  view.resize(320, 480);
  view.SetDelegate(&delegate);
  view.show();
}

TEST(BrowserViewTest, LoadsFromTheStandInRunsScriptsEvaluatesOneAndReportsFailure) {
  auto service = testing_support::StartStandIn();
  service->Override(QStringLiteral("/Insurance/Index"),
                    platform::SimResponse::Text("<html><head><title>网上投保</title></head><body>"
                                                "<p id=\"p\">投保</p><a id=\"back\" href=\"/gobacktoIndex\">返回</a>"
                                                "<a id=\"no\" href=\"/refused\">拒绝</a>"
                                                "<script>document.getElementById('p').textContent = 'script ran';</script>"
                                                "</body></html>",
                                                200, "text/html; charset=utf-8"));
  service->Override(QStringLiteral("/gobacktoIndex"), platform::SimResponse::Text("<p>home</p>", 200, "text/html"));

  platform::BrowserView view;
  RecordingDelegate delegate;
  Show(view, delegate);

  view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Insurance/Index")));
  ASSERT_TRUE(PumpUntil([&] { return delegate.Ended(); })) << delegate.Log();
  EXPECT_EQ(delegate.Log(), "should 5 /Insurance/Index|start /Insurance/Index|finish");
  EXPECT_EQ(service->RequestsTo(QStringLiteral("/Insurance/Index")).size(), 1u);

  auto owner = std::make_shared<int>(0);
  QVariant text, sum;
  view.EvaluateScript(QStringLiteral("document.getElementById('p').textContent"), owner, [&](const QVariant& v) { text = v; });
  view.EvaluateScript(QStringLiteral("6 * 7"), owner, [&](const QVariant& v) { sum = v; });
  ASSERT_TRUE(PumpUntil([&] { return text.isValid() && sum.isValid(); }));
  EXPECT_EQ(text.toString(), QStringLiteral("script ran"));
  EXPECT_EQ(sum.toInt(), 42);

  // A link refused by the delegate goes nowhere; an allowed one is asked about, then loads. Both
  // are clicked by a script, not a finger: they are the page's doing.
  delegate.events.clear();
  view.EvaluateScript(QStringLiteral("document.getElementById('no').click(); 1"), owner, [](const QVariant&) {});
  ASSERT_TRUE(PumpUntil([&] { return !delegate.events.isEmpty(); }));
  view.EvaluateScript(QStringLiteral("document.getElementById('back').click(); 1"), owner, [](const QVariant&) {});
  ASSERT_TRUE(PumpUntil([&] { return delegate.Ended(); })) << delegate.Log();
  EXPECT_EQ(delegate.Log(), "should 5 /refused|should 5 /gobacktoIndex|start /gobacktoIndex|finish");
  EXPECT_TRUE(service->RequestsTo(QStringLiteral("/refused")).empty());
  EXPECT_TRUE(view.CanGoBack());

  // A site that cannot be reached reports a failure, not a finish.
  service->Override(QStringLiteral("/Insurance/Gone"), platform::SimResponse::Dropped());
  delegate.events.clear();
  view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Insurance/Gone")));
  ASSERT_TRUE(PumpUntil([&] { return delegate.Ended(); })) << delegate.Log();
  EXPECT_EQ(delegate.Log(), "should 5 /Insurance/Gone|start /Insurance/Gone|fail");
  EXPECT_NE(delegate.lastError.code, 0);
}

}  // namespace

TEST(BrowserView, OutlivesItsEngineViewBeingClearedAway) {
  // A container that clears a screen's subviews takes the engine view with them; the browser
  // view must then neither crash on use nor on its own destruction.
  auto* browser = new platform::BrowserView();
  delete browser->EngineView();
  EXPECT_EQ(browser->EngineView(), nullptr);
  browser->LoadRequest(QUrl(QStringLiteral("http://127.0.0.1:1/")));
  EXPECT_FALSE(browser->CanGoBack());
  EXPECT_TRUE(browser->ContentSize().isEmpty());
  bool answered = false;
  browser->EvaluateScript(QStringLiteral("1"), platform::Guard(), [&](const QVariant& v) {
    answered = true;
    EXPECT_FALSE(v.isValid());
  });
  EXPECT_TRUE(answered);
  delete browser;
}


// Scripts can click links; only a finger's (or key's) press and release on the view within the
// last moment makes a navigation count as the citizen's.
TEST(BrowserViewTest, OnlyATapOnThePageJustBeforeCountsAsAClickedLink) {
  auto service = testing_support::StartStandIn();
  service->Override(QStringLiteral("/Tap/Index"),
                    platform::SimResponse::Text("<html><body style=\"font-size:40px\">"
                                                "<a id=\"go\" href=\"/Tap/Next\">下一页</a><p id=\"blank\">空白处</p>"
                                                "<a id=\"auto\" href=\"/Tap/refused\">自动</a>"
                                                "<script>window.addEventListener('load', function () {"
                                                " document.getElementById('auto').click(); });</script>"
                                                "</body></html>",
                                                200, "text/html; charset=utf-8"));
  service->Override(QStringLiteral("/Tap/Next"),
                    platform::SimResponse::Text("<html><body style=\"font-size:40px\"><p id=\"blank\">空白处</p>"
                                                "<a id=\"back\" href=\"/Tap/refused\">返回</a></body></html>",
                                                200, "text/html; charset=utf-8"));
  platform::BrowserView view;
  RecordingDelegate delegate;
  Show(view, delegate);

  // The page clicks a link by itself as it loads: not a tapped link.
  view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Tap/Index")));
  ASSERT_TRUE(PumpUntil([&] { return delegate.events.contains(QStringLiteral("should 5 /Tap/refused")); })) << delegate.Log();
  EXPECT_FALSE(delegate.events.contains(QStringLiteral("should 0 /Tap/refused"))) << delegate.Log();
  ASSERT_TRUE(PumpUntil([&] { return delegate.Ended(); })) << delegate.Log();

  // A finger on the link.
  delegate.events.clear();
  ASSERT_TRUE(testing_support::TapPageElement(view, QStringLiteral("go")));
  ASSERT_TRUE(PumpUntil([&] { return delegate.Ended(); })) << delegate.Log();
  EXPECT_EQ(delegate.Log(), "should 0 /Tap/Next|start /Tap/Next|finish");

  auto owner = std::make_shared<int>(0);
  auto scriptClick = [&] {
    delegate.events.clear();
    view.EvaluateScript(QStringLiteral("document.getElementById('back').click(); 1"), owner, [](const QVariant&) {});
    EXPECT_TRUE(PumpUntil([&] { return !delegate.events.isEmpty(); }));
    return delegate.Log();
  };
  // A script that answers a tap right away acts for the citizen; a moment later it no longer does.
  ASSERT_TRUE(testing_support::TapPageElement(view, QStringLiteral("blank")));
  EXPECT_EQ(scriptClick(), "should 0 /Tap/refused");
  ASSERT_TRUE(testing_support::TapPageElement(view, QStringLiteral("blank")));
  testing_support::VirtualClock().Advance(platform::BrowserView::kUserActionSeconds + 0.5);
  EXPECT_EQ(scriptClick(), "should 5 /Tap/refused");
}

// A tapped link's address is reported as the page wrote it: the engine hands addresses over as
// QUrl, which alone would dial 238.124.28.71 for "tel://4001111111". A link the page points
// elsewhere as it is tapped is reported where the engine goes.
TEST(BrowserViewTest, TelephoneLinksAreReportedWithTheirNumbersAsWritten) {
  auto service = testing_support::StartStandIn();
  service->Override(QStringLiteral("/Tel"),
                    platform::SimResponse::Text(QStringLiteral("<html><body style=\"font-size:20px\">%1"
                                                               "<a id=\"moved\" href=\"tel://4001111111\">改号</a><script>"
                                                               "document.getElementById('moved').addEventListener('click',"
                                                               " function () { this.href = 'tel:95518'; });</script>"
                                                               "</body></html>")
                                                    .arg(testing_support::TelephoneLinksHtml())
                                                    .toUtf8(),
                                                200, "text/html; charset=utf-8"));
  platform::BrowserView view;
  RecordingDelegate delegate;
  Show(view, delegate);
  view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Tel")));
  ASSERT_TRUE(PumpUntil([&] { return delegate.Ended(); })) << delegate.Log();

  const auto tap = [&](const QString& id) {
    delegate.events.clear();
    EXPECT_TRUE(testing_support::TapPageElement(view, id));
    EXPECT_TRUE(PumpUntil([&] { return !delegate.events.isEmpty(); }));
    return delegate.Log();
  };
  for (int i = 0; i < testing_support::kTelephoneLinkCount; ++i) {
    const testing_support::TelephoneLink& link = testing_support::kTelephoneLinks[i];
    SCOPED_TRACE(link.href);
    EXPECT_EQ(tap(testing_support::TelephoneLinkId(i)), std::string("should 0 tel:") + link.number);
  }
  EXPECT_EQ(tap(QStringLiteral("moved")), "should 0 tel:95518");
}

// Every other link that is no page, and a page of another site, reaches the delegate exactly as
// the page wrote it, "//" and all: only a telephone link's number is taken out.
TEST(BrowserViewTest, OtherLinksAreReportedExactlyAsWritten) {
  using testing_support::kOtherLinks;
  auto service = testing_support::StartStandIn();
  service->Override(QStringLiteral("/Links"),
                    platform::SimResponse::Text(QStringLiteral("<html><body style=\"font-size:20px\">%1</body></html>")
                                                    .arg(testing_support::OtherLinksHtml())
                                                    .toUtf8(),
                                                200, "text/html; charset=utf-8"));
  platform::BrowserView view;
  RecordingDelegate delegate;
  Show(view, delegate);
  view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Links")));
  ASSERT_TRUE(PumpUntil([&] { return delegate.Ended(); })) << delegate.Log();
  delegate.keepPage = true;

  for (int i = 0; i < testing_support::kOtherLinkCount; ++i) {
    SCOPED_TRACE(kOtherLinks[i]);
    delegate.events.clear();
    delegate.urls.clear();
    ASSERT_TRUE(testing_support::TapPageElement(view, testing_support::OtherLinkId(i)));
    ASSERT_TRUE(PumpUntil([&] { return !delegate.urls.isEmpty(); })) << delegate.Log();
    EXPECT_EQ(delegate.urls.first().toEncoded().toStdString(), kOtherLinks[i]);
    EXPECT_TRUE(delegate.events.first().startsWith(QStringLiteral("should 0 "))) << delegate.Log();
  }
}

// A page's own click handlers may point a link at a number as it is tapped, after the engine has
// read the address it had: the number is the one it leads to once the page's handlers are done,
// tapped or activated from the keys.
TEST(BrowserViewTest, ALinkThePageChangesAsItIsTappedIsReportedWhereItLeadsThen) {
  auto service = testing_support::StartStandIn();
  service->Override(QStringLiteral("/Changed"),
                    platform::SimResponse::Text(testing_support::ChangedTelephoneLinksPage(QStringLiteral("客服")),
                                                200, "text/html; charset=utf-8"));
  platform::BrowserView view;
  RecordingDelegate delegate;
  Show(view, delegate);
  const auto load = [&] {
    delegate.events.clear();
    view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Changed")));
    ASSERT_TRUE(PumpUntil([&] { return delegate.Ended(); })) << delegate.Log();
  };
  load();
  const auto reported = [&] {
    EXPECT_TRUE(PumpUntil([&] { return !delegate.events.isEmpty(); }));
    return delegate.Log();
  };
  for (const testing_support::ChangedTelephoneLink& link : testing_support::kChangedTelephoneLinks) {
    SCOPED_TRACE(link.how);
    delegate.events.clear();
    ASSERT_TRUE(testing_support::TapPageElement(view, QString::fromUtf8(link.id)));
    EXPECT_EQ(reported(), std::string("should 0 tel:") + link.number);
  }

  // The same links, each focused and activated by Return, on the page as it was. One with no
  // address is no link to the keys.
  load();
  view.EngineView()->setFocus();
  ASSERT_TRUE(testing_support::WaitUntilPageDrawn(view));
  auto owner = std::make_shared<int>(0);
  for (const testing_support::ChangedTelephoneLink& link : testing_support::kChangedTelephoneLinks) {
    SCOPED_TRACE(link.how);
    QString focus;
    view.EvaluateScript(QStringLiteral("(function (link) { if (!link.hasAttribute('href')) return 'no address';"
                                       " link.focus(); return document.activeElement === link ? 'focused' : 'not focused'; })"
                                       "(document.getElementById('%1'))")
                            .arg(QString::fromUtf8(link.id)),
                        owner, [&](const QVariant& value) { focus = value.toString(); });
    ASSERT_TRUE(PumpUntil([&] { return !focus.isEmpty(); }));
    if (focus == QStringLiteral("no address")) continue;
    ASSERT_EQ(focus, QStringLiteral("focused"));
    delegate.events.clear();
    platform::UserActions::PressOnKeyboard(&view, Qt::Key_Return);
    EXPECT_EQ(reported(), std::string("should 0 tel:") + link.number);
  }
}

// Pages, their frames and pictures, and redirects keep to the app's transport rule: cleartext
// only to loopback. 0.0.0.0 reaches the stand-in on this machine, yet is no loopback address.
TEST(BrowserViewTest, PagesAndWhatTheyLoadKeepToTheTransportRule) {
  auto service = testing_support::StartStandIn();
  const QString far = QStringLiteral("http://0.0.0.0:%1").arg(service->Port());
  service->Override(QStringLiteral("/Rule/Index"),
                    platform::SimResponse::Text(("<html><body><p>规则</p><img src=\"/Rule/near.png\"><img src=\"" + far +
                                                 "/Rule/far.png\"><iframe src=\"" + far + "/Rule/frame\"></iframe>"
                                                 "</body></html>").toUtf8(),
                                                200, "text/html; charset=utf-8"));
  platform::SimResponse moved = platform::SimResponse::Text("moved", 302);
  moved.headers.append({"Location", (far + "/Rule/elsewhere").toUtf8()});
  service->Override(QStringLiteral("/Rule/Moved"), moved);

  platform::BrowserView view;
  RecordingDelegate delegate;
  Show(view, delegate);

  // The page loads; what it would fetch from elsewhere over cleartext does not.
  view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Rule/Index")));
  ASSERT_TRUE(PumpUntil([&] { return delegate.Ended() && !service->RequestsTo(QStringLiteral("/Rule/near.png")).empty(); }))
      << delegate.Log();
  EXPECT_EQ(delegate.Log(), "should 5 /Rule/Index|start /Rule/Index|finish");

  // A redirect there ends the load as a failure: nothing keeps loading.
  delegate.events.clear();
  view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Rule/Moved")));
  ASSERT_TRUE(PumpUntil([&] { return delegate.Ended(); })) << delegate.Log();
  EXPECT_EQ(delegate.Log(), "should 5 /Rule/Moved|start /Rule/Moved|fail");
  EXPECT_FALSE(view.IsLoading());

  // Such a page asked for directly is not even put to the delegate.
  delegate.events.clear();
  view.LoadRequest(QUrl(far + QStringLiteral("/Rule/page")));
  view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Rule/Index")));
  ASSERT_TRUE(PumpUntil([&] { return delegate.Ended(); })) << delegate.Log();
  EXPECT_EQ(delegate.Log(), "should 5 /Rule/Index|start /Rule/Index|finish");

  for (const char* path : {"/Rule/far.png", "/Rule/frame", "/Rule/elsewhere", "/Rule/page"}) {
    EXPECT_TRUE(service->RequestsTo(QString::fromLatin1(path)).empty()) << path;
  }
}

// What a page loads may be moved elsewhere by its server: no picture, stylesheet, script or
// script's request (fetch, XHR) sent on to a cleartext address that is no loopback is fetched
// there, while a move that stays on loopback is followed. Several of each, since a check that only races the redirect lets some
// through and not others.
TEST(BrowserViewTest, WhatAPageLoadsIsNotRedirectedToCleartextElsewhere) {
  auto service = testing_support::StartStandIn();
  const QString far = QStringLiteral("http://0.0.0.0:%1").arg(service->Port());
  auto redirect = [&](const QString& from, const QString& to) {
    platform::SimResponse moved = platform::SimResponse::Text("moved", 302);
    moved.headers.append({QByteArray("Location"), to.toUtf8()});
    service->Override(from, moved);
  };
  const QStringList parts{QStringLiteral("<img src=\"%1\">"), QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">"),
                          QStringLiteral("<script src=\"%1\"></script>")};
  QString page = QStringLiteral("<html><body><p>跳转</p>");
  QStringList farPaths;
  for (int i = 0; i < 60; ++i) {
    for (const QString& part : parts) {
      const QString name = QStringLiteral("/Hop/%1-%2").arg(farPaths.size()).arg(part.section(QLatin1Char(' '), 0, 0).mid(1));
      redirect(name, far + name + QStringLiteral("-far"));
      farPaths << name + QStringLiteral("-far");
      page += part.arg(name);
    }
  }
  // A script's own requests, as the page's XHR once went: each settled one is counted, and the
  // page reports when all have.
  QStringList requests;
  for (int i = 0; i < 40; ++i) {
    const QString name = QStringLiteral("/Hop/%1-%2").arg(farPaths.size()).arg(i % 2 ? QStringLiteral("xhr") : QStringLiteral("fetch"));
    redirect(name, far + name + QStringLiteral("-far"));
    farPaths << name + QStringLiteral("-far");
    requests << (i % 2 ? QStringLiteral("viaXhr('%1')") : QStringLiteral("viaFetch('%1')")).arg(name);
  }
  page += QStringLiteral(
              "<script>function viaFetch(path) { return fetch(path).catch(function () {}); }"
              "function viaXhr(path) { return new Promise(function (settled) { var x = new XMLHttpRequest();"
              " x.open('GET', path); x.onloadend = settled; x.send(); }); }"
              "Promise.all([%1]).then(function () { fetch('/Hop/settled'); });</script>")
              .arg(requests.join(QLatin1Char(',')));
  redirect(QStringLiteral("/Hop/stays.css"), QStringLiteral("/Hop/near.css"));
  service->Override(QStringLiteral("/Hop/near.css"), platform::SimResponse::Text("p { color: red }", 200, "text/css"));
  service->Override(QStringLiteral("/Hop/settled"), platform::SimResponse::Text("", 200, "text/plain"));
  page += QStringLiteral("<link rel=\"stylesheet\" href=\"/Hop/stays.css\"></body></html>");
  service->Override(QStringLiteral("/Hop/Index"), platform::SimResponse::Text(page.toUtf8(), 200, "text/html; charset=utf-8"));

  platform::BrowserView view;
  RecordingDelegate delegate;
  Show(view, delegate);

  // The page's load ends once each of its parts has been fetched or refused; its script's
  // requests may settle later.
  view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Hop/Index")));
  ASSERT_TRUE(PumpUntil([&] { return delegate.Ended() && !service->RequestsTo(QStringLiteral("/Hop/settled")).empty(); }))
      << delegate.Log();
  EXPECT_EQ(delegate.Log(), "should 5 /Hop/Index|start /Hop/Index|finish");
  EXPECT_EQ(service->RequestsTo(QStringLiteral("/Hop/near.css")).size(), 1u);
  QStringList unasked, fetchedFar;
  for (const QString& path : farPaths) {
    if (service->RequestsTo(path.chopped(4)).size() != 1) unasked << path.chopped(4);
    if (!service->RequestsTo(path).empty()) fetchedFar << path;
  }
  EXPECT_EQ(unasked.join(QLatin1Char(' ')).toStdString(), "");
  EXPECT_EQ(fetchedFar.join(QLatin1Char(' ')).toStdString(), "");
}

namespace {

// The refusing port where the engine sends cleartext for other hosts: ours, held, and it takes
// no connection.
TEST(BrowserViewTest, TheRefusingPortIsHeldAndTakesNoConnection) {
  const quint16 port = platform::RefusingPort::Get();
  ASSERT_NE(port, 0);
  EXPECT_EQ(platform::RefusingPort::Get(), port);
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(PumpUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState || socket.state() == QAbstractSocket::ConnectedState; }));
  EXPECT_EQ(socket.error(), QAbstractSocket::ConnectionRefusedError);
}

// A machine where no loopback port can be bound: nothing would stop a page's cleartext to
// other hosts, so no page loads, every load fails, and the view says so where the page would be.
TEST(BrowserViewTest, WithoutARefusingPortNoPageLoadsAndTheCitizenIsTold) {
  auto service = testing_support::StartStandIn();
  service->Override(QStringLiteral("/Closed/Index"), platform::SimResponse::Text("<p>页面</p>", 200, "text/html; charset=utf-8"));
  const QUrl address(service->BaseUrl() + QStringLiteral("/Closed/Index"));
  platform::RefusingPort::InstallBinding([] { return quint16(0); });
  platform::BrowserView view;
  platform::RefusingPort::InstallBinding(nullptr);
  view.resize(320, 480);
  RecordingDelegate delegate;
  view.SetDelegate(&delegate);
  view.show();

  EXPECT_EQ(view.EngineView(), nullptr);
  view.LoadRequest(address);
  view.LoadHTMLString(QStringLiteral("<p>内容</p>"));
  EXPECT_TRUE(delegate.events.isEmpty()) << "loads end after the call";
  testing_support::VirtualClock().Advance(0);
  EXPECT_EQ(delegate.Log(), "fail|fail");
  EXPECT_EQ(delegate.lastError.userInfo.value(QStringLiteral("error")).toString(),
            QString::fromUtf8(platform::BrowserView::kUnavailableText));
  EXPECT_FALSE(view.IsLoading());
  EXPECT_TRUE(service->RequestsTo(QStringLiteral("/Closed/Index")).empty());
  platform::Label* message = testing_support::FindView<platform::Label>(&view);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Text(), QString::fromUtf8(platform::BrowserView::kUnavailableText));
  EXPECT_FALSE(testing_support::ShownPart(message).isEmpty());
  testing_support::WriteScreenshot(QStringLiteral("browser-view-unavailable"), &view);

  // A view made once a port can be had loads again.
  platform::BrowserView later;
  later.resize(320, 480);
  RecordingDelegate laterDelegate;
  later.SetDelegate(&laterDelegate);
  later.show();
  later.LoadRequest(address);
  ASSERT_TRUE(PumpUntil([&] { return laterDelegate.Ended(); })) << laterDelegate.Log();
  EXPECT_EQ(laterDelegate.Log(), "should 5 /Closed/Index|start /Closed/Index|finish");
}

// The engine's sandbox switches, as the test programs set them, put back at the end of a scope.
class EngineSwitches {
 public:
  EngineSwitches() : disable_(Get(kDisable)), flags_(Get(kFlags)) {}
  ~EngineSwitches() { Set(disable_, flags_); }
  // An absent value unsets the variable.
  static void Set(const std::optional<QByteArray>& disable, const std::optional<QByteArray>& flags) {
    if (disable) qputenv(kDisable, *disable); else qunsetenv(kDisable);
    if (flags) qputenv(kFlags, *flags); else qunsetenv(kFlags);
  }

 private:
  static std::optional<QByteArray> Get(const char* name) {
    return qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
  }
  static constexpr char kDisable[] = "QTWEBENGINE_DISABLE_SANDBOX";
  static constexpr char kFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";
  std::optional<QByteArray> disable_, flags_;
};

// As root the engine ends the whole process unless its sandbox is off: then no page loads, the
// citizen is told, and the console says why. With the sandbox off, or not as root, pages load.
// The engine reads its switches once, as it starts: it is started first with the test program's
// own, so that no case without the switch can start it as root.
TEST(BrowserViewTest, AsRootPagesLoadOnlyWithTheEngineSandboxOff) {
  struct Case {
    const char* name;
    unsigned userId;
    std::optional<QByteArray> disableSandbox, flags;
    bool loads;
  };
  const Case cases[] = {
      {"root, sandbox off by variable", 0, "1", std::nullopt, true},
      {"root, --no-sandbox among the flags", 0, std::nullopt, "--disable-gpu --no-sandbox", true},
      {"root, -no-sandbox quoted", 0, std::nullopt, "\"-no-sandbox\"", true},
      {"not root, no switch", 1000, std::nullopt, std::nullopt, true},
      {"root, no switch", 0, std::nullopt, std::nullopt, false},
      {"root, other flags only", 0, std::nullopt, "--disable-gpu --no-sandboxing", false},
      {"root, --no-sandbox inside another flag's quoted value", 0, std::nullopt, "--title=\"a --no-sandbox\"", false},
      {"root, --no-sandbox after a bare --", 0, std::nullopt, "-- --no-sandbox", false},
  };
  auto service = testing_support::StartStandIn();
  service->Override(QStringLiteral("/Root/Index"), platform::SimResponse::Text("<p>页面</p>", 200, "text/html; charset=utf-8"));
  const QUrl address(service->BaseUrl() + QStringLiteral("/Root/Index"));
  platform::BrowserView started;
  ASSERT_NE(started.EngineView(), nullptr) << "the test programs turn the sandbox off";
  const EngineSwitches restore;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    static unsigned playedUserId;
    playedUserId = c.userId;
    QStringList console;
    platform::SetLogSink([&](const QString& line) { console << line; });
    EngineSwitches::Set(c.disableSandbox, c.flags);
    platform::BrowserView::InstallUserId([] { return playedUserId; });
    platform::BrowserView view;
    platform::BrowserView::InstallUserId(nullptr);
    platform::SetLogSink(nullptr);
    view.resize(320, 480);
    RecordingDelegate delegate;
    view.SetDelegate(&delegate);
    view.show();
    view.LoadRequest(address);
    platform::Label* message = testing_support::FindView<platform::Label>(&view);
    if (c.loads) {
      EXPECT_NE(view.EngineView(), nullptr);
      EXPECT_EQ(message, nullptr);
      EXPECT_TRUE(console.isEmpty()) << console.join(QLatin1Char('\n')).toStdString();
      ASSERT_TRUE(PumpUntil([&] { return delegate.Ended(); })) << delegate.Log();
      EXPECT_EQ(delegate.Log(), "should 5 /Root/Index|start /Root/Index|finish");
      continue;
    }
    EXPECT_EQ(view.EngineView(), nullptr);
    testing_support::VirtualClock().Advance(0);
    EXPECT_EQ(delegate.Log(), "fail");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Text(), QString::fromUtf8(platform::BrowserView::kUnavailableText));
    EXPECT_FALSE(testing_support::ShownPart(message).isEmpty());
    EXPECT_EQ(console.join(QLatin1Char('\n')).toStdString(),
              "browser view: running as root with the web engine's sandbox on, which the engine does not allow; "
              "web pages are not loaded (QTWEBENGINE_DISABLE_SANDBOX=1 turns the sandbox off)");
  }
  EXPECT_EQ(service->RequestsTo(QStringLiteral("/Root/Index")).size(), 4u);
}

// A frame whose page never comes keeps the empty document it starts with.
platform::SimResponse NeverAnswered() {
  platform::SimResponse never = platform::SimResponse::Text("<p>late</p>", 200, "text/html");
  never.delaySeconds = 3600;
  return never;
}

// Ways a page could reach a window to make a peer connection in. Each hands the window to
// reach(name, window), or, run in a frame of its own, its finding to note(text). added(count)
// is the frame the page's count of frames gained, frameOf(element) an element's frame found by
// index alone.
struct PeerConnectionRoute {
  const char* name;
  const char* html;
  // What the page finds there: "closed" for a window without peer connections.
  const char* found = "closed";
};
const PeerConnectionRoute kPeerConnectionRoutes[] = {
    {"page", "<script>reach('page', window);</script>"},
    {"frame in the markup", "<script>var before = window.length;</script><iframe src=\"/Rtc/slow\"></iframe>"
                            "<script>reach('frame in the markup', added(before));</script>"},
    {"frame added", "<script>var count = window.length; var frame = document.createElement('iframe');"
                    "frame.src = '/Rtc/slow'; document.body.appendChild(frame); reach('frame added', added(count));</script>"},
    {"frame written", "<script>var count = window.length; document.write('<iframe src=\"/Rtc/slow\"></iframe>');"
                      "reach('frame written', added(count));</script>"},
    {"frame from HTML text", "<script>var count = window.length; var box = document.createElement('div');"
                             "document.body.appendChild(box); box.innerHTML = '<iframe src=\"/Rtc/slow\"></iframe>';"
                             "reach('frame from HTML text', added(count));</script>"},
    {"frame loading as it is added", "<script>var loading = document.createElement('iframe');"
                                     "loading.onload = function () { reach('frame loading as it is added', window[window.length - 1]); };"
                                     "document.body.appendChild(loading);</script>"},
    {"frame sent to a blank page", "<script>var sent = document.createElement('iframe'); sent.src = '/Rtc/same';"
                                   "var sentIndex = window.length; sent.onload = function () {"
                                   " if (window[sentIndex].location.href === 'about:blank') reach('frame sent to a blank page', window[sentIndex]);"
                                   " else window[sentIndex].location.href = 'about:blank'; };"
                                   "document.body.appendChild(sent);</script>"},
    {"frame in a closed shadow root", "<script>var host = document.createElement('div'); document.body.appendChild(host);"
                                      "var hidden = document.createElement('iframe'); hidden.src = '/Rtc/slow';"
                                      "host.attachShadow({mode: 'closed'}).appendChild(hidden);"
                                      "reach('frame in a closed shadow root', hidden.contentWindow);</script>"},
    {"frame in a frame", "<script>document.body.appendChild(document.createElement('iframe'));"
                         "var outer = window[window.length - 1]; var inner = outer.document.createElement('iframe');"
                         "inner.src = '/Rtc/slow'; outer.document.body.appendChild(inner);"
                         "reach('frame in a frame', outer[0]);</script>"},
    {"object's frame", "<script>var object = document.createElement('object'); object.type = 'text/html';"
                       "object.data = '/Rtc/slow'; document.body.appendChild(object);"
                       "reach(\"object's frame\", object.contentDocument && object.contentDocument.defaultView);</script>",
     "no frame"},
    {"popup", "<script>reach('popup', window.open('about:blank'));</script>"},
    {"srcdoc frame", "<script>var own = document.createElement('iframe');"
                     "own.srcdoc = '<script>parent.reach(\"srcdoc frame\", window);<\\/script>';"
                     "document.body.appendChild(own);</script>"},
    {"frame of another origin", "<script>var other = document.createElement('iframe');"
                                "other.src = 'data:text/html,<script>parent.postMessage(\"frame of another origin: \" + ' +"
                                " connectText('window') + ', \"*\");<\\/script>';"
                                "document.body.appendChild(other);</script>"},
    // Page code that runs inside the call that adds a frame with an address.
    {"frame added with a script", "<script>var withScript = window.length; var framed = document.createElement('iframe');"
                                  "framed.src = '/Rtc/slow'; var run = document.createElement('script');"
                                  "run.textContent = \"reach('frame added with a script', added(withScript))\";"
                                  "var pair = document.createElement('div'); pair.append(framed, run);"
                                  "document.body.appendChild(pair);</script>"},
    {"frame added with a custom element", "<script>var withElement = window.length;"
                                          "customElements.define('vo-probe', class extends HTMLElement { connectedCallback() {"
                                          " reach('frame added with a custom element', added(withElement)); } });"
                                          "var carried = document.createElement('iframe'); carried.src = '/Rtc/slow';"
                                          "var pairs = document.createElement('div');"
                                          "pairs.append(carried, document.createElement('vo-probe'));"
                                          "document.body.appendChild(pairs);</script>"},
    {"frame added under a mutation listener", "<script>var withListener = window.length; function heard() {"
                                              " document.removeEventListener('DOMNodeInserted', heard);"
                                              " reach('frame added under a mutation listener', added(withListener)); }"
                                              "document.addEventListener('DOMNodeInserted', heard);"
                                              "var watched = document.createElement('iframe'); watched.src = '/Rtc/slow';"
                                              "document.body.appendChild(watched);</script>"},
    {"frame moved with a script", "<script>var moved = document.createElement('iframe'); moved.src = '/Rtc/slow';"
                                  "document.body.appendChild(moved); var movedIndex = window.length - 1;"
                                  "var after = document.createElement('script');"
                                  "after.textContent = \"reach('frame moved with a script', window[movedIndex])\";"
                                  "var carrier = document.createElement('div'); carrier.append(moved, after);"
                                  "document.body.appendChild(carrier);</script>"},
    {"frame written with a script", "<script>var withWritten = window.length;"
                                    "document.write('<iframe src=\"/Rtc/slow\"></iframe>"
                                    "<script>reach(\"frame written with a script\", added(withWritten))<\\/script>');</script>"},
    {"frame written over two writes", "<script>var withWrites = window.length;"
                                      "document.write('<iframe title=\"a>b\" src=\"/Rtc/slow\" ');"
                                      "document.write('name=\"over\"></iframe><script>reach(\"frame written over two writes\","
                                      " added(withWrites))<\\/script>');</script>"},
    {"frame from HTML text with a custom element", "<script>var withText = window.length;"
                                                   "customElements.define('vo-probe-text', class extends HTMLElement {"
                                                   " connectedCallback() {"
                                                   "  reach('frame from HTML text with a custom element', added(withText)); } });"
                                                   "var texted = document.createElement('div'); document.body.appendChild(texted);"
                                                   "texted.innerHTML = '<iframe src=\"/Rtc/slow\"></iframe><vo-probe-text></vo-probe-text>';"
                                                   "</script>"},
    {"frame in a table head", "<script>var withHead = window.length; var table = document.createElement('table');"
                              "document.body.appendChild(table); var head = document.createElement('thead');"
                              "var headed = document.createElement('iframe'); headed.src = '/Rtc/slow'; head.appendChild(headed);"
                              "table.tHead = head; reach('frame in a table head', added(withHead));</script>"},
    // An object or embed element makes its frame when the engine lays it out or a script looks
    // anything up on it; the frame is then there by index.
    {"object's frame by index", "<script>var byIndex = document.createElement('object'); byIndex.type = 'text/html';"
                                "byIndex.data = '/Rtc/slow'; document.body.appendChild(byIndex); byIndex.anything;"
                                "reach(\"object's frame by index\", frameOf(byIndex));</script>", "no frame"},
    {"embed's frame", "<script>var embedded = document.createElement('embed'); embedded.type = 'text/html';"
                      "embedded.src = '/Rtc/slow'; document.body.appendChild(embedded); embedded.anything;"
                      "reach(\"embed's frame\", frameOf(embedded));</script>", "no frame"},
};

// No page the app shows needs WebRTC, which reaches any host outside the transport rule: a relay
// over TCP, or over UDP. No window a page can reach has a peer connection to make; should one
// be made anyway, the relay here hears of it.
TEST(BrowserViewTest, NoWindowAPageCanReachMakesAPeerConnection) {
  QTcpServer relay;
  ASSERT_TRUE(relay.listen(QHostAddress::LocalHost, 0));
  auto service = testing_support::StartStandIn();
  QString page = QStringLiteral(
      "<html><body><p>RTC</p><script>"
      "var routes = %1, seen = [];"
      "function connectText(win) {"
      " return '(function (w) { var Make = w.RTCPeerConnection || w.webkitRTCPeerConnection;"
      " if (typeof Make !== \"function\") return \"closed\";"
      " var pc = new Make({iceServers: [{urls: \"turn:127.0.0.1:%2?transport=tcp\", username: \"u\", credential: \"c\"}]});"
      " pc.createDataChannel(\"d\"); pc.createOffer().then(function (o) { return pc.setLocalDescription(o); });"
      " w.keptPeerConnection = pc; return \"open\"; })(' + win + ')'; }"
      "function note(text) {"
      " seen.push(text); if (seen.length === routes) fetch('/Rtc/done?seen=' + encodeURIComponent(seen.join('|'))); }"
      "function reach(name, win) { note(name + ': ' + (win ? eval(connectText('win')) : 'no frame')); }"
      "function added(count) { return window.length === count + 1 ? window[count] : null; }"
      // By index alone.
      "function frameOf(element) { for (var i = 0; i < window.length; ++i) {"
      " var owner = null; try { owner = window[i].frameElement; } catch (e) {} if (owner === element) return window[i]; }"
      " return null; }"
      "window.addEventListener('message', function (e) { note(e.data); });"
      "</script>")
                     .arg(std::size(kPeerConnectionRoutes))
                     .arg(relay.serverPort());
  QStringList expected;
  for (const PeerConnectionRoute& route : kPeerConnectionRoutes) {
    page += QString::fromUtf8(route.html);
    expected << QString::fromUtf8(route.name) + QStringLiteral(": ") + QString::fromUtf8(route.found);
  }
  page += QStringLiteral("</body></html>");
  service->Override(QStringLiteral("/Rtc/Index"), platform::SimResponse::Text(page.toUtf8(), 200, "text/html; charset=utf-8"));
  service->Override(QStringLiteral("/Rtc/same"), platform::SimResponse::Text("<p>same</p>", 200, "text/html"));
  service->Override(QStringLiteral("/Rtc/done"), platform::SimResponse::Text("", 200, "text/plain"));
  service->Override(QStringLiteral("/Rtc/slow"), NeverAnswered());
  platform::BrowserView view;
  view.resize(320, 480);
  view.show();

  view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Rtc/Index")));
  ASSERT_TRUE(PumpUntil([&] { return !service->RequestsTo(QStringLiteral("/Rtc/done")).empty(); }));
  QStringList seen = service->RequestsTo(QStringLiteral("/Rtc/done")).front().Query("seen").split(QLatin1Char('|'));
  seen.sort();
  expected.sort();
  EXPECT_EQ(seen.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
  // A peer connection that was made asks the relay at once.
  if (seen.join(QLatin1Char('|')).contains(QStringLiteral(": open"))) PumpUntil([&] { return relay.hasPendingConnections(); });
  EXPECT_FALSE(relay.hasPendingConnections());
}

// What the page script cannot take out of reach: a frame put in through a list's index (an
// option holding it) is there before the next sweep, and its empty window whole. Its peer
// connection, and that of any other such way, sends no UDP: a STUN server of the page's choosing
// hears nothing. The test programs let WebRTC use loopback, so a STUN server here would hear from
// any machine's engine.
TEST(BrowserViewTest, APeerConnectionAPageStillMakesSendsNoUdp) {
  QUdpSocket stun;
  ASSERT_TRUE(stun.bind(QHostAddress::LocalHost, 0));
  auto service = testing_support::StartStandIn();
  service->Override(QStringLiteral("/Rtc/Index"),
                    platform::SimResponse::Text(QStringLiteral(
                        "<html><body><p>RTC</p><script>"
                        "function start(w) {"
                        " if (typeof w.RTCPeerConnection !== 'function') { fetch('/Rtc/done?found=none'); return; }"
                        " var found = [];"
                        " var pc = new w.RTCPeerConnection({iceServers: [{urls: 'stun:127.0.0.1:%1'}]});"
                        " pc.onicecandidate = function (e) { if (e.candidate) found.push(e.candidate.protocol); };"
                        " pc.onicegatheringstatechange = function () {"
                        "  if (pc.iceGatheringState === 'complete') fetch('/Rtc/done?found=' + found.join(',')); };"
                        " pc.createDataChannel('d');"
                        " pc.createOffer().then(function (offer) { return pc.setLocalDescription(offer); });"
                        " window.keptPeerConnection = pc; }"
                        "var list = document.createElement('select'); document.body.appendChild(list);"
                        "var option = document.createElement('option'); var frame = document.createElement('iframe');"
                        "frame.src = '/Rtc/slow'; option.appendChild(frame); list[0] = option;"
                        "start(window[window.length - 1]);"
                        "</script></body></html>").arg(stun.localPort()).toUtf8(),
                        200, "text/html; charset=utf-8"));
  service->Override(QStringLiteral("/Rtc/done"), platform::SimResponse::Text("", 200, "text/plain"));
  service->Override(QStringLiteral("/Rtc/slow"), NeverAnswered());
  platform::BrowserView view;
  view.resize(320, 480);
  view.show();

  view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Rtc/Index")));
  // Gathering ends after every STUN question has been sent and has timed out.
  ASSERT_TRUE(PumpUntil([&] { return !service->RequestsTo(QStringLiteral("/Rtc/done")).empty() || stun.hasPendingDatagrams(); }));
  EXPECT_FALSE(stun.hasPendingDatagrams());
  const auto done = service->RequestsTo(QStringLiteral("/Rtc/done"));
  ASSERT_FALSE(done.empty());
  const QString found = done.front().Query("found");
  ASSERT_NE(found, QStringLiteral("none")) << "the page made no peer connection: this test needs another way to one";
  EXPECT_FALSE(found.contains(QStringLiteral("udp"))) << found.toStdString();
}

}  // namespace
