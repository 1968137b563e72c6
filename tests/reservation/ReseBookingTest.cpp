#include <gtest/gtest.h>

#include "reservation/CheckCode.h"
#include "reservation/DateButton.h"
#include "reservation/DrivingRouteDisplay.h"
#include "reservation/ReseBookingViewController.h"
#include "reservation/ReseCalendarView.h"
#include "reservation/ReseEditData.h"
#include "reservation/SelectReseDateView.h"
#include "reservation/StationPosition.h"
#include "shell/BusinessMessageView.h"
#include "platform/core/Settings.h"
#include "platform/core/Values.h"
#include "platform/services/RecordingLocation.h"
#include "platform/services/RecordingRoutePlanner.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointAnnotation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/MainScreenTest.h"

namespace {

using testing_support::RunUntil;
using testing_support::VirtualClock;

const QString kDays = QStringLiteral("/api/bookingapi/GetBookingCount");
const QString kPost = QStringLiteral("/api/bookingapi/PostBookingData");

// Gives the scripted numbers first, then 0.
CheckCode::Uniform Scripted(QList<int> numbers) {
  auto queue = std::make_shared<QList<int>>(std::move(numbers));
  return [queue](int bound) {
    const int value = queue->isEmpty() ? 0 : queue->takeFirst();
    return value < bound ? value : bound - 1;
  };
}

// Three background components, then character draws: 10 (":") and 43 ("[") are drawn again.
const QList<int> kCodeDraws{5, 50, 95, 10, 17, 0, 43, 49, 74, 42};

// One child label per character, and the returned code matches the characters shown in order.
TEST(CheckCodeTest, FiveCharactersOfDigitsAndLettersEachInItsOwnLabel) {
  platform::Label label(QRect(0, 0, 90, 36));
  EXPECT_EQ(CheckCode::Draw(&label, Scripted(kCodeDraws)), QStringLiteral("A0azZ"));
  QStringList shown;
  for (QWidget* child : platform::Subviews(&label)) shown << static_cast<platform::Label*>(child)->Text();
  EXPECT_EQ(shown, (QStringList{"A", "0", "a", "z", "Z"}));
  EXPECT_NEAR(platform::BackgroundColor(&label).alphaF(), 0.2, 0.01);
  // The third character starts at its fifth of the 90-point width: 2 × 90 / 5 = 36.
  EXPECT_EQ(platform::Subviews(&label)[2]->geometry().topLeft(), QPoint(2 * 90 / 5, 0));
  // A new draw replaces the characters.
  CheckCode::Draw(&label, CheckCode::SystemRandom());
  EXPECT_EQ(platform::Subviews(&label).size(), 5);
  const QRegularExpression allowed(QStringLiteral("^[0-9A-Za-z]{5}$"));
  // Fifty system-random draws all yield five characters from digits and letters only.
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(allowed.match(CheckCode::Draw(&label, CheckCode::SystemRandom())).hasMatch());
}

// Wherever the draw puts them, the characters show whole inside the code's box: the lowest and
// the farthest right places as well as random ones, and the widest and tallest characters.
TEST(CheckCodeTest, EveryCharacterShowsWholeInsideTheBox) {
  platform::Label label(QRect(0, 0, 90, 36));
  // Always the largest allowed value, which pushes every place to its lowest and farthest-right
  // extreme.
  const auto farthest = [](int bound) { return bound - 1; };
  // "W" is drawn by 39 + 48 = 87, "j" by 58 + 48 = 106 ("g" by 55).
  const QList<int> wide{0, 0, 0, 39, 58, 55, 39, 58};
  std::vector<CheckCode::Uniform> sources{farthest, Scripted(wide), CheckCode::SystemRandom()};
  for (int round = 0; round < 40; ++round) sources.push_back(CheckCode::SystemRandom());
  for (const CheckCode::Uniform& source : sources) {
    const QString code = CheckCode::Draw(&label, source);
    const QList<QWidget*> characters = platform::Subviews(&label);
    ASSERT_EQ(characters.size(), 5);
    for (int i = 0; i < characters.size(); ++i) {
      auto* character = static_cast<platform::Label*>(characters[i]);
      SCOPED_TRACE(character->Text().toStdString());
      EXPECT_TRUE(label.rect().contains(character->geometry())) << code.toStdString();
      // The label must be at least as large as its text measured in the label's own font, so
      // nothing is clipped.
      const QSizeF needed = platform::TextSize(character->Text(), character->Font(), 1000);
      EXPECT_GE(character->width(), needed.width());
      EXPECT_GE(character->height(), needed.height());
      // Fifths are 18 points wide: character i must lie within [18i, 18(i + 1)).
      EXPECT_GE(character->x(), i * 90 / 5) << "each character keeps to its fifth";
      EXPECT_LE(character->geometry().right() + 1, (i + 1) * 90 / 5);
    }
  }
}

class ReseBookingTest : public testing_support::MainScreenTest {
 protected:
  // Logging in comes first; the recording services are installed afterwards and kept so tests can
  // feed a position and read route requests and opened URLs.
  void SetUp() override {
    MainScreenTest::SetUp();
    ASSERT_TRUE(LogIn());
    location_ = &platform::RecordingLocation::InstallNew();
    planner_ = &platform::RecordingRoutePlanner::InstallNew();
    system_ = &platform::RecordingSystem::InstallNew();
  }
  // The shared edit record is dropped before the base teardown so values Open wrote do not reach
  // the next test.
  void TearDown() override {
    ReseEditData::DeallocReseEditData();
    MainScreenTest::TearDown();
  }

  // The applicant and station 1 as the form and the station choice leave them.
  QVariantMap StationOne() {
    const QVariantMap station =
        StandIn().LoadData(QStringLiteral("stations.json")).toMap().value(QStringLiteral("Stations")).toList().value(0).toMap();
    QVariantMap row;
    for (const char* key : {"Id", "Title", "Longitude", "Latitude", "Addr"}) row.insert(QLatin1String(key), station.value(QLatin1String(key)));
    // A remaining count and a distance of "3" are added, which the page shows as "距离:3Km".
    row.insert("LastCount", 40);
    row.insert("Distance", QStringLiteral("3"));
    return row;
  }
  // Fills the shared record the page reads its applicant and service from. Without a station
  // position the annotation gets an invalid coordinate. The random source is set before the push,
  // so the first code shown comes from draws; the double settle covers the page's layout before
  // and after its loading overlay clears.
  std::shared_ptr<ReseBookingViewController> Open(const QVariantMap& station, const QList<int>& draws = kCodeDraws) {
    auto record = ReseEditData::ShareReseEditData();
    record->FMajorTypesBusinessString = QStringLiteral("53");
    record->FBusinessIDString = QStringLiteral("54");
    record->FNameString = QStringLiteral("林晓川");
    record->FIDTypeString = QStringLiteral("护照");
    record->FIDString = QStringLiteral("E1234567");
    record->FTelString = QStringLiteral("13800138000");
    record->FIsIdPlacesBool = false;
    record->FResiIDString = QString();
    record->FStationDict = station;
    auto page = std::make_shared<ReseBookingViewController>(QStringLiteral("ReseBookingViewController_iPhone"));
    const auto position = StationPosition(station);
    page->SetPointAnnotation(std::make_shared<platform::PointAnnotation>(position ? *position : QGeoCoordinate(),
                                                                         station.value("Title").toString()));
    page->SetRandomSource(Scripted(draws));
    Main().PushViewController(page);
    Settle();
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
    return page;
  }
  // Linear search over the calendar's day cells; nullptr when the date is not shown.
  static DateButton* CellOf(MonthCalendarView& calendar, const QDate& date) {
    for (DateButton* cell : calendar.dateButtons) {
      if (cell->date() == date) return cell;
    }
    return nullptr;
  }
  // Waits for the overlay to vanish, since submission may call the server, then settles so alerts
  // and message views are in place.
  void Submit(ReseBookingViewController& page, const QString& code) {
    page.FCodeEditTextField->SetText(code);
    platform::UserActions::Tap(platform::ViewWithTag(page.View(), ReseBookingViewController::kSubmitButtonTag));
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
  }
  // Builds one day as the days endpoint returns it. Slot i is named "时段i+1" with Value i+1, so
  // Day(d, false, {true, false}) gives slots valued "1" and "2" with the first full.
  static QVariantMap Day(const QString& date, bool full, QList<bool> slotsFull) {
    QVariantList slotList;
    for (int i = 0; i < slotsFull.size(); ++i)
      slotList << QVariantMap{{"Name", QStringLiteral("时段%1").arg(i + 1)}, {"Value", QString::number(i + 1)},
                           {"Full", slotsFull[i]}, {"FullName", QStringLiteral("时段%1").arg(i + 1)}};
    return {{"Date", date}, {"IsFull", full}, {"Tip", QStringLiteral("提示") + date}, {"TimeData", slotList}};
  }

  platform::RecordingLocation* location_ = nullptr;
  platform::RecordingRoutePlanner* planner_ = nullptr;
  platform::RecordingSystem* system_ = nullptr;
};

TEST_F(ReseBookingTest, OpensOnTheFirstFreeDayWithItsFirstFreeSlotAndRoutesToTheStation) {
  auto page = Open(StationOne());
  EXPECT_EQ(Title(), QStringLiteral("选择预约时间"));
  EXPECT_EQ(page->FAddressLabel->Text(), QStringLiteral("地址:") + StationOne().value("Addr").toString());
  EXPECT_EQ(page->FDistanceLabel->Text(), QStringLiteral("距离:3Km"));
  EXPECT_EQ(page->FPhoneLabel->Text(), QStringLiteral("电话:") + platform::Settings::ServiceHotline());
  // The days request is keyed by the applicant's phone, the service id "54" and the station id
  // "1".
  const QVariantMap asked = StandIn().RequestsTo(kDays).back().JsonBody();
  EXPECT_EQ(asked.value("UserName").toString(), QStringLiteral("13800138000"));
  EXPECT_EQ(asked.value("ServiceId").toString(), QStringLiteral("54"));
  EXPECT_EQ(asked.value("CentreId").toString(), QStringLiteral("1"));
  EXPECT_TRUE(asked.contains("MachineId"));

  // The stand-in's days start on Monday 14 December, whose first slot is taken; the 16th is full.
  ASSERT_TRUE(page->FReseCalendarView);
  EXPECT_EQ(page->FReseCalendarView->geometry(), QRect(1, 0, 318, 296));
  EXPECT_EQ(page->FReseCalendarView->selectedDate(), QDate(2026, 12, 14));
  EXPECT_EQ(page->FSelectDateDict.value("Date").toString(), QStringLiteral("2026-12-14"));
  EXPECT_EQ(page->FShowCountLabel->Text(), page->FSelectDateDict.value("Tip").toString());
  // The first day's first slot is taken, so index 1 is picked.
  EXPECT_EQ(page->FSelectDateInteger, 1);
  EXPECT_EQ(page->FShowSelectDataTextField->Text(), QStringLiteral("10:00-11:00"));
  DateButton* full = CellOf(*page->FReseCalendarView, QDate(2026, 12, 16));
  EXPECT_TRUE(full->FImageView->isVisibleTo(full));
  EXPECT_EQ(page->FCode, QStringLiteral("A0azZ"));

  // A delivered position makes exactly one route request, ending at the station's position.
  location_->Deliver(QGeoCoordinate(30.66, -149.94));
  ASSERT_EQ(planner_->Requests().size(), 1);
  EXPECT_EQ(planner_->Requests()[0].end, *StationPosition(StationOne()));
  testing_support::WriteScreenshot(QStringLiteral("reservation-calendar"));

  // Another day picks that day's first free slot; the list refuses a taken slot.
  platform::UserActions::Tap(CellOf(*page->FReseCalendarView, QDate(2026, 12, 15)));
  Settle();
  // The next day has its first slot free, so index 0 is picked.
  EXPECT_EQ(page->FSelectDateInteger, 0);
  EXPECT_EQ(page->FShowSelectDataTextField->Text(), QStringLiteral("09:00-10:00"));
  platform::UserActions::Tap(CellOf(*page->FReseCalendarView, QDate(2026, 12, 14)));
  Settle();
  EXPECT_EQ(page->FSelectDateInteger, 1);
  platform::UserActions::Tap(platform::ViewWithTag(page->View(), ReseBookingViewController::kSlotButtonTag));
  ASSERT_TRUE(page->FSelectReseDateView->isVisible());
  // The list sits 68 points below the date view's top and grows with its rows: 5 × 40 = 200.
  EXPECT_EQ(page->FSelectReseDateView->geometry(), QRect(21, page->FDateView->y() + 68, 278, 5 * 40)) << "as tall as its five rows";
  platform::UserActions::Tap(page->FSelectReseDateView->FTableView->CellForRow({0, 0}));
  // Tapping the taken first slot leaves the choice at 1.
  EXPECT_EQ(page->FSelectDateInteger, 1) << "the taken first slot is refused";
  platform::UserActions::Tap(page->FSelectReseDateView->FTableView->CellForRow({0, 3}));
  EXPECT_EQ(page->FSelectDateInteger, 3);
  EXPECT_EQ(page->FShowSelectDataTextField->Text(), QStringLiteral("14:00-15:00"));
  EXPECT_FALSE(page->FSelectReseDateView->isVisible());

  platform::UserActions::Tap(platform::ViewWithTag(page->View(), ReseBookingViewController::kCallButtonTag));
  Settle();
  // With calling possible, the hotline opens as a tel: URL and no alert shows.
  EXPECT_EQ(system_->OpenedUrls().value(0).toString(), QStringLiteral("tel:") + platform::Settings::ServiceHotline());
  EXPECT_TRUE(AlertMessages().isEmpty());
  // Where the device cannot call, the citizen reads the number instead.
  system_->SetCanCall(false);
  platform::UserActions::Tap(platform::ViewWithTag(page->View(), ReseBookingViewController::kCallButtonTag));
  Settle();
  // No new URL is opened; the single alert carries the number instead.
  EXPECT_EQ(system_->OpenedUrls().size(), 1);
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("当前设备不能拨打电话，请用手机拨打") + platform::Settings::ServiceHotline()});
}

// The part of `view` that shows: its frame in `root`, cut by every view it lies in.
QRect ShownPart(QWidget* view, QWidget* root) {
  // Starts from the view's own frame in root coordinates and narrows it by each ancestor's frame.
  // The result is clipped to root, so scrolled-off or clipped parts drop out and an empty
  // rectangle means nothing shows.
  QRect shown(view->mapTo(root, QPoint(0, 0)), view->size());
  for (QWidget* outer = view->parentWidget(); outer && outer != root; outer = outer->parentWidget())
    shown &= QRect(outer->mapTo(root, QPoint(0, 0)), outer->size());
  return shown & root->rect();
}

// A citizen with a mouse on either screen: from the top, the middle or the end of the page, the
// slot field is brought into sight and tapped, and every slot of the day shows whole and takes a tap.
class ReseBookingScreenTest : public ReseBookingTest, public testing::WithParamInterface<int> {
 protected:
  // The screen height is set before the base setup so the page is built for it; the test then
  // checks the window's height.
  void SetUp() override {
    platform::Device::SetScreenSize(QSize(320, GetParam()));
    ReseBookingTest::SetUp();
  }
  void TearDown() override {
    ReseBookingTest::TearDown();
    platform::Device::Reset();
  }
};

TEST_P(ReseBookingScreenTest, EverySlotShowsWholeAndTakesATapWhereverThePageIs) {
  const QString day = QDate(2026, 12, 14).toString("yyyy-MM-dd");
  StandIn().Override(kDays, platform::SimResponse::Json(QVariantMap{
                                {"IsSuccess", true}, {"Data", QVariantList{Day(day, false, {false, false, false, false, false})}}}));
  auto page = Open(StationOne());
  QWidget* root = page->View();
  ASSERT_EQ(root->window()->height(), GetParam());
  platform::ScrollView* scroll = page->FMainScrollView;
  QWidget* slotButton = platform::ViewWithTag(root, ReseBookingViewController::kSlotButtonTag);
  // The largest content offset; the loop starts from the top, from half of it and from it.
  const int lowest = scroll->ContentSize().height() - scroll->height();
  for (const int start : {0, lowest / 2, lowest}) {
    for (int row = 0; row < 5; ++row) {
      SCOPED_TRACE(testing::Message() << "from " << start << ", row " << row);
      scroll->SetContentOffset(QPoint(0, start));
      // The slot button's frame is taken from the date view into the scroll content by the date
      // view's position before being brought into sight.
      scroll->ScrollRectToVisible(slotButton->geometry().translated(page->FDateView->pos()), false);
      // The whole button must show before the tap, or the tap could miss it.
      ASSERT_EQ(ShownPart(slotButton, root).size(), slotButton->size());
      platform::UserActions::Tap(root, ShownPart(slotButton, root).center());
      Settle();
      ASSERT_FALSE(page->FSelectReseDateView->isHidden());
      // Every row of the opened list must show whole, not only the one about to be tapped.
      for (int other = 0; other < 5; ++other) {
        platform::TableViewCell* cell = page->FSelectReseDateView->FTableView->CellForRow({0, other});
        ASSERT_TRUE(cell) << other;
        EXPECT_EQ(ShownPart(cell, root).size(), cell->size()) << other;
      }
      platform::TableViewCell* cell = page->FSelectReseDateView->FTableView->CellForRow({0, row});
      platform::UserActions::Tap(root, ShownPart(cell, root).center());
      Settle();
      // Each row selects its own index, and the field shows that slot's name.
      EXPECT_EQ(page->FSelectDateInteger, row);
      EXPECT_EQ(page->FShowSelectDataTextField->Text(), QStringLiteral("时段%1").arg(row + 1));
      EXPECT_TRUE(page->FSelectReseDateView->isHidden());
    }
  }
  testing_support::WriteScreenshot(QStringLiteral("reservation-calendar-%1").arg(GetParam()));
}

// Runs the screen test at heights 568 and 480, named Height568 and Height480.
INSTANTIATE_TEST_SUITE_P(Screens, ReseBookingScreenTest, testing::Values(568, 480),
                         [](const auto& info) { return "Height" + std::to_string(info.param); });

// A drag that starts on a day moves the page and picks no day; a tap on a day still picks it.
TEST_F(ReseBookingTest, ADragOnTheCalendarScrollsThePage) {
  auto page = Open(StationOne());
  ASSERT_TRUE(page->FReseCalendarView);
  QWidget* root = page->View();
  DateButton* day = CellOf(*page->FReseCalendarView, QDate(2026, 12, 15));
  // The day must be selectable; otherwise the final tap could not prove that a tap still picks it.
  ASSERT_TRUE(day && day->isCanSelect);
  const QPoint from = ShownPart(day, root).center();
  // Drags 120 points upward in 12 steps from the day's centre, starting on a day cell.
  platform::UserActions::Drag(root, from, from - QPoint(0, 120), 12, 16);
  // The page scrolled at least 100 of the 120 points, and the selection stayed on the first day.
  EXPECT_GE(page->FMainScrollView->ContentOffset().y(), 100);
  EXPECT_EQ(page->FReseCalendarView->selectedDate(), QDate(2026, 12, 14));
  VirtualClock().Advance(1);
  platform::UserActions::Tap(root, ShownPart(day, root).center());
  Settle();
  EXPECT_EQ(page->FReseCalendarView->selectedDate(), QDate(2026, 12, 15));
}

TEST_F(ReseBookingTest, SubmitChecksRunInOrderAndKeepTheCodeUntilOnePasses) {
  const QString today = QDate(2026, 12, 14).toString("yyyy-MM-dd");
  const struct {
    const char* name;
    QVariantList days;
    QString typed;
    QString alert;
  } cases[] = {
      {"empty code", {}, QString(), QStringLiteral("请输入验证码")},
      {"wrong code", {}, QStringLiteral("A0az1"), QStringLiteral("您输入的验证码有误")},
      {"no day", {Day(today, true, {true})}, QStringLiteral("a0AZz"), QStringLiteral("请选择预约的日期")},
      {"no slot", {Day(today, false, {true, true})}, QStringLiteral("A0AZZ"), QStringLiteral("请选择预约的时间段")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only cases with days of their own override the days reply; ClearOverrides at the end returns
    // the next case to the default.
    if (!c.days.isEmpty()) StandIn().Override(kDays, platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Data", c.days}}));
    auto page = Open(StationOne());
    // Posts are counted before submitting, so the later check shows no reservation was sent.
    const size_t posted = StandIn().RequestsTo(kPost).size();
    Submit(*page, c.typed);
    EXPECT_EQ(AlertMessages(), QStringList{c.alert});
    EXPECT_EQ(page->FCode, QStringLiteral("A0azZ")) << "a refused submission keeps the code";
    EXPECT_EQ(StandIn().RequestsTo(kPost).size(), posted);
    LastAlert()->DismissWithClickedButtonIndex(0, false);
    // The alert is dismissed and the page popped so the next case opens a fresh page.
    Main().Back();
    Settle();
    StandIn().ClearOverrides();
  }
}

TEST_F(ReseBookingTest, APassingSubmissionDrawsANewCodeSendsTheReservationAndGoesHome) {
  QList<int> draws = kCodeDraws;
  // The first code's 5 characters use 10 draws; 25 further zeros cover its places and colours per
  // the comment.
  draws += QList<int>(25, 0);            // the first code's places and colours
  draws += {0, 0, 0, 1, 2, 3, 4, 5};     // the second code: "12345"
  auto page = Open(StationOne(), draws);
  // The code check ignores case, so "a0AZz" passes against "A0azZ".
  Submit(*page, QStringLiteral("a0AZz"));
  EXPECT_EQ(page->FCode, QStringLiteral("12345")) << "a new code is drawn before sending";
  ASSERT_EQ(StandIn().RequestsTo(kPost).size(), 1u);
  const QVariantMap body = StandIn().RequestsTo(kPost).back().JsonBody();
  // Every value must be sent as a string. TimeSlot "2" is the slot at index 1, the first free one
  // on the first day, and IdPlaces "0" follows from FIsIdPlacesBool being false.
  const QVariantMap expected{{"UserName", "13800138000"},   {"CustomerName", "林晓川"},    {"PapersTypeId", "7"},
                             {"NationalId", "E1234567"},    {"TelNo", "13800138000"},       {"IdPlaces", "0"},
                             {"ResidenceNumber", ""},       {"LicensingCentreId", "1"},     {"ServiceTypeId", "54"},
                             {"DateBooked", "2026-12-14"},  {"TimeSlot", "2"}};
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    EXPECT_EQ(body.value(it.key()).metaType(), QMetaType::fromType<QString>()) << it.key().toStdString();
    EXPECT_EQ(body.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
  }
  EXPECT_TRUE(body.contains("MachineId"));
  ASSERT_TRUE(page->FMessageView);
  EXPECT_EQ(page->FMessageView->TitleLabel()->Text(), QStringLiteral("预约成功"));
  EXPECT_TRUE(page->FMessageView->TextLabel()->Text().startsWith(QStringLiteral("预约成功")));
  platform::UserActions::Tap(page->FMessageView->OkButton());
  Settle();
  // OK on the success message leaves no page on the stack.
  EXPECT_FALSE(Main().TopViewController());

  // The same service again: the office refuses, the page stays with a fresh code.
  auto again = Open(StationOne());
  Submit(*again, QStringLiteral("A0AZZ"));
  ASSERT_TRUE(again->FMessageView);
  EXPECT_EQ(again->FMessageView->TitleLabel()->Text(), QStringLiteral("提示"));
  EXPECT_EQ(again->FMessageView->TextLabel()->Text(), QStringLiteral("您已预约该业务，请勿重复预约"));
  platform::UserActions::Tap(again->FMessageView->OkButton());
  Settle();
  EXPECT_EQ(Top<ReseBookingViewController>(), again);
  EXPECT_FALSE(again->FMessageView);
}

TEST_F(ReseBookingTest, AStationWithoutAPositionShowsNoDistanceAndGetsNoRoute) {
  QVariantMap station = StationOne();
  // A null latitude and a missing longitude both leave the station without a position.
  station.insert("Latitude", platform::Null());
  station.remove("Longitude");
  auto page = Open(station);
  // Without a position the distance reads 0 km, and a delivered location starts no route.
  EXPECT_EQ(page->FDistanceLabel->Text(), QStringLiteral("距离:0Km"));
  location_->Deliver(QGeoCoordinate(30.66, -149.94));
  EXPECT_TRUE(planner_->Requests().isEmpty());
}

TEST_F(ReseBookingTest, AFailedDaysRequestLeavesNoCalendar) {
  StandIn().Override(kDays, platform::SimResponse::Dropped());
  auto page = Open(StationOne());
  // A dropped days request leaves no calendar and alerts the network failure.
  EXPECT_FALSE(page->FReseCalendarView);
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("网络连接失败")});
  LastAlert()->DismissWithClickedButtonIndex(0, false);
  // With the right code typed, submitting fails on the missing day, showing the day check comes
  // after the code check.
  Submit(*page, QStringLiteral("A0AZZ"));
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("请选择预约的日期")});
}

}  // namespace
