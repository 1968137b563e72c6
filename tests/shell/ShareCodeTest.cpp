/*
 * Tests that a share QR code is drawn from text with each module covering whole pixels and a
 * four-module quiet zone, that it falls back to the shipped picture when the text is empty or too
 * long to encode, and that the share and settings screens show the code for the configured share
 * link. GreyPixels checks that module edges are crisp, Drawn grabs a view the way it appears on
 * screen, and ReadQRCodes decodes what was drawn. ShareCodeScreensTest pushes real screens and
 * reaches the settings code through row {2, 0} and view tag 1.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "api/BaseURLObject.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"
#include "shell/SetCenterViewController.h"
#include "shell/ShareViewController.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/QRCodeReader.h"

namespace {

using testing_support::ReadQRCodes;

// Pixels that are neither black nor white: a code drawn by whole modules has none.
int GreyPixels(const QImage& picture) {
  int grey = 0;
  // Converting to RGB32 first lets pixel() be compared directly with qRgb values, whatever format
  // the source image has.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb pixel = rgb.pixel(x, y);
      // Any anti-aliased edge or blur from scaling counts here, so a result of zero means every
      // module edge falls on a pixel boundary.
      if (pixel != qRgb(0, 0, 0) && pixel != qRgb(255, 255, 255)) ++grey;
    }
  }
  return grey;
}

// What a phone camera sees: the view as drawn on the screen.
QImage Drawn(platform::ImageView* view) { return view->grab().toImage(); }

// The default share page comes from a compile-time macro, and the shipped picture must encode
// exactly this text.
QString DefaultSharePage() { return QStringLiteral(VO_DEFAULT_SHARE_LINK); }

TEST(ShareCodeImageTest, TheCodeReadsBackAsTheTextDrawnByWholePoints) {
  // CJK characters, a space and an ampersand must survive encoding and decoding unchanged.
  const QString nonAscii = QStringLiteral("https://x.example/分享?城市=Veskor&说明=车管所 app");
  QString longLink = QStringLiteral("https://x.example/fenxiang?ref=");
  while (longLink.size() < 300) longLink += QStringLiteral("abcdefghij");
  // The loop adds 10-character chunks until the text reaches at least 300 characters, then
  // truncate cuts it to exactly 300.
  longLink.truncate(300);
  ASSERT_EQ(longLink.size(), 300);

  for (const QString& text : {QStringLiteral("http://127.0.0.1:8808/fenxiang"), nonAscii, longLink}) {
    SCOPED_TRACE(text.toStdString());
    const platform::Image image = PublicFunction::TwoDimensionalCodeImage(text, 200);
    EXPECT_EQ(image.Name(), QStringLiteral("二维码.png"));
    // The view's 200 points at the screen's scale of 2.
    EXPECT_EQ(image.Pixels().size(), QSize(400, 400));
    EXPECT_EQ(image.Size(), QSizeF(200, 200));
    EXPECT_EQ(ReadQRCodes(image.Pixels()), QStringList{text});
    // Checked at the native scale of 2 before the halved image is checked below.
    EXPECT_EQ(GreyPixels(image.Pixels()), 0);
    // Drawn at scale 1 too: whole points per module, so halving the pixels loses nothing.
    const QImage halved = image.Pixels().scaled(200, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_EQ(GreyPixels(halved), 0);
    // The halved image must still decode to the same text.
    EXPECT_EQ(ReadQRCodes(halved), QStringList{text});
  }
}

TEST(ShareCodeImageTest, QuietZoneOfFourModulesAroundTheCode) {
  // A short text gives the smallest code: 21 modules, 29 with the quiet zone; 6 points each in
  // 200 points leaves 26 points of extra margin, 13 on each side.
  const QImage code = PublicFunction::QRCodeImage(QStringLiteral("a"), 200, 1.0);
  ASSERT_EQ(code.size(), QSize(200, 200));
  // The margin is 13 + 4 * 6 = 37, so pixels 0 to 36 along the middle row and the middle column
  // must be white.
  const int margin = 13 + 4 * 6;
  for (int i = 0; i < margin; ++i) {
    EXPECT_EQ(code.pixel(i, 100), qRgb(255, 255, 255)) << i;
    EXPECT_EQ(code.pixel(100, i), qRgb(255, 255, 255)) << i;
  }
  // The finder pattern's black corner starts right after the quiet zone.
  EXPECT_EQ(code.pixel(margin, margin), qRgb(0, 0, 0));
  EXPECT_EQ(ReadQRCodes(code), QStringList{"a"});
}

TEST(ShareCodeImageTest, WithoutATextOrBeyondACodeTheShippedPictureShowsAndItScans) {
  const platform::Image shipped = platform::Image::Named(QStringLiteral("二维码.png"));
  ASSERT_FALSE(shipped.IsNull());
  // The picture shipped with the app must decode to the default share page.
  EXPECT_EQ(ReadQRCodes(shipped.Pixels()), QStringList{DefaultSharePage()});
  // Made by the same function the screens use.
  EXPECT_EQ(shipped.Pixels().convertToFormat(QImage::Format_RGB32),
            PublicFunction::QRCodeImage(DefaultSharePage(), 200, 1.0));

  // 4000 bytes is more than the largest QR symbol holds in byte mode (2953 bytes), so no code can
  // be made.
  const QString tooLong(4000, QLatin1Char('x'));
  // Both a null QString and an empty one are covered, because they are distinct states.
  for (const QString& text : {QString(), QStringLiteral(""), tooLong}) {
    const platform::Image image = PublicFunction::TwoDimensionalCodeImage(text, 200);
    EXPECT_EQ(image, shipped);
  }
}

class ShareCodeScreensTest : public testing_support::MainScreenTest {
 protected:
  // Reads the share URL from whatever configuration is current, so the test follows any change
  // made to it.
  QString ShareLink() const { return BaseURLObject::Current()->FFenxiangURLString(); }

  // Pushes the settings screen and scrolls row {2, 0} into view without animation before asking
  // for its cell. A missing cell gives nullptr, which callers assert against.
  platform::ImageView* SettingsCode() {
    settings_ = Push<SetCenterViewController>(QStringLiteral("SetCenterViewController"));
    platform::TableView* table = settings_->FTableView;
    table->ScrollToRow({2, 0}, platform::TableViewScrollPosition::None, false);
    platform::TableViewCell* closing = table->CellForRow({2, 0});
    return closing ? platform::ViewWithTag<platform::ImageView>(closing, 1) : nullptr;
  }

  // Keeps the pushed controller alive, because the raw ImageView pointer returned by SettingsCode
  // points into its views.
  std::shared_ptr<SetCenterViewController> settings_;
};

TEST_F(ShareCodeScreensTest, BothScreensShowTheCodeOfTheConfiguredShareLink) {
  // Precondition: the configuration loaded at launch sets the share link to the base URL plus
  // "/fenxiang".
  ASSERT_EQ(ShareLink(), StandIn().BaseUrl() + QStringLiteral("/fenxiang"));

  auto share = Push<ShareViewController>(QStringLiteral("ShareViewController"));
  const QImage onShare = Drawn(share->FTwoDimensionalCodeImageView);
  EXPECT_EQ(onShare.size(), QSize(200, 200));
  EXPECT_EQ(ReadQRCodes(onShare), QStringList{ShareLink()});
  EXPECT_EQ(GreyPixels(onShare), 0);
  testing_support::WriteScreenshot(QStringLiteral("share-code"));

  platform::ImageView* code = SettingsCode();
  ASSERT_NE(code, nullptr);
  const QImage onSettings = Drawn(code);
  // The settings screen draws the same code smaller, at 180 points.
  EXPECT_EQ(onSettings.size(), QSize(180, 180));
  EXPECT_EQ(ReadQRCodes(onSettings), QStringList{ShareLink()});
  EXPECT_EQ(GreyPixels(onSettings), 0);
}

TEST_F(ShareCodeScreensTest, BeforeAnyConfigurationBothScreensShowTheShippedCode) {
  // Clearing the share URL makes both screens fall back to the shipped picture.
  BaseURLObject::Current()->setFFenxiangURLString(QString());

  auto share = Push<ShareViewController>(QStringLiteral("ShareViewController"));
  EXPECT_EQ(share->FTwoDimensionalCodeImageView->ImageName(), QStringLiteral("二维码.png"));
  EXPECT_EQ(ReadQRCodes(Drawn(share->FTwoDimensionalCodeImageView)), QStringList{DefaultSharePage()});

  platform::ImageView* code = SettingsCode();
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->ImageName(), QStringLiteral("二维码.png"));
  EXPECT_EQ(ReadQRCodes(Drawn(code)), QStringList{DefaultSharePage()});
}

}  // namespace
