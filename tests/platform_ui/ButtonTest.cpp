/*
 * Checks Button state fallbacks and tap handling, then how a button holding a panel's keys is
 * marked. Shown grabs what the window paints around a widget, ChangedOutside compares two grabs
 * outside a rounded outline, and Distance measures the colour change. The marking tests move the
 * keys with Tab and grab each button plain and marked. They then check that the mark changes a
 * ring clearly, tints the face the expected way, and touches nothing outside the rounded shape.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// Only the normal and Selected images are set. Selected shows its own image, while the title and
// the disabled image fall back to the normal ones. Disabling makes State report Disabled even
// though the button is still selected.
TEST(ButtonTest, StatesFallBackToNormal) {
  Button button(QRect(0, 0, 100, 40));
  button.SetTitle("下次提醒");
  button.SetImage(Image::Named("版本更新_下次提醒.png"));
  button.SetImage(Image::Named("Quenmara_个人中心_勾选框2.png"), ControlState::Selected);

  EXPECT_EQ(button.CurrentImage().Name(), "版本更新_下次提醒.png");
  button.SetSelected(true);
  EXPECT_EQ(button.State(), ControlState::Selected);
  EXPECT_EQ(button.CurrentImage().Name(), "Quenmara_个人中心_勾选框2.png");
  EXPECT_EQ(button.CurrentTitle(), "下次提醒");
  button.SetEnabled(false);
  EXPECT_EQ(button.State(), ControlState::Disabled);
  EXPECT_EQ(button.CurrentImage().Name(), "版本更新_下次提醒.png");
}

// One tap runs both actions, for 11 in total, and a disabled button runs none. A hidden button
// cannot be tapped either: (50, 30) lies inside its 10..109 × 10..49 frame, yet the tap hits
// nothing.
TEST(ButtonTest, TouchUpRunsActionsOnlyWhenEnabledAndShown) {
  View parent(QRect(0, 0, 320, 568));
  auto* button = new Button(QRect(10, 10, 100, 40), &parent);
  int taps = 0;
  button->AddAction([&] { ++taps; });
  button->AddAction([&] { taps += 10; });

  UserActions::Tap(button);
  EXPECT_EQ(taps, 11);

  button->SetEnabled(false);
  UserActions::Tap(button);
  EXPECT_EQ(taps, 11);

  button->SetEnabled(true);
  button->SetHidden(true);
  EXPECT_TRUE(button->IsHidden());
  UserActions::Tap(&parent, QPoint(50, 30));  // nothing there to tap any more
  EXPECT_EQ(taps, 11);
}

// What the window shows of `area` (in `view`'s points), at one pixel a point.
QImage Shown(const QWidget* view, const QRect& area) {
  // Maps the area into window coordinates and grabs only that region; the area may reach past the
  // view, as the margin grabs do. RGB32 lets pixels compare as plain QRgb values.
  QWidget* window = view->window();
  return window->grab(QRect(view->mapTo(window, area.topLeft()), area.size())).toImage().convertToFormat(QImage::Format_RGB32);
}

// Euclidean RGB distance, alpha ignored; it ranges from 0 to about 441.7 (255·√3).
double Distance(QRgb a, QRgb b) {
  return std::hypot(qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b));
}

// A radius of 0 gives a plain rectangle.
QPainterPath RoundedOutline(const QRectF& rect, double radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

// Pixels of two pictures of the same place that lie wholly outside `outline` (none that its
// smoothed edge touches) and differ; `checked` counts the pixels looked at inside `within`.
int ChangedOutside(const QImage& before, const QImage& after, const QPainterPath& outline, const QRectF& within, int* checked) {
  int changed = 0;
  *checked = 0;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      // Any pixel square the outline touches is skipped, so anti-aliased edge pixels never count.
      if (outline.intersects(QRectF(x, y, 1, 1))) continue;
      // Pixels outside the outline but inside within are the corners cut off by rounding, which
      // shows that those corners were examined.
      if (within.contains(QPointF(x + 0.5, y + 0.5))) ++*checked;
      if (before.pixel(x, y) != after.pixel(x, y)) ++changed;
    }
  }
  return changed;
}

// 140×36 matches the button size; halves splits at x=70, otherwise a diagonal gradient runs from
// left to right.
QImage Picture(const QColor& left, const QColor& right, bool halves) {
  QImage picture(140, 36, QImage::Format_RGB32);
  {
    QPainter painter(&picture);
    if (halves) {
      painter.fillRect(0, 0, 70, 36, left);
      painter.fillRect(70, 0, 70, 36, right);
    } else {
      QLinearGradient gradient(0, 0, 140, 36);
      gradient.setColorAt(0, left);
      gradient.setColorAt(1, right);
      painter.fillRect(picture.rect(), gradient);
    }
  }
  return picture;
}

// The way a face's grey level must move when its button is marked.
enum class Tint { Darker, Lighter };

// The button holding the keys of a panel shows it, whatever the button looks like: a ring inside
// its edge (or a hairline inside that, where the ring matches what lies beneath) changes clearly,
// light faces darken and dark ones lighten, and nothing changes outside the button's rounded shape.
TEST(ButtonTest, TheButtonHoldingTheKeysIsMarkedInsideItsShapeOnEveryFace) {
  const QColor blue = ColorWithString("#007AFF"), white = Qt::white;
  const struct {
    const char* name;
    QColor fill;
    double border;
    QImage picture;
    QColor title;
    Tint tint;
  } kinds[] = {
      {"white with a grey border", Qt::white, 1, {}, blue, Tint::Darker},
      {"near-white", ColorWithString("#EEF1F5"), 0, {}, ColorWithString("#333333"), Tint::Darker},
      {"dark", ColorWithString("#333333"), 0, {}, white, Tint::Lighter},
      {"saturated blue", ColorWithString("#3ca3f7"), 0, {}, white, Tint::Darker},
      {"orange", ColorWithString("#fe5000"), 0, {}, white, Tint::Darker},
      {"grey", ColorWithString("#9a9a9a"), 0, {}, white, Tint::Darker},
      {"transparent over the light box", Qt::transparent, 0, {}, blue, Tint::Darker},
      {"a dark picture", Qt::transparent, 0, Picture(ColorWithString("#1b2a49"), ColorWithString("#23424a"), false), white,
       Tint::Lighter},
      {"a picture dark on the left, light on the right", Qt::transparent, 0,
       Picture(ColorWithString("#1b2a49"), ColorWithString("#f4ead5"), true), ColorWithString("#c0392b"), Tint::Darker},
  };
  // Each kind is tried square and with an 8-point radius.
  const double radii[] = {0, 8};
  Window window;
  auto* panel = new View(window.rect(), &window);
  SetBackgroundColor(panel, QColor(248, 248, 248));
  struct Made {
    Button* button;
    QString name;
    double radius;
    double border;
    Tint tint;
  };
  std::vector<Made> made;
  QList<Button*> buttons;
  // One row per kind, 58 points apart, with one column per radius, 160 apart; made is filled row
  // by row.
  for (int row = 0; row < int(std::size(kinds)); ++row) {
    for (int column = 0; column < int(std::size(radii)); ++column) {
      const auto& kind = kinds[row];
      auto* button = new Button(QRect(10 + column * 160, 20 + row * 58, 140, 36), panel);
      button->SetTitle("确定");
      button->SetTitleColor(kind.title);
      SetBackgroundColor(button, kind.fill);
      if (kind.border > 0) SetBorder(button, kind.border, ColorWithString("#d6d6d6"));
      if (!kind.picture.isNull()) button->SetBackgroundImage(Image::WithImage(kind.picture));
      SetCornerRadius(button, radii[column]);
      made.push_back({button, QString::fromUtf8(kind.name), radii[column], kind.border, kind.tint});
      buttons.append(button);
    }
  }
  // Gives the panel's keys to these buttons in this order. The loop below expects the first to
  // hold focus and Tab to move to the next, wrapping at the end.
  ModalKeys::Hold(panel, buttons);
  window.MakeKeyAndVisible();
  window.activateWindow();
  testing_support::ProcessEvents();
  // The pixel arithmetic below assumes one pixel per point.
  ASSERT_EQ(window.devicePixelRatio(), 1);

  // Grabs reach 4 points past the button on each side, where nothing may change.
  constexpr int kMargin = 4;
  const auto around = [](const Button* button) { return button->rect().adjusted(-kMargin, -kMargin, kMargin, kMargin); };
  std::vector<QImage> plain(made.size()), marked(made.size());
  // While button i holds the keys it is grabbed marked, and button i+1 (wrapping) is grabbed plain
  // before Tab hands it the keys. After one round every button has both grabs, and focus is back
  // on the first.
  for (size_t i = 0; i < made.size(); ++i) {
    ASSERT_TRUE(made[i].button->hasFocus()) << "Tab goes round the panel's buttons";
    marked[i] = Shown(made[i].button, around(made[i].button));
    // Every other button shows as it does without the keys.
    const size_t other = (i + 1) % made.size();
    plain[other] = Shown(made[other].button, around(made[other].button));
    UserActions::PressOnKeyboard(&window, Qt::Key_Tab);
  }
  ASSERT_TRUE(made[0].button->hasFocus());

  for (size_t i = 0; i < made.size(); ++i) {
    const Made& m = made[i];
    SCOPED_TRACE(QStringLiteral("%1, corner radius %2").arg(m.name).arg(m.radius).toStdString());
    const QSize size = m.button->size();
    // The button's rect within a grab, offset by the margin.
    const QRectF face(kMargin, kMargin, size.width(), size.height());

    int corners = 0;
    EXPECT_EQ(ChangedOutside(plain[i], marked[i], RoundedOutline(face, m.radius), face, &corners), 0);
    // For radius 8, more than 12 cut-off corner pixels must have been examined, so the outside
    // check is not empty.
    if (m.radius > 0) EXPECT_GT(corners, 12) << "the rounded corners were looked at";

    // The ring (one pixel in from the border) or the hairline inside it, at each side's middle.
    const int ring = kMargin + int(m.border) + 1;
    // For a 140×36 button with no border: ring = 5, right = 4 + 139 - 1 = 142, bottom = 38, cx =
    // 74, cy = 22. The 1-point border moves each side in by one more.
    const int left = ring, right = kMargin + size.width() - 1 - int(m.border) - 1;
    const int top = ring, bottom = kMargin + size.height() - 1 - int(m.border) - 1;
    const int cx = kMargin + size.width() / 2, cy = kMargin + size.height() / 2;
    const struct {
      QPoint at;
      QPoint in;
    } sides[] = {{{cx, top}, {0, 1}}, {{cx, bottom}, {0, -1}}, {{left, cy}, {1, 0}}, {{right, cy}, {-1, 0}}};
    // Takes the larger change of the ring pixel and the one just inward of it, so either a ring or
    // a hairline passes; it must exceed 100.
    for (const auto& side : sides) {
      const double change = std::max(Distance(plain[i].pixel(side.at), marked[i].pixel(side.at)),
                                      Distance(plain[i].pixel(side.at + side.in), marked[i].pixel(side.at + side.in)));
      EXPECT_GT(change, 100) << "at " << side.at.x() << "," << side.at.y();
    }

    // The face inside the ring on the right, clear of the title.
    const QPoint inside(right - 10, cy);
    const int before = qGray(plain[i].pixel(inside)), after = qGray(marked[i].pixel(inside));
    // The grey level must fall, or rise, by more than 4.
    if (m.tint == Tint::Darker) EXPECT_LT(after, before - 4);
    if (m.tint == Tint::Lighter) EXPECT_GT(after, before + 4);
  }

  // A picture for people: each kind without and with the keys, square and rounded.
  const QSize cell = plain[0].size() + QSize(8, 8);
  QImage sheet(cell.width() * 4, cell.height() * int(std::size(kinds)), QImage::Format_RGB32);
  sheet.fill(QColor(248, 248, 248));
  {
    QPainter painter(&sheet);
    for (size_t i = 0; i < made.size(); ++i) {
      const int row = int(i) / 2, column = int(i) % 2;
      painter.drawImage(QPoint(column * 2 * cell.width(), row * cell.height()), plain[i]);
      painter.drawImage(QPoint((column * 2 + 1) * cell.width(), row * cell.height()), marked[i]);
    }
  }
  // Wrapped in an ImageView so it can go to WriteScreenshot, which takes a widget; the test
  // expects a non-empty result.
  ImageView picture(Image::WithImage(sheet));
  picture.resize(sheet.size());
  EXPECT_FALSE(testing_support::WriteScreenshot("button-keys-mark", &picture).isEmpty());
}

// An alert's buttons are square, but the bottom ones sit in the box's round corners: the mark
// keeps inside the box there, and the light 确定 on the light box shows it clearly.
TEST(ButtonTest, AnAlertButtonsMarkKeepsInsideTheRoundedBox) {
  // Focus starts on 取消 and Tab moves it to 确定; both grabs cover the box. Nothing outside its
  // radius-8 outline may differ, and more than 16 corner pixels must be examined. Escape closes
  // the alert at the end.
  Window window;
  window.MakeKeyAndVisible();
  window.activateWindow();
  testing_support::ProcessEvents();
  auto* alert = new AlertView("提示", "确定要退出登录吗？", nullptr, {"取消", "确定"});
  alert->Show();
  testing_support::ProcessEvents();
  Button* cancel = alert->ButtonAt(0);
  Button* ok = alert->ButtonAt(1);
  ASSERT_TRUE(cancel->hasFocus()) << "the keys start on 取消";
  const QRect box = alert->BoxFrame();
  const QImage onCancel = Shown(alert, box);
  UserActions::PressOnKeyboard(&window, Qt::Key_Tab);
  ASSERT_TRUE(ok->hasFocus());
  const QImage onOk = Shown(alert, box);

  const QRectF boxArea(0, 0, box.width(), box.height());
  int corners = 0;
  EXPECT_EQ(ChangedOutside(onCancel, onOk, RoundedOutline(boxArea, 8), boxArea, &corners), 0);
  EXPECT_GT(corners, 16) << "both bottom corners were looked at";

  // 确定's frame in grab coordinates: mapped into the alert, then shifted by the box's top-left,
  // where the grab starts.
  const QRect okFrame(ok->mapTo(alert, QPoint(0, 0)) - box.topLeft(), ok->size());
  const QPoint ring(okFrame.center().x(), okFrame.bottom() - 1);
  EXPECT_GT(Distance(onCancel.pixel(ring), onOk.pixel(ring)), 100);
  UserActions::PressOnKeyboard(&window, Qt::Key_Escape);
}

}  // namespace
