/*
 * Drives the enquiry screens through the EnquiryTest fixture. Each test pushes a screen, taps it
 * with UserActions, and lets animations and timers run with Settle or the virtual clock. It then
 * checks layout, texts and which screen is on top. The violation form is checked for its
 * engine-number tip and for scrolling to a tapped field. Its result list is checked for row data,
 * striping and tab looks. The vehicle query is checked for its plate selection and result screen,
 * and the licence pages for their titles and label-driven layout, with screenshots written at
 * chosen points.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "tests/vehicle/EnquiryTest.h"
#include "vehicle/DriverLicenseReceiveAbnormalHandleDetailsViewController.h"
#include "vehicle/DriverLicenseReceiveAbnormalViewController.h"
#include "vehicle/DriverLicenseReceiveViewController.h"
#include "vehicle/PromptBubble.h"
#include "vehicle/VehicleInfoReceiveResultViewController.h"
#include "vehicle/VehicleInfoReceiveViewController.h"
#include "vehicle/ViolateRegulationsReceiveResultViewController.h"
#include "vehicle/ViolateRegulationsReceiveViewController.h"

namespace {

using platform::UserActions;
using testing_support::VirtualClock;

// Adds nothing to EnquiryTest; the tests rely on its Push, Top, Settle, Title and Main helpers.
class QueryScreensTest : public testing_support::EnquiryTest {};

TEST_F(QueryScreensTest, ViolationFormTipLastsFourSecondsAndUpperFieldsDoNotScroll) {
  auto form = Push<ViolateRegulationsReceiveViewController>(QStringLiteral("ViolateRegulationsReceiveViewController"));
  PromptBubble* tip = form->FEngineTipView;
  EXPECT_EQ(tip->FPromptLabel->Text(), QStringLiteral("发动机号是什么？在哪儿找？"));
  // The tip is right-aligned, its right edge 30 points in from the form view's right edge.
  EXPECT_EQ(tip->x() + tip->width(), form->View()->width() - 30);
  testing_support::WriteScreenshot(QStringLiteral("violation-form"));
  // Shown at the push; Push settled 0.6 s of it.
  VirtualClock().Advance(3.0);
  // At this point the tip has been up 3.6 s and must still show. Half a second later, at 4.1 s, it
  // must be gone, so it hides somewhere between the two.
  EXPECT_TRUE(tip->isVisible());
  VirtualClock().Advance(0.5);
  EXPECT_FALSE(tip->isVisible());

  // d <= 0 for the plate field high on the form: no scrolling.
  const int d = form->FPlateNumTextField->y() + form->FPlateNumTextField->height() / 2 -
                (platform::Device::ScreenSize().height() - 280) / 2;
  // d is the field's vertical centre minus half of (screen height − 280). For example, a field at
  // y 100 and height 40 on an 800-high screen gives 120 − 260 = −140. The form then keeps offset
  // zero. The assert guards the test's own premise about where the plate field sits.
  ASSERT_LE(d, 0);
  UserActions::Tap(form->FPlateNumTextField);
  Settle();
  EXPECT_EQ(form->FScrollView->ContentOffset(), QPoint(0, 0));
  // The engine field lower down scrolls to its d.
  UserActions::Tap(form->FEngineTextField);
  Settle();
  // The engine field's offset equals its own d, so after scrolling its centre sits (screen height
  // − 280) / 2 below the scroll view's top.
  EXPECT_EQ(form->FScrollView->ContentOffset().y(), form->FEngineTextField->y() + form->FEngineTextField->height() / 2 -
                                                        (platform::Device::ScreenSize().height() - 280) / 2);
}

TEST_F(QueryScreensTest, ViolationResultRowsByTheirFormatsStripedAlsoAfterScrolling) {
  auto form = Push<ViolateRegulationsReceiveViewController>(QStringLiteral("ViolateRegulationsReceiveViewController"));
  // The next button, found by its tag, leads straight to the result screen; nothing is typed into
  // the form first.
  UserActions::Tap(platform::ViewWithTag<platform::Button>(form->View(), ViolateRegulationsReceiveViewController::kNextButtonTag));
  Settle();
  auto result = Top<ViolateRegulationsReceiveResultViewController>();
  ASSERT_TRUE(result);
  // The result holds 20 rows. The two values below pin the exact text the screen stored for row
  // 12's date and row 3's fine.
  ASSERT_EQ(result->FTableView->NumberOfRowsInSection(0), 20);
  EXPECT_EQ(result->FArray.at(12).toMap().value("Date").toString(), QStringLiteral("2015-10-012"));
  EXPECT_EQ(result->FArray.at(3).toMap().value("Fine").toString(), QStringLiteral("203"));

  // Rows are visited out of order, with row 0 twice, so cells reused after scrolling must still
  // show their own row number (label tag 1) and stripe. Odd rows get 0xf5f5f5 and even rows stay
  // transparent: row 19 is grey, row 12 is clear.
  for (int row : {0, 1, 12, 19, 3, 0}) {
    result->FTableView->ScrollToRow({0, row}, platform::TableViewScrollPosition::None, false);
    platform::TableViewCell* cell = result->FTableView->CellForRow({0, row});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(platform::ViewWithTag<platform::Label>(cell, 1)->Text(), QString::number(row));
    EXPECT_EQ(platform::BackgroundColor(cell), row % 2 ? QColor(0xf5, 0xf5, 0xf5) : QColor(Qt::transparent)) << row;
  }

  // Tabs change only their look.
  EXPECT_EQ(result->FUntreatedLabel->TextColor(), QColor(Qt::white));
  EXPECT_EQ(result->FUntreatedImageView->ImageName(), QStringLiteral("violation_search_list_tab_on"));
  // The tap lands at the processed label's centre in the result view's coordinates. Afterwards
  // that tab's label is white and image on, and the untreated label takes 0x3ca3f7.
  UserActions::Tap(result->View(), result->FProcessedLabel->geometry().center());
  EXPECT_EQ(result->FProcessedLabel->TextColor(), QColor(Qt::white));
  EXPECT_EQ(result->FUntreatedLabel->TextColor(), QColor(0x3c, 0xa3, 0xf7));
  EXPECT_EQ(result->FProcessedImageView->ImageName(), QStringLiteral("violation_search_list_tab_on"));
  // Still 20 rows after switching tabs: the list is not reloaded with other data.
  EXPECT_EQ(result->FTableView->NumberOfRowsInSection(0), 20);
}

TEST_F(QueryScreensTest, VehicleQueryWantsAPlateThenShowsTheChoiceAndOpensTheResultAtItsStatus) {
  auto query = std::make_shared<VehicleInfoReceiveViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("VehicleInfoReceiveViewController")));
  query->SetTipString(QStringLiteral("车辆查询"));
  Main().PushViewController(query);
  Settle();
  EXPECT_EQ(Title(), QStringLiteral("车辆查询"));
  platform::TableView* table = query->FTableView;
  // Three rows for two saved plates: the third row, index 2, carries the search button, which is
  // why the button is looked up in row 2.
  ASSERT_EQ(table->NumberOfRowsInSection(0), 3);
  EXPECT_EQ(query->FArray, (QStringList{"辽A11110", "吉A11111"}));

  auto* search = platform::ViewWithTag<platform::Button>(table->CellForRow({0, 2}), VehicleInfoReceiveViewController::kSearchButtonTag);
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->size(), QSize(270, 40));
  // Searching with no plate chosen only raises the alert; once it is dismissed the query screen is
  // still on top and nothing was pushed.
  UserActions::Tap(search);
  EXPECT_EQ(AlertMessages(), QStringList{"请选择您要查询的机动车"});
  LastAlert()->DismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(Main().TopViewController(), query);

  // Tapping row 1 selects that plate: its mark switches to the selected image and its label to
  // 0x3ca3f7, while row 0 keeps the default image and 0x4d4d5d.
  UserActions::Tap(table->CellForRow({0, 1}));
  auto mark = [&](int row) { return platform::ViewWithTag<platform::ImageView>(table->CellForRow({0, row}), 2)->ImageName(); };
  auto color = [&](int row) { return platform::ViewWithTag<platform::Label>(table->CellForRow({0, row}), 1)->TextColor(); };
  EXPECT_EQ(mark(1), QStringLiteral("carsearch_btn_selected"));
  testing_support::WriteScreenshot(QStringLiteral("vehicle-query"));
  EXPECT_EQ(color(1), QColor(0x3c, 0xa3, 0xf7));
  EXPECT_EQ(mark(0), QStringLiteral("carsearch_btn_default"));
  EXPECT_EQ(color(0), QColor(0x4d, 0x4d, 0x5d));

  UserActions::Tap(platform::ViewWithTag<platform::Button>(table->CellForRow({0, 2}), VehicleInfoReceiveViewController::kSearchButtonTag));
  Settle();
  auto result = Top<VehicleInfoReceiveResultViewController>();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->NibName(), QStringLiteral("VehicleInfoReceiveResultViewController"));
  // The result opens scrolled so the status view starts at the top, and its scrollable area is
  // exactly the main view's size.
  EXPECT_EQ(result->FScrollView->ContentOffset(), QPoint(0, result->FStatusView->y()));
  EXPECT_EQ(result->FScrollView->ContentSize(), result->FMainView->size());
}

TEST_F(QueryScreensTest, LicencePagesTitlesAndTheStepsPagesLayout) {
  auto licence = std::make_shared<DriverLicenseReceiveViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("DriverLicenseReceiveViewController")));
  licence->SetTipString(QStringLiteral("驾驶证查询"));
  Main().PushViewController(licence);
  Settle();
  EXPECT_EQ(Title(), QStringLiteral("驾驶证查询"));
  EXPECT_FALSE(licence->FQuasiDrivingLabel->Text().isEmpty());

  UserActions::Tap(platform::ViewWithTag<platform::Button>(licence->View(), DriverLicenseReceiveViewController::kAbnormalButtonTag));
  Settle();
  auto abnormal = Top<DriverLicenseReceiveAbnormalViewController>();
  ASSERT_TRUE(abnormal);
  // Opened without a title: the title is empty.
  EXPECT_EQ(Title(), QString());
  EXPECT_EQ(abnormal->FInfoLabel->height(), abnormal->FInfoLabel->SizeThatFits(abnormal->FInfoLabel->width()).height());
  EXPECT_EQ(abnormal->FButtonView->y(), abnormal->FInfoLabel->geometry().bottom() + 1 + 57);

  struct Case {
    int tag;
    const char* title;
  } cases[] = {{DriverLicenseReceiveAbnormalViewController::kWriteOffButtonTag, "注销绑定"},
               {DriverLicenseReceiveAbnormalViewController::kUnLockButtonTag, "申请解锁"}};
  // Each button opens the steps page, titled with the case's text and headed by that text plus 步骤,
  // with its button 48 points below the content label. Back after each case returns to the
  // abnormal page, so the next tag is found there.
  for (const Case& c : cases) {
    UserActions::Tap(platform::ViewWithTag<platform::Button>(abnormal->View(), c.tag));
    Settle();
    auto steps = Top<DriverLicenseReceiveAbnormalHandleDetailsViewController>();
    ASSERT_TRUE(steps);
    EXPECT_EQ(Title(), QString::fromUtf8(c.title));
    EXPECT_EQ(steps->FTitleLabel->Text(), QString::fromUtf8(c.title) + QStringLiteral("步骤"));
    EXPECT_EQ(steps->FButton->y(), steps->FContentLabel->geometry().bottom() + 1 + 48);
    Main().Back();
    Settle();
  }
}

}  // namespace
