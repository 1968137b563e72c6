/*
 * Tests of the enquiry menu screen, run against the main screen and the replies StandIn() gives to
 * the menu's config request. Each test opens the menu through OpenMenu, which makes it by name
 * from ScreenDirectory, pushes it and waits until that request is answered, so the table already
 * holds the server's rows when assertions run. AnswerItems changes the reply and must come before
 * OpenMenu. NameLabel and Choose reach rows by index in section 0, so they need those rows loaded.
 * The tests cover the row list and its icons, missing or empty data, the highlight and the screens
 * rows open, drags over an opened screen, unknown keys, and refusals or no network.
 */
#include <gtest/gtest.h>

#include "reservation/WeekendLimitedViewController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/WindowTaps.h"
#include "tests/vehicle/EnquiryTest.h"
#include "vehicle/InformationServiceViewController.h"
#include "vehicle/LicensePlateReceiveViewController.h"

namespace {

using platform::SimResponse;
using Menu = InformationServiceViewController;

// The only endpoint the menu asks for its rows; tests both override its reply and count the
// requests made to it.
const char* const kConfigPath = "/api/FunctionConfigApi/GetConfigByCategory";
// The name label's colour on the chosen row; every other row's label is expected in black.
const QColor kBlue(0x3C, 0xA3, 0xF7);

class EnquiryMenuTest : public testing_support::EnquiryTest {
 protected:
  // Settles twice around Answered: the first lets the push and the menu's request start, Answered
  // waits for the loading overlay to go, and the second lets the reply's reload and the cell
  // layout finish. When the directory gives no Menu, the expectation fails and null comes back, so
  // callers assert before using it.
  std::shared_ptr<Menu> OpenMenu() {
    auto menu = std::dynamic_pointer_cast<Menu>(ScreenDirectory::Shared().Make(QStringLiteral("InformationServiceViewController")));
    EXPECT_TRUE(menu);
    if (!menu) return menu;
    Main().PushViewController(menu);
    Settle();
    Answered();
    Settle();
    return menu;
  }
  // Finds the row's name label by its tag inside the cell; null when CellForRow has no cell for
  // that row.
  static platform::Label* NameLabel(Menu& menu, int row) {
    platform::TableViewCell* cell = menu.FInformationSpeciesTableView->CellForRow({0, row});
    return cell ? platform::ViewWithTag<platform::Label>(cell, Menu::kNameLabelTag) : nullptr;
  }
  void Choose(Menu& menu, int row) {
    platform::UserActions::Tap(menu.FInformationSpeciesTableView->CellForRow({0, row}));
    Settle();
  }
  // Builds a success reply. An invalid `data` leaves out "Data" altogether, which the menu treats
  // differently from an empty list. The override must be in place before OpenMenu sends the
  // request.
  void AnswerItems(const QVariant& data) {
    QVariantMap reply{{"IsSuccess", true}, {"Message", ""}};
    if (data.isValid()) reply.insert("Data", data);
    StandIn().Override(kConfigPath, SimResponse::Json(reply));
  }
};

// With no override, the server's reply gives four rows in a fixed order, each black and 75 high,
// and their icons are fetched from the server.
TEST_F(EnquiryMenuTest, ListsTheServersEnquiriesWithIcons) {
  auto menu = OpenMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(Title(), QStringLiteral("信息查询"));
  const auto asked = StandIn().RequestsTo(kConfigPath);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.front().Query("categoryKey"), QStringLiteral("xinxichaxun"));

  ASSERT_EQ(menu->FInformationSpeciesTableView->NumberOfRowsInSection(0), 4);
  QStringList names;
  for (int row = 0; row < 4; ++row) {
    names << NameLabel(*menu, row)->Text();
    EXPECT_EQ(NameLabel(*menu, row)->TextColor(), QColor(Qt::black));
    EXPECT_EQ(menu->FInformationSpeciesTableView->RectForRow({0, row}).height(), 75);
  }
  EXPECT_EQ(names, (QStringList{"号牌领取查询", "周末年审网点", "公告查询", "违法查询"}));
  // The icons come from the server, cached under "InformationServiceImage".
  ASSERT_TRUE(testing_support::RunUntil([&] { return StandIn().RequestsTo("/Content/Icons/query-violation.png").size() == 1; }));
  // An empty ImageName together with HasImage means the icon was not set from a named bundled
  // image, so it can only have come from the download.
  EXPECT_TRUE(testing_support::RunUntil([&] {
    platform::TableViewCell* cell = menu->FInformationSpeciesTableView->CellForRow({0, 0});
    return platform::ViewWithTag<platform::ImageView>(cell, Menu::kIconTag)->ImageName().isEmpty() &&
           platform::ViewWithTag<platform::ImageView>(cell, Menu::kIconTag)->HasImage();
  }));
  testing_support::WriteScreenshot(QStringLiteral("enquiry-menu"));
}

// A null ImgUrl and an empty one both count as having no icon.
TEST_F(EnquiryMenuTest, RowsWithoutIconAskForNothingAndAnEmptyListEmpties) {
  AnswerItems(QVariantList{QVariantMap{{"Key", "a"}, {"Name", "甲"}, {"ImgUrl", QVariant::fromValue(nullptr)}},
                           QVariantMap{{"Key", "b"}, {"Name", "乙"}, {"ImgUrl", ""}}});
  auto menu = OpenMenu();
  ASSERT_EQ(menu->FInformationSpeciesTableView->NumberOfRowsInSection(0), 2);
  EXPECT_EQ(NameLabel(*menu, 1)->Text(), QStringLiteral("乙"));
  // The extra Settle gives any icon download time to start before the request log is checked.
  Settle();
  // The home screen behind fetches its headline pictures; no icon is asked for.
  for (const auto& request : StandIn().RequestLog()) EXPECT_FALSE(request.path.startsWith("/Content/Icons/")) << request.path.toStdString();
  EXPECT_FALSE(platform::ViewWithTag<platform::ImageView>(menu->FInformationSpeciesTableView->CellForRow({0, 0}), Menu::kIconTag)->HasImage());

  // A later reply with an empty list empties it; one without "Data" changes nothing.
  menu->GetFunctionConfigFinish(QVariantMap{{"IsSuccess", 1}});
  EXPECT_EQ(menu->FInformationSpeciesTableView->NumberOfRowsInSection(0), 2);
  // Calls the reply handler directly, without the network. IsSuccess is 1 rather than true, and an
  // empty Data list clears both rows.
  menu->GetFunctionConfigFinish(QVariantMap{{"IsSuccess", 1}, {"Data", QVariantList()}});
  EXPECT_EQ(menu->FInformationSpeciesTableView->NumberOfRowsInSection(0), 0);
}

// Every tap on a row opens a fresh screen for it and passes the row's name as that screen's tip
// and title. The highlight follows the last tapped row, even after going back.
TEST_F(EnquiryMenuTest, ChoosingMovesTheHighlightAndOpensTheRowsScreenEachTime) {
  auto menu = OpenMenu();
  Choose(*menu, 0);
  auto pickup = Top<LicensePlateReceiveViewController>();
  ASSERT_TRUE(pickup);
  EXPECT_EQ(pickup->FTipString, QStringLiteral("号牌领取查询"));
  EXPECT_EQ(Title(), QStringLiteral("号牌领取查询"));
  Answered();
  // Going back first puts the menu on top again, so the next Choose taps its table.
  Main().Back();
  Settle();
  EXPECT_EQ(NameLabel(*menu, 0)->TextColor(), kBlue);

  // The same row again opens a new screen.
  Choose(*menu, 0);
  auto again = Top<LicensePlateReceiveViewController>();
  ASSERT_TRUE(again);
  // A new instance each time, not the earlier screen reused.
  EXPECT_NE(again, pickup);
  Answered();
  Main().Back();
  Settle();

  // The weekend stations, by name through the directory, with the row's name.
  Choose(*menu, 1);
  // Choosing row 1 returns row 0's label to black.
  EXPECT_EQ(NameLabel(*menu, 0)->TextColor(), QColor(Qt::black));
  EXPECT_EQ(NameLabel(*menu, 1)->TextColor(), kBlue);
  // The screen is told the row's name, which it shows as its title.
  auto weekend = Top<WeekendLimitedViewController>();
  ASSERT_TRUE(weekend);
  EXPECT_EQ(weekend->FTipString, QStringLiteral("周末年审网点"));
  EXPECT_EQ(Title(), QStringLiteral("周末年审网点"));
  // Its stations arrive before this stand-in goes; a request cut off by the next test's start
  // would show its failure there.
  Answered();
}

// A screen opened from the menu lies inside the menu's table, which bounces even when its rows
// fit. Drags on it, from its buttons, its choices, its date field or its background, move neither
// the table nor the screen, and choose, ask or open nothing.
TEST_F(EnquiryMenuTest, DragsOnAScreenOverTheMenuMoveNothingUnderIt) {
  auto menu = OpenMenu();
  Choose(*menu, 0);
  auto pickup = Top<LicensePlateReceiveViewController>();
  ASSERT_TRUE(pickup);
  Answered();
  QWidget* screen = pickup->View();
  // The opened screen's view lies inside the menu's view, so drags on it could reach the menu's
  // table.
  ASSERT_TRUE(menu->View()->isAncestorOf(screen));
  QWidget* window = screen->window();
  // The screen's window position before any drag, compared after each drag to show it did not
  // move.
  const QPoint place = screen->mapTo(window, QPoint(0, 0));
  platform::TableView* table = menu->FInformationSpeciesTableView;
  // A null `at` stands for the view's centre, worked out in the loop.
  const struct {
    const char* name;
    QWidget* view;
    QPoint at;
  } starts[] = {
      {"查询", platform::ViewWithTag(screen, LicensePlateReceiveViewController::kInquiryButtonTag), {}},
      {"转移登记", screen, platform::ViewWithTag(screen, LicensePlateReceiveViewController::kSecondTypeTag)->geometry().center()},
      {"date field", pickup->FHandleTimeTextField, {}},
      {"background", screen, QPoint(160, 330)},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.name);
    // QPoint::isNull is true only for (0, 0), so a start meant at a view's origin would be taken
    // as its centre instead.
    const QPoint at = start.at.isNull() ? start.view->rect().center() : start.at;
    // Drags 60 points up and then 60 down in 6 moves each, with one virtual second after each
    // drag, checking after both that the table's offset stays at zero and the screen stays in
    // place.
    testing_support::DragInWindow(start.view, at, at - QPoint(0, 60), 6);
    EXPECT_EQ(table->ContentOffset(), QPoint(0, 0));
    EXPECT_EQ(screen->mapTo(window, QPoint(0, 0)), place);
    testing_support::VirtualClock().Advance(1);
    testing_support::DragInWindow(start.view, at, at + QPoint(0, 60), 6);
    EXPECT_EQ(table->ContentOffset(), QPoint(0, 0));
    EXPECT_EQ(screen->mapTo(window, QPoint(0, 0)), place);
    testing_support::VirtualClock().Advance(1);
  }
  // FBusinessID at 1, an unfocused date field, no message and the same top screen are what
  // "choose, ask or open nothing" is checked as.
  EXPECT_EQ(pickup->FBusinessID, 1);
  EXPECT_FALSE(pickup->FHandleTimeTextField->IsFirstResponder());
  EXPECT_EQ(LastMessage(), QString());
  EXPECT_EQ(Top<LicensePlateReceiveViewController>(), pickup);
}

// Row 3's key has no screen: the menu stays on top, shows one alert and still moves the highlight
// to that row.
TEST_F(EnquiryMenuTest, AnUnknownKeyOnlySaysItIsComingAndKeepsItsHighlight) {
  auto menu = OpenMenu();
  Choose(*menu, 3);
  EXPECT_EQ(Main().TopViewController(), menu);
  EXPECT_EQ(AlertMessages(), QStringList{"功能开发中，敬请期待......"});
  EXPECT_EQ(NameLabel(*menu, 3)->TextColor(), kBlue);
  // The comparison is exact.
  EXPECT_TRUE(Menu::ScreenForKey(QStringLiteral("XINXICHAXUN_HAOPAILINGQU")).isEmpty());
}

TEST_F(EnquiryMenuTest, RefusalsAndNoNetworkShowTheirTextAndLeaveNoOverlay) {
  StandIn().Override(kConfigPath, SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", "暂停服务"}}));
  auto menu = OpenMenu();
  EXPECT_EQ(AlertMessages(), QStringList{"暂停服务"});
  EXPECT_EQ(menu->FInformationSpeciesTableView->NumberOfRowsInSection(0), 0);
  // The refusal's alert is dismissed before going back, so the second open's alerts are the only
  // ones listed.
  LastAlert()->DismissWithClickedButtonIndex(0, false);
  Main().Back();
  Settle();

  // From here to the end of the test the network counts as unreachable, so the menu shows its
  // alert without asking the server and leaves no overlay behind.
  platform::Reachability::SetOverride(-1);
  auto offline = OpenMenu();
  EXPECT_EQ(AlertMessages(), QStringList{"无可用网络"});
  EXPECT_TRUE(platform::LoadingOverlay::VisibleOverlays().isEmpty());
  EXPECT_EQ(offline->FInformationSpeciesTableView->NumberOfRowsInSection(0), 0);
}

}  // namespace
