/*
 * Tests shared helpers: title-bar heights derived from the system version, text height limited to
 * a rectangle, CircleView's arc geometry and how it is painted, the side menu's placeholder alert,
 * and the two progress-overlay helpers, which run on a virtual clock. TearDown dismisses any
 * visible alerts and resets the device settings, so that a system version or screen size set in
 * one test does not carry into the next.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <cmath>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "shell/CircleView.h"
#include "shell/FoundationCommon.h"
#include "shell/ProgressHudAdditions.h"
#include "shell/SlidingMenuViewController.h"
#include "tests/support/TestSupport.h"

using testing_support::VirtualClock;

namespace {

class SharedViewsTest : public testing::Test {
 protected:
  void TearDown() override {
    // Dismissed without animation, so no alert is left for the next test's VisibleAlerts count.
    for (platform::AlertView* alert : platform::AlertView::VisibleAlerts()) alert->DismissWithClickedButtonIndex(0, false);
    platform::Device::Reset();
    testing_support::ProcessEvents();
  }
};

TEST_F(SharedViewsTest, TitleBarHeightsFollowTheSystemVersionsLeadingNumber) {
  struct Case {
    const char* version;
    double navBar;
    double adapter;
  };
  // "6.1" gives 44 and 44, while 7 and above give 64 and 0. "10.2" checks that the whole leading
  // number, 10, is read rather than just its first digit, 1, which would fall below 7.
  for (const Case& c : {Case{"6.1", 44, 44}, Case{"7.0", 64, 0}, Case{"8.3", 64, 0}, Case{"10.2", 64, 0}}) {
    platform::Device::SetSystemVersion(c.version);
    EXPECT_DOUBLE_EQ(FoundationCommon::getNavBarHeight(), c.navBar) << c.version;
    EXPECT_DOUBLE_EQ(FoundationCommon::getAdapterHeight(), c.adapter) << c.version;
  }
}

TEST_F(SharedViewsTest, TextHeightIsWhatFitsInTheRectangle) {
  const QFont font = platform::SystemFont(14);
  const QString text = "请携带本人身份证原件及复印件到车管所业务大厅办理，办理时间为工作日上午九点至下午五点。";
  const double oneLine = platform::TextSize("车", font, 200).height();
  const double whole = platform::TextSize(text, font, 200).height();
  // Precondition: at a width of 200 the text wraps to more than two lines, so the shorter
  // rectangle below really cuts it.
  ASSERT_GT(whole, 2 * oneLine);
  EXPECT_DOUBLE_EQ(FoundationCommon::getTextFontSize(text, QRectF(0, 0, 200, 1000), font), whole);
  // Only the lines that fit count.
  const double cut = FoundationCommon::getTextFontSize(text, QRectF(0, 0, 200, 2.5 * oneLine), font);
  EXPECT_DOUBLE_EQ(cut, platform::TextSize(text, font, 200, 0, 2).height());
  // A null string gives a height of 0.
  EXPECT_DOUBLE_EQ(FoundationCommon::getTextFontSize(QString(), QRectF(0, 0, 200, 100), font), 0);
}

TEST_F(SharedViewsTest, CircleViewStrokesAClockwiseRedArcFromMinusSixtyDegrees) {
  // In a 100 x 100 view the centre is (50, 50) and the radius 47 is 3 less than half the side. At
  // progress 0.5 the sweep is 165°, so the arc runs from -60° to 105°.
  CircleView circle(QRect(0, 0, 100, 100));
  circle.progress = 0.5;
  const CircleView::Arc arc = circle.ArcToDraw();
  EXPECT_EQ(arc.centre, QPointF(50, 50));
  EXPECT_DOUBLE_EQ(arc.radius, 47);
  EXPECT_DOUBLE_EQ(arc.start * 180 / M_PI, -60);
  EXPECT_DOUBLE_EQ(arc.sweep * 180 / M_PI, 165);

  const QImage drawn = circle.grab().toImage();
  // Samples the pixel on the radius-47 circle at the given angle. Because y grows downward,
  // positive angles turn clockwise on screen.
  auto isRed = [&drawn](double degrees) {
    const double a = degrees * M_PI / 180;
    const QColor c = drawn.pixelColor(static_cast<int>(std::lround(50 + 47 * std::cos(a))),
                                      static_cast<int>(std::lround(50 + 47 * std::sin(a))));
    // Loose thresholds allow for anti-aliased pixels along the stroke.
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
  };
  // From -60° clockwise on screen (y down) through 0° and 90° to 105°, nothing beyond.
  for (double degrees : {-50.0, 0.0, 45.0, 90.0, 100.0}) EXPECT_TRUE(isRed(degrees)) << degrees;
  // These angles lie outside the range -60° to 105° and must stay unpainted.
  for (double degrees : {-90.0, 180.0, 135.0, -120.0}) EXPECT_FALSE(isRed(degrees)) << degrees;
}

TEST_F(SharedViewsTest, EveryOneOfTheFifteenSideMenuButtonsSaysTheServiceIsComing) {
  auto menu = std::make_shared<SlidingMenuViewController>("SlidingMenuViewController_iPhone");
  platform::Window window;
  window.SetRootViewController(menu);
  window.MakeKeyAndVisible();
  // The scroll view sits at y = 66 and its height is 568 - 64 = 504.
  EXPECT_EQ(menu->FButtonScrollView->geometry(), QRect(0, 66, menu->FButtonScrollView->width(), 568 - 64));
  EXPECT_EQ(menu->FButtonScrollView->ContentSize(), QSize(0, 502));

  const QStringList actions = SlidingMenuViewController::ActionNames();
  ASSERT_EQ(actions.size(), 15);
  for (const QString& action : actions) {
    // Each button is found by an object name equal to its action name.
    auto* button = menu->View()->findChild<platform::Button*>(action);
    ASSERT_NE(button, nullptr) << action.toStdString();
    platform::UserActions::Tap(button);
    const auto alerts = platform::AlertView::VisibleAlerts();
    ASSERT_EQ(alerts.size(), 1) << action.toStdString();
    EXPECT_EQ(alerts[0]->Title(), "提示");
    EXPECT_EQ(alerts[0]->Message(), "功能开发中，敬请期待......");
    EXPECT_EQ(alerts[0]->ButtonTitles(), QStringList{"确定"});
    // Tapping the only button dismisses the alert, so the next tap again finds exactly one alert.
    alerts[0]->TapButton(0);
    testing_support::ProcessEvents();
  }
}

TEST_F(SharedViewsTest, OverlayWithTitleAndMessageStaysUntilHidden) {
  platform::View host(QRect(0, 0, 320, 568));
  // Returns false when the view has no overlay to hide.
  EXPECT_FALSE(ProgressHudAdditions::hideHUDForView(&host, true));  // none shown

  QPointer<platform::ProgressHud> hud = ProgressHudAdditions::showHUDAddedTo(&host, false, "提示", "正在加载数据...");
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->parentWidget(), &host);
  EXPECT_EQ(hud->LabelText(), "提示");
  EXPECT_EQ(hud->DetailsLabelText(), "正在加载数据...");
  EXPECT_EQ(hud->Mode(), platform::ProgressHudMode::Indeterminate);
  // Sixty virtual seconds pass without the overlay hiding itself; only hideHUDForView removes it.
  VirtualClock().Advance(60);
  EXPECT_TRUE(hud && hud->IsShowing());

  EXPECT_TRUE(ProgressHudAdditions::hideHUDForView(&host, true));
  // The extra second lets the hide finish; once the widget is deleted, the QPointer becomes null.
  VirtualClock().Advance(1);
  testing_support::ProcessEvents();
  EXPECT_TRUE(hud.isNull());
}

TEST_F(SharedViewsTest, HintHidesItselfAfterItsSeconds) {
  platform::Window window;
  window.MakeKeyAndVisible();
  // Given no view, the hint is attached to the key window.
  QPointer<platform::ProgressHud> hud = ProgressHudAdditions::showHintHUD("提示", "已复制", 1.5);
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->parentWidget(), &window);
  EXPECT_EQ(hud->Mode(), platform::ProgressHudMode::Text);
  // At 1.4 seconds, short of 1.5, the hint still shows; by 2.4 seconds it has been removed.
  VirtualClock().Advance(1.4);
  EXPECT_TRUE(hud->IsShowing());
  VirtualClock().Advance(1);
  testing_support::ProcessEvents();
  EXPECT_TRUE(hud.isNull());
}

}  // namespace
