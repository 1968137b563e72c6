#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <string>
#include <vector>

#include "platform/web/HtmlView.h"
#include "platform/ui/UserActions.h"
#include "tests/support/OtherLinks.h"
#include "tests/support/PageTaps.h"
#include "tests/support/Pictures.h"
#include "tests/support/TelephoneLinks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTaps.h"

namespace {

using platform::WebNavigationType;

// Records every callback in order.
class RecordingDelegate : public platform::WebViewDelegate {
 public:
  bool webView(platform::WebView*, const QUrl& url, WebNavigationType type) override {
    events << QStringLiteral("should %1 %2").arg(static_cast<int>(type)).arg(url.toString());
    urls << url;
    return allow;
  }
  void webViewDidStartLoad(platform::WebView*) override { events << QStringLiteral("start"); }
  void webViewDidFinishLoad(platform::WebView*) override {
    events << QStringLiteral("finish");
    ++finished;
  }
  void webView(platform::WebView*, const platform::Error& error) override { events << QStringLiteral("fail %1").arg(error.code); }

  QStringList events;
  QList<QUrl> urls;  // asked about, as given
  int finished = 0;
  bool allow = true;
};

class HtmlViewTest : public testing::Test {
 protected:
  void SetUp() override {
    view.resize(300, 400);
    view.SetDelegate(&delegate);
    view.show();
  }
  void Load(const QString& html, const QUrl& base = QUrl()) {
    const int before = delegate.finished;
    view.LoadHTMLString(html, base);
    ASSERT_TRUE(testing_support::RunUntil([&] { return delegate.finished > before; }));
  }
  // Taps the link whose text is `text`, as a finger would.
  void TapLink(const QString& text) { ASSERT_TRUE(testing_support::TapPageText(view, text)) << text.toStdString(); }

  platform::HtmlView view;
  RecordingDelegate delegate;
};

TEST_F(HtmlViewTest, LoadFinishesAfterTheCallAndAsksTheDelegateFirst) {
  view.LoadHTMLString(QStringLiteral("<p>办事指南</p>"));
  EXPECT_TRUE(delegate.events.isEmpty()) << "nothing happens inside the call";
  EXPECT_TRUE(view.IsLoading());
  ASSERT_TRUE(testing_support::RunUntil([&] { return delegate.finished == 1; }));
  EXPECT_EQ(delegate.events, (QStringList{QStringLiteral("should 5 about:blank"), QStringLiteral("start"), QStringLiteral("finish")}));
  EXPECT_FALSE(view.IsLoading());
  EXPECT_EQ(view.PlainText(), QStringLiteral("办事指南"));
}

TEST_F(HtmlViewTest, RefusedLoadShowsNothingNew) {
  Load(QStringLiteral("<p>旧</p>"));
  delegate.allow = false;
  view.LoadHTMLString(QStringLiteral("<p>新</p>"));
  testing_support::RunUntil([&] { return !view.IsLoading(); });
  EXPECT_EQ(view.PlainText(), QStringLiteral("旧"));
  EXPECT_EQ(delegate.events.last(), QStringLiteral("should 5 about:blank"));
}

TEST_F(HtmlViewTest, ScriptsNeverRunNorShow) {
  Load(QStringLiteral("<p id=\"t\">正文</p><script>document.getElementById('t').innerHTML='HACKED';</script>"
                      "<p>尾</p><SCRIPT type=\"text/javascript\">alert('x')"));
  const QString text = view.PlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("正文")));
  EXPECT_TRUE(text.contains(QStringLiteral("尾")));
  EXPECT_FALSE(text.contains(QStringLiteral("HACKED")));
  EXPECT_FALSE(text.contains(QStringLiteral("getElementById")));
  EXPECT_FALSE(text.contains(QStringLiteral("alert")));
}

TEST_F(HtmlViewTest, TappedLinkIsReportedAndNeverFollowed) {
  Load(QStringLiteral("<p>详情请见 <a href=\"https://example.org/a?b=1&amp;c=2\">官方链接</a> 和 "
                      "<a href=\"detail?id=3\">相对链接</a></p>"),
       QUrl(QStringLiteral("http://127.0.0.1:8808/news/")));
  delegate.events.clear();
  delegate.allow = true;  // even a delegate that lets it go gets no navigation

  TapLink(QStringLiteral("官方链接"));
  TapLink(QStringLiteral("相对链接"));
  testing_support::RunUntil([] { return false; }, 1);

  EXPECT_EQ(delegate.events, (QStringList{QStringLiteral("should 0 https://example.org/a?b=1&c=2"),
                                          QStringLiteral("should 0 http://127.0.0.1:8808/news/detail?id=3")}));
  EXPECT_EQ(view.RequestUrl(), QUrl(QStringLiteral("http://127.0.0.1:8808/news/")));
  EXPECT_TRUE(view.PlainText().startsWith(QStringLiteral("详情请见")));
}

// A link's address is reported as the page wrote it: QUrl alone would dial 238.124.28.71 for
// "tel://4001111111". Tapped or activated from the keys alike.
TEST_F(HtmlViewTest, TelephoneLinksAreReportedWithTheirNumbersAsWritten) {
  Load(testing_support::TelephoneLinksHtml());
  delegate.allow = false;
  delegate.events.clear();
  // The first link, from the keys.
  QTextBrowser* browser = view.TextBrowser();
  browser->setFocus();
  for (const int key : {Qt::Key_Tab, Qt::Key_Return}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(browser, &press);
  }
  EXPECT_EQ(delegate.events, QStringList{QStringLiteral("should 0 tel:4001111111")});

  for (int i = 0; i < testing_support::kTelephoneLinkCount; ++i) {
    const testing_support::TelephoneLink& link = testing_support::kTelephoneLinks[i];
    SCOPED_TRACE(link.href);
    delegate.events.clear();
    TapLink(testing_support::TelephoneLinkText(i));
    EXPECT_EQ(delegate.events, QStringList{QStringLiteral("should 0 tel:") + QString::fromUtf8(link.number)});
  }
}

// Every other link that is no page reaches the delegate exactly as the page wrote it, "//" and
// all: only a telephone link's number is taken out. Tapped or activated from the keys alike.
TEST_F(HtmlViewTest, OtherLinksAreReportedExactlyAsWritten) {
  using testing_support::kOtherLinks;
  Load(testing_support::OtherLinksHtml(), QUrl(QStringLiteral("http://127.0.0.1:8808/news/")));
  delegate.allow = false;
  const auto reported = [&] {
    std::vector<std::string> addresses;
    for (const QUrl& url : delegate.urls) addresses.push_back(url.toEncoded().toStdString());
    return addresses;
  };
  // The first link, from the keys through the window.
  view.TextBrowser()->setFocus();
  delegate.events.clear();
  delegate.urls.clear();
  for (const int key : {Qt::Key_Tab, Qt::Key_Return}) platform::UserActions::PressOnKeyboard(&view, key);
  EXPECT_EQ(reported(), std::vector<std::string>{kOtherLinks[0]});
  EXPECT_TRUE(delegate.events.value(0).startsWith(QStringLiteral("should 0 "))) << delegate.events.join(u'|').toStdString();

  for (int i = 0; i < testing_support::kOtherLinkCount; ++i) {
    SCOPED_TRACE(kOtherLinks[i]);
    delegate.events.clear();
    delegate.urls.clear();
    TapLink(testing_support::OtherLinkText(i));
    EXPECT_EQ(reported(), std::vector<std::string>{kOtherLinks[i]});
    EXPECT_TRUE(delegate.events.value(0).startsWith(QStringLiteral("should 0 ")));
  }
}

// A drag that starts on a link opens nothing, wherever it lifts (here on another link): a page
// longer than its view follows the finger, one that fits stays. A tap on a link still opens it.
TEST_F(HtmlViewTest, ADragFromALinkOpensNothingATapOpensIt) {
  const struct {
    const char* name;
    int links;
    int from;  // the links the finger comes down on and lifts on
    int to;
  } cases[] = {
      {"page longer than its view", 60, 12, 7},
      {"page that fits its view", 4, 4, 1},
  };
  const auto text = [](int link) { return QStringLiteral("条款第%1条").arg(link); };
  QTextBrowser* browser = view.TextBrowser();
  QWidget* viewport = browser->viewport();
  // A point inside the link, in the viewport.
  const auto on = [&](int link) {
    QTextCursor inside(browser->document());
    inside.setPosition(browser->document()->find(text(link)).selectionStart() + 2);
    return browser->cursorRect(inside).center();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString html;
    for (int i = 1; i <= c.links; ++i) html += QStringLiteral("<p><a href=\"https://office.invalid/terms/%1\">%2</a></p>").arg(i).arg(text(i));
    Load(html);
    const bool scrolls = browser->verticalScrollBar()->maximum() > 0;
    ASSERT_EQ(scrolls, c.links > 10);
    delegate.events.clear();
    const QPoint from = on(c.from);
    const QPoint to = on(c.to);
    ASSERT_FALSE(browser->anchorAt(to).isEmpty());

    testing_support::DragInWindow(viewport, from, to, 6);
    EXPECT_EQ(browser->verticalScrollBar()->value(), scrolls ? from.y() - to.y() : 0);
    EXPECT_FALSE(browser->textCursor().hasSelection());
    EXPECT_EQ(delegate.events, QStringList());

    TapLink(text(c.from));
    EXPECT_EQ(delegate.events, QStringList{QStringLiteral("should 0 https://office.invalid/terms/%1").arg(c.from)});
  }
}

TEST_F(HtmlViewTest, LocalFilesAreNeverRead) {
  const QString home = testing_support::HomeFolder();
  QImage picture(50, 300, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(home + QStringLiteral("/secret.png")));
  Load(QStringLiteral("<p>图</p><img src=\"file://%1/secret.png\"><img src=\"secret.png\">").arg(home),
       QUrl::fromLocalFile(home + QLatin1Char('/')));
  QTextDocument* doc = view.TextBrowser()->document();
  for (const QString& name : {QStringLiteral("file://%1/secret.png").arg(home), QStringLiteral("secret.png")}) {
    const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(name));
    EXPECT_TRUE(resource.value<QImage>().isNull()) << name.toStdString();
  }
  EXPECT_LT(view.ContentSize().height(), 300);
}

TEST_F(HtmlViewTest, ContentHeightCountsImagesFetchedFromTheServer) {
  auto service = testing_support::StartStandIn();
  QImage picture(120, 500, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
  }
  service->Override(QStringLiteral("/upload/tall.png"), platform::SimResponse::Text(png, 200, "image/png"));

  Load(QStringLiteral("<p>正文</p><img src=\"/upload/tall.png\">"), QUrl(service->BaseUrl() + QStringLiteral("/news/")));
  EXPECT_EQ(service->RequestsTo(QStringLiteral("/upload/tall.png")).size(), 1u);
  EXPECT_GE(view.ContentSize().height(), 500);
  EXPECT_LE(view.ContentSize().width(), 300);

  Load(QStringLiteral("<p>正文</p>"));
  EXPECT_LT(view.ContentSize().height(), 100);
}

// The width an image of the page is drawn at.
double DrawnWidth(platform::HtmlView& view, const QString& name) {
  QTextDocument* doc = view.TextBrowser()->document();
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
      if (!format.isValid() || !format.name().endsWith(name)) continue;
      if (format.width() > 0) return format.width();
      return doc->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>().width();
    }
  }
  return -1;
}

TEST_F(HtmlViewTest, PicturesAreNeverWiderThanTheView) {
  auto service = testing_support::StartStandIn();
  for (const auto& [path, width] : {std::pair{"/upload/wide.png", 900}, std::pair{"/upload/narrow.png", 80}}) {
    QImage picture(width, 200, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    service->Override(QString::fromLatin1(path), platform::SimResponse::Text(png, 200, "image/png"));
  }
  Load(QStringLiteral("<img src=\"/upload/wide.png\"><img src=\"/upload/narrow.png\"><img src=\"/upload/narrow.png\" width=\"2000\" height=\"100\">"),
       QUrl(service->BaseUrl() + QStringLiteral("/news/")));
  const double room = view.TextBrowser()->viewport()->width() - 2 * view.TextBrowser()->document()->documentMargin();
  EXPECT_DOUBLE_EQ(DrawnWidth(view, "wide.png"), room);
  EXPECT_DOUBLE_EQ(DrawnWidth(view, "narrow.png"), 80);
  EXPECT_LE(view.ContentSize().width(), 300);
  // The page is as tall as the wide picture at its new width.
  EXPECT_GE(view.ContentSize().height(), static_cast<int>(200 * room / 900));
  // A width the page itself asks for is capped too, its height in proportion.
  QTextDocument* doc = view.TextBrowser()->document();
  QTextCursor last(doc);
  last.movePosition(QTextCursor::End);
  const QTextImageFormat asked = last.charFormat().toImageFormat();
  ASSERT_TRUE(asked.isValid());
  EXPECT_DOUBLE_EQ(asked.width(), room);
  EXPECT_DOUBLE_EQ(asked.height(), 100 * room / 2000);
}

// A page's pictures are judged by their headers before they are decoded, fetched or inline, and
// all of them together stay within a total; the page still finishes with the rest in place.
TEST_F(HtmlViewTest, PicturesBeyondTheLimitsOrThePageTotalAreNotDecoded) {
  using testing_support::JpegClaiming;
  auto service = testing_support::StartStandIn();
  service->Override(QStringLiteral("/upload/bomb.jpg"), platform::SimResponse::Text(JpegClaiming({30000, 30000}), 200, "image/jpeg"));
  service->Override(QStringLiteral("/upload/wide.jpg"), platform::SimResponse::Text(JpegClaiming({5000, 4000}), 200, "image/jpeg"));
  for (int i = 0; i < 4; ++i) {
    service->Override(QStringLiteral("/upload/photo%1.jpg").arg(i),
                      platform::SimResponse::Text(JpegClaiming({3000, 3000}), 200, "image/jpeg"));
  }
  service->Override(QStringLiteral("/upload/small.png"),
                    platform::SimResponse::Text(testing_support::PngBytes({40, 30}), 200, "image/png"));
  const QString inlineBomb = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(JpegClaiming({5000, 4000}).toBase64());
  const QString inlineSmall = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(testing_support::PngBytes({20, 10}).toBase64());
  QString html = QStringLiteral("<p>正文</p><img src=\"/upload/bomb.jpg\"><img src=\"/upload/wide.jpg\"><img src=\"%1\">"
                                "<img src=\"%2\"><img src=\"/upload/small.png\">")
                     .arg(inlineBomb, inlineSmall);
  for (int i = 0; i < 4; ++i) html += QStringLiteral("<img src=\"/upload/photo%1.jpg\">").arg(i);
  Load(html, QUrl(service->BaseUrl() + QStringLiteral("/news/")));
  EXPECT_FALSE(view.IsLoading());

  QTextDocument* doc = view.TextBrowser()->document();
  auto decoded = [&](const QString& name) {
    return doc->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size();
  };
  EXPECT_TRUE(decoded(QStringLiteral("/upload/bomb.jpg")).isEmpty());
  EXPECT_TRUE(decoded(QStringLiteral("/upload/wide.jpg")).isEmpty());
  EXPECT_TRUE(decoded(inlineBomb).isEmpty());
  EXPECT_EQ(decoded(inlineSmall), QSize(20, 10));
  EXPECT_EQ(decoded(QStringLiteral("/upload/small.png")), QSize(40, 30));
  // Four photos of 9 megapixels: three fit in the page's 32.
  int photos = 0;
  for (int i = 0; i < 4; ++i) photos += decoded(QStringLiteral("/upload/photo%1.jpg").arg(i)) == QSize(3000, 3000) ? 1 : 0;
  EXPECT_EQ(photos, 3);
}

// Whatever a picture's header says, it is judged by what its decoder would make (a GIF by its
// whole logical screen, an icon by the PNG inside), and pictures in formats the app does not read
// are not decoded at all, fetched or inline; what they leave of the page's total still serves.
TEST_F(HtmlViewTest, PicturesThatUnderstateTheirSizeOrAreOfOtherFormatsAreNotDecoded) {
  auto service = testing_support::StartStandIn();
  const QList<testing_support::NamedPicture> pictures =
      testing_support::PicturesBeyond(platform::kServerPictureLimits) + testing_support::PicturesOfOtherFormats();
  QString html = QStringLiteral("<p>正文</p>");
  QStringList names;
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    const QString path = QStringLiteral("/upload/lie%1.gif").arg(i);
    service->Override(path, platform::SimResponse::Text(pictures[i].bytes, 200, "image/gif"));
    names << path << QStringLiteral("data:image/gif;base64,") + QString::fromLatin1(pictures[i].bytes.toBase64());
  }
  // Two photos of 16 megapixels: the whole of the page's 32.
  for (int i = 0; i < 2; ++i) {
    const QString path = QStringLiteral("/upload/photo%1.jpg").arg(i);
    service->Override(path, platform::SimResponse::Text(testing_support::JpegClaiming({4000, 4000}), 200, "image/jpeg"));
    names << path;
  }
  for (const QString& name : names) html += QStringLiteral("<img src=\"%1\">").arg(name);
  Load(html, QUrl(service->BaseUrl() + QStringLiteral("/news/")));

  QTextDocument* doc = view.TextBrowser()->document();
  for (qsizetype i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(i < 2 * pictures.size() ? pictures[i / 2].name.toStdString() : names[i].toStdString());
    const QSize decoded = doc->resource(QTextDocument::ImageResource, QUrl(names[i])).value<QImage>().size();
    if (i < 2 * pictures.size()) {
      EXPECT_TRUE(decoded.isEmpty());
    } else {
      EXPECT_EQ(decoded, QSize(4000, 4000));
    }
  }
}

}  // namespace
