/*
 * Tests the booking home screen and the paths out of it. The home screen loads categories and
 * highlights one, and needs a login before going on. In category 53, only service 54 is first
 * checked by a booking-enable request, whose IsEnable and Code pick a message panel and a
 * destination. Other services open their description directly. Helpers open home, step into a
 * category's services and find rows by server id. Every wait goes through the loading overlays,
 * and TearDown drains them so a pending request cannot reach the next test.
 */
#include <gtest/gtest.h>

#include "reservation/BusinessDescriptionViewController.h"
#include "reservation/MyReservationViewController.h"
#include "reservation/ReservationMainViewController.h"
#include "reservation/ReservationTypeCell.h"
#include "reservation/SelectBusinessViewController.h"
#include "shell/BusinessMessageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/MainScreenTest.h"

using testing_support::FindViews;
using testing_support::RunUntil;

namespace {

class BookingHomeTest : public testing_support::MainScreenTest {
 protected:
  // Waits with a limit of 30 for overlays to clear before the base teardown, so late answers do
  // not land on a torn-down screen.
  void TearDown() override {
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }, 30);
    MainScreenTest::TearDown();
  }
  // Unlike a bare wait, this settles the layout after the overlays clear, so the pushed screens
  // are already in place.
  bool Idle() {
    const bool idle = RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
    return idle;
  }
  std::shared_ptr<ReservationMainViewController> OpenHome() {
    auto home = std::dynamic_pointer_cast<ReservationMainViewController>(
        ScreenDirectory::Shared().Make(QStringLiteral("ReservationMainViewController")));
    EXPECT_TRUE(home);
    Main().PushViewController(home);
    Settle();
    EXPECT_TRUE(Idle());
    return home;
  }
  // Home -> the category with this id -> its services.
  std::shared_ptr<SelectBusinessViewController> OpenServices(int categoryId) {
    // Finds the category by its server "Id", not by row, and taps it as a user would; the services
    // screen then ends up on top.
    auto home = OpenHome();
    for (int row = 0; row < home->FDatasArray.size(); ++row) {
      if (home->FDatasArray[row].toMap().value("Id").toInt() != categoryId) continue;
      home->DidSelectRow(home->FMainTableView, {0, row});
      Settle();
      EXPECT_TRUE(Idle());
      return Top<SelectBusinessViewController>();
    }
    // A missing category is a test failure, and null is returned.
    ADD_FAILURE() << "no category " << categoryId;
    return nullptr;
  }
  // Row of the service whose server "Id" matches, or -1 when absent.
  static int RowOf(const SelectBusinessViewController& services, int serviceId) {
    for (int row = 0; row < services.FBusinessArray.size(); ++row) {
      if (services.FBusinessArray[row].toMap().value("Id").toInt() == serviceId) return row;
    }
    return -1;
  }
  // Every message panel currently under the main view.
  QList<BusinessMessageView*> Panels() { return FindViews<BusinessMessageView>(Main().View()); }
};

TEST_F(BookingHomeTest, LoggedOutUserSeesTheCategoriesButATapOnlyPromptsTheLogin) {
  auto home = OpenHome();
  EXPECT_EQ(Title(), QStringLiteral("预约服务"));
  ASSERT_EQ(home->FDatasArray.size(), 4);
  auto* first = dynamic_cast<ReservationTypeCell*>(home->FMainTableView->CellForRow({0, 0}));
  ASSERT_TRUE(first);
  // Category 1 has no icon: the app's own picture; row 0 starts highlighted.
  EXPECT_EQ(platform::ViewWithTag<platform::ImageView>(first->ContentView(), ReservationTypeCell::kIcon)->ImageName(),
            QStringLiteral("bizorder_icon03.png"));
  // The highlighted row draws its title in the accent colour #3CA3F7.
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(first->ContentView(), ReservationTypeCell::kTitle)->TextColor(), QColor("#3CA3F7"));
  // The icons the server names arrive later than the list.
  RunUntil([&] {
    // Any cell still showing the placeholder means its server icon has not arrived yet. The wait
    // is not asserted, so the screenshot is taken either way.
    for (platform::TableViewCell* cell : home->FMainTableView->VisibleCells()) {
      if (platform::ViewWithTag<platform::ImageView>(cell->ContentView(), ReservationTypeCell::kIcon)->ImageName() ==
          QStringLiteral("minlmagePlaceholder.png"))
        return false;
    }
    return true;
  });
  testing_support::WriteScreenshot(QStringLiteral("booking-home"));

  // Without a login the tap records box type 2 and stays on home; the highlight does not move off
  // row 0.
  home->DidSelectRow(home->FMainTableView, {0, 1});
  Settle();
  EXPECT_EQ(Main().FcurrentTBoxType, 2);
  EXPECT_EQ(Top<ReservationMainViewController>(), home);
  EXPECT_EQ(home->FLastIndexInteger, 0);
}

TEST_F(BookingHomeTest, BookingCheckAnswersLeadWhereTheTableSays) {
  ASSERT_TRUE(LogIn());
  struct Case {
    bool isEnable;
    int code;
    int panels;          // panels shown after the answer
    bool secondButton;   // the panel offers two buttons
    const char* endsOn;  // after the panel's first button (or at once without a panel)
  };
  // With IsEnable true, code 0 goes straight to the description and code 1 shows a panel first.
  // With IsEnable false, code 1 goes back home, code 2 offers two buttons and its first one opens
  // the reservations, and code 3 stays on the services list without a panel.
  const Case cases[] = {
      {true, 0, 0, false, "BusinessDescriptionViewController"},
      {true, 1, 1, false, "BusinessDescriptionViewController"},
      {false, 1, 1, false, "home"},
      {false, 2, 1, true, "MyReservationViewController"},
      {false, 3, 0, false, "SelectBusinessViewController"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.isEnable << "/" << c.code);
    StandIn().Override(QStringLiteral("/api/bookingapi/GetIsEnableBooking"),
                       platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", QStringLiteral("请注意")},
                                                               {"IsEnable", c.isEnable}, {"Code", c.code}}));
    // Service 54 of category 53 is the one that triggers the enable check.
    auto services = OpenServices(53);
    ASSERT_TRUE(services);
    const int row = RowOf(*services, 54);
    ASSERT_GE(row, 0);
    services->DidSelectRow(services->FBusinessTableView, {0, row});
    Settle();
    ASSERT_TRUE(Idle());
    ASSERT_EQ(Panels().size(), c.panels);
    if (c.panels) {
      BusinessMessageView* panel = Panels().first();
      EXPECT_EQ(panel->TextLabel()->Text(), QStringLiteral("请注意"));
      EXPECT_EQ(panel->SecondButton()->isVisible(), c.secondButton);
      if (c.secondButton) {
        // With two buttons, the OK button moves to the confirm position.
        EXPECT_EQ(panel->OkButton()->x(), BusinessMessageView::kConfirmButtonX);
      }
      platform::UserActions::Tap(panel->OkButton());
      Settle();
      Idle();
      EXPECT_TRUE(Panels().isEmpty());
    }
    const QString ends = QString::fromLatin1(c.endsOn);
    // Home means nothing above the root remains.
    if (ends == QLatin1String("home")) {
      EXPECT_EQ(Main().TopViewController(), nullptr);
    } else if (ends == QLatin1String("MyReservationViewController")) {
      EXPECT_TRUE(Top<MyReservationViewController>());
      EXPECT_EQ(Main().Depth(), 1);  // home first, then the reservations alone
    } else if (ends == QLatin1String("BusinessDescriptionViewController")) {
      auto description = Top<BusinessDescriptionViewController>();
      ASSERT_TRUE(description);
      EXPECT_EQ(description->FBusinessIDString, QStringLiteral("54"));
      // The description receives service "54" and agreement "31" from the service entry.
      EXPECT_EQ(description->FAgreementIdString, QStringLiteral("31"));
    } else {
      EXPECT_EQ(Top<SelectBusinessViewController>(), services);
    }
    // Each case returns to the root so the next one starts from a fresh home.
    Main().BackRootView(false);
    Settle();
  }
}

TEST_F(BookingHomeTest, TheSecondButtonOfACode2PanelOnlyGoesHome) {
  ASSERT_TRUE(LogIn());
  StandIn().Override(QStringLiteral("/api/bookingapi/GetIsEnableBooking"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", QStringLiteral("已有预约")},
                                                             {"IsEnable", false}, {"Code", 2}}));
  auto services = OpenServices(53);
  ASSERT_TRUE(services);
  services->DidSelectRow(services->FBusinessTableView, {0, RowOf(*services, 54)});
  ASSERT_TRUE(Idle());
  ASSERT_EQ(Panels().size(), 1);
  // The test's reference is dropped so that only the navigation stack holds the services screen
  // when the panel leaves it.
  services.reset();
  platform::UserActions::Tap(Panels().first()->SecondButton());
  Settle();
  EXPECT_TRUE(Panels().isEmpty());
  EXPECT_EQ(Main().TopViewController(), nullptr);
}

TEST_F(BookingHomeTest, OnlyService54OfCategory53IsCheckedFirst) {
  ASSERT_TRUE(LogIn());
  auto services = OpenServices(53);
  ASSERT_TRUE(services);
  // Service 55 skips the enable request and opens its description at once.
  services->DidSelectRow(services->FBusinessTableView, {0, RowOf(*services, 55)});
  Settle();
  ASSERT_TRUE(Idle());
  EXPECT_TRUE(Top<BusinessDescriptionViewController>());
  EXPECT_TRUE(StandIn().RequestsTo(QStringLiteral("/api/bookingapi/GetIsEnableBooking")).empty());
  auto description = Top<BusinessDescriptionViewController>();
  EXPECT_EQ(Title(), QStringLiteral("详情"));
  EXPECT_EQ(description->FTipLabel->Text(), QStringLiteral("科目四考试"));
  const QVariantMap asked = StandIn().RequestsTo(QStringLiteral("/api/bookingapi/GetDetailByServiceId")).back().JsonBody();
  // The detail request sends the service id as the string "55".
  EXPECT_EQ(asked.value("serviceId"), QVariant(QStringLiteral("55")));
  // The highlighted service is the tapped one.
  EXPECT_EQ(services->FIsSelectID, RowOf(*services, 55));
}

}  // namespace
