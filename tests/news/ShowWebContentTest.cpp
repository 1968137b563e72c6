#include <gtest/gtest.h>

#include <QUrl>

#include "news/ShowWebContentViewController.h"
#include "platform/services/RecordingSystem.h"
#include "platform/web/BrowserView.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/PageTaps.h"
#include "tests/support/TelephoneLinks.h"

namespace {

using Action = ShowWebContentViewController::LinkAction;
using platform::WebNavigationType;
using testing_support::PumpRealEventsUntil;

TEST(ShowWebContentTest, SixPagesTheirTitlesAndAddressesRightAfterTheBase) {
  const QString base = QStringLiteral("http://127.0.0.1:8123");
  struct Case {
    int type;
    const char* title;
    const char* url;
  };
  const Case cases[] = {
      {1, "购置税", "http://127.0.0.1:8123/WapCosting/PurchaseTax"},
      {2, "车船税", "http://127.0.0.1:8123/WapCosting/TravelTax"},
      {3, "路桥费", "http://127.0.0.1:8123/WapCosting/BridgeCosts"},
      {4, "车贷计算", "http://127.0.0.1:8123/WapCosting/CarLoan"},
      {5, "保险计算", "http://127.0.0.1:8123/WapCosting/Safety"},
      {6, "找回密码", "http://127.0.0.1:8123/Account/ForgotPassword"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const auto page = ShowWebContentViewController::PageForType(c.type);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->title, QString::fromUtf8(c.title));
    EXPECT_EQ(ShowWebContentViewController::PageURLForType(c.type, base).toString(), QString::fromUtf8(c.url));
  }
  // The path follows the base as it is, with nothing put between them.
  EXPECT_EQ(ShowWebContentViewController::PageURLForType(6, QStringLiteral("https://office.example/site")).toString(),
            QStringLiteral("https://office.example/site/Account/ForgotPassword"));
}

TEST(ShowWebContentTest, UnknownTypesAndAMissingBaseGiveNoPage) {
  for (int type : {0, 7, -1}) {
    EXPECT_FALSE(ShowWebContentViewController::PageForType(type).has_value()) << type;
    EXPECT_TRUE(ShowWebContentViewController::PageURLForType(type, QStringLiteral("http://h")).isEmpty()) << type;
  }
  // Before any configuration the base address is absent: no half address is loaded.
  EXPECT_TRUE(ShowWebContentViewController::PageURLForType(6, QString()).isEmpty());
}

TEST(ShowWebContentTest, LinksOpenOutsideOnlyForWebAddressesAndTelephoneNumbers) {
  const QString base = QStringLiteral("http://127.0.0.1:8123");
  struct Case {
    const char* url;
    WebNavigationType type;
    Action expected;
  };
  const Case cases[] = {
      // The office's own pages stay in the view, whatever started them.
      {"http://127.0.0.1:8123/Account/ForgotPassword", WebNavigationType::Other, Action::LoadInside},
      {"http://127.0.0.1:8123/Account/Reset?step=2", WebNavigationType::LinkClicked, Action::LoadInside},
      {"HTTP://127.0.0.1:8123/Account/Reset", WebNavigationType::FormSubmitted, Action::LoadInside},
      // Another site tapped on the page goes to the system's browser.
      {"https://www.example.org/help", WebNavigationType::LinkClicked, Action::OpenOutside},
      {"http://127.0.0.1:9999/other", WebNavigationType::LinkClicked, Action::OpenOutside},
      {"https://127.0.0.1:8123/secure", WebNavigationType::FormSubmitted, Action::OpenOutside},
      // A telephone number tapped goes to the dialler; one the page tries by itself goes nowhere.
      {"tel:028-12345678", WebNavigationType::LinkClicked, Action::OpenOutside},
      {"tel:028-12345678", WebNavigationType::Other, Action::Refuse},
      // The page's own frames and redirects on the web load where they are.
      {"https://maps.example.org/embed", WebNavigationType::Other, Action::LoadInside},
      {"about:blank", WebNavigationType::Other, Action::LoadInside},
      // Nothing else leaves the app or loads in the view.
      {"file:///etc/passwd", WebNavigationType::LinkClicked, Action::Refuse},
      {"file:///etc/passwd", WebNavigationType::Other, Action::Refuse},
      {"javascript:alert(1)", WebNavigationType::LinkClicked, Action::Refuse},
      {"mailto:office@example.org", WebNavigationType::LinkClicked, Action::Refuse},
      {"sms:10086", WebNavigationType::LinkClicked, Action::Refuse},
      {"otherapp://pay?order=1", WebNavigationType::LinkClicked, Action::Refuse},
      {"data:text/html,<p>x</p>", WebNavigationType::Other, Action::Refuse},
      {"about:blank", WebNavigationType::LinkClicked, Action::Refuse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(ShowWebContentViewController::ActionForNavigation(QUrl(QString::fromUtf8(c.url)), c.type, base), c.expected);
  }
}

}  // namespace

// The screen on the main view controller with a real browser view against the stand-in's site.
// The engine works in its own processes, outside virtual time, so these tests pump real events.
namespace {

class ShowWebContentScreenTest : public testing_support::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    system_ = &platform::RecordingSystem::InstallNew();
  }
  std::shared_ptr<ShowWebContentViewController> Open(int type) {
    auto page = std::make_shared<ShowWebContentViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("ShowWebContentViewController")));
    page->FTypeInteger = type;
    Main().PushViewController(page);
    Settle();
    return page;
  }
  platform::RecordingSystem* system_ = nullptr;
};

TEST_F(ShowWebContentScreenTest, PasswordRecoveryShowsTheOfficePageAndKeepsItsLinksInBounds) {
  StandIn().Override(QStringLiteral("/Account/ForgotPassword"),
                     platform::SimResponse::Text("<html><body style=\"font-size:32px\"><p>找回密码</p>"
                                                 "<p><a id=\"site\" href=\"/Account/ResetByPhone\">短信找回</a></p>"
                                                 "<p><a id=\"web\" href=\"https://help.example.org/faq\">帮助</a></p>"
                                                 "</body></html>",
                                                 200, "text/html; charset=utf-8"));
  StandIn().Override(QStringLiteral("/Account/ResetByPhone"),
                     platform::SimResponse::Text("<p>reset</p>", 200, "text/html; charset=utf-8"));

  auto page = Open(6);
  EXPECT_EQ(Title(), QStringLiteral("找回密码"));
  const QString address = StandIn().BaseUrl() + QStringLiteral("/Account/ForgotPassword");
  ASSERT_TRUE(PumpRealEventsUntil(
      [&] { return !page->FMainWebView->IsLoading() && !StandIn().RequestsTo("/Account/ForgotPassword").empty(); }, 60))
      << page->FMainWebView->RequestUrl().toString().toStdString();
  EXPECT_EQ(page->FMainWebView->RequestUrl().toString(), address);

  // Another site tapped on the page goes to the system's browser.
  ASSERT_TRUE(testing_support::TapPageElement(*page->FMainWebView, QStringLiteral("web")));
  ASSERT_TRUE(PumpRealEventsUntil([&] { return !system_->OpenedUrls().isEmpty(); }, 60));
  // The engine hands telephone and file links over only on a real finger's tap (and never file
  // links from a web page), so those are put to the screen as the engine would put them.
  EXPECT_FALSE(page->webView(page->FMainWebView, QUrl("tel:02812345678"), WebNavigationType::LinkClicked));
  EXPECT_FALSE(page->webView(page->FMainWebView, QUrl("file:///etc/hosts"), WebNavigationType::LinkClicked));
  EXPECT_FALSE(page->webView(page->FMainWebView, QUrl("otherapp://pay"), WebNavigationType::LinkClicked));
  // The site's own link stays in the view and loads there.
  ASSERT_TRUE(testing_support::TapPageElement(*page->FMainWebView, QStringLiteral("site")));
  ASSERT_TRUE(PumpRealEventsUntil(
      [&] { return !StandIn().RequestsTo("/Account/ResetByPhone").empty() && !page->FMainWebView->IsLoading(); }, 60));

  EXPECT_EQ(system_->OpenedUrls(), (QList<QUrl>{QUrl("https://help.example.org/faq"), QUrl("tel:02812345678")}));
  EXPECT_EQ(page->FMainWebView->RequestUrl().path(), QStringLiteral("/Account/ResetByPhone"));
}

// A number tapped on the office's page is called as the page writes it, after "tel:" or "tel://".
TEST_F(ShowWebContentScreenTest, ATappedNumberIsCalledAsThePageWritesIt) {
  StandIn().Override(QStringLiteral("/WapCosting/PurchaseTax"),
                     platform::SimResponse::Text(testing_support::TelephoneLinksPage(QStringLiteral("咨询电话")), 200,
                                                 "text/html; charset=utf-8"));
  auto page = Open(1);
  ASSERT_TRUE(PumpRealEventsUntil(
      [&] { return !page->FMainWebView->IsLoading() && !StandIn().RequestsTo("/WapCosting/PurchaseTax").empty(); }, 60));
  QList<QUrl> called;
  for (int i = 0; i < testing_support::kTelephoneLinkCount; ++i) {
    const testing_support::TelephoneLink& link = testing_support::kTelephoneLinks[i];
    SCOPED_TRACE(link.href);
    ASSERT_TRUE(testing_support::TapPageElement(*page->FMainWebView, testing_support::TelephoneLinkId(i)));
    ASSERT_TRUE(PumpRealEventsUntil([&] { return system_->OpenedUrls().size() > called.size(); }, 60));
    called << QUrl(QStringLiteral("tel:") + QString::fromUtf8(link.number));
    EXPECT_EQ(system_->OpenedUrls(), called);
  }
}

// A number the page's own click handlers put on a link as it is tapped is the one called.
TEST_F(ShowWebContentScreenTest, ANumberThePagePutsOnATappedLinkIsCalled) {
  StandIn().Override(QStringLiteral("/WapCosting/TravelTax"),
                     platform::SimResponse::Text(testing_support::ChangedTelephoneLinksPage(QStringLiteral("咨询电话")), 200,
                                                 "text/html; charset=utf-8"));
  auto page = Open(2);
  ASSERT_TRUE(PumpRealEventsUntil(
      [&] { return !page->FMainWebView->IsLoading() && !StandIn().RequestsTo("/WapCosting/TravelTax").empty(); }, 60));
  QList<QUrl> called;
  for (const testing_support::ChangedTelephoneLink& link : testing_support::kChangedTelephoneLinks) {
    SCOPED_TRACE(link.how);
    ASSERT_TRUE(testing_support::TapPageElement(*page->FMainWebView, QString::fromUtf8(link.id)));
    ASSERT_TRUE(PumpRealEventsUntil([&] { return system_->OpenedUrls().size() > called.size(); }, 60));
    called << QUrl(QStringLiteral("tel:") + QString::fromUtf8(link.number));
    EXPECT_EQ(system_->OpenedUrls(), called);
  }
}

TEST_F(ShowWebContentScreenTest, AnUnknownTypeSetsNoTitleAndLoadsNothing) {
  for (int type : {0, 7}) {
    SCOPED_TRACE(type);
    auto page = Open(type);
    EXPECT_EQ(Main().Depth(), 1);
    EXPECT_EQ(Title(), QString());
    EXPECT_FALSE(page->FMainWebView->IsLoading());
    EXPECT_TRUE(page->FMainWebView->RequestUrl().isEmpty());
    Main().BackRootView(false);
    Settle();
  }
}

// What the page does by itself stays in the app's bounds: a link to another site its script
// clicks as it loads opens nothing outside (the page takes itself there, inside the view), and a
// redirect to a cleartext address elsewhere loads nothing; either way the view ends its load.
TEST_F(ShowWebContentScreenTest, APageActingByItselfOpensNothingOutsideAndLoadsNoCleartextElsewhere) {
  const QString otherSite = QStringLiteral("http://localhost:%1/Help").arg(StandIn().Port());
  const QString far = QStringLiteral("http://0.0.0.0:%1").arg(StandIn().Port());
  StandIn().Override(QStringLiteral("/Help"), platform::SimResponse::Text("<p>帮助</p>", 200, "text/html; charset=utf-8"));
  platform::SimResponse redirect = platform::SimResponse::Text("moved", 302);
  redirect.headers.append({"Location", (far + QStringLiteral("/Account/Elsewhere")).toUtf8()});
  struct Case {
    const char* name;
    platform::SimResponse answer;
    QUrl settledAt;  // what the view shows once the page has done what it does
  };
  const Case cases[] = {
      {"a script clicks a link to another site as the page loads",
       platform::SimResponse::Text(("<html><body><a id=\"web\" href=\"" + otherSite +
                                    "\">帮助</a><script>window.addEventListener('load', function () {"
                                    " document.getElementById('web').click(); });</script></body></html>")
                                       .toUtf8(),
                                   200, "text/html; charset=utf-8"),
       QUrl(otherSite)},
      // The refused redirect ends the page's load as a failure.
      {"the page redirects to http elsewhere", redirect,
       QUrl(StandIn().BaseUrl() + QStringLiteral("/Account/ForgotPassword"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIn().Override(QStringLiteral("/Account/ForgotPassword"), c.answer);
    StandIn().ClearLog();
    auto page = Open(6);
    ASSERT_TRUE(PumpRealEventsUntil(
        [&] {
          return !system_->OpenedUrls().isEmpty() || !StandIn().RequestsTo("/Account/Elsewhere").empty() ||
                 (!StandIn().RequestsTo("/Account/ForgotPassword").empty() && !page->FMainWebView->IsLoading() &&
                  page->FMainWebView->RequestUrl() == c.settledAt);
        },
        60))
        << page->FMainWebView->RequestUrl().toString().toStdString();
    testing_support::ProcessEvents();
    EXPECT_TRUE(system_->OpenedUrls().isEmpty());
    EXPECT_TRUE(StandIn().RequestsTo("/Account/Elsewhere").empty());
    EXPECT_EQ(Top<ShowWebContentViewController>(), page);
    Main().BackRootView(false);
    Settle();
  }
}

}  // namespace
