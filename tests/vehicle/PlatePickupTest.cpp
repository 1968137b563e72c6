#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTextBrowser>

#include "reservation/ServiceStationMapViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "tests/support/CalendarControls.h"
#include "tests/support/TabWalk.h"
#include "tests/support/WindowTaps.h"
#include "tests/vehicle/EnquiryTest.h"
#include "vehicle/LicensePlateReceiveResultViewController.h"
#include "vehicle/LicensePlateReceiveViewController.h"
#include "vehicle/PromptBubble.h"

namespace {

using platform::SimResponse;
using testing_support::RunUntil;
using testing_support::VirtualClock;
using Form = LicensePlateReceiveViewController;
using Result = LicensePlateReceiveResultViewController;

const char* const kHelpPath = "/api/HelpApi/GetByCode";
const char* const kQueryPath = "/api/QueryLicensePlateApi/GetQueryResult";
const char* const kStationPath = "/api/QueryLicensePlateApi/GetStationById";

QVariantMap Reply(const QVariant& data) { return QVariantMap{{"IsSuccess", true}, {"Message", ""}, {"Data", data}}; }

class PlatePickupTest : public testing_support::EnquiryTest {
 protected:
  std::shared_ptr<Form> OpenForm() {
    auto form = std::dynamic_pointer_cast<Form>(
        ScreenDirectory::Shared().Make(QStringLiteral("LicensePlateReceiveViewController"), QStringLiteral("号牌领取查询")));
    EXPECT_TRUE(form);
    Main().PushViewController(form);
    VirtualClock().Advance(0.1);
    testing_support::ProcessEvents();
    // The help reply comes in well within the first second of the bubble.
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }, 0.5);
    return form;
  }
  void PickDate(Form& form, const QDate& date) {
    ASSERT_TRUE(testing_support::PickInWindow(form.FHandleTimeTextField, [&] { form.FDatePicker->SetDate(date); }));
  }
  void Inquire(Form& form) {
    platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(form.View(), Form::kInquiryButtonTag));
    Answered();
    Settle();
  }
  // Opens the result of a business handled `daysAgo` days back, laid out.
  std::shared_ptr<Result> ResultFor(int daysAgo) {
    auto form = OpenForm();
    PickDate(*form, platform::Clock::Now().date().addDays(-daysAgo));
    Inquire(*form);
    auto result = Top<Result>();
    if (result) RunUntil([&] { return !result->IsCovered(); });
    return result;
  }
};

TEST_F(PlatePickupTest, OpensWithTypeOneAnEmptyDateAndTheHelpBubbleForFourSeconds) {
  auto form = OpenForm();
  EXPECT_EQ(Title(), QStringLiteral("号牌领取查询"));
  EXPECT_EQ(form->FBusinessID, 1);
  EXPECT_EQ(form->FFirstImageView->ImageName(), QStringLiteral("业务办理-单选-选中"));
  EXPECT_EQ(form->FSecondImageView->ImageName(), QStringLiteral("业务办理-单选-未选中"));
  EXPECT_TRUE(form->FHandleTimeTextField->Text().isEmpty());
  const auto help = StandIn().RequestsTo(kHelpPath);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help.front().Query("Code"), QStringLiteral("haopaichaxun_yewubanlishijian"));

  // The bubble fits its text at the form's right, 30 points off the edge.
  PromptBubble* bubble = form->FHelpButtonView;
  EXPECT_TRUE(bubble->isVisible());

  EXPECT_EQ(bubble->FPromptLabel->Text(), QStringLiteral("业务办理时间即您在车管所受理业务的日期"));
  EXPECT_EQ(bubble->x() + bubble->width(), form->View()->width() - 30);
  // Wide enough for the text on one line.
  EXPECT_GT(bubble->width(), bubble->FPromptLabel->SizeThatFits(10000).width());
  EXPECT_EQ(bubble->FPromptLabel->SizeThatFits(bubble->width()).height(), bubble->FPromptLabel->SizeThatFits(10000).height());
  EXPECT_EQ(bubble->FPromptLabel->geometry(), QRect(0, 4, bubble->width(), bubble->height()));

  // "PromptTime" 3: still there after 3 seconds, gone at the fourth.
  VirtualClock().Advance(3.0);
  EXPECT_TRUE(bubble->isVisible());
  VirtualClock().Advance(1.0);
  EXPECT_FALSE(bubble->isVisible());

  // Type 2 and back.
  platform::UserActions::Tap(form->View(), form->FSecondImageView->geometry().center());
  EXPECT_EQ(form->FBusinessID, 2);
  EXPECT_EQ(form->FSecondImageView->ImageName(), QStringLiteral("业务办理-单选-选中"));
}

TEST_F(PlatePickupTest, BubbleTimesAndAMissingPrompt) {
  struct Case {
    QVariant promptTime;
    double gone;
  } cases[] = {{QVariant::fromValue(nullptr), 4.0}, {0, 1.0}, {2, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gone);
    StandIn().Override(kHelpPath, SimResponse::Json(Reply(QVariantMap{{"Prompt", "提示"}, {"PromptTime", c.promptTime}})));
    auto form = OpenForm();
    EXPECT_TRUE(form->FHelpButtonView->isVisible());
    VirtualClock().Advance(c.gone - 0.5);
    EXPECT_TRUE(form->FHelpButtonView->isVisible());
    VirtualClock().Advance(0.5);
    EXPECT_FALSE(form->FHelpButtonView->isVisible());
    Main().Back();
    Settle();
  }

  // "Prompt" null: an empty label, the bubble at its own size.
  StandIn().Override(kHelpPath, SimResponse::Json(Reply(QVariantMap{{"Prompt", QVariant::fromValue(nullptr)}})));
  auto form = OpenForm();
  EXPECT_TRUE(form->FHelpButtonView->isVisible());
  EXPECT_EQ(form->FHelpButtonView->FPromptLabel->Text(), QString(""));
  EXPECT_EQ(form->FHelpButtonView->size(), QSize(170, 30));
  // The sheet then has an empty heading and page, centred over the shade.
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(form->View(), Form::kHelpButtonTag));
  ASSERT_TRUE(form->FTipView.IsShown());
  QWidget* sheet = form->FTipView.FTipView;
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(sheet, Form::kSheetTitleTag)->Text(), QString(""));
  EXPECT_EQ(sheet->geometry().center(), Main().View()->rect().center());
  EXPECT_EQ(form->FTipView.FShadowLayerView->geometry(), Main().View()->rect());
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(sheet, Form::kSheetCloseTag));
  testing_support::ProcessEvents();
  EXPECT_FALSE(form->FTipView.IsShown());
  EXPECT_FALSE(form->FHelpButtonView->isVisible());
}

TEST_F(PlatePickupTest, TheHelpSheetShowsThePromptAndThePage) {
  auto form = OpenForm();
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(form->View(), Form::kHelpButtonTag));
  ASSERT_TRUE(form->FTipView.IsShown());
  QWidget* sheet = form->FTipView.FTipView;
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(sheet, Form::kSheetTitleTag)->Text(),
            QStringLiteral("业务办理时间即您在车管所受理业务的日期"));
  auto* page = platform::ViewWithTag<platform::HtmlView>(sheet, Form::kSheetPageTag);
  ASSERT_TRUE(RunUntil([&] { return !page->IsLoading(); }));
  EXPECT_TRUE(page->PlainText().contains(QStringLiteral("7个工作日")));
}

// The help sheet holds the keys while it shows: Tab goes between its page and 关闭 and opens no
// picker of the field beneath, nothing is written there; the page holding the keys moves by the
// arrows and the page keys; Escape closes it as its 关闭 does.
TEST_F(PlatePickupTest, TheHelpSheetHoldsTheKeysAndEscapeClosesIt) {
  QString longPage;
  for (int step = 1; step <= 40; ++step) longPage += QStringLiteral("<p>第%1步：携带身份证明前往领取网点。</p>").arg(step);
  StandIn().Override(kHelpPath, SimResponse::Json(Reply(QVariantMap{{"Prompt", "业务办理时间"}, {"Content", longPage}})));
  auto form = OpenForm();
  QWidget* window = form->View()->window();
  window->activateWindow();
  testing_support::TapInWindow(platform::ViewWithTag<platform::Button>(form->View(), Form::kHelpButtonTag));
  ASSERT_TRUE(form->FTipView.IsShown());
  auto* page = platform::ViewWithTag<platform::HtmlView>(form->FTipView.FTipView, Form::kSheetPageTag);
  ASSERT_TRUE(RunUntil([&] { return !page->IsLoading(); }));
  QWidget* close = platform::ViewWithTag(form->FTipView.FTipView, Form::kSheetCloseTag);
  const std::pair<int, QWidget*> walk[] = {{Qt::Key_Tab, page->TextBrowser()}, {Qt::Key_Tab, close}, {Qt::Key_Backtab, page->TextBrowser()}};
  for (const auto& [key, stop] : walk) {
    platform::UserActions::PressOnKeyboard(window, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(window->focusWidget(), stop);
  }
  Settle();
  EXPECT_FALSE(platform::Keyboard::IsVisible());
  EXPECT_FALSE(form->FHandleTimeTextField->IsFirstResponder());
  EXPECT_TRUE(form->FTipView.IsShown());
  QScrollBar* bar = page->TextBrowser()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the page must be longer than the sheet";
  platform::UserActions::PressOnKeyboard(window, Qt::Key_Down);
  const int stepped = bar->value();
  EXPECT_GT(stepped, 0);
  platform::UserActions::PressOnKeyboard(window, Qt::Key_PageDown);
  EXPECT_GT(bar->value(), stepped);
  EXPECT_TRUE(form->FTipView.IsShown());

  platform::UserActions::PressOnKeyboard(window, Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(form->FTipView.IsShown());
  EXPECT_TRUE(form->FHandleTimeTextField->Text().isEmpty());
  // The form takes the keys again.
  platform::UserActions::PressOnKeyboard(window, Qt::Key_Tab);
  Settle();
  EXPECT_TRUE(form->FHandleTimeTextField->IsFirstResponder());
}

TEST_F(PlatePickupTest, ADateIsPickedWrittenWithLeadingZerosAndATapElsewhereKeepsIt) {
  auto form = OpenForm();
  // No date yet: only the short message, nothing sent.
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(form->View(), Form::kInquiryButtonTag));
  EXPECT_EQ(LastMessage(), QStringLiteral("请选择业务办理时间"));
  EXPECT_TRUE(StandIn().RequestsTo(kQueryPath).empty());

  PickDate(*form, QDate(2015, 3, 9));
  EXPECT_EQ(form->FHandleTimeTextField->Text(), QStringLiteral("2015-03-09"));
  EXPECT_FALSE(platform::Keyboard::IsVisible());
  Settle();
  testing_support::WriteScreenshot(QStringLiteral("plate-pickup-form"));

  // Open again, move the picker, tap the form: closed, field unchanged.
  platform::UserActions::Tap(form->FHandleTimeTextField);
  EXPECT_TRUE(platform::Keyboard::IsVisible());
  Settle();
  EXPECT_NE(form->View()->y(), 0);
  form->FDatePicker->SetDate(QDate(2016, 1, 1));
  platform::UserActions::Tap(form->View(), QPoint(10, 300));
  Settle();
  EXPECT_FALSE(platform::Keyboard::IsVisible());
  EXPECT_EQ(form->FHandleTimeTextField->Text(), QStringLiteral("2015-03-09"));
  EXPECT_EQ(form->View()->y(), 0);
}

// With the keyboard: Tab stops at the date with its picker up, and neither letters nor a paste
// reach it, before or after a date is picked; the office gets the picked date.
TEST_F(PlatePickupTest, TabOpensThePickerAndTheDateTakesNoKeys) {
  auto form = OpenForm();
  QApplication::clipboard()->setText(QStringLiteral("2015-03-09"));
  const auto tryKeys = [&](const QString& name) {
    const auto stops = testing_support::ChosenFields(form->View(), {}, {form->FHandleTimeTextField})
                           .GoThroughWithTab(QStringLiteral("abc"), name, 1, [&](int, QWidget*) {
                             platform::UserActions::PressOnKeyboard(form->View(), Qt::Key_V, Qt::ControlModifier);
                           });
    EXPECT_EQ(stops.size(), 1);
    Settle();
  };
  tryKeys(QStringLiteral("chosen-plate-pickup"));
  EXPECT_TRUE(form->FHandleTimeTextField->Text().isEmpty());
  const QDate day = platform::Clock::Now().date().addDays(-3);
  PickDate(*form, day);
  tryKeys(QStringLiteral("chosen-plate-pickup-picked"));
  Inquire(*form);
  const auto queries = StandIn().RequestsTo(kQueryPath);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].Query("Date"), day.toString(QStringLiteral("yyyy-MM-dd")));
}

// The picker Tab opened is left by the keyboard too: Escape closes it, and so do Tab and Shift+Tab
// from the form's only stop; the date stays the one picked before, wherever the calendar was moved.
TEST_F(PlatePickupTest, EscapeTabAndShiftTabCloseThePickerKeepingTheDate) {
  auto form = OpenForm();
  PickDate(*form, QDate(2015, 3, 9));
  platform::TextField* date = form->FHandleTimeTextField;
  QWidget* window = form->View()->window();
  window->activateWindow();
  Settle();
  const struct {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier},
              {"Tab", Qt::Key_Tab, Qt::NoModifier},
              {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    platform::UserActions::PressOnKeyboard(window, Qt::Key_Tab);
    Settle();
    ASSERT_TRUE(date->IsFirstResponder());
    ASSERT_EQ(platform::Keyboard::ShownInputView(), form->FDatePicker);
    form->FDatePicker->SetDate(QDate(2016, 1, 1));

    platform::UserActions::PressOnKeyboard(window, key.key, key.modifiers);
    Settle();
    EXPECT_FALSE(date->IsFirstResponder());
    EXPECT_FALSE(platform::Keyboard::IsVisible());
    EXPECT_FALSE(form->FDatePicker->isVisible());
    EXPECT_EQ(date->Text(), QStringLiteral("2015-03-09"));
    EXPECT_EQ(form->View()->y(), 0) << "the form stayed raised";
  }
  Inquire(*form);
  const auto queries = StandIn().RequestsTo(kQueryPath);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].Query("Date"), QStringLiteral("2015-03-09"));
}

// The date's calendar worked by its own controls, tapped through the window (the year box typed
// in), on a form whose only stop is the date: the picker stays up and the date keeps typing; then
// 确定 writes the date the calendar moved to, which the office is asked about, or Tab closes the
// picker leaving the date as it was.
TEST_F(PlatePickupTest, TheCalendarWorksByItsOwnControls) {
  auto form = OpenForm();
  PickDate(*form, QDate(2015, 3, 9));
  form->View()->window()->activateWindow();
  Settle();
  size_t asked = 0;
  testing_support::WorkEachCalendarControl(
      form->FHandleTimeTextField, [this] { Settle(); },
      [&](bool byTab) {
        if (byTab) EXPECT_FALSE(form->FHandleTimeTextField->IsFirstResponder());
        EXPECT_FALSE(platform::Keyboard::IsVisible());
        EXPECT_EQ(form->View()->y(), 0) << "the form stayed raised";
        if (byTab) return;
        Inquire(*form);
        const auto queries = StandIn().RequestsTo(kQueryPath);
        ASSERT_EQ(queries.size(), ++asked);
        EXPECT_EQ(queries.back().Query("Date"), form->FHandleTimeTextField->Text());
        Main().Back();
        Settle();
        ASSERT_EQ(Top<Form>(), form);
      });
}

TEST_F(PlatePickupTest, TenDaysBackGivesTheProgressMaterialsAndThreeStationsToTheMap) {
  auto form = OpenForm();
  PickDate(*form, platform::Clock::Now().date().addDays(-10));
  Inquire(*form);
  const auto sent = StandIn().RequestsTo(kQueryPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().Query("Type"), QStringLiteral("1"));
  EXPECT_EQ(sent.front().Query("Date"), platform::Clock::Now().date().addDays(-10).toString("yyyy-MM-dd"));

  auto result = Top<Result>();
  ASSERT_TRUE(result);
  EXPECT_EQ(Title(), QStringLiteral("查询结果"));
  ASSERT_TRUE(RunUntil([&] { return !result->IsCovered(); }));
  EXPECT_EQ(result->FResultLabel->Text(), QStringLiteral("您的号牌已制作完成，可到以下网点领取"));
  EXPECT_EQ(result->FResultLabel->TextColor(), QColor(0x8e, 0xc6, 0x44));
  EXPECT_TRUE(result->FContenWebView->PlainText().contains(QStringLiteral("业务受理凭证")));
  // Laid out top to bottom from the page's own height.
  EXPECT_EQ(result->FMaterialsLabel->y(), result->FResultLabel->geometry().bottom() + 1 + 20);
  EXPECT_EQ(result->FContenWebView->height(), result->FContenWebView->ContentSize().height());
  EXPECT_EQ(result->FServiceSiteLabel->y(), result->FContenWebView->geometry().bottom() + 1 + 20);
  EXPECT_EQ(result->FTableView->y(), result->FServiceSiteLabel->geometry().bottom() + 1);
  EXPECT_EQ(result->FTableView->height(), 456);
  EXPECT_EQ(result->FMainView->height(), result->FTableView->geometry().bottom() + 1);
  EXPECT_EQ(result->FScrollView->ContentSize(), result->FMainView->size());
  platform::TableViewCell* first = result->FTableView->CellForRow({0, 0});
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(platform::ViewWithTag<platform::Label>(first, Result::kSiteHoursTag)->Text().startsWith(QStringLiteral("办理时间：")));
  EXPECT_TRUE(platform::ViewWithTag<platform::Label>(first, Result::kSiteAddressTag)->Text().startsWith(QStringLiteral("地点：")));
  testing_support::WriteScreenshot(QStringLiteral("plate-pickup-result"));

  // A station opens its map with the station's record.
  platform::UserActions::Tap(result->FTableView->CellForRow({0, 1}));
  Answered();
  Settle();
  EXPECT_TRUE(platform::LoadingOverlay::VisibleOverlays().isEmpty());
  const auto asked = StandIn().RequestsTo(kStationPath);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.front().Query("ID"), result->FDataArray.value(1).toMap().value("Id").toString());
  // The map is given the station the office answered for that row, and shows it.
  auto map = Top<ServiceStationMapViewController>();
  ASSERT_TRUE(map);
  const QVariantMap tapped = result->FDataArray.value(1).toMap();
  EXPECT_EQ(map->FServiceStationDictionary.value("Id").toString(), tapped.value("Id").toString());
  EXPECT_EQ(map->FServiceStationDictionary.value("Title"), tapped.value("Title"));
  EXPECT_EQ(Title(), tapped.value("Title").toString());
  EXPECT_EQ(map->FAddressLabel->Text(), QStringLiteral("地址:") + tapped.value("Addr").toString());
}

// The page carries the whole list of stations: a drag that starts on a station moves the page
// and opens none, wherever the finger lifts; the last station, brought up so, opens on a tap.
TEST_F(PlatePickupTest, ADragOnTheStationsMovesThePageAndOpensNoStation) {
  auto result = ResultFor(10);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->FDataArray.size(), 3);
  QWidget* window = result->View()->window();
  platform::ScrollView* page = result->FScrollView;
  const int lowest = page->ContentSize().height() - page->height();
  ASSERT_GT(lowest, 100) << "the stations reach below the screen";
  const auto centre = [&](int row) {
    platform::TableViewCell* cell = result->FTableView->CellForRow({0, row});
    return cell->mapTo(window, cell->rect().center());
  };
  const auto pageTop = page->mapTo(window, QPoint(0, 0)).y();
  // Slow drags (a finger that does not throw), so the page ends where the finger left it.
  const auto drag = [&](const QPoint& from, int by) {
    ASSERT_GT(from.y(), pageTop);
    ASSERT_LT(from.y(), pageTop + page->height());
    platform::UserActions::Drag(window, from, from + QPoint(0, by), 20, 40);
    Settle();
  };

  drag(centre(0), -120);
  EXPECT_EQ(page->ContentOffset().y(), std::min(120, lowest));
  const int raised = page->ContentOffset().y();
  drag(centre(1), 60);
  EXPECT_EQ(page->ContentOffset().y(), std::max(0, raised - 60)) << "from the second station down towards the third";
  drag(centre(1), -lowest);
  EXPECT_EQ(page->ContentOffset().y(), lowest);
  EXPECT_TRUE(StandIn().RequestsTo(kStationPath).empty());
  EXPECT_EQ(Main().TopViewController(), result);

  const QPoint last = centre(2);
  ASSERT_LT(last.y(), pageTop + page->height());
  platform::UserActions::Tap(window, last);
  Answered();
  Settle();
  const auto asked = StandIn().RequestsTo(kStationPath);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.front().Query("ID"), result->FDataArray.value(2).toMap().value("Id").toString());
}

// The materials text does not scroll by itself: a drag that starts on it moves the page.
TEST_F(PlatePickupTest, ADragOnTheMaterialsTextMovesThePage) {
  auto result = ResultFor(10);
  ASSERT_TRUE(result);
  platform::HtmlView* text = result->FContenWebView;
  platform::ScrollView* page = result->FScrollView;
  const int lowest = page->ContentSize().height() - page->height();
  ASSERT_GT(lowest, 100);
  const QPoint from = testing_support::ShownPart(text).center();

  testing_support::DragInWindow(text, from, from - QPoint(0, 100));
  Settle();
  EXPECT_EQ(page->ContentOffset().y(), 100);
  EXPECT_EQ(text->TextBrowser()->textCursor().selectedText(), QString()) << "a drag selects no text";
  testing_support::WriteScreenshot(QStringLiteral("plate-pickup-result-dragged-from-materials"));
}

TEST_F(PlatePickupTest, YesterdayGivesTheOrangeProgressOnly) {
  auto result = ResultFor(1);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->IsCovered());
  EXPECT_EQ(result->FResultLabel->Text(), QStringLiteral("您的号牌正在制作中，请于业务受理7日后再查询"));
  EXPECT_EQ(result->FResultLabel->TextColor(), QColor(0xeb, 0x61, 0x00));
  EXPECT_FALSE(result->FMaterialsLabel->isVisible());
  EXPECT_FALSE(result->FContenWebView->isVisible());
  EXPECT_FALSE(result->FServiceSiteLabel->isVisible());
  EXPECT_FALSE(result->FTableView->isVisible());
}

TEST_F(PlatePickupTest, NullOrMissingPartsOfTheReplyReadAsEmpty) {
  for (const QVariant& missing : {QVariant(), QVariant::fromValue(nullptr)}) {
    QVariantMap data{{"Total", 2}};
    if (missing.isValid()) {
      data.insert("Node", missing);
      data.insert("NeedNote", missing);
      data.insert("List", missing);
    }
    StandIn().Override(kQueryPath, SimResponse::Json(Reply(data)));
    auto result = ResultFor(10);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsCovered());
    EXPECT_EQ(result->FResultLabel->Text(), QString(""));
    EXPECT_EQ(result->FTableView->height(), 0);
    Main().BackRootView(false);
    Settle();
  }
}

TEST_F(PlatePickupTest, RefusalsAndErrorsShowTheirTextAndLeaveNoOverlay) {
  StandIn().Override(kQueryPath, SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", "业务类型不正确"}}));
  auto form = OpenForm();
  PickDate(*form, QDate(2015, 3, 9));
  Inquire(*form);
  EXPECT_EQ(AlertMessages(), QStringList{"业务类型不正确"});
  EXPECT_EQ(Main().TopViewController(), form);
  LastAlert()->DismissWithClickedButtonIndex(0, false);
  StandIn().ClearOverrides();
  Main().Back();
  Settle();

  // A refused station and a station without network.
  auto result = ResultFor(10);
  ASSERT_TRUE(result);
  StandIn().Override(kStationPath, SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", "网点不存在"}}));
  platform::UserActions::Tap(result->FTableView->CellForRow({0, 0}));
  Answered();
  EXPECT_EQ(AlertMessages(), QStringList{"网点不存在"});
  LastAlert()->DismissWithClickedButtonIndex(0, false);
  platform::Reachability::SetOverride(-1);
  platform::UserActions::Tap(result->FTableView->CellForRow({0, 0}));
  EXPECT_EQ(AlertMessages(), QStringList{"无可用网络"});
  EXPECT_TRUE(platform::LoadingOverlay::VisibleOverlays().isEmpty());
  EXPECT_EQ(Main().TopViewController(), result);
}

}  // namespace
