/*
 * Builds a small screen of labels and a button, grabs the shown window, saves it as a PNG in the
 * test home folder and reads it back. It then checks that each text area holds enough pixels
 * unlike its background, and that an empty label draws none.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// Counts the pixels of a region that differ clearly from the background.
int InkIn(const QImage& image, const QRect& region, const QColor& background) {
  int ink = 0;
  // Bounds are inclusive, since QRect's bottom() is top plus height minus one, so a 60×30 region
  // scans 1800 pixels.
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // For example, grey (200,200,200) on white differs by 165 and counts; (230,230,230) differs
      // by 75 and does not.
      if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
              std::abs(c.blue() - background.blue()) > 120) {
        ++ink;
      }
    }
  }
  return ink;
}

TEST(RenderTest, SmallChineseScreenRendersItsGlyphsToPng) {
  Window window;
  auto* screen = new View(window.rect(), &window);
  SetBackgroundColor(screen, Qt::white);
  auto* title = new Label(QRect(20, 40, 280, 30), screen);
  title->SetFont(BoldSystemFont(18));
  title->SetText("登录");
  auto* body = new Label(QRect(20, 90, 280, 80), screen);
  body->SetNumberOfLines(0);
  body->SetFont(SystemFont(14));
  body->SetTextColor(ColorWithString("#4B5866"));
  body->SetText("车管业务轻松掌控，无需排队，省时省心！请下载体验！");
  auto* button = new Button(QRect(20, 200, 280, 44), screen);
  SetBackgroundColor(button, ColorWithString("#FE5000"));
  button->SetTitle("确定");
  auto* empty = new Label(QRect(20, 300, 280, 30), screen);
  empty->SetText("");
  window.MakeKeyAndVisible();

  const QImage image = window.grab().toImage();
  const QString path = QDir(testing_support::HomeFolder()).filePath("screen.png");
  ASSERT_TRUE(image.save(path));
  // Checks are made on the file read back from disk, not on the grabbed image.
  const QImage png(path);
  ASSERT_EQ(png.size(), QSize(320, 568) * window.devicePixelRatio());

  EXPECT_GT(InkIn(png, QRect(20, 40, 60, 30), Qt::white), 40);
  EXPECT_GT(InkIn(png, QRect(20, 90, 280, 80), Qt::white), 300);
  // Measured against the button's own colour, so only the title's strokes count.
  EXPECT_GT(InkIn(png, QRect(130, 210, 60, 24), ColorWithString("#FE5000")), 20);
  // An empty text must leave its region exactly background.
  EXPECT_EQ(InkIn(png, QRect(20, 300, 280, 30), Qt::white), 0);
}

}  // namespace
