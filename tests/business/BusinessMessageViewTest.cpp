/*
 * Shows a BusinessMessageView with a long text in a 320×504 host and checks its layout: a shade
 * covering the host at alpha 0.6, a text label grown to several lines, the OK button 15 below the
 * text, the background ending 10 below the button, and the box centred. ShowSecondButton reveals
 * the second button level with OK and moves OK to kConfirmButtonX, and Dismiss leaves the host
 * with no subviews, shade included.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "shell/BusinessMessageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(BusinessMessageViewTest, BoxFitsItsTextAndSitsCentredOverAShade) {
  QWidget host;
  host.resize(320, 504);
  const QString longText = QStringLiteral("您的驾驶证未遗失，请将驾驶证邮寄至车管所，车管所收到驾驶证后开始办理业务。收件人：网络组。");
  BusinessMessageView* box = BusinessMessageView::Show(longText, &host);
  ASSERT_TRUE(box->Shade());
  EXPECT_EQ(box->Shade()->geometry(), QRect(0, 0, 320, 504));
  EXPECT_DOUBLE_EQ(platform::Alpha(box->Shade()), 0.6);
  EXPECT_EQ(platform::ViewWithTag(box, BusinessMessageView::kTextTag), box->TextLabel());
  EXPECT_EQ(platform::ViewWithTag(box, BusinessMessageView::kTitleTag), box->TitleLabel());
  EXPECT_GT(box->TextLabel()->height(), 40);  // several lines
  EXPECT_EQ(box->OkButton()->y(), box->TextLabel()->y() + box->TextLabel()->height() + 15);
  EXPECT_EQ(box->Background()->height(), box->OkButton()->y() + box->OkButton()->height() + 10);
  EXPECT_EQ(box->size(), box->Background()->size());
  EXPECT_EQ(box->geometry().center().x(), host.rect().center().x());
  // Vertical centring allows one pixel, since integer centres of box and host can differ by
  // rounding.
  EXPECT_NEAR(box->geometry().center().y(), host.rect().center().y(), 1);
  EXPECT_FALSE(box->SecondButton()->isVisibleTo(box));
  EXPECT_EQ(platform::Subviews(&host).last(), box);  // above the shade

  box->ShowSecondButton();
  EXPECT_EQ(box->OkButton()->x(), BusinessMessageView::kConfirmButtonX);
  EXPECT_TRUE(box->SecondButton()->isVisibleTo(box));
  EXPECT_EQ(box->SecondButton()->y(), box->OkButton()->y());

  box->Dismiss();
  EXPECT_TRUE(platform::Subviews(&host).isEmpty());
}

}  // namespace
