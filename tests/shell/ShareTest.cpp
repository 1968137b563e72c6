/*
 * Tests the share screen's layout, its share text (the recommendation followed by the configured
 * link), and sending that text through the recording system. SetUp installs the recording system
 * after the base setup, and each test opens the screen through Push. TapSend taps the button found
 * by its tag and then processes events, so any alert or composer is in place before the test
 * checks. The tests cover a device that cannot send texts, the three composer results, and a
 * composer that finishes after the screen has gone.
 */
#include <gtest/gtest.h>

#include <QGraphicsDropShadowEffect>

#include "api/BaseURLObject.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/MessageShare.h"
#include "shell/ShareViewController.h"
#include "tests/support/MainScreenTest.h"

namespace {

// The text ends with two spaces, so the link appended after it follows two blanks.
const char* const kRecommendation =
    "Veskor车管所推出“Quenmara” APP，车管业务轻松掌控，无需排队，省时省心！请下载体验！  ";

class ShareTest : public testing_support::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    // Installed after the base SetUp, so the screens opened later use this recording system.
    system_ = &platform::RecordingSystem::InstallNew();
  }
  std::shared_ptr<ShareViewController> OpenShare() { return Push<ShareViewController>(QStringLiteral("ShareViewController")); }
  void TapSend(ShareViewController& share) {
    platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(share.View(), ShareViewController::kSendButtonTag));
    testing_support::ProcessEvents();
  }

  // A non-owning pointer to the object that InstallNew returned.
  platform::RecordingSystem* system_ = nullptr;
};

TEST_F(ShareTest, ScreenShowsTheCodeAndTheExplanation) {
  auto share = OpenShare();
  EXPECT_EQ(Title(), QStringLiteral("二维码分享"));
  EXPECT_EQ(share->FTwoDimensionalCodeImageView->ImageName(), QStringLiteral("二维码.png"));
  EXPECT_TRUE(share->FTwoDimensionalCodeImageView->HasImage());
  auto* label = platform::ViewWithTag<platform::Label>(share->FMainView, ShareViewController::kExplanationLabelTag);
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->Text().isEmpty());
  // Sized to its lines, which are 5 points apart.
  EXPECT_EQ(label->height(), label->SizeThatFits(label->width()).height());
  // The label must have a drop shadow with zero offset, so the shadow spreads evenly around the
  // text.
  auto* shadow = dynamic_cast<QGraphicsDropShadowEffect*>(label->graphicsEffect());
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->offset(), QPointF(0, 0));
  EXPECT_TRUE(platform::IsDescendant(share->FMainView, share->FScrollView));
  // The content size equals the scroll view's own size, so there is nothing to scroll.
  EXPECT_EQ(share->FScrollView->ContentSize(), share->FScrollView->size());
}

TEST_F(ShareTest, BodyEndsWithTheConfiguredLinkAfterTwoBlanks) {
  // The stand-in's configuration gave the link at launch.
  EXPECT_EQ(ShareViewController::ShareText(),
            QString::fromUtf8(kRecommendation) + StandIn().BaseUrl() + QStringLiteral("/fenxiang"));
  // Taken as configured, characters that mean something in a message included.
  BaseURLObject::Current()->setFFenxiangURLString(QStringLiteral("https://x.example/d?a=1&b=%20 #top"));
  EXPECT_EQ(ShareViewController::ShareText(),
            QString::fromUtf8(kRecommendation) + QStringLiteral("https://x.example/d?a=1&b=%20 #top"));
}

TEST_F(ShareTest, WithoutATextMessageServiceTheSendButtonOnlySaysSo) {
  // Set before the screen opens, so the very first tap meets a device that cannot send texts.
  system_->SetCanSendText(false);
  auto share = OpenShare();

  TapSend(*share);

  EXPECT_FALSE(system_->IsComposing());
  EXPECT_TRUE(system_->ComposedBodies().isEmpty());
  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->Title(), QStringLiteral("提示"));
  EXPECT_EQ(LastAlert()->Message(), QStringLiteral("当前设备不能发送短信!"));
  EXPECT_EQ(LastAlert()->ButtonTitles(), QStringList{"确定"});
}

TEST_F(ShareTest, TheComposerCarriesTheShareTextAndItsOutcomeIsShown) {
  struct Case {
    int result;
    const char* alert;  // nullptr: nothing is shown
  };
  // Result 0 shows no alert, 1 shows the success message and 2 shows the failure message.
  const Case cases[] = {{0, nullptr}, {1, "短信发送成功"}, {2, "短信发送失败"}};
  auto share = OpenShare();
  // The same screen handles all three sends, which is why ComposedBodies ends with 3 entries.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    TapSend(*share);
    ASSERT_TRUE(system_->IsComposing());
    EXPECT_EQ(system_->ComposedBodies().last(), ShareViewController::ShareText());

    // FinishComposer returns true only while a composer is open.
    ASSERT_TRUE(system_->FinishComposer(c.result));
    testing_support::ProcessEvents();
    if (c.alert) {
      ASSERT_EQ(AlertMessages(), QStringList{QString::fromUtf8(c.alert)});
      // Each alert is dismissed before the next send, so AlertMessages holds only the current
      // outcome.
      LastAlert()->TapButton(0);
      testing_support::ProcessEvents();
    } else {
      EXPECT_TRUE(AlertMessages().isEmpty());
    }
  }
  // One wrapper serves every send of the screen.
  EXPECT_EQ(system_->ComposedBodies().size(), 3);
  ASSERT_TRUE(share->FMessageShare);
}

TEST_F(ShareTest, ComposerEndingAfterTheScreenLeftShowsNothing) {
  auto share = OpenShare();
  TapSend(*share);
  ASSERT_TRUE(system_->IsComposing());
  // A weak_ptr watches the wrapper's lifetime without keeping it alive.
  std::weak_ptr<MessageShare> wrapper = share->FMessageShare;

  Main().Back();
  Settle();
  share.reset();
  testing_support::ProcessEvents();
  // Once the screen is popped and the test's shared_ptr is released, nothing else owns the
  // wrapper.
  EXPECT_TRUE(wrapper.expired());

  // Finishing with result 1 after the wrapper is gone must not show the success alert.
  system_->FinishComposer(1);
  testing_support::ProcessEvents();
  EXPECT_TRUE(AlertMessages().isEmpty());
}

}  // namespace
