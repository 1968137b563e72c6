#include <gtest/gtest.h>

#include "platform/web/BrowserView.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::WebNavigationType;

// WebEngine works in its own processes and threads, outside virtual time: pump real events
// until the page has answered.
bool PumpUntil(const std::function<bool()>& predicate) { return testing_support::PumpRealEventsUntil(predicate, 60); }

class RecordingDelegate : public platform::WebViewDelegate {
 public:
  bool webView(platform::WebView* view, const QUrl& url, WebNavigationType type) override {
    events << QStringLiteral("should %1 %2").arg(static_cast<int>(type)).arg(url.path());
    return !url.path().endsWith(QStringLiteral("refused"));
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
  platform::Error lastError;
};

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
  view.resize(320, 480);
  RecordingDelegate delegate;
  view.SetDelegate(&delegate);
  view.show();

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

  // A link refused by the delegate goes nowhere; an allowed one is asked about, then loads.
  delegate.events.clear();
  view.EvaluateScript(QStringLiteral("document.getElementById('no').click(); 1"), owner, [](const QVariant&) {});
  ASSERT_TRUE(PumpUntil([&] { return !delegate.events.isEmpty(); }));
  view.EvaluateScript(QStringLiteral("document.getElementById('back').click(); 1"), owner, [](const QVariant&) {});
  ASSERT_TRUE(PumpUntil([&] { return delegate.Ended(); })) << delegate.Log();
  EXPECT_EQ(delegate.Log(), "should 0 /refused|should 0 /gobacktoIndex|start /gobacktoIndex|finish");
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
