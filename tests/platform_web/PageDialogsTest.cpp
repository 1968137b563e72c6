#include <gtest/gtest.h>

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/BrowserView.h"
#include "platform/web/PageDialogs.h"
#include "tests/support/AlertWatch.h"
#include "tests/support/PageTaps.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTaps.h"

namespace {

using platform::AlertView;
using platform::UserActions;
using testing_support::AlertWatch;

// WebEngine works in its own processes, outside virtual time.
bool PumpUntil(const std::function<bool()>& predicate) { return testing_support::PumpRealEventsUntil(predicate, 60); }

void TapFirstButton(AlertView* alert) { testing_support::TapInWindow(alert->ButtonAt(0)); }

class LoadEnds : public platform::WebViewDelegate {
 public:
  void webViewDidFinishLoad(platform::WebView*) override { ++ended; }
  void webView(platform::WebView*, const platform::Error&) override { ++ended; }
  int ended = 0;
};

// A browser view on the screen of the app's window, the window in front.
class PageDialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    window_.SetRootViewController(screen_);
    window_.MakeKeyAndVisible();
    view_ = new platform::BrowserView(screen_->View());
    view_->setGeometry(0, 80, 320, 488);
    view_->SetDelegate(&loads_);
    view_->show();
    window_.activateWindow();
    testing_support::ProcessEvents();
  }

  // Serves `html` at `path` and opens it there; true once the load has ended.
  bool Open(const QString& path, const QString& html) {
    service_->Override(path, platform::SimResponse::Text(html.toUtf8(), 200, "text/html; charset=utf-8"));
    const int ended = loads_.ended;
    view_->LoadRequest(QUrl(service_->BaseUrl() + path));
    return PumpUntil([&] { return loads_.ended > ended; });
  }
  // The value of a script run in the page, as text.
  QString Run(const QString& script) {
    auto value = std::make_shared<std::optional<QVariant>>();
    view_->EvaluateScript(script, value, [value](const QVariant& v) { *value = v; });
    EXPECT_TRUE(PumpUntil([&] { return value->has_value(); })) << script.toStdString();
    return value->value_or(QVariant()).toString();
  }
  // Far enough from the last dialog for a new run.
  static void AWhileLater() { testing_support::VirtualClock().Advance(platform::PageDialogs::kRunSeconds + 1); }

  std::unique_ptr<platform::OfficeService> service_ = testing_support::StartStandIn();
  LoadEnds loads_;
  platform::Window window_;
  std::shared_ptr<platform::ViewController> screen_ = std::make_shared<platform::ViewController>();
  QPointer<platform::BrowserView> view_;
};

// The page's alert is the app's own, titled with the host of the frame that raised it (another
// site's frame its own), and the page goes on once it is answered. A long message is cut, so
// that the button stays in the window.
TEST_F(PageDialogsTest, AnAlertShowsAsTheAppsOwnTitledWithItsFramesHost) {
  service_->Override(QStringLiteral("/Dialogs/Frame"),
                     platform::SimResponse::Text("<script>alert('来自框架');</script>", 200, "text/html; charset=utf-8"));
  QList<bool> whole;  // each alert's button in sight, whole
  AlertWatch watch([&](AlertView* alert) {
    whole << testing_support::ShownWhole(alert->ButtonAt(0));
    // One out of reach is answered all the same, for the test to go on.
    whole.last() ? TapFirstButton(alert) : alert->TapButton(0);
  });
  ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Alert"),
                   QStringLiteral("<html><body><p>投保</p><script>alert('请先阅读投保须知'); document.title = 'went on';"
                                  "</script><iframe src=\"http://localhost:%1/Dialogs/Frame\"></iframe></body></html>")
                       .arg(service_->Port())));
  EXPECT_EQ(watch.Seen(), (QList<AlertWatch::SeenAlert>{{"127.0.0.1", "请先阅读投保须知", {"确定"}},
                                                   {"localhost", "来自框架", {"确定"}}}));
  EXPECT_EQ(Run(QStringLiteral("document.title")), QStringLiteral("went on"));

  AWhileLater();
  EXPECT_EQ(Run(QStringLiteral("alert('请阅读条款。\\n'.repeat(200)); 'went on'")), QStringLiteral("went on"));
  ASSERT_EQ(watch.Seen().size(), 3);
  EXPECT_TRUE(watch.Seen()[2].message.startsWith(QStringLiteral("请阅读条款。\n请阅读条款。\n")));
  EXPECT_LE(watch.Seen()[2].message.size(), platform::PageDialogs::kMessageLength + 1);
  EXPECT_EQ(whole, (QList<bool>{true, true, true}));
  EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
  EXPECT_EQ(watch.OwnWindows(), 0);
}

// A confirm's keys start on 取消: only the citizen's choice of 确定 says yes to the page.
TEST_F(PageDialogsTest, AConfirmSaysYesOnlyWhereTheCitizenChoosesIt) {
  ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Confirm"), QStringLiteral("<html><body><p>续保</p></body></html>")));
  struct Case {
    const char* name;
    std::vector<int> keys;
    int tapped;  // the button tapped, -1 for none
    const char* page;  // what confirm() gave the page
  };
  const Case cases[] = {
      {"Return", {Qt::Key_Return}, -1, "false"},
      {"Tab, Return", {Qt::Key_Tab, Qt::Key_Return}, -1, "true"},
      {"Tab, Tab, Return", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, -1, "false"},
      {"Space", {Qt::Key_Space}, -1, "false"},
      {"Escape", {Qt::Key_Escape}, -1, "false"},
      {"Tab, Escape", {Qt::Key_Tab, Qt::Key_Escape}, -1, "false"},
      {"a tap on 确定", {}, 1, "true"},
      {"a tap on 取消", {}, 0, "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AWhileLater();
    AlertWatch watch([&](AlertView* alert) {
      if (c.tapped >= 0) testing_support::TapInWindow(alert->ButtonAt(c.tapped));
      for (int key : c.keys) UserActions::PressOnKeyboard(&window_, key);
    });
    EXPECT_EQ(Run(QStringLiteral("String(confirm('确定要放弃填写吗？'))")), QString::fromUtf8(c.page));
    EXPECT_EQ(watch.Seen(), (QList<AlertWatch::SeenAlert>{{"127.0.0.1", "确定要放弃填写吗？", {"取消", "确定"}}}));
    EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
  }
}

// A page that keeps raising dialogs gets a few; the rest are answered at once, unseen, and the
// page goes on. It gets none again until it loads again a while later: reloading itself at once
// to go on asking does not do.
TEST_F(PageDialogsTest, APageRaisingDialogsInARunGetsAFewUntilItLoadsAgainAWhileLater) {
  AlertWatch watch(&TapFirstButton);
  const QString path = QStringLiteral("/Dialogs/Loop");
  ASSERT_TRUE(Open(path, QStringLiteral("<html><body><p>活动</p><script>"
                                        "for (var i = 0; i < 50; ++i) alert('第' + i + '次');"
                                        "var yes = 0; for (var i = 0; i < 50; ++i) if (confirm('再来一次？')) ++yes;"
                                        "document.title = 'went on ' + yes;"
                                        "if (!sessionStorage.getItem('again')) { sessionStorage.setItem('again', '1'); location.reload(); }"
                                        "</script></body></html>")));
  ASSERT_TRUE(PumpUntil([&] { return service_->RequestsTo(path).size() == 2 && !view_->IsLoading(); }));
  EXPECT_EQ(Run(QStringLiteral("document.title")), QStringLiteral("went on 0"));
  EXPECT_EQ(watch.Seen().size(), platform::PageDialogs::kShownInARun);

  // No load: none, however long after.
  AWhileLater();
  EXPECT_EQ(Run(QStringLiteral("alert('还在'); 'went on'")), QStringLiteral("went on"));
  EXPECT_EQ(watch.Seen().size(), platform::PageDialogs::kShownInARun);

  // Loaded again a while later, it may ask again.
  AWhileLater();
  const int ended = loads_.ended;
  view_->Reload();
  ASSERT_TRUE(PumpUntil([&] { return loads_.ended > ended; }));
  EXPECT_EQ(watch.Seen().size(), 2 * platform::PageDialogs::kShownInARun);
  EXPECT_EQ(watch.OwnWindows(), 0);
}

// A page's prompt shows nothing and is answered as cancelled: every key the citizen types into the
// app's field stays the field's, the Return too, and the page hears none.
TEST_F(PageDialogsTest, APromptWhileTheCitizenTypesInAFieldShowsNothingAndTakesNoKey) {
  class ReturnCounter : public platform::TextFieldDelegate {
   public:
    bool ShouldReturn(platform::TextField*) override {
      ++count;
      return true;
    }
    int count = 0;
  } returns;
  ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Prompt"),
                   QStringLiteral("<html><body><input id=\"code\"><script>var keys = 0;"
                                  "addEventListener('keydown', function () { ++keys; }, true);</script></body></html>")));
  auto* field = new platform::TextField(QRect(10, 20, 300, 40), screen_->View());
  field->SetDelegate(&returns);
  field->show();
  AlertWatch watch(&TapFirstButton);
  testing_support::TapInWindow(field);
  UserActions::TypeOnKeyboard(&window_, QStringLiteral("abc"));

  EXPECT_EQ(Run(QStringLiteral("String(prompt('请输入密码', '1234'))")), QStringLiteral("null"));
  UserActions::TypeOnKeyboard(&window_, QStringLiteral("123"));
  UserActions::PressOnKeyboard(&window_, Qt::Key_Return);

  EXPECT_EQ(field->Text(), QStringLiteral("abc123"));
  EXPECT_EQ(returns.count, 1);
  EXPECT_TRUE(watch.Seen().isEmpty());
  EXPECT_EQ(watch.OwnWindows(), 0);
  EXPECT_EQ(Run(QStringLiteral("String(keys)")), QStringLiteral("0"));
  field->SetDelegate(nullptr);
}

// A page on a screen the citizen does not see raises no dialog: an alert is answered at once, a
// confirm as refused. Seen again, it may ask.
TEST_F(PageDialogsTest, APageTheCitizenDoesNotSeeRaisesNone) {
  ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Unseen"), QStringLiteral("<html><body><p>投保</p></body></html>")));
  auto cover = std::make_shared<platform::ViewController>();
  struct Case {
    const char* name;
    std::function<void()> hide;
    std::function<void()> show;
  };
  const Case cases[] = {
      {"covered by another screen", [&] { screen_->PresentViewController(cover, false); },
       [&] { screen_->DismissViewController(false); }},
      {"hidden", [&] { view_->hide(); }, [&] { view_->show(); }},
  };
  AlertWatch watch(&TapFirstButton);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AWhileLater();
    c.hide();
    EXPECT_EQ(Run(QStringLiteral("alert('到期提醒'); String(confirm('现在续保？'))")), QStringLiteral("false"));
    c.show();
    EXPECT_TRUE(watch.Seen().isEmpty());
  }
  AWhileLater();
  EXPECT_EQ(Run(QStringLiteral("alert('到期提醒'); 'went on'")), QStringLiteral("went on"));
  EXPECT_EQ(watch.Seen().size(), 1);
}

// A page that asks as it is left, or would keep the citizen, holds nothing: its dialogs in
// beforeunload and unload show nothing, and the engine's question whether to leave it is
// answered yes, unasked.
TEST_F(PageDialogsTest, APageAskingAsItIsLeftHoldsNothing) {
  const QString next = service_->BaseUrl() + QStringLiteral("/Dialogs/Next");
  service_->Override(QStringLiteral("/Dialogs/Next"),
                     platform::SimResponse::Text("<p>下一页</p>", 200, "text/html; charset=utf-8"));
  AlertWatch watch(&TapFirstButton);
  ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Leaving"),
                   QStringLiteral("<html><body style=\"font-size:40px\"><p id=\"text\">投保</p><script>"
                                  "addEventListener('beforeunload', function (e) { alert('别走'); confirm('真的要走吗？');"
                                  " e.preventDefault(); e.returnValue = '别走'; });"
                                  "addEventListener('unload', function () { alert('再见'); });</script></body></html>")));
  // The engine asks before leaving only a page the citizen has touched.
  ASSERT_TRUE(testing_support::TapPageElement(*view_, QStringLiteral("text")));
  view_->LoadRequest(QUrl(next));
  ASSERT_TRUE(PumpUntil([&] { return view_->RequestUrl() == QUrl(next) && !view_->IsLoading(); }));
  EXPECT_TRUE(watch.Seen().isEmpty());
  EXPECT_EQ(watch.OwnWindows(), 0);
}

// A dialog the page waits on goes, refused, when the view loads another page or goes itself;
// the page waits no more.
TEST_F(PageDialogsTest, AConfirmGoesWhenTheViewLoadsAnotherPageOrGoes) {
  const QString next = service_->BaseUrl() + QStringLiteral("/Dialogs/Next");
  service_->Override(QStringLiteral("/Dialogs/Next"),
                     platform::SimResponse::Text("<p>下一页</p>", 200, "text/html; charset=utf-8"));
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"loads another page", [&] { view_->LoadRequest(QUrl(next)); },
       [&] { return view_->RequestUrl() == QUrl(next) && !view_->IsLoading(); }},
      {"goes", [&] { delete view_; }, [&] { return view_.isNull(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Waiting"), QStringLiteral("<html><body><p>投保</p></body></html>")));
    AWhileLater();
    AlertWatch watch([&](AlertView*) { c.act(); });
    auto owner = std::make_shared<int>(0);
    view_->EvaluateScript(QStringLiteral("confirm('确定要放弃填写吗？')"), owner, [](const QVariant&) {});
    ASSERT_TRUE(PumpUntil([&] { return watch.Seen().size() == 1 && c.done(); }));
    testing_support::ProcessEvents();
    EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
  }
}

}  // namespace
