#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <vector>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using testing_support::VirtualClock;

namespace {

class AlertRecorder : public AlertViewDelegate, public ActionSheetDelegate {
 public:
  void ClickedButtonAtIndex(AlertView* alert, int index) override {
    clicked.push_back({Tag(alert), index});
    stillListed = AlertView::VisibleAlerts().contains(alert);
  }
  void DidDismissWithButtonIndex(AlertView* alert, int index) override { dismissed.push_back({Tag(alert), index}); }
  void ClickedButtonAtIndex(ActionSheet*, int index) override { sheetClicked.push_back(index); }

  std::vector<std::pair<int, int>> clicked;
  std::vector<std::pair<int, int>> dismissed;
  std::vector<int> sheetClicked;
  bool stillListed = false;
};

class AlertAndOverlayTest : public testing::Test {
 protected:
  void SetUp() override { window_.MakeKeyAndVisible(); }
  Window window_;
  AlertRecorder recorder_;
};

TEST_F(AlertAndOverlayTest, AlertTappedAtIndexOneReachesItsDelegate) {
  auto* alert = new AlertView("提示", "您确定要退出当前账号吗？", &recorder_, {"取消", "确定"});
  SetTag(alert, 30011);
  alert->Show();

  const auto visible = AlertView::VisibleAlerts();
  ASSERT_EQ(visible.size(), 1);
  EXPECT_EQ(visible[0]->Title(), "提示");
  EXPECT_EQ(visible[0]->Message(), "您确定要退出当前账号吗？");
  EXPECT_EQ(visible[0]->ButtonTitles(), (QStringList{"取消", "确定"}));
  EXPECT_EQ(visible[0]->parentWidget(), &window_);

  QPointer<AlertView> watched = alert;
  UserActions::Tap(visible[0]->ButtonAt(1));

  EXPECT_EQ(recorder_.clicked, (std::vector<std::pair<int, int>>{{30011, 1}}));
  EXPECT_TRUE(recorder_.stillListed);  // told while it is still up
  EXPECT_EQ(recorder_.dismissed, (std::vector<std::pair<int, int>>{{30011, 1}}));
  EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

TEST_F(AlertAndOverlayTest, DismissByCodeDoesNotCountAsATap) {
  auto* first = new AlertView("", "账号不存在！", &recorder_, {"确定"});
  auto* second = new AlertView("提示", "网络错误", nullptr, {"确定"});
  first->Show();
  second->Show();
  EXPECT_EQ(AlertView::VisibleAlerts(), (QList<AlertView*>{first, second}));

  first->DismissWithClickedButtonIndex(0, true);

  EXPECT_TRUE(recorder_.clicked.empty());
  EXPECT_EQ(recorder_.dismissed.size(), 1u);
  EXPECT_EQ(AlertView::VisibleAlerts(), (QList<AlertView*>{second}));
  second->TapButton(0);
  EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
}

TEST_F(AlertAndOverlayTest, ActionSheetOrdersDestructiveOthersCancel) {
  auto* sheet = new ActionSheet("", &recorder_, "取消", "", {"拍照", "从相册选择"});
  sheet->ShowInView(&window_);
  ASSERT_EQ(ActionSheet::VisibleSheets().size(), 1);
  EXPECT_EQ(sheet->ButtonTitles(), (QStringList{"拍照", "从相册选择", "取消"}));
  EXPECT_EQ(sheet->CancelButtonIndex(), 2);
  EXPECT_EQ(sheet->DestructiveButtonIndex(), -1);

  UserActions::Tap(sheet->ButtonAt(1));

  EXPECT_EQ(recorder_.sheetClicked, (std::vector<int>{1}));
  EXPECT_TRUE(ActionSheet::VisibleSheets().isEmpty());
}

TEST_F(AlertAndOverlayTest, ToastIsGoneAfterItsSecondsOnTheManualClock) {
  QPointer<ProgressHud> hud = Toast::Show("您输入的手机号不是11位", 2);
  ASSERT_FALSE(hud.isNull());
  EXPECT_EQ(Toast::VisibleMessages(), (QStringList{"您输入的手机号不是11位"}));
  EXPECT_EQ(hud->parentWidget(), &window_);
  EXPECT_EQ(hud->DetailsLabelText(), "您输入的手机号不是11位");
  EXPECT_EQ(hud->Mode(), ProgressHudMode::Text);
  VirtualClock().Advance(0.3);
  // 20 points above the middle of the window.
  EXPECT_NEAR(hud->BoxFrame().center().y(), 568 / 2 - 20, 1);

  VirtualClock().Advance(1.6);
  EXPECT_EQ(Toast::VisibleMessages().size(), 1);
  VirtualClock().Advance(0.1);
  EXPECT_TRUE(Toast::VisibleMessages().isEmpty());
  VirtualClock().Advance(0.3);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(hud.isNull());
}

TEST_F(AlertAndOverlayTest, LoadingOverlayPlacesItsSpinnerByTitle) {
  auto* titled = new LoadingOverlay("提示", "正在请求数据...");
  auto* untitled = new LoadingOverlay("", "正在请求数据...");
  titled->ShowIn(&window_);
  untitled->ShowIn(&window_);
  EXPECT_EQ(LoadingOverlay::VisibleOverlays().size(), 2);

  const int titledGap = titled->BoxFrame().height() - titled->Spinner()->y();
  const int untitledGap = untitled->BoxFrame().height() - untitled->Spinner()->y();
  EXPECT_EQ(titledGap, 88);
  EXPECT_EQ(untitledGap, 80);
  EXPECT_EQ(titled->Spinner()->geometry().topLeft().x(), 120);
  EXPECT_EQ(titled->Spinner()->size(), QSize(37, 37));
  EXPECT_TRUE(titled->Spinner()->IsAnimating());

  titled->Dismiss();
  titled->Dismiss();
  EXPECT_EQ(LoadingOverlay::VisibleOverlays(), (QList<LoadingOverlay*>{untitled}));
  untitled->Dismiss();
}

TEST_F(AlertAndOverlayTest, BadgeSitsOnTheCornerOfItsView) {
  auto* icon = new View(QRect(100, 100, 60, 40), &window_);
  icon->show();
  auto* badge = new BadgeView(icon);
  badge->SetText("3");

  EXPECT_EQ(badge->Text(), "3");
  EXPECT_EQ(badge->parentWidget(), icon);
  EXPECT_EQ(badge->geometry().center(), QPoint(59, 0));
  icon->resize(80, 40);
  EXPECT_EQ(badge->geometry().center(), QPoint(79, 0));
  badge->SetAlignment(BadgeAlignment::Center);
  badge->SetPositionAdjustment(QPoint(80, 0));
  EXPECT_EQ(badge->geometry().center(), QPoint(119, 19));
}

}  // namespace
