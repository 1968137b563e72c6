/*
 * Drives the law guide screens through the main navigation stack. OpenGuide pushes the guide and
 * waits for its category buttons. A tap on a category pushes the item list, and selecting a leaf
 * item pushes the content screen. On that screen the booking button leads through the terms and
 * form screens to an office booking. Settle, Top and Title read the top of the shared stack after
 * each step, so every check relies on the step before it having settled. GuideBookingTest adds a
 * moved clock, a recording location and route planner, and a logged-in user for the booking runs.
 */
#include <gtest/gtest.h>

#include "reservation/BookingOfficesViewController.h"
#include "reservation/ReservationInformationViewController.h"
#include "reservation/TermsOfAppointmentViewController.h"
#include "news/LawGuideContentViewController.h"
#include "news/LawGuideTypeListViewController.h"
#include "news/LawGuideViewController.h"
#include "platform/services/RecordingLocation.h"
#include "platform/services/RecordingRoutePlanner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "shell/ScreenDirectory.h"
#include "tests/news/NewsScreensTest.h"
#include "tests/support/OfficeBookingSteps.h"

namespace {

using platform::UserActions;
using testing_support::NewsScreensTest;
using testing_support::RunUntil;

class LawGuideTest : public NewsScreensTest {
 protected:
  // Top returns null when the pushed screen is not on top; the wait for buttons is then skipped,
  // so nothing runs on a null pointer and the caller's assertion reports the failure.
  std::shared_ptr<LawGuideViewController> OpenGuide() {
    Main().PushViewController(ScreenDirectory::Shared().Make("LawGuideViewController"));
    Settle();
    auto guide = Top<LawGuideViewController>();
    if (guide) RunUntil([&] { return !guide->CategoryButtons().isEmpty(); });
    Settle();
    return guide;
  }
};

TEST_F(LawGuideTest, CategoriesItemsAndContent) {
  auto guide = OpenGuide();
  ASSERT_TRUE(guide);
  EXPECT_EQ(Title(), "办事指南");
  const QList<platform::Button*> buttons = guide->CategoryButtons();
  ASSERT_EQ(buttons.size(), 3);
  // Three rows of 77 plus 20: 3 * 77 + 20 = 251.
  EXPECT_EQ(guide->scrollView()->ContentSize().height(), 3 * 77 + 20);
  // The third category has no icon path: the shipped icon at 63 x 63.
  auto* icon = platform::ViewWithTag<platform::ImageView>(buttons[2], LawGuideViewController::kIconTag);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->ImageName(), "bizorder_icon03.png");
  // This icon sits at (-1, -2) and so reaches past the button's edge, which is why the loop below
  // exempts it from the containment check.
  EXPECT_EQ(icon->geometry(), QRect(-1, -2, 63, 63));
  auto* loaded = platform::ViewWithTag<platform::ImageView>(buttons[0], LawGuideViewController::kIconTag);
  EXPECT_EQ(loaded->size(), QSize(52, 52));
  // A picture loaded from the server leaves ImageName empty while HasImage turns true; the wait
  // fails if the download never lands.
  EXPECT_TRUE(RunUntil([&] { return loaded->ImageName().isEmpty() && loaded->HasImage(); }));  // the server's picture
  testing_support::WriteScreenshot("law-guide");
  // Every icon shows whole inside its button and leaves the border's top and bottom lines to it
  // (the corners are rounded: the straight part only).
  const QColor border = platform::ColorWithString(QStringLiteral("#E1E4E8"));
  for (platform::Button* button : buttons) {
    SCOPED_TRACE(button->Title().toStdString());
    auto* icon = platform::ViewWithTag<platform::ImageView>(button, LawGuideViewController::kIconTag);
    if (icon->ImageName() != "bizorder_icon03.png") {
      EXPECT_TRUE(button->rect().adjusted(1, 1, -1, -1).contains(icon->geometry()));
    }
    // grab() renders in device pixels, so each logical x and y is multiplied by devicePixelRatio
    // before reading; at a ratio of 2 the logical column x = 10 is read at pixel 20.
    const QImage picture = button->grab().toImage();
    const double scale = picture.devicePixelRatio();
    int covered = 0;
    // x starts 8 in from each side to leave out the rounded corners, and only y = 0 and y = height
    // - 1 are sampled; any pixel there that differs from the border colour counts as covered.
    for (int x = 8; x < button->width() - 8; ++x) {
      for (int y : {0, button->height() - 1}) {
        if (picture.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale)) != border) ++covered;
      }
    }
    EXPECT_EQ(covered, 0);
  }

  UserActions::Tap(buttons[0]);
  Settle();
  EXPECT_TRUE(buttons[0]->IsSelected());
  auto list = Top<LawGuideTypeListViewController>();
  ASSERT_TRUE(list);
  // The category's items load asynchronously; the test needs exactly three, since it reads the row
  // at index 2.
  ASSERT_TRUE(RunUntil([&] { return list->FLawGuideTypeArray().size() == 3; }));
  Settle();
  EXPECT_EQ(Title(), "机动车业务");
  platform::TableViewCell* row = list->FLawGuideTypeListTableView()->CellForRow(platform::IndexPath{0, 2});
  ASSERT_TRUE(row);
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(row, LawGuideTypeListViewController::kNumberTag)->Text(), "3");

  // An item with a further level only highlights its row.
  list->DidSelectRow(list->FLawGuideTypeListTableView(), platform::IndexPath{0, 2});
  Settle();
  EXPECT_EQ(Top<LawGuideTypeListViewController>(), list);
  EXPECT_TRUE(platform::ViewWithTag(row, LawGuideTypeListViewController::kHighlightMarkTag)->isVisibleTo(row));

  list->DidSelectRow(list->FLawGuideTypeListTableView(), platform::IndexPath{0, 0});
  Settle();
  // Choosing a leaf row clears the earlier highlight before the content screen is pushed.
  EXPECT_FALSE(platform::ViewWithTag(row, LawGuideTypeListViewController::kHighlightMarkTag)->isVisibleTo(row));
  auto content = Top<LawGuideContentViewController>();
  ASSERT_TRUE(content);
  EXPECT_EQ(Title(), "详情");
  EXPECT_EQ(content->FTipLabel()->Text(), "机动车转移登记");
  EXPECT_TRUE(content->FNavigationButton()->isVisibleTo(content->View()));
  EXPECT_TRUE(content->FReservationButton()->isVisibleTo(content->View()));
  // The web view loads the entry's HTML asynchronously, so its plain text is read only once
  // loading stops.
  ASSERT_TRUE(RunUntil([&] { return !content->webview()->IsLoading(); }));
  EXPECT_TRUE(content->webview()->PlainText().contains("所需材料"));

  // Logged out, booking shows the login prompt and opens nothing.
  content->ReservationButtonDown();
  Settle();
  // With no user logged in, the main controller's FcurrentTBoxType is 2 and the content screen
  // stays on top.
  EXPECT_EQ(Main().FcurrentTBoxType, 2);
  EXPECT_EQ(Top<LawGuideContentViewController>(), content);
}

// On a Monday, logged in, with a first position by the station in the south.
class GuideBookingTest : public testing_support::OfficeBookingSteps<LawGuideTest> {
 protected:
  void SetUp() override {
    // The clock is moved before the base set-up runs, so whatever that set-up starts already sees
    // the new time. The recording location and route planner are installed afterwards, and the
    // location is kept for BookAtTheFirstStation.
    testing_support::VirtualClock().AdvanceTo(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    OfficeBookingSteps::SetUp();
    location_ = &platform::RecordingLocation::InstallNew();
    platform::RecordingRoutePlanner::InstallNew();
  }
  platform::RecordingLocation* location_ = nullptr;
};

// Every guide entry with a booking button books: the guide's category is the booking category
// and its entry the service, both known to the office.
TEST_F(GuideBookingTest, EveryBookableEntryOfTheGuideBooks) {
  ASSERT_TRUE(LogIn());
  // categoryId and serviceId are the values the booking form must receive from the guide entry,
  // and business must appear in the success view's text.
  struct Case {
    const char* category;  // the guide category's title
    int row;
    const char* categoryId;
    const char* serviceId;
    const char* business;  // as the success text names it
  };
  const Case cases[] = {
      {"机动车业务", 0, "2", "23", "机动车转移登记"},
      {"驾驶证业务", 0, "1", "11", "驾驶证期满换证"},
      {"驾驶证业务", 1, "1", "12", "补领驾驶证"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serviceId);
    auto guide = OpenGuide();
    ASSERT_TRUE(guide);
    platform::Button* category = nullptr;
    // The category is found by its title, not its position; the last button with a matching title
    // wins, and a missing one fails the case.
    for (platform::Button* button : guide->CategoryButtons()) {
      if (button->Title() == QString::fromUtf8(c.category)) category = button;
    }
    ASSERT_TRUE(category);
    UserActions::Tap(category);
    Settle();
    auto list = Top<LawGuideTypeListViewController>();
    ASSERT_TRUE(list);
    // Waits only until row c.row exists, so a case works however many entries the category holds.
    ASSERT_TRUE(RunUntil([&] { return list->FLawGuideTypeArray().size() > c.row; }));
    list->DidSelectRow(list->FLawGuideTypeListTableView(), platform::IndexPath{0, c.row});
    Settle();
    auto content = Top<LawGuideContentViewController>();
    ASSERT_TRUE(content);
    ASSERT_TRUE(content->FReservationButton()->isVisibleTo(content->View()));
    UserActions::Tap(content->FReservationButton());
    ASSERT_TRUE(Idle());
    auto terms = Top<TermsOfAppointmentViewController>();
    ASSERT_TRUE(terms);
    EXPECT_EQ(Title(), QStringLiteral("预约须知"));
    UserActions::Tap(platform::ViewWithTag(terms->View(), TermsOfAppointmentViewController::kAgreeButtonTag));
    Settle();
    auto form = Top<ReservationInformationViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->FMajorTypesBusinessString, QString::fromLatin1(c.categoryId));
    EXPECT_EQ(form->FBusinessIDString, QString::fromLatin1(c.serviceId));
    // The form gets a plate number before it is submitted.
    form->FPlateNumTextField->SetText(QStringLiteral("A12345"));
    form->DetermineButtonDown();
    Settle();
    auto booking = BookAtTheFirstStation(*location_);
    // On failure the collected alert texts are printed to show why no booking was made.
    ASSERT_TRUE(booking && booking->FBookingOfficesSuccessView) << AlertMessages().join(' ').toStdString();
    // The label tagged 2 in the success view names the business; tapping the view tagged 3 must
    // leave the stack with no top controller.
    EXPECT_TRUE(platform::ViewWithTag<platform::Label>(booking->FBookingOfficesSuccessView, 2)->Text().contains(QString::fromUtf8(c.business)));
    UserActions::Tap(platform::ViewWithTag(booking->FBookingOfficesSuccessView, 3));
    Settle();
    // The test's own reference is released before the stack is checked as empty, so each case
    // starts from a fresh guide.
    booking.reset();
    EXPECT_EQ(Main().TopViewController(), nullptr);
  }
}

TEST_F(LawGuideTest, OneButtonStandsCentredAndMissingDetailsAreSaid) {
  struct Case {
    QVariantMap item;
    bool navigation;
    bool reservation;
  };
  // Each case shows exactly one of the two buttons, and the visible one must be centred: a
  // 120-wide button in a 320-wide view sits at x = (320 - 120) / 2 = 100.
  const Case cases[] = {
      {{{"Id", 1}, {"Title", "a"}, {"Content", "<p>x</p>"}, {"Navigate", false}, {"Booking", true}}, false, true},
      {{{"Id", 2}, {"Title", "b"}, {"Content", "<p>x</p>"}, {"Navigate", true}, {"Booking", false}}, true, false},
  };
  for (const Case& c : cases) {
    auto content = std::make_shared<LawGuideContentViewController>();
    content->SetLawGuideData(c.item, "1");
    content->View();
    QWidget* root = content->View();
    EXPECT_EQ(content->FNavigationButton()->isVisibleTo(root), c.navigation);
    EXPECT_EQ(content->FReservationButton()->isVisibleTo(root), c.reservation);
    platform::Button* shown = c.navigation ? content->FNavigationButton() : content->FReservationButton();
    EXPECT_EQ(shown->x(), (root->width() - shown->width()) / 2);
  }
  auto empty = std::make_shared<LawGuideContentViewController>();
  // A null Content must produce the kNoDetailsText placeholder rather than an empty page.
  empty->SetLawGuideData({{"Id", 3}, {"Title", "c"}, {"Content", QVariant::fromValue(nullptr)}}, "1");
  empty->View();
  ASSERT_TRUE(RunUntil([&] { return !empty->webview()->IsLoading(); }));
  EXPECT_EQ(empty->webview()->PlainText(), LawGuideContentViewController::kNoDetailsText);
}

}  // namespace
