#include <gtest/gtest.h>

#include <QList>
#include <QUrl>
#include <functional>
#include <string>

#include "platform/web/BrowserView.h"
#include "platform/web/HtmlView.h"
#include "platform/web/WebView.h"
#include "tests/support/PageTaps.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::LinkAddress;
using platform::WebNavigationType;

// The web's URL parser strips C0 controls and space around an address, and no other character:
// a link led by another space (a no-break space, an ideographic one, a line separator...) is an
// address relative to the page, which the engine opens as a page. Such a link is that page, never
// the number it ends in; one with ordinary spaces, tabs or line ends around it still dials.
TEST(LinkAddress, IsTrimmedOfControlsAndSpacesOnlyAsTheWebTrimsIt) {
  const QUrl page(QStringLiteral("http://127.0.0.1:8808/news/%C2%A0tel:4001111111"));
  struct Case {
    const char16_t* written;
    const char* address;  // as reported; the page where it is nothing else
  };
  const Case cases[] = {
      {u"\u00a0tel:4001111111", nullptr},
      {u"\u3000tel:4001111111", nullptr},
      {u"\u2028tel:4001111111", nullptr},
      {u"\u0085tel:4001111111", nullptr},
      {u"\u1680tel:4001111111", nullptr},
      {u"\ufefftel:4001111111", nullptr},
      {u"\u200btel:4001111111", nullptr},
      {u"\u00a0ftp://files.example/forms/a.pdf", nullptr},
      {u" tel:4001111111 ", "tel:4001111111"},
      {u"\t\r\ntel://4001111111\n", "tel:4001111111"},
      {u"\u0001 TEL://010-12345678\u001f ", "tel:010-12345678"},
      {u" ftp://files.example/forms/a.pdf ", "ftp://files.example/forms/a.pdf"},
  };
  for (const Case& c : cases) {
    const QString written = QStringView(c.written).toString();  // fromUtf16 would drop a leading U+FEFF
    SCOPED_TRACE(written.toUtf8().toPercentEncoding().toStdString());
    const QUrl address = LinkAddress(written, page);
    EXPECT_EQ(address, c.address ? QUrl(QString::fromUtf8(c.address)) : page);
  }
}

// Records the addresses of tapped links; lets every load go until told to keep the page.
class RecordingDelegate : public platform::WebViewDelegate {
 public:
  bool webView(platform::WebView*, const QUrl& url, WebNavigationType type) override {
    if (type == WebNavigationType::LinkClicked) tapped << url;
    return !keepPage;
  }
  void webViewDidStartLoad(platform::WebView*) override {}
  void webViewDidFinishLoad(platform::WebView*) override { ++finished; }
  void webView(platform::WebView*, const platform::Error&) override { ++finished; }

  QList<QUrl> tapped;  // tapped links' addresses, as given
  int finished = 0;
  bool keepPage = false;
};

// A phone-sized view on the screen, its delegate recording.
void Show(platform::WebView& view, RecordingDelegate& delegate) {
  view.resize(320, 480);
  view.SetDelegate(&delegate);
  view.show();
}

// Telephone links as a page writes them: led by a no-break space, an ideographic one, a byte order
// mark and a zero-width space (as entities); plain, and with spaces, or a tab and a line end,
// around them.
struct WrittenLink {
  const char* id;       // also the text it shows
  const char* html;     // the href attribute as written
  const char* encoded;  // the address relative to the page, as the engine encodes it; null for a number
  const char* number;   // the number dialled, when it is one
};
constexpr WrittenLink kWrittenLinks[] = {
    {"nbsp", "&#160;tel:4001111111", "%C2%A0tel:4001111111", nullptr},
    {"ideographic", "&#12288;tel:4001111111", "%E3%80%80tel:4001111111", nullptr},
    {"bom", "&#xFEFF;tel:4001111111", "%EF%BB%BFtel:4001111111", nullptr},
    {"zwsp", "&#x200B;tel:4001111111", "%E2%80%8Btel:4001111111", nullptr},
    {"plain", "tel:4001111111", nullptr, "4001111111"},
    {"spaced", " tel:4001111111 ", nullptr, "4001111111"},
    {"tabbed", "&#9;tel://95518&#10;", nullptr, "95518"},
};

QString LinksPage() {
  QString html = QStringLiteral("<html><body style=\"font-size:20px\"><p>");
  for (const WrittenLink& link : kWrittenLinks) {
    html += QStringLiteral("<a id=\"%1\" href=\"%2\" style=\"display:inline-block;width:45%;height:36px\">%1</a> ")
                .arg(QString::fromUtf8(link.id), QString::fromUtf8(link.html));
  }
  return html + QStringLiteral("</p></body></html>");
}

// What tapping `link` reports: the address the engine opens, relative to `folder` (the page's
// own), where it is a page; "tel:number" for a number.
std::string Expected(const WrittenLink& link, const QString& folder) {
  if (link.number) return std::string("tel:") + link.number;
  return (folder + QString::fromUtf8(link.encoded)).toStdString();
}

// The text page (server HTML, no engine) reports a link as the engine would open it too.
TEST(LinksLedBySpaces, TextPageReportsThemAsPagesAndDialsOnlyNumbersWithOrdinarySpacesAround) {
  platform::HtmlView view;
  RecordingDelegate delegate;
  Show(view, delegate);
  const QString folder = QStringLiteral("http://127.0.0.1:8808/news/");
  view.LoadHTMLString(LinksPage(), QUrl(folder));
  ASSERT_TRUE(testing_support::RunUntil([&] { return delegate.finished > 0; }));
  for (const WrittenLink& link : kWrittenLinks) {
    SCOPED_TRACE(link.id);
    delegate.tapped.clear();
    ASSERT_TRUE(testing_support::TapPageText(view, QString::fromUtf8(link.id)));
    ASSERT_EQ(delegate.tapped.size(), 1);
    EXPECT_EQ(delegate.tapped.first().toEncoded().toStdString(), Expected(link, folder));
  }
}

// WebEngine works in its own processes, outside virtual time.
bool PumpUntil(const std::function<bool()>& predicate) { return testing_support::PumpRealEventsUntil(predicate, 60); }

// Taps each link of the browser view's page, which the engine opens as it reads it: a page
// relative to `folder`, or a number it hands outside.
void TapEachLink(platform::BrowserView& view, RecordingDelegate& delegate, const QString& folder) {
  delegate.keepPage = true;
  for (const WrittenLink& link : kWrittenLinks) {
    SCOPED_TRACE(link.id);
    delegate.tapped.clear();
    ASSERT_TRUE(testing_support::TapPageElement(view, QString::fromUtf8(link.id)));
    ASSERT_TRUE(PumpUntil([&] { return !delegate.tapped.isEmpty(); }));
    EXPECT_EQ(delegate.tapped.first().toEncoded().toStdString(), Expected(link, folder));
  }
}

// A site's page, served by the stand-in.
TEST(LinksLedBySpaces, SitePageOpensThemAsPagesAndDialsOnlyNumbersWithOrdinarySpacesAround) {
  auto service = testing_support::StartStandIn();
  service->Override(QStringLiteral("/Links/Index"),
                    platform::SimResponse::Text(LinksPage().toUtf8(), 200, "text/html; charset=utf-8"));
  platform::BrowserView view;
  RecordingDelegate delegate;
  Show(view, delegate);
  view.LoadRequest(QUrl(service->BaseUrl() + QStringLiteral("/Links/Index")));
  ASSERT_TRUE(PumpUntil([&] { return delegate.finished > 0; }));
  TapEachLink(view, delegate, service->BaseUrl() + QStringLiteral("/Links/"));
}

// HTML the browser view is handed as a string, against a base address.
TEST(LinksLedBySpaces, HtmlInTheBrowserViewOpensThemAsPagesAndDialsOnlyNumbersWithOrdinarySpacesAround) {
  platform::BrowserView view;
  RecordingDelegate delegate;
  Show(view, delegate);
  const QString folder = QStringLiteral("http://127.0.0.1:8808/news/");
  view.LoadHTMLString(LinksPage(), QUrl(folder + QStringLiteral("item")));
  ASSERT_TRUE(PumpUntil([&] { return delegate.finished > 0; }));
  TapEachLink(view, delegate, folder);
}

}  // namespace
