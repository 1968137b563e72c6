#include <gtest/gtest.h>

#include <QImage>

#include "api/BaseURLObject.h"
#include "platform/net/Reachability.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/BrowserView.h"
#include "platform/web/PageDialogs.h"
#include "platform/web/RefusingPort.h"
#include "tests/support/AlertWatch.h"
#include "tests/support/PageTaps.h"
#include "tests/support/TelephoneLinks.h"
#include "tests/support/WindowTaps.h"
#include "tests/vehicle/EnquiryTest.h"
#include "vehicle/OnlineInsuranceHistory.h"
#include "vehicle/OnlineInsuranceHomePageViewController.h"
#include "vehicle/OnlineInsuranceNewViewController.h"

namespace {

using Home = OnlineInsuranceHomePageViewController;
using Page = OnlineInsuranceNewViewController;
using testing_support::PumpRealEventsUntil;

TEST(OnlineInsuranceHistoryTest, ButtonsStopAtTheEndsAndANewLinkDropsTheForwardEntries) {
  OnlineInsuranceHistory history;
  history.Start("http://i/a");
  EXPECT_FALSE(history.BackEntry());
  EXPECT_FALSE(history.ForwardEntry());
  EXPECT_EQ(history.CurrentEntry(), "http://i/a");
  // The first load is of the listed address: nothing changes.
  history.DidStartLoad("http://i/a");
  for (const char* address : {"http://i/b", "http://i/c", "http://i/d"}) history.DidStartLoad(address);
  EXPECT_EQ(history.FURLArray, (QStringList{"http://i/a", "http://i/b", "http://i/c", "http://i/d"}));
  EXPECT_EQ(history.FPagesInteger, 3);
  EXPECT_FALSE(history.ForwardEntry());
  EXPECT_EQ(history.BackEntry(), "http://i/c");

  // Back twice: each load of a seen address only moves the index.
  history.DidStartLoad(*history.BackEntry());
  history.DidStartLoad(*history.BackEntry());
  EXPECT_EQ(history.FPagesInteger, 1);
  EXPECT_EQ(history.FURLArray.size(), 4);
  EXPECT_EQ(history.ForwardEntry(), "http://i/c");
  // A link to an address seen before moves there, history unchanged.
  history.DidStartLoad("http://i/d");
  EXPECT_EQ(history.FPagesInteger, 3);
  history.DidStartLoad("http://i/b");
  // A new link drops c and d.
  history.DidStartLoad("http://i/e");
  EXPECT_EQ(history.FURLArray, (QStringList{"http://i/a", "http://i/b", "http://i/e"}));
  EXPECT_EQ(history.FPagesInteger, 2);
  // An empty address changes nothing.
  history.DidStartLoad("");
  EXPECT_EQ(history.FURLArray.size(), 3);
  EXPECT_EQ(history.FPagesInteger, 2);
}

TEST(OnlineInsuranceHistoryTest, WebAddressesLoadTappedTelephoneNumbersGoOutEverythingElseIsRefused) {
  using Action = Page::LinkAction;
  using Type = platform::WebNavigationType;
  struct Case {
    const char* url;
    Type type;
    Action action;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8808/vovu/x", Type::LinkClicked, Action::LoadInside},
      {"https://insurer.example/p?q=1", Type::Other, Action::LoadInside},
      {"tel:4000000000", Type::LinkClicked, Action::OpenOutside},
      {"tel:4000000000", Type::FormSubmitted, Action::OpenOutside},
      // A number the page dials by itself goes nowhere.
      {"tel:4000000000", Type::Other, Action::Refuse},
      {"tel:4000000000", Type::Reload, Action::Refuse},
      {"file:///etc/passwd", Type::LinkClicked, Action::Refuse},
      {"javascript:alert(1)", Type::LinkClicked, Action::Refuse},
      {"data:text/html,<p>x</p>", Type::Other, Action::Refuse},
      {"otherapp://pay", Type::LinkClicked, Action::Refuse},
      {"http:///nohost", Type::LinkClicked, Action::Refuse},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Page::ActionForAddress(QUrl(QString::fromUtf8(c.url)), c.type), c.action) << c.url << " " << int(c.type);
  }
}

// Whether anything but the white page shows in the view.
bool Painted(QWidget* view) {
  const QImage picture = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); y += 2) {
    for (int x = 0; x < picture.width(); x += 2) {
      if (picture.pixel(x, y) != qRgb(255, 255, 255)) return true;
    }
  }
  return false;
}

class OnlineInsuranceTest : public testing_support::EnquiryTest {
 protected:
  void SetUp() override {
    EnquiryTest::SetUp();
    analytics_ = &platform::RecordingAnalytics::InstallNew();
    system_ = &platform::RecordingSystem::InstallNew();
  }
  std::shared_ptr<Home> OpenHome() {
    auto home = std::dynamic_pointer_cast<Home>(ScreenDirectory::Shared().Make(QStringLiteral("OnlineInsuranceHomePageViewController")));
    EXPECT_TRUE(home);
    Main().PushViewController(home);
    Settle();
    return home;
  }
  // The insurer's first page, from the home page's tile; null when it does not show.
  std::shared_ptr<Page> OpenPage(Home& home) {
    platform::UserActions::Tap(home.FCurrentView);
    Settle();
    auto page = Top<Page>();
    return page && ShowsPath(*page, "/vovu/", 0) ? page : nullptr;
  }
  void Click(Page& page, const char* id) {
    page.FMainWebView->EvaluateScript(QStringLiteral("document.getElementById('%1').click(); 1").arg(QLatin1String(id)),
                                      page.shared_from_this(), [](const QVariant&) {});
  }
  void TapBar(Page& page, int tag) { platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(page.View(), tag)); }
  bool ShowsPath(Page& page, const QString& path, int index) {
    return PumpRealEventsUntil(
        [&] {
          return page.FMainWebView && !page.FMainWebView->IsLoading() && page.FMainWebView->RequestUrl().path() == path &&
                 page.FHistory.FPagesInteger == index;
        },
        60);
  }

  platform::RecordingAnalytics* analytics_ = nullptr;
  platform::RecordingSystem* system_ = nullptr;
};

TEST_F(OnlineInsuranceTest, TheTileShowsTheAdvertAndItsButtonReportsBothEventsBeforeTheNetworkTest) {
  auto home = OpenHome();
  EXPECT_EQ(Title(), QStringLiteral("网上投保"));
  ASSERT_EQ(home->FNewsMutableArray.size(), 1);
  EXPECT_EQ(home->FNewsMutableArray.first().toMap().value("link").toString(), BaseURLObject::Current()->FVovuURLString());
  auto* picture = platform::ViewWithTag<platform::ImageView>(home->FCurrentView, Home::kTileImageTag);
  EXPECT_EQ(picture->ImageName(), QStringLiteral("vu保险新广告.jpg"));
  EXPECT_TRUE(picture->HasImage());
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(home->FCurrentView, Home::kTileLabelTag)->Text(),
            QStringLiteral("vu保险服务在身边"));
  EXPECT_EQ(home->FCurrentView->pos(), QPoint(0, 0));
  // The home screen's tile view, told its item number, with the page as its delegate.
  EXPECT_EQ(home->FCurrentView->FNewsIDInteger(), 0);
  EXPECT_EQ(home->FCurrentView->delegate(), home.get());
  EXPECT_EQ(home->FCurrentView->size(), MainMenuNewsView::DefaultSize());
  testing_support::WriteScreenshot(QStringLiteral("insurance-home"));

  platform::Reachability::SetOverride(-1);
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(home->View(), Home::kFirstButtonTag));
  Settle();
  EXPECT_EQ(analytics_->Events(), (QStringList{"OnlineInsurance_Vovu", "OnlineInsurance_VovuAdvertisingID"}));
  EXPECT_EQ(AlertMessages(), QStringList{"请检查您的网络"});
  EXPECT_EQ(Main().TopViewController(), home);
}

TEST_F(OnlineInsuranceTest, TheInsurersSiteWithItsOwnHistoryAndTheWayHome) {
  auto home = OpenHome();
  platform::UserActions::Tap(home->FCurrentView);
  Settle();
  EXPECT_EQ(analytics_->Events(), QStringList{"OnlineInsurance_VovuAdvertisingID"});
  auto page = Top<Page>();
  ASSERT_TRUE(page);
  EXPECT_EQ(Title(), QStringLiteral("网上投保"));
  ASSERT_TRUE(ShowsPath(*page, "/vovu/", 0));
  EXPECT_EQ(page->FHistory.FURLArray, QStringList{BaseURLObject::Current()->FVovuURLString()});
  EXPECT_FALSE(page->FActivityView->IsAnimating());
  // The engine paints on its own time: wait for the page's text to show before the picture.
  EXPECT_TRUE(PumpRealEventsUntil([&] { return Painted(page->FMainWebView); }, 30));
  testing_support::WriteScreenshot(QStringLiteral("insurance-page"));

  // A link, then another.
  Click(*page, "jiaoqiang");
  ASSERT_TRUE(ShowsPath(*page, "/vovu/jiaoqiang", 1));
  Click(*page, "shangye");
  ASSERT_TRUE(ShowsPath(*page, "/vovu/shangye", 2));
  // Back twice, forward, refresh: the history stays, the index moves.
  TapBar(*page, Page::kRetreatButtonTag);
  ASSERT_TRUE(ShowsPath(*page, "/vovu/jiaoqiang", 1));
  TapBar(*page, Page::kRetreatButtonTag);
  ASSERT_TRUE(ShowsPath(*page, "/vovu/", 0));
  TapBar(*page, Page::kRetreatButtonTag);  // nothing before the first page
  TapBar(*page, Page::kAdvanceButtonTag);
  ASSERT_TRUE(ShowsPath(*page, "/vovu/jiaoqiang", 1));
  const int pageLoads = static_cast<int>(StandIn().RequestsTo("/vovu/jiaoqiang").size());
  TapBar(*page, Page::kRefreshButtonTag);
  ASSERT_TRUE(PumpRealEventsUntil([&] { return static_cast<int>(StandIn().RequestsTo("/vovu/jiaoqiang").size()) > pageLoads; }, 60));
  ASSERT_TRUE(ShowsPath(*page, "/vovu/jiaoqiang", 1));
  EXPECT_EQ(page->FHistory.FURLArray.size(), 3);

  // The telephone link goes to the system; other kinds are refused and never listed.
  EXPECT_FALSE(page->webView(page->FMainWebView, QUrl("tel:4000000000"), platform::WebNavigationType::LinkClicked));
  EXPECT_EQ(system_->OpenedUrls(), QList<QUrl>{QUrl("tel:4000000000")});
  EXPECT_FALSE(page->webView(page->FMainWebView, QUrl("file:///etc/passwd"), platform::WebNavigationType::LinkClicked));
  EXPECT_FALSE(page->webView(page->FMainWebView, QUrl("javascript:alert(1)"), platform::WebNavigationType::Other));
  EXPECT_EQ(page->FHistory.FURLArray.size(), 3);

  // "返回首页" on the insurer's page: home menu, both screens released.
  Click(*page, "home");
  ASSERT_TRUE(PumpRealEventsUntil([&] { return Main().Depth() == 0; }, 60));
  std::weak_ptr<Page> gone = page;
  page.reset();
  home.reset();
  Settle();
  EXPECT_TRUE(gone.expired());
}

// The insurer's page dials only what the citizen taps: a number the page tries by itself, as it
// loads or a while after the last tap, goes nowhere, and the page stays as it was.
TEST_F(OnlineInsuranceTest, ThePageDialsOnlyANumberTheCitizenTaps) {
  StandIn().Override(QStringLiteral("/vovu/"),
                     platform::SimResponse::Text("<html><body style=\"font-size:32px\"><p id=\"blank\">网上投保</p>"
                                                 "<a id=\"tel\" href=\"tel:4000000000\">客服电话</a>"
                                                 "<a id=\"own\" href=\"tel:4000000001\" style=\"display:none\">自拨</a>"
                                                 "<script>window.addEventListener('load', function () {"
                                                 " document.getElementById('own').click(); });</script></body></html>",
                                                 200, "text/html; charset=utf-8"));
  auto home = OpenHome();
  auto page = OpenPage(*home);
  ASSERT_TRUE(page);

  // A tap on the page, then a moment later the page dials by itself. The engine runs the script
  // on its own time: the citizen's tap waits until the engine has ended the page's attempt, or
  // the attempt could come within the moment of that tap and pass for the citizen's.
  ASSERT_TRUE(testing_support::TapPageElement(*page->FMainWebView, QStringLiteral("blank")));
  testing_support::VirtualClock().Advance(platform::BrowserView::kUserActionSeconds + 0.5);
  const QUrl own(QStringLiteral("tel:4000000002"));
  page->FMainWebView->EvaluateScript(QStringLiteral("location.href = '%1'; 1").arg(own.toString()), page,
                                     [](const QVariant&) {});
  ASSERT_TRUE(PumpRealEventsUntil([&] { return page->FMainWebView->OutsideAddressEnds(own) == 1; }, 60));
  // The citizen's own tap on the number, handled after what the page did.
  ASSERT_TRUE(testing_support::TapPageElement(*page->FMainWebView, QStringLiteral("tel")));
  ASSERT_TRUE(PumpRealEventsUntil([&] { return !system_->OpenedUrls().isEmpty(); }, 60));
  testing_support::ProcessEvents();
  EXPECT_EQ(system_->OpenedUrls(), QList<QUrl>{QUrl("tel:4000000000")});
  EXPECT_EQ(page->FHistory.FURLArray, QStringList{BaseURLObject::Current()->FVovuURLString()});
  EXPECT_EQ(page->FMainWebView->RequestUrl().path(), QStringLiteral("/vovu/"));
  EXPECT_FALSE(page->FActivityView->IsAnimating());
}

// The insurer's 客服电话 on a device that cannot call: the citizen is told the number to dial on
// a phone, as from the app's own call buttons, also after leaving the page before the device has
// answered.
TEST_F(OnlineInsuranceTest, ANumberTheDeviceCannotCallIsShownToDialOnAPhone) {
  StandIn().Override(QStringLiteral("/vovu/"),
                     platform::SimResponse::Text("<html><body style=\"font-size:32px\"><p>网上投保</p>"
                                                 "<a id=\"tel\" href=\"tel:4000000000\">客服电话</a></body></html>",
                                                 200, "text/html; charset=utf-8"));
  system_->SetCanCall(false);
  auto home = OpenHome();
  auto page = OpenPage(*home);
  ASSERT_TRUE(page);
  const QUrl tel(QStringLiteral("tel:4000000000"));

  ASSERT_TRUE(testing_support::TapPageElement(*page->FMainWebView, QStringLiteral("tel")));
  ASSERT_TRUE(PumpRealEventsUntil([&] { return page->FMainWebView->OutsideAddressEnds(tel) == 1; }, 60));
  Settle();
  EXPECT_TRUE(system_->OpenedUrls().isEmpty());
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("当前设备不能拨打电话，请用手机拨打4000000000")});
  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->Title(), QStringLiteral("提示"));
  testing_support::WriteScreenshot(QStringLiteral("insurance-cannot-call"));
  testing_support::TapInWindow(LastAlert()->ButtonAt(0));
  Settle();
  EXPECT_TRUE(AlertMessages().isEmpty());

  // Tapped, then home before the device has answered: the page is gone and nothing reaches it.
  ASSERT_TRUE(testing_support::TapPageElement(*page->FMainWebView, QStringLiteral("tel")));
  ASSERT_TRUE(PumpRealEventsUntil([&] { return page->FMainWebView->OutsideAddressEnds(tel) == 2; }, 60));
  Main().BackRootView(false);
  std::weak_ptr<Page> gone = page;
  page.reset();
  home.reset();
  Settle();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("当前设备不能拨打电话，请用手机拨打4000000000")});
}

// The alert a tapped number brings takes the keys from the insurer's page: Return answers it, and
// the page has them back on the number it tapped, so a second Return asks about that number
// again, as a browser's would; the alert it brings takes that Return, not the page beneath.
TEST_F(OnlineInsuranceTest, ReturnAnswersATappedNumbersAlertAndThePageHasItsKeysBack) {
  StandIn().Override(QStringLiteral("/vovu/"),
                     platform::SimResponse::Text("<html><body style=\"font-size:32px\"><p>网上投保</p>"
                                                 "<p><a id=\"tel\" href=\"tel:4000000000\">客服电话</a></p>"
                                                 "<p><a id=\"claims\" href=\"tel:4000000001\">理赔电话</a></p></body></html>",
                                                 200, "text/html; charset=utf-8"));
  system_->SetCanCall(false);
  auto home = OpenHome();
  auto page = OpenPage(*home);
  ASSERT_TRUE(page);
  QWidget* window = page->View()->window();
  window->activateWindow();
  const QUrl tel(QStringLiteral("tel:4000000000"));
  const QUrl claims(QStringLiteral("tel:4000000001"));
  const QStringList telAlert{QStringLiteral("当前设备不能拨打电话，请用手机拨打4000000000")};

  ASSERT_TRUE(testing_support::TapPageElement(*page->FMainWebView, QStringLiteral("tel")));
  ASSERT_TRUE(PumpRealEventsUntil([&] { return page->FMainWebView->OutsideAddressEnds(tel) == 1; }, 60));
  Settle();
  ASSERT_EQ(AlertMessages(), telAlert);
  platform::UserActions::PressOnKeyboard(window, Qt::Key_Return);
  Settle();
  EXPECT_TRUE(AlertMessages().isEmpty());

  platform::UserActions::PressOnKeyboard(window, Qt::Key_Return);
  ASSERT_TRUE(PumpRealEventsUntil([&] { return page->FMainWebView->OutsideAddressEnds(tel) == 2; }, 60));
  Settle();
  ASSERT_EQ(AlertMessages(), telAlert);
  platform::UserActions::PressOnKeyboard(window, Qt::Key_Return);
  Settle();
  EXPECT_TRUE(AlertMessages().isEmpty());
  EXPECT_EQ(page->FMainWebView->OutsideAddressEnds(tel), 2);

  ASSERT_TRUE(testing_support::TapPageElement(*page->FMainWebView, QStringLiteral("claims")));
  ASSERT_TRUE(PumpRealEventsUntil([&] { return page->FMainWebView->OutsideAddressEnds(claims) == 1; }, 60));
  Settle();
  EXPECT_EQ(page->FMainWebView->OutsideAddressEnds(tel), 2);
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("当前设备不能拨打电话，请用手机拨打4000000001")});
  EXPECT_TRUE(system_->OpenedUrls().isEmpty());
}

// Each number on the insurer's page is offered exactly as the page writes it, "tel://4001111111"
// as 4001111111 and not as the IPv4 address QUrl would read there.
TEST_F(OnlineInsuranceTest, ANumberTheDeviceCannotCallIsOfferedAsThePageWritesIt) {
  StandIn().Override(QStringLiteral("/vovu/"),
                     platform::SimResponse::Text(testing_support::TelephoneLinksPage(QStringLiteral("客服电话")), 200,
                                                 "text/html; charset=utf-8"));
  system_->SetCanCall(false);
  auto home = OpenHome();
  auto page = OpenPage(*home);
  ASSERT_TRUE(page);

  for (int i = 0; i < testing_support::kTelephoneLinkCount; ++i) {
    const testing_support::TelephoneLink& link = testing_support::kTelephoneLinks[i];
    SCOPED_TRACE(link.href);
    const QUrl address(QString::fromUtf8(link.href));  // as the engine ends it
    const int ends = page->FMainWebView->OutsideAddressEnds(address);
    ASSERT_TRUE(testing_support::TapPageElement(*page->FMainWebView, testing_support::TelephoneLinkId(i)));
    ASSERT_TRUE(PumpRealEventsUntil([&] { return page->FMainWebView->OutsideAddressEnds(address) > ends; }, 60));
    Settle();
    EXPECT_TRUE(system_->OpenedUrls().isEmpty());
    EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("当前设备不能拨打电话，请用手机拨打") + QString::fromUtf8(link.number)});
    if (i == 5) testing_support::WriteScreenshot(QStringLiteral("insurance-cannot-call-as-written"));
    ASSERT_NE(LastAlert(), nullptr);
    testing_support::TapInWindow(LastAlert()->ButtonAt(0));
    Settle();
  }
}

// A page that raises alerts without end, each answer raising the next, holds the citizen until
// he stops its dialogs, offered from its third; then they go unseen, and the screen's back takes
// him off the page.
TEST_F(OnlineInsuranceTest, APageRaisingAlertsWithoutEndLetsTheCitizenStopThemAndLeave) {
  StandIn().Override(QStringLiteral("/vovu/"),
                     platform::SimResponse::Text("<html><body style=\"font-size:32px\"><p>网上投保</p><script>"
                                                 "window.addEventListener('load', function () { setTimeout(function () {"
                                                 " for (;;) alert('恭喜您获得保险红包'); }, 0); });</script></body></html>",
                                                 200, "text/html; charset=utf-8"));
  const QString stop = QString::fromUtf8(platform::PageDialogs::kStopTitle);
  testing_support::AlertWatch watch([&](platform::AlertView* alert) {
    platform::Button* stopButton = testing_support::ButtonTitled(alert, stop);
    testing_support::TapInWindow(stopButton ? stopButton : alert->ButtonAt(0));
  });
  auto home = OpenHome();
  auto page = OpenPage(*home);
  ASSERT_TRUE(page);
  ASSERT_TRUE(PumpRealEventsUntil([&] { return watch.Seen().size() == platform::PageDialogs::kStopOfferedFrom; }, 60));
  EXPECT_TRUE(watch.Seen().back().buttons.contains(stop));
  Settle();
  EXPECT_TRUE(AlertMessages().isEmpty());

  testing_support::TapInWindow(Main().FLeftButtonView());
  Settle();
  EXPECT_EQ(Main().TopViewController(), home);
  std::weak_ptr<Page> gone = page;
  page.reset();
  Settle();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(watch.Seen().size(), platform::PageDialogs::kStopOfferedFrom);
}

// Where the engine cannot be kept to the transport rule, the insurer's page does not load and
// says why.
TEST_F(OnlineInsuranceTest, WithoutTheTransportRuleThePageSaysItCannotOpen) {
  platform::RefusingPort::InstallBinding([] { return quint16(0); });
  auto home = OpenHome();
  platform::UserActions::Tap(home->FCurrentView);
  Settle();
  platform::RefusingPort::InstallBinding(nullptr);
  auto page = Top<Page>();
  ASSERT_TRUE(page);
  EXPECT_EQ(Title(), QStringLiteral("网上投保"));
  auto* message = testing_support::FindView<platform::Label>(page->FMainWebView);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Text(), QString::fromUtf8(platform::BrowserView::kUnavailableText));
  EXPECT_FALSE(testing_support::ShownPart(message).isEmpty());
  EXPECT_FALSE(page->FActivityView->IsAnimating());
  EXPECT_TRUE(StandIn().RequestsTo(QStringLiteral("/vovu/")).empty());
  testing_support::WriteScreenshot(QStringLiteral("insurance-page-unavailable"));
}

}  // namespace
