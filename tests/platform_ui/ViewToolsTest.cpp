#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QFontMetricsF>
#include <QPointer>
#include <cmath>
#include <functional>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/DrawnText.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// Image::Named keeps what it found for the whole run, so a picture written into this test's own
// folder gets a name of its own: a test run again in the same process (a repeat) must not be
// served the first run's file, gone with that run's folder.
QString Own(const char* stem) { return QString::fromLatin1(stem) + QLatin1Char('-') + QDir(testing_support::HomeFolder()).dirName(); }

TEST(ViewToolsTest, ViewWithTagFindsTheFirstTaggedViewDepthFirst) {
  View root(QRect(0, 0, 320, 568));
  auto* first = new View(&root);
  auto* nested = new View(first);
  auto* second = new View(&root);
  SetTag(nested, 5);
  SetTag(second, 5);
  SetTag(first, 3);

  EXPECT_EQ(ViewWithTag(&root, 5), nested);
  EXPECT_EQ(ViewWithTag(&root, 3), first);
  EXPECT_EQ(ViewWithTag(&root, 99), nullptr);
  EXPECT_EQ(ViewWithTag<View>(&root, 3), first);
  EXPECT_EQ(ViewWithTag<Label>(&root, 3), nullptr);
  EXPECT_EQ(Tag(second), 5);
  EXPECT_EQ(Tag(&root), 0);
}

TEST(ViewToolsTest, ColoursFromHashAndSixHexDigits) {
  struct Case {
    const char* text;
    QColor expected;
  } cases[] = {
      {"#FE5000", QColor(0xFE, 0x50, 0x00)},
      {"#5D646E", QColor(0x5D, 0x64, 0x6E)},
      {"#4b5866", QColor(0x4B, 0x58, 0x66)},
      {"x000000", QColor(0, 0, 0)},  // the first character is not looked at
      {"#FFFFFF", QColor(255, 255, 255)},
  };
  for (const auto& c : cases) {
    const QColor color = ColorWithString(c.text);
    EXPECT_EQ(color, c.expected) << c.text;
    EXPECT_EQ(color.alpha(), 255) << c.text;
  }
}

TEST(ViewToolsTest, ImagesKeepTheirNameFoundOrNot) {
  const QString folder = testing_support::HomeFolder();
  QImage pixels(40, 20, QImage::Format_ARGB32);
  pixels.fill(Qt::red);
  ASSERT_TRUE(pixels.save(folder + "/arrow@2x.png"));
  Image::AddSearchFolder(folder);

  const Image found = Image::Named("arrow");
  const Image missing = Image::Named("no-such-picture.png");

  EXPECT_EQ(found.Name(), "arrow");
  EXPECT_FALSE(found.IsNull());
  EXPECT_EQ(found.Size(), QSizeF(20, 10));  // @2x: points are half the pixels
  EXPECT_EQ(missing.Name(), "no-such-picture.png");
  EXPECT_TRUE(missing.IsNull());

  ImageView view;
  view.SetImage(missing);
  EXPECT_EQ(view.ImageName(), "no-such-picture.png");
}

TEST(ViewToolsTest, DecodedPicturesAreSharedWhileShownAndLetGoAfterwards) {
  const QString folder = testing_support::HomeFolder();
  QImage pixels(200, 100, QImage::Format_RGB32);
  pixels.fill(Qt::blue);
  const QString name = Own("decoded-once");
  ASSERT_TRUE(pixels.save(folder + "/" + name + ".png"));
  Image::AddSearchFolder(folder);

  qint64 shownKey = 0;
  qint64 fullKey = 0;
  {
    const Image first = Image::Named(name);
    const Image second = Image::Named(name);
    const QImage shown = first.PixelsFor(QSize(100, 50));
    EXPECT_EQ(shown.size(), QSize(100, 50));
    shownKey = shown.cacheKey();
    // Drawn at the same size while the first copy holds it: the same decode.
    EXPECT_EQ(second.PixelsFor(QSize(100, 50)).cacheKey(), shownKey);
    // Another size is decoded for it.
    EXPECT_EQ(second.PixelsFor(QSize(50, 25)).size(), QSize(50, 25));

    fullKey = first.Pixels().cacheKey();
    EXPECT_EQ(first.Pixels().size(), QSize(200, 100));
    // Once decoded in full, the full picture serves every size.
    EXPECT_EQ(second.PixelsFor(QSize(100, 50)).cacheKey(), fullKey);
    EXPECT_EQ(second.Pixels().cacheKey(), fullKey);
  }
  // No copy that drew it is left: the next one decodes again (nothing was kept).
  const Image later = Image::Named(name);
  const QImage again = later.PixelsFor(QSize(100, 50));
  EXPECT_EQ(again.size(), QSize(100, 50));
  EXPECT_NE(again.cacheKey(), shownKey);
  EXPECT_NE(later.Pixels().cacheKey(), fullKey);
  EXPECT_EQ(later.Pixels().pixelColor(10, 10), QColor(Qt::blue));
}

TEST(ViewToolsTest, AnImageViewKeepsItsDecodedPictureOnlyWhileItShows) {
  const QString folder = testing_support::HomeFolder();
  QImage pixels(100, 50, QImage::Format_RGB32);
  pixels.fill(Qt::magenta);
  const QString name = Own("kept-while-shown");
  ASSERT_TRUE(pixels.save(folder + "/" + name + ".png"));
  Image::AddSearchFolder(folder);
  // The key of the decode a fresh copy gets: the one some view holds, or a new one.
  auto decodedNow = [&] { return Image::Named(name).Pixels().cacheKey(); };

  QWidget window;
  window.resize(100, 50);
  ImageView view(Image::Named(name), &window);
  window.show();
  EXPECT_EQ(window.grab().toImage().pixelColor(50, 25), QColor(Qt::magenta));
  const qint64 shown = decodedNow();
  EXPECT_EQ(decodedNow(), shown);  // the view keeps what it drew

  view.hide();
  const qint64 afterHide = decodedNow();
  EXPECT_NE(afterHide, shown);
  EXPECT_NE(decodedNow(), afterHide);  // and nothing else kept it

  // Shown again, it reads the file anew.
  view.show();
  EXPECT_EQ(window.grab().toImage().pixelColor(50, 25), QColor(Qt::magenta));
}

TEST(ViewToolsTest, AScaleOnePictureBesideTheTwoTimesOneServesTheDrawsItCovers) {
  const QString folder = testing_support::HomeFolder();
  // The two files of one picture, told apart by their colour.
  QImage large(200, 100, QImage::Format_RGB32);
  large.fill(Qt::red);
  const QString sibling = Own("sibling-picture");
  const QString odd = Own("odd-sibling");
  ASSERT_TRUE(large.save(folder + "/" + sibling + "@2x.png"));
  QImage small(100, 50, QImage::Format_RGB32);
  small.fill(Qt::green);
  ASSERT_TRUE(small.save(folder + "/" + sibling + ".png"));
  // A scale-1 file of another size in points is not the same picture.
  ASSERT_TRUE(large.save(folder + "/" + odd + "@2x.png"));
  ASSERT_TRUE(large.save(folder + "/" + odd + ".png"));
  Image::AddSearchFolder(folder);

  const Image image = Image::Named(sibling + "@2x.png");
  EXPECT_EQ(image.Size(), QSizeF(100, 50));
  EXPECT_EQ(image.Scale(), 2.0);
  struct Case {
    QSize drawn;
    QColor from;
  } cases[] = {
      {QSize(100, 50), Qt::green},  // a screen of scale 1
      {QSize(60, 30), Qt::green},   // smaller still
      {QSize(150, 75), Qt::red},    // more than the scale-1 file holds
      {QSize(200, 100), Qt::red},   // a screen of scale 2
  };
  for (const Case& c : cases) {
    const QImage drawn = image.PixelsFor(c.drawn);
    EXPECT_EQ(drawn.size(), c.drawn) << c.drawn.width();
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), c.from) << c.drawn.width();
  }
  EXPECT_EQ(image.Pixels().pixelColor(0, 0), QColor(Qt::red));

  // Asked for without a scale, the scale-2 file is the picture and the scale-1 one serves.
  const Image plain = Image::Named(sibling);
  EXPECT_EQ(plain.Scale(), 2.0);
  EXPECT_EQ(plain.Size(), QSizeF(100, 50));
  EXPECT_EQ(plain.PixelsFor(QSize(100, 50)).pixelColor(0, 0), QColor(Qt::green));
  EXPECT_EQ(plain.PixelsFor(QSize(200, 100)).pixelColor(0, 0), QColor(Qt::red));

  // The scale-1 file may be a JPEG beside the PNG, and the other way round.
  const QString photoName = Own("sibling-photo");
  QImage blue(100, 50, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(folder + "/" + photoName + ".jpg", "JPEG", 95));
  ASSERT_TRUE(large.save(folder + "/" + photoName + "@2x.png"));
  const auto isBlue = [](const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
  for (const QString& name : {photoName + "@2x.png", photoName, photoName + ".jpg"}) {
    const Image photo = Image::Named(name);
    EXPECT_EQ(photo.Scale(), 2.0) << name.toStdString();
    EXPECT_EQ(photo.Size(), QSizeF(100, 50)) << name.toStdString();
    EXPECT_TRUE(isBlue(photo.PixelsFor(QSize(100, 50)).pixelColor(50, 25))) << name.toStdString();
    EXPECT_EQ(photo.PixelsFor(QSize(200, 100)).pixelColor(100, 50), QColor(Qt::red)) << name.toStdString();
  }

  const Image oddLarge = Image::Named(odd + "@2x.png");
  EXPECT_EQ(oddLarge.PixelsFor(QSize(100, 50)).pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(oddLarge.Size(), QSizeF(100, 50));
  const Image oddPlain = Image::Named(odd);
  EXPECT_EQ(oddPlain.Scale(), 1.0);
  EXPECT_EQ(oddPlain.Size(), QSizeF(200, 100));
}

TEST(ViewToolsTest, LabelMeasuresTextAtAWidth) {
  Label label(QRect(0, 0, 100, 30));
  label.SetFont(SystemFont(18));
  label.SetNumberOfLines(0);
  label.SetText("车管业务轻松掌控，无需排队，省时省心！");

  const int oneLine = TextSize("车", SystemFont(18), 1000).height();
  const int wide = label.SizeThatFits(1000).height();
  const int narrow = label.SizeThatFits(100).height();
  const int smaller = TextSize(label.Text(), SystemFont(14), 100).height();

  EXPECT_EQ(wide, oneLine);
  EXPECT_GE(narrow, 3 * oneLine);
  EXPECT_LT(smaller, narrow);
  EXPECT_EQ(TextSize("", SystemFont(18), 100).height(), 0);

  label.SizeToFit();
  EXPECT_EQ(label.height(), narrow);
  EXPECT_LE(label.width(), 100);
}

TEST(ViewToolsTest, ASingleLineLabelDrawsItsTextAnewWhenTextFontOrWidthChange) {
  const QString text = QStringLiteral("车管业务轻松掌控，无需排队");
  // Drawn once narrow (so it ends in "..."), then changed: it must look like a label made in
  // the new state.
  struct Case {
    const char* change;
    std::function<void(Label&)> apply;
  } cases[] = {
      {"wider", [](Label& l) { l.resize(300, 30); }},
      {"other text", [](Label& l) { l.SetText(QStringLiteral("车管所")); }},
      {"larger font", [](Label& l) { l.SetFont(SystemFont(24)); }},
  };
  for (const Case& c : cases) {
    Label changed(QRect(0, 0, 80, 30));
    changed.SetText(text);
    const QImage narrow = changed.grab().toImage();
    c.apply(changed);

    Label fresh(QRect(0, 0, 80, 30));
    fresh.SetText(text);
    c.apply(fresh);
    const QImage expected = fresh.grab().toImage();
    EXPECT_EQ(changed.grab().toImage(), expected) << c.change;
    EXPECT_NE(expected.size() == narrow.size() ? expected : QImage(), narrow) << c.change;
  }
}

TEST(ViewToolsTest, AMultiLineLabelCutByItsFrameOrItsLineLimitEndsInAnEllipsis) {
  const QString message = QStringLiteral("您的机动车已超过检验有效期，请尽快到就近的检测站进行安全技术检验，逾期未检验的车辆不得上道路行驶。");
  const QString ellipsis(QChar(0x2026));
  // Lines as laid out stand taller than the font's own height where a fallback font draws them.
  const int threeLines = static_cast<int>(std::ceil(TextSize(message, SystemFont(13), 290, 0, 3).height()));
  const struct Case {
    const char* name;
    QString text;
    int lines;
    int height;
    QStringList shown;  // empty: the text's start over two lines, the second one cut
  } cases[] = {
      {"two lines at most", message, 2, 36, {}},
      {"as many as the frame holds", message, 0, 36, {}},
      {"a frame just short of three lines", message, 0, threeLines - 1, {}},
      {"a text that fits", QStringLiteral("请尽快检验。"), 2, 36, {QStringLiteral("请尽快检验。")}},
      {"line breaks", QStringLiteral("第一行\n第二行\n第三行"), 2, 36, {QStringLiteral("第一行"), QStringLiteral("第二行") + ellipsis}},
      {"breaks that all fit", QStringLiteral("第一行\n第二行"), 2, 36, {QStringLiteral("第一行"), QStringLiteral("第二行")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Label label(QRect(0, 0, 290, c.height));
    label.SetFont(SystemFont(13));
    label.SetNumberOfLines(c.lines);
    label.SetText(c.text);
    const QStringList drawn = testing_support::DrawnLines(&label);
    if (!c.shown.isEmpty()) {
      EXPECT_EQ(drawn, c.shown);
      continue;
    }
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_FALSE(drawn[0].endsWith(ellipsis));
    ASSERT_TRUE(drawn[1].endsWith(ellipsis)) << drawn[1].toStdString();
    const QString kept = drawn[0] + drawn[1].chopped(1);
    EXPECT_TRUE(message.startsWith(kept)) << kept.toStdString();
    EXPECT_GT(kept.size(), drawn[0].size() + 5) << "the second line is used, not dropped";
    EXPECT_LE(QFontMetricsF(label.Font()).horizontalAdvance(drawn[1]), label.width()) << "the cut line shows whole";
  }
}

TEST(ViewToolsTest, ASnapshotIsWrittenInTheFormatItsSuffixNames) {
  QWidget view;
  view.resize(40, 20);
  view.setStyleSheet("background: #3366cc");
  view.setAttribute(Qt::WA_StyledBackground);
  const QString folder = testing_support::HomeFolder() + "/snapshots";
  const struct {
    const char* file;
    QByteArray format;
  } cases[] = {{"shot.bmp", "bmp"}, {"shot.png", "png"}, {"shot.BMP", "bmp"}, {"shot.picture", "png"}};
  for (const auto& c : cases) {
    const QString path = folder + "/" + c.file;
    ASSERT_TRUE(SaveSnapshot(&view, path)) << c.file;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), c.format) << c.file;
    EXPECT_EQ(reader.read().pixelColor(20, 10), QColor("#3366cc")) << c.file;
  }
}

// A window's picture is the window as it stands: a change it has not painted yet is painted
// first.
TEST(ViewToolsTest, AWindowsPictureShowsWhatItHasStillToPaint) {
  View window(QRect(0, 0, 60, 40));
  SetBackgroundColor(&window, Qt::white);
  View* child = new View(QRect(10, 10, 20, 20), &window);
  SetBackgroundColor(child, Qt::red);
  window.show();
  testing_support::ProcessEvents();
  const QString path = testing_support::HomeFolder() + "/window.bmp";
  ASSERT_TRUE(SaveWindowPicture(&window, path));
  EXPECT_EQ(QImage(path).pixelColor(20, 20), QColor(Qt::red));
  EXPECT_EQ(QImage(path).pixelColor(5, 5), QColor(Qt::white));

  SetBackgroundColor(child, Qt::blue);
  ASSERT_TRUE(SaveWindowPicture(&window, path));
  const QImage picture(path);
  EXPECT_EQ(picture.size(), QSize(60, 40));
  EXPECT_EQ(picture.pixelColor(20, 20), QColor(Qt::blue));
  EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::white));
}

TEST(ViewToolsTest, RemovedViewsAreDeletedUnlessSomeoneTakesThemBack) {
  View root(QRect(0, 0, 320, 568));
  QPointer<View> dropped = new View(&root);
  QPointer<View> moved = new View(&root);
  auto controller = std::make_shared<ViewController>();
  QPointer<QWidget> controllerView = controller->View();
  AddSubview(&root, controllerView);

  RemoveFromSuperview(dropped);
  RemoveFromSuperview(moved);
  RemoveFromSuperview(controllerView);
  AddSubview(&root, moved);
  testing_support::ProcessEvents();
  testing_support::ProcessEvents();

  EXPECT_TRUE(dropped.isNull());
  EXPECT_FALSE(moved.isNull());
  EXPECT_EQ(moved->parentWidget(), &root);
  EXPECT_FALSE(controllerView.isNull());
}

TEST(ViewToolsTest, SubviewsOfAScrollViewGoIntoItsContent) {
  ScrollView scroll(QRect(0, 0, 320, 400));
  auto* form = new View(QRect(0, 0, 320, 900));
  AddSubview(&scroll, form);

  EXPECT_EQ(form->parentWidget(), scroll.ContentView());
  scroll.SetContentSize(QSize(320, 900));
  scroll.SetContentOffset(QPoint(0, 100));
  EXPECT_EQ(form->mapTo(&scroll, QPoint(0, 0)), QPoint(0, -100));
}

}  // namespace
