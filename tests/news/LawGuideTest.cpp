#include <gtest/gtest.h>

#include "news/LawGuideContentViewController.h"
#include "news/LawGuideTypeListViewController.h"
#include "news/LawGuideViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "shell/ScreenDirectory.h"
#include "tests/news/NewsScreensTest.h"

namespace {

using platform::UserActions;
using testing_support::NewsScreensTest;
using testing_support::RunUntil;

class LawGuideTest : public NewsScreensTest {
 protected:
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
  EXPECT_EQ(guide->scrollView()->ContentSize().height(), 3 * 77 + 20);
  // The third category has no icon path: the shipped icon at 63 x 63.
  auto* icon = platform::ViewWithTag<platform::ImageView>(buttons[2], LawGuideViewController::kIconTag);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->ImageName(), "bizorder_icon03.png");
  EXPECT_EQ(icon->geometry(), QRect(-1, -2, 63, 63));
  EXPECT_EQ(platform::ViewWithTag<platform::ImageView>(buttons[0], LawGuideViewController::kIconTag)->geometry(), QRect(26, 13, 52, 52));
  auto* loaded = platform::ViewWithTag<platform::ImageView>(buttons[0], LawGuideViewController::kIconTag);
  EXPECT_TRUE(RunUntil([&] { return loaded->ImageName().isEmpty() && loaded->HasImage(); }));  // the server's picture
  testing_support::WriteScreenshot("law-guide");

  UserActions::Tap(buttons[0]);
  Settle();
  EXPECT_TRUE(buttons[0]->IsSelected());
  auto list = Top<LawGuideTypeListViewController>();
  ASSERT_TRUE(list);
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
  EXPECT_FALSE(platform::ViewWithTag(row, LawGuideTypeListViewController::kHighlightMarkTag)->isVisibleTo(row));
  auto content = Top<LawGuideContentViewController>();
  ASSERT_TRUE(content);
  EXPECT_EQ(Title(), "详情");
  EXPECT_EQ(content->FTipLabel()->Text(), "机动车转移登记");
  EXPECT_TRUE(content->FNavigationButton()->isVisibleTo(content->View()));
  EXPECT_TRUE(content->FReservationButton()->isVisibleTo(content->View()));
  ASSERT_TRUE(RunUntil([&] { return !content->webview()->IsLoading(); }));
  EXPECT_TRUE(content->webview()->PlainText().contains("所需材料"));

  // Logged out, booking shows the login prompt and opens nothing.
  content->ReservationButtonDown();
  Settle();
  EXPECT_EQ(Main().FcurrentTBoxType, 2);
  EXPECT_EQ(Top<LawGuideContentViewController>(), content);
}

TEST_F(LawGuideTest, OneButtonStandsCentredAndMissingDetailsAreSaid) {
  struct Case {
    QVariantMap item;
    bool navigation;
    bool reservation;
  };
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
  empty->SetLawGuideData({{"Id", 3}, {"Title", "c"}, {"Content", QVariant::fromValue(nullptr)}}, "1");
  empty->View();
  ASSERT_TRUE(RunUntil([&] { return !empty->webview()->IsLoading(); }));
  EXPECT_EQ(empty->webview()->PlainText(), LawGuideContentViewController::kNoDetailsText);
}

}  // namespace
