/*
 * Drives the vehicle screens through the main screen as a user would: the list of bound vehicles,
 * the binding terms pushed over it, the data form and the photo page. Replies come per path
 * through StandIn().Override. The fixture installs a recording image picker so photos can be
 * handed in. It opens the list and waits for its count request and loading overlays to clear, and
 * it walks from the list through the terms to the form by taps in the window. Tests cover the full
 * submission, drags and keyboard travel on the terms and form, the order of the form's checks, the
 * add action against the vehicle count, and how list rows show and route each binding state.
 */
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTextBrowser>
#include <QWheelEvent>
#include <tuple>
#include <utility>

#include "account/binding/BindingInfoViewController.h"
#include "account/binding/JumpOperationObject.h"
#include "account/binding/JumpOperationObjectPromptView.h"
#include "account/vehicle/MineTableViewCell.h"
#include "account/vehicle/MineVehicleViewController.h"
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "account/vehicle/VehicleInfoDataModel.h"
#include "account/vehicle/VehicleInfoViewController.h"
#include "account/vehicle/VehiclePhotoViewController.h"
#include "platform/core/Values.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewBorder.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "shell/PromptDialogView.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/CalendarControls.h"
#include "tests/support/DropDownList.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/SimClient.h"
#include "tests/support/TabWalk.h"
#include "tests/support/TelephoneLinks.h"
#include "tests/support/WindowTaps.h"

namespace {

using testing_support::RunUntil;
using testing_support::VirtualClock;

const QString kWang = QStringLiteral("13900139000");

class VehicleScreensTest : public testing_support::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    // Installed after the base setup and kept, so TakePhoto can check it is presented and hand it
    // an image.
    picker = &platform::RecordingImagePicker::InstallNew();
  }
  // Releases the shared jump, processing and data-model objects after each test, before the base
  // teardown.
  void TearDown() override {
    JumpOperationObject::JumpOperationObjectdealloc();
    VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc();
    VehicleInfoDataModel::DeallocVehicleInfoDataModel();
    MainScreenTest::TearDown();
  }
  void Quiet() {
    // Waits until no loading overlay is visible, then lets remaining events run.
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
  }
  // The list after its sync and its count have answered.
  std::shared_ptr<MineVehicleViewController> OpenList() {
    // Cleared first so the wait below sees only this list's count request, not one left from an
    // earlier list.
    StandIn().ClearLog();
    auto list = std::dynamic_pointer_cast<MineVehicleViewController>(
        ScreenDirectory::Shared().Make(QStringLiteral("MineVehicleViewController")));
    Main().PushViewController(list);
    EXPECT_TRUE(RunUntil([this] { return !StandIn().RequestsTo("/api/VehicleApi/GetVehicleCount").empty(); }));
    Quiet();
    return list;
  }
  // The list's add row, its terms agreed to and 下一步, tapped through the window: the vehicle's
  // data form (and, in `termsBeneath`, the terms it covers).
  std::shared_ptr<VehicleInfoViewController> OpenDataThroughTerms(std::shared_ptr<BindingInfoViewController>* termsBeneath = nullptr) {
    auto list = OpenList();
    testing_support::TapInWindow(platform::ViewWithTag<platform::Button>(list->View(), MineVehicleViewController::kAddButtonTag));
    Settle();
    Quiet();
    auto terms = Top<BindingInfoViewController>();
    EXPECT_TRUE(terms);
    // Null when the terms did not open; the failure is already recorded.
    if (!terms) return nullptr;
    if (termsBeneath) *termsBeneath = terms;
    testing_support::TapInWindow(platform::ViewWithTag<platform::Button>(terms->View(), BindingTermsViewController::kAgreeButtonTag));
    testing_support::TapInWindow(platform::ViewWithTag<platform::Button>(terms->View(), BindingTermsViewController::kNextButtonTag));
    Settle();
    auto data = Top<VehicleInfoViewController>();
    EXPECT_TRUE(data);
    return data;
  }
  void TakePhoto(VehiclePhotoViewController& screen, int tag) {
    // Opens the camera for the slot's tag and hands in a 1500 by 1000 image; tag 1 gets dark cyan
    // and any other tag dark yellow, so the two photos differ.
    screen.flow.Camera(tag);
    ASSERT_TRUE(picker->IsPresented());
    QImage image(1500, 1000, QImage::Format_RGB32);
    image.fill(tag == 1 ? Qt::darkCyan : Qt::darkYellow);
    ASSERT_TRUE(picker->HandIn(image));
  }
  // A form that passes every check.
  static void FillValid(VehicleInfoViewController& data, const QString& number) {
    data.VehicleNumberType->SetText(QStringLiteral("湘"));
    data.VehicleNumber->SetText(number);
    data.VehicleModel->SetText(QStringLiteral("东风牌DFL7160"));
    data.VehicleIdentificationNumber->SetText(QStringLiteral("K12345"));
    data.VehicleEngineNumber->SetText(QStringLiteral("E54321"));
    data.VehicleRegistrationDate->SetText(QStringLiteral("2020-05-01"));
  }
  PromptDialogView* Prompt() {
    // Returns the first visible PromptDialogView under the main view, or null while none is shown.
    for (QWidget* widget : Main().View()->findChildren<QWidget*>()) {
      if (auto* prompt = dynamic_cast<PromptDialogView*>(widget); prompt && prompt->isVisible()) return prompt;
    }
    return nullptr;
  }

  platform::RecordingImagePicker* picker = nullptr;
};

TEST_F(VehicleScreensTest, EmptyListBindsAVehicleWhichWaitsForExamination) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto list = OpenList();
  EXPECT_EQ(Title(), QStringLiteral("我的机动车"));
  EXPECT_EQ(list->tableView->NumberOfRowsInSection(0), 1);  // the add row only
  // 70 is the add row's height with no vehicle; with vehicles listed the rows are 49 high.
  EXPECT_EQ(list->tableView->RectForRow({0, 0}).height(), 70);
  // The count reply gives a limit of 3 with none bound.
  EXPECT_EQ(list->FSystemCountInteger, 3);
  EXPECT_EQ(list->FBindingCountInteger, 0);

  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(list->View(), MineVehicleViewController::kAddButtonTag));
  Settle();
  Quiet();
  auto terms = Top<BindingInfoViewController>();
  ASSERT_TRUE(terms);
  // Tapping 下一步 before 同意 is refused with a message and keeps the terms page.
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(terms->View(), BindingTermsViewController::kNextButtonTag));
  EXPECT_EQ(LastMessage(), QStringLiteral("只有同意条款才能下一步"));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(terms->View(), BindingTermsViewController::kAgreeButtonTag));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(terms->View(), BindingTermsViewController::kNextButtonTag));
  Settle();

  auto data = Top<VehicleInfoViewController>();
  ASSERT_TRUE(data);
  EXPECT_EQ(Title(), QStringLiteral("机动车信息"));
  EXPECT_EQ(data->VehicleType->Text(), QStringLiteral("小型汽车"));  // matches the default code 2
  EXPECT_EQ(data->VehicleUseNature->Text(), QStringLiteral("非营运"));
  data->SelectVehicleNumberTypeButton();
  ASSERT_TRUE(data->FSelectPlateTypesTableView->isVisible());
  // The pull-down is 7 wider than the prefix field it drops from.
  EXPECT_EQ(data->FSelectPlateTypesTableView->width(), data->VehicleNumberType->width() + 7);
  testing_support::ChoosePullDownRow(data->FSelectPlateTypesTableView, 0);
  // Advancing 0.6 s lets the pull-down's closing finish before its visibility is checked.
  VirtualClock().Advance(0.6);
  testing_support::ProcessEvents();
  EXPECT_FALSE(data->FSelectPlateTypesTableView->isVisible());
  EXPECT_EQ(data->VehicleNumberType->Text(), QStringLiteral("京"));
  // FillValid sets the prefix to 湘, replacing the 京 just chosen, which is why the posted plate
  // starts with 湘.
  FillValid(*data, QStringLiteral("A54321"));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(data->View(), VehicleInfoViewController::kNextButtonTag));
  Settle();

  auto photos = Top<VehiclePhotoViewController>();
  ASSERT_TRUE(photos);
  // Only the back photo (tag 2) is taken first, so submitting with one photo can be refused below.
  TakePhoto(*photos, 2);
  // A new entry's photo carries no mark and no border, and every caption shows whole.
  const PhotoCaptureFlow::Slot* back = photos->flow.SlotWithTag(2);
  EXPECT_TRUE(back->taken);
  EXPECT_FALSE(back->markView->isVisibleTo(photos->View()));
  EXPECT_EQ(platform::BorderWidth(back->imageView), 0);
  for (const PhotoCaptureFlow::Slot& slot : photos->flow.Slots()) {
    // Measured against a width of 1000, so the caption's single-line width is compared with its
    // label's width.
    const double needed = platform::TextSize(slot.titleLabel->Text(), slot.titleLabel->Font(), 1000).width();
    EXPECT_LE(needed, slot.titleLabel->width()) << slot.spec.title.toStdString();
  }
  testing_support::WriteScreenshot(QStringLiteral("vehicle-photo-entry"));
  photos->SubButton();
  // Submitting with the front photo missing is refused.
  EXPECT_EQ(LastMessage(), QStringLiteral("请拍摄行驶证正副本照片"));
  TakePhoto(*photos, 1);
  // Cleared so the PostVehicle check below reads this submission only.
  StandIn().ClearLog();
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(photos->View(), VehiclePhotoViewController::kSubmitButtonTag));
  ASSERT_TRUE(RunUntil([this] { return Prompt() != nullptr; }));
  // The plate is sent as one string, prefix then number.
  ASSERT_FALSE(StandIn().RequestsTo("/api/VehicleApi/PostVehicle").empty());
  EXPECT_EQ(StandIn().RequestsTo("/api/VehicleApi/PostVehicle").back().Query(QStringLiteral("plateNumber")),
            QStringLiteral("湘A54321"));

  // The prompt closed, back on the same list: it asked the office again and the vehicle waits
  // for examination.
  Main().CloseView();
  StandIn().ClearLog();
  // Three backs leave the photo page, the form and the terms, returning to the list.
  for (int i = 0; i < 3; ++i) Main().Back();
  Settle();
  ASSERT_EQ(Main().TopViewController(), list);
  EXPECT_TRUE(RunUntil([this] { return !StandIn().RequestsTo("/api/VehicleApi/GetVehicleCount").empty(); }));
  Quiet();
  // Exactly one vehicle fetch follows the return, and it shows the new vehicle at state 待审核 with
  // one bound.
  EXPECT_EQ(StandIn().RequestsTo("/api/VehicleApi/GetVehicles").size(), 1u);
  ASSERT_EQ(list->MineVehiceArray.size(), 1);
  auto* cell = dynamic_cast<MineTableViewCell*>(list->tableView->CellForRow({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->VehicleNumLabel->Text(), QStringLiteral("湘A54321"));
  EXPECT_EQ(cell->VehicleIsExamine->Text(), QStringLiteral("待审核"));
  EXPECT_EQ(list->FBindingCountInteger, 1);
  testing_support::WriteScreenshot(QStringLiteral("vehicle-list-after-submission"));
}

// The terms page pushed over 我的机动车 lies inside the list's table, which bounces even when its
// rows fit. Drags on the page, on its text and on 同意 and 下一步, move neither the table nor the
// page, press nothing and select nothing; terms too long for their view follow a drag on them, as
// on a phone, and scroll under the wheel.
TEST_F(VehicleScreensTest, DragsOnTheTermsPageOverTheListMoveNothingUnderIt) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  for (const bool longTerms : {false, true}) {
    SCOPED_TRACE(longTerms ? "terms longer than their view" : "the stand-in's terms");
    if (longTerms) {
      // Forty repeats make the terms longer than their view, so the text gains a scroll range.
      const QString content = QStringLiteral("<p>机动车所有人应如实填写车辆信息，并对所填信息的真实性负责。</p>").repeated(40);
      StandIn().Override("/api/AgreementApi/GetAgreementByKey",
                         platform::SimResponse::Json(QVariantMap{{"IsSuccess", true},
                                                                 {"Message", ""},
                                                                 {"Data", QVariantMap{{"Title", "机动车绑定条款"}, {"Content", content}}}}));
    }
    // Each round starts from the root so the list, its terms and their positions are new.
    Main().BackRootView(false);
    Settle();
    auto list = OpenList();
    platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(list->View(), MineVehicleViewController::kAddButtonTag));
    Settle();
    Quiet();
    auto terms = Top<BindingInfoViewController>();
    ASSERT_TRUE(terms);
    // The terms page lies inside the list's view, so a drag it let through would move the list's
    // table.
    ASSERT_TRUE(terms->View()->parentWidget() && list->View()->isAncestorOf(terms->View()));
    QWidget* window = terms->View()->window();
    // The page's place in the window, compared after each drag to show the page itself did not
    // move.
    const QPoint place = terms->View()->mapTo(window, QPoint(0, 0));
    QTextBrowser* text = terms->FWebView->TextBrowser();
    EXPECT_EQ(text->verticalScrollBar()->maximum() > 0, longTerms);
    const struct {
      const char* name;
      QWidget* view;
    } starts[] = {
        {"text", text->viewport()},
        {"同意", platform::ViewWithTag(terms->View(), BindingTermsViewController::kAgreeButtonTag)},
        {"下一步", platform::ViewWithTag(terms->View(), BindingTermsViewController::kNextButtonTag)},
    };
    for (const auto& start : starts) {
      SCOPED_TRACE(start.name);
      ASSERT_TRUE(testing_support::ShownWhole(start.view));
      const QPoint at = testing_support::ShownPart(start.view).center();
      // Only the long text under a drag on itself scrolls; the buttons and a short text stay put.
      const bool follows = longTerms && start.view == text->viewport();
      // A drag up by 60 scrolls the long text to 60, and the drag back down by 60 returns it to 0.
      for (const auto& [to, scrolled] : {std::pair{at - QPoint(0, 60), 60}, std::pair{at + QPoint(0, 60), 0}}) {
        testing_support::DragInWindow(start.view, at, to, 6);
        EXPECT_EQ(list->tableView->ContentOffset(), QPoint(0, 0));
        EXPECT_EQ(terms->View()->mapTo(window, QPoint(0, 0)), place);
        EXPECT_FALSE(text->textCursor().hasSelection());
        EXPECT_EQ(text->verticalScrollBar()->value(), follows ? scrolled : 0);
        VirtualClock().Advance(1);
      }
    }
    // After every drag 同意 is still unset and no message was shown, so no drag acted as a tap.
    EXPECT_FALSE(terms->IsAgreeBool);
    EXPECT_EQ(LastMessage(), QString());
    EXPECT_EQ(Top<BindingInfoViewController>(), terms);
    if (longTerms) {
      const QPointF middle = text->viewport()->rect().center();
      // An angle delta of -120 is one wheel step downward.
      QWheelEvent wheel(middle, text->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(text->viewport(), &wheel);
      EXPECT_GT(text->verticalScrollBar()->value(), 0);
      EXPECT_EQ(list->tableView->ContentOffset(), QPoint(0, 0));
    }
  }
}

// Binding a vehicle with the keyboard: the registration date, the form's last stop, opened by Tab,
// is left by Tab (round to the plate number) and by Shift+Tab (back to the engine number), each
// taking the letters typed next; the date stays the one picked, wherever the calendar was moved.
TEST_F(VehicleScreensTest, TabAndShiftTabGoOnFromTheRegistrationDatesPicker) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto data = OpenDataThroughTerms();
  ASSERT_TRUE(data);
  platform::TextField* date = data->VehicleRegistrationDate;
  auto* picker = dynamic_cast<platform::DatePicker*>(date->InputView());
  ASSERT_NE(picker, nullptr);
  // PickInWindow confirms a date through the window; the text it leaves is the one every later
  // check expects to keep.
  ASSERT_TRUE(testing_support::PickInWindow(date));
  const QString picked = date->Text();
  QWidget* window = data->View()->window();
  window->activateWindow();
  testing_support::ProcessEvents();
  const auto press = [window](int key, Qt::KeyboardModifiers modifiers) {
    platform::UserActions::PressOnKeyboard(window, key, modifiers);
    VirtualClock().Advance(0.6);  // the form slides for the keyboard
    testing_support::ProcessEvents();
  };
  for (const auto& [name, key, modifiers] : {std::tuple{"Tab", Qt::Key_Tab, Qt::NoModifier},
                                             std::tuple{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier}}) {
    SCOPED_TRACE(name);
    testing_support::TapInWindow(data->VehicleEngineNumber);
    // Emptied so that, when Shift+Tab returns here, Q7 is the field's whole text.
    data->VehicleEngineNumber->SetText(QString());
    press(Qt::Key_Tab, Qt::NoModifier);
    // Tab from the engine number opens the date, whose input view is the date picker.
    ASSERT_EQ(platform::Keyboard::ShownInputView(), picker);
    // Moves the calendar without confirming; the field must still show the date picked above.
    picker->SetDate(QDate(2001, 2, 3));

    press(key, Qt::KeyboardModifiers(modifiers));
    platform::UserActions::TypeOnKeyboard(window, QStringLiteral("Q7"));

    // The date has given up focus and its picker is hidden, yet its text is the one picked before,
    // not the calendar's moved date.
    EXPECT_FALSE(date->IsFirstResponder());
    EXPECT_NE(window->focusWidget(), date);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(date->Text(), picked);
    // Tab goes round to the form's first stop, Shift+Tab back to the engine number.
    platform::TextField* next = key == Qt::Key_Backtab ? data->VehicleEngineNumber : data->VehicleNumber;
    EXPECT_TRUE(next->IsFirstResponder());
    EXPECT_EQ(next->Text(), QStringLiteral("Q7"));
    // Ends editing so the next round starts with no field focused.
    platform::EndEditing(data->View());
  }
}

// The registration date's calendar worked by its own controls, tapped through the window (the
// year box typed in): the picker stays up and the date keeps typing; then 确定 writes the date the
// calendar moved to, or Tab goes on from the date round to the plate number, which takes the
// letters typed next, leaving the date as it was.
TEST_F(VehicleScreensTest, TheRegistrationDatesCalendarWorksByItsOwnControls) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto data = OpenDataThroughTerms();
  ASSERT_TRUE(data);
  QWidget* window = data->View()->window();
  window->activateWindow();
  testing_support::ProcessEvents();
  data->VehicleRegistrationDate->SetText(QStringLiteral("2020-05-01"));
  // The first callback lets the form settle after each step; the second runs after each control is
  // worked and, only when the calendar was left by Tab, checks that typing reaches the plate
  // number.
  testing_support::WorkEachCalendarControl(
      data->VehicleRegistrationDate,
      [this] {
        VirtualClock().Advance(0.6);  // the form slides for the keyboard
        Settle();
      },
      [&](bool byTab) {
        if (!byTab) return;
        platform::UserActions::TypeOnKeyboard(window, QStringLiteral("Q7"));
        EXPECT_TRUE(data->VehicleNumber->IsFirstResponder());
        EXPECT_EQ(data->VehicleNumber->Text(), QStringLiteral("Q7"));
        // Cleared so the next control's round checks Q7 alone.
        data->VehicleNumber->SetText(QString());
      });
}

// The vehicle's data cover the binding terms they came from: Tab goes round the form's stops past
// its last one and never into the terms' links, and Return then calls no number of theirs.
TEST_F(VehicleScreensTest, TabGoesRoundTheDataAndNeverIntoTheTermsTheyCover) {
  // Terms with telephone links, which Tab could reach if the covered page were in its chain.
  StandIn().Override(QStringLiteral("/api/AgreementApi/GetAgreementByKey"),
                     platform::SimResponse::Json(QVariantMap{
                         {"IsSuccess", true},
                         {"Message", QString()},
                         {"Data", QVariantMap{{"Title", QStringLiteral("机动车绑定条款")},
                                              {"Content", QStringLiteral("<p>咨询电话：</p>") + testing_support::TelephoneLinksHtml()}}}}));
  // Calls are disabled and opened URLs recorded, so a Return that followed a link would show in
  // OpenedUrls.
  auto& system = platform::RecordingSystem::InstallNew();
  system.SetCanCall(false);
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  std::shared_ptr<BindingInfoViewController> terms;
  auto data = OpenDataThroughTerms(&terms);
  ASSERT_TRUE(data);
  // The terms do hold the links, so the Tab and Return checks below have something to avoid.
  ASSERT_TRUE(terms->FWebView->PlainText().contains(QStringLiteral("电话A")));
  testing_support::TapInPage(data->VehicleNumber);
  ASSERT_TRUE(data->VehicleNumber->hasFocus());

  testing_support::ExpectTabGoesRoundOnly(data->View(), 5);
  testing_support::WriteScreenshot(QStringLiteral("vehicle-data-tab-round"));
  platform::UserActions::PressOnKeyboard(data->View(), Qt::Key_Return);
  Settle();

  // Return shows no alert, opens no URL and leaves the form on top.
  EXPECT_EQ(AlertMessages().join(' ').toStdString(), "");
  EXPECT_TRUE(system.OpenedUrls().isEmpty());
  EXPECT_EQ(Top<VehicleInfoViewController>(), data);
}

TEST_F(VehicleScreensTest, DataChecksStopAtTheFirstFailureInOrder) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  // Pushed directly by name, without the list or terms.
  auto data = Push<VehicleInfoViewController>(QStringLiteral("VehicleInfoViewController"));
  const QString today = VirtualClock().Now().date().toString(QStringLiteral("yyyy-MM-dd"));
  const QString tomorrow = VirtualClock().Now().date().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
  struct Case {
    const char* name;
    std::function<void(VehicleInfoViewController&)> change;
    QString message;
    platform::TextField* VehicleInfoViewController::*field;
  };
  using V = VehicleInfoViewController;
  // Each case starts from FillValid and changes one field. A plate number under 6 characters
  // fails. The model needs 1 to 50 characters (50 passes, 51 fails). The code and the engine
  // number each need exactly 6 letters or digits. The date must be given and not later than today.
  const Case cases[] = {
      {"short plate", [](V& d) { d.VehicleNumber->SetText(QStringLiteral("A5432")); }, QStringLiteral("请输入正确的号牌号码"), &V::VehicleNumber},
      {"no model", [](V& d) { d.VehicleModel->SetText(QString()); }, QStringLiteral("请输入品牌型号！"), &V::VehicleModel},
      {"51-character model", [](V& d) { d.VehicleModel->SetText(QString(51, QLatin1Char('M'))); },
       QStringLiteral("品牌型号不能大于50位！"), &V::VehicleModel},
      {"50-character model passes", [](V& d) { d.VehicleModel->SetText(QString(50, QLatin1Char('M'))); }, QString(), nullptr},
      {"5-character code", [](V& d) { d.VehicleIdentificationNumber->SetText(QStringLiteral("K1234")); },
       QStringLiteral("请输入车辆识别代号后6位！"), &V::VehicleIdentificationNumber},
      {"7-character code", [](V& d) { d.VehicleIdentificationNumber->SetText(QStringLiteral("K123456")); },
       QStringLiteral("车辆识别代号不能大于6位！"), &V::VehicleIdentificationNumber},
      {"code with a dash", [](V& d) { d.VehicleIdentificationNumber->SetText(QStringLiteral("K1-345")); },
       QStringLiteral("车辆识别号只能包含字母和数字！"), &V::VehicleIdentificationNumber},
      {"5-character engine", [](V& d) { d.VehicleEngineNumber->SetText(QStringLiteral("E5432")); },
       QStringLiteral("请输入发动机后6位！"), &V::VehicleEngineNumber},
      {"7-character engine", [](V& d) { d.VehicleEngineNumber->SetText(QStringLiteral("E543210")); },
       QStringLiteral("发动机后号码不能大于6位！"), &V::VehicleEngineNumber},
      {"engine with a blank", [](V& d) { d.VehicleEngineNumber->SetText(QStringLiteral("E54 21")); },
       QStringLiteral("发动机号只能包含字母和数字！"), &V::VehicleEngineNumber},
      {"no date", [](V& d) { d.VehicleRegistrationDate->SetText(QString()); }, QStringLiteral("请输入注册日期！"), nullptr},
      {"today passes", [today](V& d) { d.VehicleRegistrationDate->SetText(today); }, QString(), nullptr},
      {"tomorrow", [tomorrow](V& d) { d.VehicleRegistrationDate->SetText(tomorrow); },
       QStringLiteral("注册日期不能大于今天日期！"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillValid(*data, QStringLiteral("A54321"));
    c.change(*data);
    platform::TextField* field = nullptr;
    EXPECT_EQ(data->FirstFailure(&field), c.message);
    // Unlike the correction page, a missing date here names no field.
    EXPECT_EQ(field, c.field ? (*data).*c.field : nullptr);
  }

  // A failing check shows its message and keeps the page.
  FillValid(*data, QStringLiteral("A54321"));
  data->VehicleModel->SetText(QString());
  data->NextButton();
  EXPECT_EQ(LastMessage(), QStringLiteral("请输入品牌型号！"));
  EXPECT_EQ(Top<VehicleInfoViewController>(), data);
}

TEST_F(VehicleScreensTest, AFailedPlateCheckBringsThePlateBackIntoView) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto data = Push<VehicleInfoViewController>(QStringLiteral("VehicleInfoViewController"));
  FillValid(*data, QStringLiteral("A5432"));  // one character short
  // The date, low on the form, scrolls the form up out of the keyboard's way.
  data->VehicleRegistrationDate->BecomeFirstResponder();
  Settle();
  // Before the check the plate has scrolled above the visible part of the form.
  ASSERT_GT(data->ScrollView->ContentOffset().y(), data->VehicleNumber->y());
  data->NextButton();
  Settle();
  EXPECT_EQ(LastMessage(), QStringLiteral("请输入正确的号牌号码"));
  EXPECT_TRUE(data->VehicleNumber->IsFirstResponder());
  const int top = data->ScrollView->ContentOffset().y();
  // After the failed check the plate lies wholly inside the visible range, from the offset to the
  // offset plus the scroll view's height.
  EXPECT_LE(top, data->VehicleNumber->y());
  EXPECT_GE(top + data->ScrollView->height(), data->VehicleNumber->geometry().bottom());
}

TEST_F(VehicleScreensTest, LowerCasePlateIsStoredAndSentUpperCase) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto data = Push<VehicleInfoViewController>(QStringLiteral("VehicleInfoViewController"));
  FillValid(*data, QStringLiteral("ab2c45"));
  data->VehicleNumber->BecomeFirstResponder();
  data->NextButton();  // still editing: ending it upper-cases the plate before the checks
  Settle();
  EXPECT_EQ(data->VehicleNumber->Text(), QStringLiteral("AB2C45"));
  ASSERT_TRUE(Top<VehiclePhotoViewController>());
  // The model's plate joins the prefix set by FillValid to the upper-cased number.
  EXPECT_EQ(VehicleInfoDataModel::ShareVehicleInfoDataModel()->Number, QStringLiteral("湘AB2C45"));
}

TEST_F(VehicleScreensTest, AddActionFollowsTheCountOfBoundVehicles) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  struct Case {
    const char* name;
    platform::SimResponse reply;
    bool opensTerms;
    QString alert;
  };
  // Room is decided by BindingCount against SystemCount: 2 of 3 opens the terms, while 3 of 3
  // alerts with an empty message.
  const Case cases[] = {
      {"room left", platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"BindingCount", 2}, {"SystemCount", 3}}), true, {}},
      {"full", platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"BindingCount", 3}, {"SystemCount", 3}}), false, QString()},
      // A refusal without counts reads 0 and 0: no room, the server's message.
      {"refused", platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", "账户已停用"}}), false,
       QStringLiteral("账户已停用")},
      // No network: no stored approved vehicle against the limit of 3.
      {"no network", platform::SimResponse::Dropped(), true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIn().Override(QStringLiteral("/api/VehicleApi/GetVehicleCount"), c.reply);
    auto list = OpenList();
    // Called after the list has its count, so the decision uses this case's reply.
    list->BindingVehicleAction();
    Settle();
    if (c.opensTerms) {
      EXPECT_TRUE(Top<BindingInfoViewController>());
    } else {
      ASSERT_FALSE(platform::AlertView::VisibleAlerts().isEmpty());
      EXPECT_EQ(platform::AlertView::VisibleAlerts().last()->Message(), c.alert);
      // Every alert is dismissed so the next case's check reads only its own.
      for (auto* alert : platform::AlertView::VisibleAlerts()) alert->DismissWithClickedButtonIndex(0, false);
    }
    // Back to the root between cases so each OpenList pushes a new list under the new reply.
    Main().BackRootView(false);
    Quiet();
  }
}

TEST_F(VehicleScreensTest, StateLabelsFollowTheTable) {
  struct Case {
    int state;
    QString text;
    QColor colour;
  };
  const Case cases[] = {
      {1, QStringLiteral("待审核"), QColor(131, 138, 145)},
      {2, QStringLiteral("未通过审核"), QColor(60, 163, 247)},
      {3, QStringLiteral("审核通过"), QColor(140, 198, 63)},
  };
  for (const Case& c : cases) {
    QString text;
    QColor colour;
    // States 1 to 3 each give a text and a colour.
    ASSERT_TRUE(MineTableViewCell::StateText(c.state, &text, &colour));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(colour, c.colour);
  }
  QString text;
  QColor colour;
  // State 4 gives its text only, and state 0 has no entry and returns false.
  ASSERT_TRUE(MineTableViewCell::StateText(4, &text, &colour));
  EXPECT_EQ(text, QStringLiteral("解绑"));
  EXPECT_FALSE(colour.isValid());  // colour unchanged
  EXPECT_FALSE(MineTableViewCell::StateText(0, &text, &colour));
}

}  // namespace

namespace {

TEST_F(VehicleScreensTest, ListShowsEachStateAndRoutesTapsByState) {
  ASSERT_TRUE(LogIn());  // 13800138000: 苏A12345 approved
  auto list = OpenList();
  ASSERT_EQ(list->MineVehiceArray.size(), 1);
  EXPECT_EQ(platform::IntValue(list->MineVehiceArray.first().value("Isbound")), 3);
  // Rows are appended directly, at states 1 and 4, and the table reloaded, so three states show
  // without further replies.
  list->MineVehiceArray.append({{"LicenseNumber", QStringLiteral("湘A54321")}, {"Isbound", 1}});
  list->MineVehiceArray.append({{"LicenseNumber", QStringLiteral("鄂B67890")}, {"Isbound", 4}});
  list->tableView->ReloadData();
  Settle();
  // With vehicles listed, rows are 49 high instead of the add row's 70.
  EXPECT_EQ(list->tableView->RectForRow({0, 0}).height(), 49);
  testing_support::WriteScreenshot(QStringLiteral("vehicle-list"));

  // Under examination: the gate's one-button prompt; unbound: nothing.
  list->DidSelectRow(list->tableView, {0, 1});
  Settle();
  // The prompt belongs to the shared JumpOperationObject, which keeps it in FPromptView.
  auto gate = JumpOperationObject::GetJumpOperationObject();
  ASSERT_TRUE(gate->FPromptView);
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(gate->FPromptView, JumpOperationObjectPromptView::kMessageLabelTag)->Text().trimmed(),
            QStringLiteral("您提交的机动车信息正在审核中,请您耐心等待"));
  list->DidSelectRow(list->tableView, {0, 2});
  Settle();
  EXPECT_EQ(Top<MineVehicleViewController>(), list);
}

}  // namespace
