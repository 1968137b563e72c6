#include <gtest/gtest.h>

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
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

const QString kStop = QString::fromUtf8(platform::PageDialogs::kStopTitle);

bool OffersStop(const AlertWatch::SeenAlert& seen) { return seen.buttons.contains(kStop); }

// The citizen's answer: the stop where it is offered, else 确定.
void TapStopOrYes(AlertView* alert) {
  platform::Button* stop = testing_support::ButtonTitled(alert, kStop);
  testing_support::TapInWindow(stop ? stop : testing_support::ButtonTitled(alert, QStringLiteral("确定")));
}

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
  // Far enough from the citizen's last tap on the page for what follows to be the page's doing.
  static void AWhileLater() { testing_support::VirtualClock().Advance(platform::BrowserView::kUserActionSeconds + 1); }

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
    ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Confirm"), QStringLiteral("<html><body><p>续保</p></body></html>")));
    AlertWatch watch([&](AlertView* alert) {
      if (c.tapped >= 0) testing_support::TapInWindow(alert->ButtonAt(c.tapped));
      for (int key : c.keys) UserActions::PressOnKeyboard(&window_, key);
    });
    EXPECT_EQ(Run(QStringLiteral("String(confirm('确定要放弃填写吗？'))")), QString::fromUtf8(c.page));
    EXPECT_EQ(watch.Seen(), (QList<AlertWatch::SeenAlert>{{"127.0.0.1", "确定要放弃填写吗？", {"取消", "确定"}}}));
    EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
  }
}

// Every dialog a page raises shows until the citizen says otherwise: an insurer's chain, each
// answered 确定, gives the page yes each time, and a form whose sending asks is sent. From the
// page's third dialog on, each also offers to stop the page's dialogs, every button in sight.
TEST_F(PageDialogsTest, EveryDialogOfAChainShowsAndFromTheThirdOffersTheStop) {
  service_->Override(QStringLiteral("/Dialogs/Sent"),
                     platform::SimResponse::Text("<p>已提交</p>", 200, "text/html; charset=utf-8"));
  ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Chain"),
                   QStringLiteral("<html><body style=\"font-size:40px\"><form action=\"/Dialogs/Sent\" "
                                  "onsubmit=\"return confirm('确认提交投保单？')\"><button id=\"send\">提交</button>"
                                  "</form></body></html>")));
  QList<bool> whole;  // each dialog's buttons all in sight, whole
  AlertWatch watch([&](AlertView* alert) {
    bool all = true;
    for (int i = 0; i < alert->NumberOfButtons(); ++i) all = all && testing_support::ShownWhole(alert->ButtonAt(i));
    whole << all;
    testing_support::TapInWindow(testing_support::ButtonTitled(alert, QStringLiteral("确定")));
  });

  EXPECT_EQ(Run(QStringLiteral("var answers = [confirm('确认提交投保单？')]; alert('投保单已提交');"
                               "answers.push(confirm('是否立即支付？'), confirm('是否开通续保提醒？')); answers.join(',')")),
            QStringLiteral("true,true,true"));
  ASSERT_TRUE(testing_support::TapPageElement(*view_, QStringLiteral("send")));
  EXPECT_TRUE(PumpUntil([&] { return !service_->RequestsTo(QStringLiteral("/Dialogs/Sent")).empty(); }));

  const QString host = QStringLiteral("127.0.0.1");
  const QStringList confirm{QStringLiteral("取消"), QStringLiteral("确定")};
  const QStringList offering = confirm + QStringList{kStop};
  EXPECT_EQ(watch.Seen(), (QList<AlertWatch::SeenAlert>{{host, "确认提交投保单？", confirm},
                                                   {host, "投保单已提交", {"确定"}},
                                                   {host, "是否立即支付？", offering},
                                                   {host, "是否开通续保提醒？", offering},
                                                   {host, "确认提交投保单？", offering}}));
  EXPECT_EQ(whole, QList<bool>(5, true));
  EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
}

// A page raising alerts as good as without end (no citizen answers 500) holds him until he stops
// its dialogs by a tap; then the page goes on, and its later dialogs go unseen: an alert as read,
// a confirm as refused. Opened anew, it asks again.
TEST_F(PageDialogsTest, ALoopOfAlertsEndsWithTheStopAndThePageGoesOn) {
  AlertWatch watch(&TapStopOrYes);
  const QString path = QStringLiteral("/Dialogs/Loop");
  const QString page = QStringLiteral("<html><body><p>活动</p><script>var i = 0;"
                                      "while (i < 500) alert('恭喜您获得第' + ++i + '个红包');"
                                      "document.title = 'went on ' + i;</script></body></html>");
  ASSERT_TRUE(Open(path, page));
  EXPECT_EQ(Run(QStringLiteral("document.title")), QStringLiteral("went on 500"));
  ASSERT_EQ(watch.Seen().size(), 3);
  EXPECT_FALSE(OffersStop(watch.Seen()[1]));
  EXPECT_EQ(watch.Seen()[2], (AlertWatch::SeenAlert{"127.0.0.1", "恭喜您获得第3个红包", {"确定", kStop}}));

  EXPECT_EQ(Run(QStringLiteral("alert('还有红包'); String(confirm('再领一个？'))")), QStringLiteral("false"));
  EXPECT_EQ(watch.Seen().size(), 3);

  ASSERT_TRUE(Open(path, page));
  EXPECT_EQ(watch.Seen().size(), 6);
  EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
  EXPECT_EQ(watch.OwnWindows(), 0);
}

// A stop holds for the page until the citizen opens one anew: the app loads, reloads or goes back
// or forward, or his tap leads on. A page going on, following its own link or reloading by
// itself stays stopped.
TEST_F(PageDialogsTest, AStopHoldsUntilTheCitizenOpensAPageAnew) {
  const QString next = service_->BaseUrl() + QStringLiteral("/Dialogs/Next");
  service_->Override(QStringLiteral("/Dialogs/Next"),
                     platform::SimResponse::Text("<p>下一页</p>", 200, "text/html; charset=utf-8"));
  const auto byPage = [&](const QString& script) {
    view_->EvaluateScript(script, std::make_shared<int>(0), [](const QVariant&) {});
  };
  // Does `act`, then waits until the page it leads to has loaded.
  const auto loaded = [&](const std::function<void()>& act) {
    const int ended = loads_.ended;
    act();
    return PumpUntil([&] { return loads_.ended > ended && !view_->IsLoading(); });
  };
  struct Case {
    const char* name;
    std::function<bool()> go;
    bool asksAgain;
  };
  const Case cases[] = {
      {"the app loads a page", [&] { return loaded([&] { view_->LoadRequest(QUrl(next)); }); }, true},
      {"the app loads its own text",
       [&] { return loaded([&] { view_->LoadHTMLString(QStringLiteral("<p>说明</p>"), QUrl(next)); }); }, true},
      {"the app reloads it", [&] { return loaded([&] { view_->Reload(); }); }, true},
      {"the app goes back",
       [&] {
         return loaded([&] { byPage(QStringLiteral("location.href = '/Dialogs/Next'")); }) &&
                loaded([&] { view_->GoBack(); });
       },
       true},
      {"the app goes forward",
       [&] {
         return loaded([&] { byPage(QStringLiteral("location.href = '/Dialogs/Next'")); }) &&
                loaded([&] { byPage(QStringLiteral("history.back()")); }) && loaded([&] { view_->GoForward(); });
       },
       true},
      {"the citizen taps a link",
       [&] { return loaded([&] { EXPECT_TRUE(testing_support::TapPageElement(*view_, QStringLiteral("next"))); }); },
       true},
      {"the page goes on", [&] { return loaded([&] { byPage(QStringLiteral("location.href = '/Dialogs/Next'")); }); },
       false},
      {"the page follows its link",
       [&] { return loaded([&] { byPage(QStringLiteral("document.getElementById('next').click()")); }); }, false},
      {"the page reloads itself", [&] { return loaded([&] { byPage(QStringLiteral("location.reload()")); }); }, false},
      {"the page goes back by itself",
       [&] {
         return loaded([&] { byPage(QStringLiteral("location.href = '/Dialogs/Next'")); }) &&
                loaded([&] { byPage(QStringLiteral("history.back()")); });
       },
       false},
  };
  AlertWatch watch(&TapStopOrYes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AWhileLater();
    ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Stopped"),
                     QStringLiteral("<html><body style=\"font-size:40px\"><a id=\"next\" href=\"/Dialogs/Next\">下一页</a>"
                                    "</body></html>")));
    const auto seen = watch.Seen().size();
    EXPECT_EQ(Run(QStringLiteral("alert('第1次'); alert('第2次'); alert('第3次'); alert('第4次'); 'went on'")),
              QStringLiteral("went on"));
    ASSERT_EQ(watch.Seen().size(), seen + 3);

    ASSERT_TRUE(c.go());
    EXPECT_EQ(Run(QStringLiteral("alert('还在吗'); 'went on'")), QStringLiteral("went on"));
    EXPECT_EQ(watch.Seen().size(), seen + 3 + (c.asksAgain ? 1 : 0));
  }
}

// The count is the page's: one that paces its dialogs (3.1 s apart) or reloads itself to ask
// again is offered the stop from its third dialog all the same, and a stop it was given holds
// through its own reloads.
TEST_F(PageDialogsTest, APacedOrSelfReloadingPageIsOfferedTheStopFromItsThirdDialog) {
  const auto buttonsSeen = [](const AlertWatch& watch) {
    QList<bool> offered;
    for (const AlertWatch::SeenAlert& seen : watch.Seen()) offered << OffersStop(seen);
    return offered;
  };
  {
    AlertWatch watch(&TapFirstButton);
    ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Paced"), QStringLiteral("<html><body><p>续保</p></body></html>")));
    for (int i = 1; i <= 4; ++i) {
      testing_support::VirtualClock().Advance(3.1);
      EXPECT_EQ(Run(QStringLiteral("alert('第%1次提醒'); 'went on'").arg(i)), QStringLiteral("went on"));
    }
    EXPECT_EQ(buttonsSeen(watch), (QList<bool>{false, false, true, true}));
  }
  {
    AlertWatch watch([](AlertView* alert) {
      testing_support::VirtualClock().Advance(3.1);
      TapStopOrYes(alert);
    });
    const QString path = QStringLiteral("/Dialogs/Reloading");
    ASSERT_TRUE(Open(path, QStringLiteral("<html><body><p>续保</p><script>"
                                          "var n = Number(sessionStorage.getItem('n') || 0) + 1; sessionStorage.setItem('n', n);"
                                          "alert('第' + n + '次提醒');"
                                          "if (n < 5) location.reload(); else document.title = 'asked ' + n;"
                                          "</script></body></html>")));
    ASSERT_TRUE(PumpUntil([&] { return service_->RequestsTo(path).size() == 5 && !view_->IsLoading(); }));
    EXPECT_EQ(Run(QStringLiteral("document.title")), QStringLiteral("asked 5"));
    EXPECT_EQ(buttonsSeen(watch), (QList<bool>{false, false, true}));
  }
}

// Keys on a dialog offering the stop start on its refusing button, as on every panel: a
// confirm's 取消, an alert's 确定, which Escape answers as too; the stop takes a Tab.
TEST_F(PageDialogsTest, KeysOnADialogOfferingTheStopStartOnTheRefusingButton) {
  struct Key {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  };
  const Key enter{Qt::Key_Return}, space{Qt::Key_Space}, escape{Qt::Key_Escape}, tab{Qt::Key_Tab},
      backtab{Qt::Key_Backtab, Qt::ShiftModifier};
  struct Case {
    bool confirm;
    std::vector<Key> keys;
    const char* page;  // what the third dialog gave the page
    bool stopped;
  };
  const Case cases[] = {
      {false, {enter}, "undefined", false},          {false, {space}, "undefined", false},
      {false, {escape}, "undefined", false},         {false, {tab, enter}, "undefined", true},
      {false, {backtab, enter}, "undefined", true},  {false, {tab, tab, enter}, "undefined", false},
      {true, {enter}, "false", false},               {true, {escape}, "false", false},
      {true, {tab, enter}, "true", false},           {true, {tab, tab, enter}, "false", true},
      {true, {backtab, enter}, "false", true},       {true, {tab, tab, escape}, "false", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.confirm ? "confirm" : "alert") << ", " << c.keys.size() << " keys, the first "
                                    << c.keys.front().key);
    ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Keys"), QStringLiteral("<html><body><p>续保</p></body></html>")));
    AlertWatch watch([&](AlertView* alert) {
      if (!testing_support::ButtonTitled(alert, kStop) || watch.Seen().size() > 3) return TapFirstButton(alert);
      for (const Key& key : c.keys) UserActions::PressOnKeyboard(&window_, key.key, key.modifiers);
    });
    const QString third = c.confirm ? QStringLiteral("confirm('现在续保？')") : QStringLiteral("alert('请阅读条款')");
    EXPECT_EQ(Run(QStringLiteral("alert('第1次'); alert('第2次'); String(%1)").arg(third)), QString::fromUtf8(c.page));
    EXPECT_EQ(Run(QStringLiteral("alert('还在吗'); 'went on'")), QStringLiteral("went on"));
    EXPECT_EQ(watch.Seen().size(), c.stopped ? 3 : 4);
    EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
  }
}

// A message of many line breaks, of whatever kind, is cut to a few lines, and the dialog keeps
// its buttons in the window: a tap on 取消 answers, and the page hears no.
TEST_F(PageDialogsTest, AConfirmOfManyLineBreaksKeepsItsButtonsInTheWindow) {
  ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Breaks"), QStringLiteral("<html><body><p>续保</p></body></html>")));
  QList<bool> whole;
  AlertWatch watch([&](AlertView* alert) {
    whole << (testing_support::ShownWhole(alert->ButtonAt(0)) && testing_support::ShownWhole(alert->ButtonAt(1)));
    testing_support::TapInWindow(testing_support::ButtonTitled(alert, QStringLiteral("取消")));
  });
  for (const char* lineBreak : {"\\u2028", "\\u2029", "\\u0085", "\\r", "\\r\\n", "\\n"}) {
    for (const QString& line : {QString(), QStringLiteral("续保须知")}) {
      SCOPED_TRACE(testing::Message() << lineBreak << " after '" << line.toStdString() << "'");
      whole.clear();
      const auto seen = watch.Seen().size();
      EXPECT_EQ(Run(QStringLiteral("String(confirm('%1%2'.repeat(100)))").arg(line, QLatin1String(lineBreak))),
                QStringLiteral("false"));
      ASSERT_EQ(watch.Seen().size(), seen + 1);
      const QString message = watch.Seen().back().message;
      EXPECT_EQ(message.count(QLatin1Char('\n')), platform::PageDialogs::kMessageLines - 1);
      EXPECT_TRUE(message.endsWith(QStringLiteral("…")));
      EXPECT_EQ(whole, QList<bool>{true});
    }
  }
  EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
}

// Typing in a page's box goes on in that box once an alert the page raised meanwhile is answered,
// by a tap or by Return: the keys come back to the page. Keys typed in the app's own field stay
// the field's: nothing types that was not typing before.
TEST_F(PageDialogsTest, TypingInAPageGoesOnAfterItsAlert) {
  const QString page = QStringLiteral(
      "<html><body style=\"font-size:30px\"><p>号牌号码</p><input id=\"plate\" style=\"font-size:30px\"><script>"
      "document.getElementById('plate').addEventListener('input', function () {"
      " if (this.value == 'ab') setTimeout(function () { alert('请核对号牌号码'); }, 0); });"
      "</script></body></html>");
  const auto valueOfBox = [&] { return Run(QStringLiteral("document.getElementById('plate').value")); };
  struct Case {
    const char* name;
    std::function<void(AlertView*)> answer;
  };
  const Case cases[] = {
      {"a tap", &TapFirstButton},
      {"Return", [&](AlertView*) { UserActions::PressOnKeyboard(&window_, Qt::Key_Return); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open(QStringLiteral("/Dialogs/Typing"), page));
    AlertWatch watch(c.answer);
    ASSERT_TRUE(testing_support::TapPageElement(*view_, QStringLiteral("plate")));
    UserActions::TypeOnKeyboard(&window_, QStringLiteral("ab"));
    ASSERT_TRUE(PumpUntil([&] { return watch.Seen().size() == 1 && AlertView::VisibleAlerts().isEmpty(); }));
    UserActions::TypeOnKeyboard(&window_, QStringLiteral("cd"));
    PumpUntil([&] { return valueOfBox() == QStringLiteral("abcd"); });
    EXPECT_EQ(valueOfBox(), QStringLiteral("abcd"));
  }

  auto* field = new platform::TextField(QRect(10, 20, 300, 40), screen_->View());
  field->show();
  AlertWatch watch(&TapFirstButton);
  testing_support::TapInWindow(field);
  UserActions::TypeOnKeyboard(&window_, QStringLiteral("12"));
  EXPECT_EQ(Run(QStringLiteral("alert('请核对号牌号码'); 'went on'")), QStringLiteral("went on"));
  UserActions::TypeOnKeyboard(&window_, QStringLiteral("34"));
  EXPECT_EQ(watch.Seen().size(), 1);
  EXPECT_EQ(field->Text(), QStringLiteral("1234"));
  EXPECT_EQ(valueOfBox(), QStringLiteral("abcd"));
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
    c.hide();
    EXPECT_EQ(Run(QStringLiteral("alert('到期提醒'); String(confirm('现在续保？'))")), QStringLiteral("false"));
    c.show();
    EXPECT_TRUE(watch.Seen().isEmpty());
  }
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
    AlertWatch watch([&](AlertView*) { c.act(); });
    auto owner = std::make_shared<int>(0);
    view_->EvaluateScript(QStringLiteral("confirm('确定要放弃填写吗？')"), owner, [](const QVariant&) {});
    ASSERT_TRUE(PumpUntil([&] { return watch.Seen().size() == 1 && c.done(); }));
    testing_support::ProcessEvents();
    EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
  }
}

}  // namespace

