#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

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

}  // namespace
