/*
 * Tests of the notice query form, its result screen and the result cell's layout arithmetic.
 * OpenForm makes the form by name from ScreenDirectory with its title and pushes it, without
 * waiting for any request. TapIn taps at a view's centre in FScrollView's coordinates, so the
 * touch goes to the scroll view and its handlers at that point, while TapInWindow from WindowTaps
 * taps whatever shows on top in the window. The form has a vehicle panel and a driver panel,
 * switched by its two radio images; the tests cover that switching, the help bubbles, the plate
 * prefix list, field scrolling and help sheets, the query's result table and the result cell built
 * by itself.
 */
#include <gtest/gtest.h>

#include "shell/VehicleSelectPullDownTableView.h"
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
#include "shell/ResourceList.h"
#include "tests/support/DropDownList.h"
#include "tests/support/WindowTaps.h"
#include "tests/vehicle/EnquiryTest.h"
#include "vehicle/NoticeInformReceiveResultTableViewCell.h"
#include "vehicle/NoticeInformReceiveResultViewController.h"
#include "vehicle/NoticeInformReceiveViewController.h"
#include "vehicle/PromptBubble.h"

namespace {

using Form = NoticeInformReceiveViewController;
using Cell = NoticeInformReceiveResultTableViewCell;
using platform::UserActions;
using testing_support::TapInWindow;

// One notice entry in the form the result cell reads it, with "Title" and "Content" keys.
QVariantMap Item(const QString& title, const QString& content) { return QVariantMap{{"Title", title}, {"Content", content}}; }

class NoticeQueryTest : public testing_support::EnquiryTest {
 protected:
  std::shared_ptr<Form> OpenForm() {
    auto form = std::dynamic_pointer_cast<Form>(
        ScreenDirectory::Shared().Make(QStringLiteral("NoticeInformReceiveViewController"), QStringLiteral("公告查询")));
    EXPECT_TRUE(form);
    Main().PushViewController(form);
    Settle();
    return form;
  }
  static void TapIn(Form& form, QWidget* view) {
    UserActions::Tap(form.FScrollView, view->mapTo(form.FScrollView, view->rect().center()));
  }
  // Buttons without a named field are found by tag anywhere under the form's view.
  static platform::Button* Tagged(Form& form, int tag) { return platform::ViewWithTag<platform::Button>(form.View(), tag); }
};

TEST_F(NoticeQueryTest, PanelsSwitchAndKeepWhatWasTyped) {
  auto form = OpenForm();
  EXPECT_EQ(Title(), QStringLiteral("公告查询"));
  EXPECT_TRUE(form->FVehicleView->isVisible());
  EXPECT_FALSE(form->FDriverView->isVisible());
  // QRect::bottom is the last row inside the rectangle, so +1 gives the image's lower edge. An
  // image at y 100 with height 20 has bottom 119, which puts the panel at 120 + 33 = 153.
  EXPECT_EQ(form->FVehicleView->y(), form->FSecondImageView->geometry().bottom() + 1 + 33);
  EXPECT_EQ(form->FDriverView->y(), form->FVehicleView->y());
  EXPECT_EQ(form->FFirstImageView->ImageName(), QStringLiteral("业务办理-单选-选中"));

  UserActions::Tap(form->FPlateNumTextField);
  UserActions::TypeText(form->FPlateNumTextField, "12345");
  TapIn(*form, form->FSecondImageView);
  EXPECT_TRUE(form->FDriverView->isVisible());
  EXPECT_FALSE(form->FVehicleView->isVisible());
  EXPECT_EQ(form->FSecondImageView->ImageName(), QStringLiteral("业务办理-单选-选中"));
  UserActions::Tap(form->DriverNumber);
  UserActions::TypeText(form->DriverNumber, "990101");
  // Switching away and back again keeps the text typed in each panel.
  TapIn(*form, form->FFirstImageView);
  TapIn(*form, form->FSecondImageView);
  EXPECT_EQ(form->DriverNumber->Text(), QStringLiteral("990101"));
  TapIn(*form, form->FFirstImageView);
  EXPECT_EQ(form->FPlateNumTextField->Text(), QStringLiteral("12345"));
}

TEST_F(NoticeQueryTest, BubblesToggleAndATapOnTheFormHidesThemAndTheList) {
  auto form = OpenForm();
  TapIn(*form, form->FSecondImageView);
  PromptBubble* file = form->FDriverFileNumberHelpView;
  PromptBubble* number = form->FDriverNumberHelpView;
  EXPECT_FALSE(file->isVisible());
  UserActions::Tap(Tagged(*form, Form::kFileNumberHelpTag));
  EXPECT_TRUE(file->isVisible());
  EXPECT_FALSE(number->isVisible());
  testing_support::WriteScreenshot(QStringLiteral("notice-form"));
  UserActions::Tap(Tagged(*form, Form::kDriverNumberHelpTag));
  EXPECT_TRUE(number->isVisible());
  UserActions::Tap(Tagged(*form, Form::kFileNumberHelpTag));
  EXPECT_FALSE(file->isVisible());
  EXPECT_TRUE(number->isVisible());
  UserActions::Tap(Tagged(*form, Form::kFileNumberHelpTag));
  EXPECT_TRUE(file->isVisible());

  // A tap on the form's content: both bubbles and the list go, the flags are cleared.
  TapIn(*form, form->FFirstImageView);
  UserActions::Tap(Tagged(*form, Form::kPlateTypeButtonTag));
  EXPECT_TRUE(form->FSelectPlateTypesTableView->isVisible());
  // A tap on the form's content away from the list hides the list and both bubbles and clears both
  // bubble flags.
  UserActions::Tap(form->FScrollView, QPoint(160, 340));
  EXPECT_FALSE(form->FSelectPlateTypesTableView->isVisible());
  EXPECT_FALSE(file->isVisible());
  EXPECT_FALSE(number->isVisible());
  EXPECT_FALSE(form->IsShowDriverFileNumberButtonViewBool);
  EXPECT_FALSE(form->IsShowDriverNumberButtonViewBool);
}

TEST_F(NoticeQueryTest, APrefixIsPickedFromTheListWhereItShows) {
  auto form = OpenForm();
  // The prefixes come from the "LicenseReferred" resource list. With at least three of them, row 1
  // and the last row are different rows, and neither is the first.
  ASSERT_EQ(form->FPlateTypeArray, ResourceList::Texts("LicenseReferred"));
  ASSERT_GE(form->FPlateTypeArray.size(), 3);
  auto* list = form->FSelectPlateTypesTableView;
  platform::TextField* prefix = form->FPlateTypeTextField;
  TapInWindow(Tagged(*form, Form::kPlateTypeButtonTag));
  ASSERT_TRUE(list->isVisible());
  // Under the prefix field, reaching past the vehicle panel's bottom edge.
  const QRect field(prefix->mapTo(list->parentWidget(), QPoint(0, 0)), prefix->size());
  // A field at (20, 50) sized 100×30 has bottom 79, so the list is expected at x 13 and y 78, 107
  // wide and 88 high: 7 further left, overlapping the field by 2 and 7 wider than it.
  EXPECT_EQ(list->geometry(), QRect(field.x() - 7, field.bottom() + 1 - 2, field.width() + 7, 88));
  testing_support::WriteScreenshot(QStringLiteral("notice-prefix-list"));

  // The citizen taps the second row where it shows; the list takes the touch, not the form's recognizer.
  platform::TableViewCell* second = list->tableView()->CellForRow({0, 1});
  ASSERT_NE(second, nullptr);
  // Tapping where the cell shows checks that the list, not the form's recognizer, is on top there.
  TapInWindow(second);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(prefix->Text(), form->FPlateTypeArray.at(1));

  // The last prefix, once the list is scrolled to it.
  TapInWindow(Tagged(*form, Form::kPlateTypeButtonTag));
  ASSERT_TRUE(list->isVisible());
  const int last = static_cast<int>(form->FPlateTypeArray.size()) - 1;
  // ChoosePullDownRow scrolls the list to reach the last row, which is not in sight at first.
  testing_support::ChoosePullDownRow(list, last);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(prefix->Text(), form->FPlateTypeArray.at(last));

  // The list goes with the vehicle panel.
  TapInWindow(Tagged(*form, Form::kPlateTypeButtonTag));
  ASSERT_TRUE(list->isVisible());
  // Switching to the driver panel also hides the open list.
  TapInWindow(form->FSecondImageView);
  EXPECT_TRUE(form->FDriverView->isVisible());
  EXPECT_FALSE(list->isVisible());
}

TEST_F(NoticeQueryTest, FieldsScrollTheFormAndTheHelpSheetsCloseOverTheShade) {
  auto form = OpenForm();
  TapIn(*form, form->FSecondImageView);
  UserActions::Tap(form->DriverNumber);
  Settle();
  // A field at y 40 in a 200-high panel, 30 high, on a screen 568 high, gives 40 + 200 + 15 − (568
  // − 280) / 2 = 255 − 144 = 111.
  const int expected = form->DriverNumber->y() + form->FDriverView->height() + form->DriverNumber->height() / 2 -
                       (platform::Device::ScreenSize().height() - 280) / 2;
  EXPECT_EQ(form->FScrollView->ContentOffset().y(), expected);

  // Both tip types show a sheet centred on the main view, and the button tagged kSheetCloseTag
  // closes it.
  for (int type : {1, 2}) {
    form->AddTipViewWithTypeID(type);
    ASSERT_TRUE(form->FTipView.IsShown());
    EXPECT_EQ(form->FTipView.FTipView->geometry().center(), Main().View()->rect().center());
    UserActions::Tap(platform::ViewWithTag<platform::Button>(form->FTipView.FTipView, Form::kSheetCloseTag));
    EXPECT_FALSE(form->FTipView.IsShown());
  }
}

TEST_F(NoticeQueryTest, TheQueryOpensTheShippedNoticesWithStripesAndRowHeights) {
  auto form = OpenForm();
  UserActions::Tap(Tagged(*form, Form::kInquiryButtonTag));
  Settle();
  auto result = Top<NoticeInformReceiveResultViewController>();
  ASSERT_TRUE(result);
  EXPECT_EQ(Title(), QStringLiteral("查询结果"));
  // One result row for each group in the "DataSoure" resource array.
  const QVariantList groups = ResourceList::Array("DataSoure");
  ASSERT_FALSE(groups.isEmpty());
  EXPECT_EQ(result->FTableView->NumberOfRowsInSection(0), groups.size());
  testing_support::WriteScreenshot(QStringLiteral("notice-result"));

  // Stripes on odd rows, also after scrolling and back.
  for (int pass = 0; pass < 2; ++pass) {
    for (int row = 0; row < groups.size(); ++row) {
      result->FTableView->ScrollToRow({0, row}, platform::TableViewScrollPosition::None, false);
      platform::TableViewCell* cell = result->FTableView->CellForRow({0, row});
      ASSERT_NE(cell, nullptr);
      // Odd rows are grey (0xf5 in each channel) and even rows are transparent.
      EXPECT_EQ(platform::BackgroundColor(cell), row % 2 ? QColor(0xf5, 0xf5, 0xf5) : QColor(Qt::transparent)) << row;
    }
    result->FTableView->ScrollToRow({0, 0}, platform::TableViewScrollPosition::None, false);
  }
}

TEST(NoticeResultCellTest, RowHeightsAndExtraItemsForOneAndThreeItems) {
  const QString content = QStringLiteral("新车注册登记的号牌一般在业务受理后7个工作日内制作完成，请凭受理凭证到所选网点领取。");
  // A cell 320 wide measures how high the content label needs to be for this text; both height
  // expectations are built on that value.
  Cell probe(320);
  probe.FContenLabel->SetText(content);
  const int h1 = probe.FContenLabel->SizeThatFits(probe.FContenLabel->width()).height();
  ASSERT_GT(h1, 20);

  const QVariantList one{Item("标题", content)};
  // One item takes the content height plus 60, with no separator line and no extra views; an h1 of
  // 40 gives 100.
  EXPECT_EQ(Cell::HeightForGroup(one, 320), h1 + 60);
  Cell single(320);
  single.SetNoticeInformReceiveResultData(one);
  EXPECT_TRUE(single.FLineImageView->isHidden());
  EXPECT_EQ(single.FContenTitleLabel->Text(), QStringLiteral("标题"));
  EXPECT_TRUE(single.FOtherContentViews.isEmpty());

  const QVariantList three{Item("标题", content), Item("地点", "甲"), Item("时间", "乙")};
  // Each item after the first adds one kOtherContentHeight row, so two extra items add two of
  // them.
  EXPECT_EQ(Cell::HeightForGroup(three, 320), h1 + 2 * Cell::kOtherContentHeight + 60);
  Cell triple(320);
  triple.SetNoticeInformReceiveResultData(three);
  EXPECT_FALSE(triple.FLineImageView->isHidden());
  EXPECT_EQ(triple.FContenLabel->height(), h1);
  // The separator sits 17 below the content label, and the extra views stack right under it,
  // kOtherContentHeight apart.
  EXPECT_EQ(triple.FLineImageView->y(), triple.FContenLabel->geometry().bottom() + 1 + 17);
  ASSERT_EQ(triple.FOtherContentViews.size(), 2);
  const int top = triple.FLineImageView->geometry().bottom() + 1;
  EXPECT_EQ(triple.FOtherContentViews[0]->y(), top);
  EXPECT_EQ(triple.FOtherContentViews[1]->y(), top + Cell::kOtherContentHeight);
  // Each extra view's tag 1 label shows the title with a colon after it, and its tag 2 label shows
  // the content.
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(triple.FOtherContentViews[1], 1)->Text(), QStringLiteral("时间:"));
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(triple.FOtherContentViews[1], 2)->Text(), QStringLiteral("乙"));
  // The last item ends inside the row.
  EXPECT_LE(triple.FOtherContentViews[1]->geometry().bottom() + 1, Cell::HeightForGroup(three, 320));
}

}  // namespace
