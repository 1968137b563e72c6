/*
 * Tests the vehicle inspection and environmental label applications at three levels. The shared
 * records are tested as singletons that a release call resets. The form-building functions are
 * tested as plain functions of a record and a step. The full screen flows run on the
 * MainScreenTest fixture, with a simulated server (StandIn), a recording image picker and a
 * virtual clock. A flow runs from a terms page through the applicant form and a chain of photo
 * steps to one multipart post. The insurer's flags and the unit/person choice decide which steps
 * appear and which photos are sent. SetUp and TearDown release both records, so no test inherits
 * another's data.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QImage>
#include <QTableView>

#include "platform/core/Values.h"
#include "platform/net/Reachability.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "shell/PromptDialogView.h"
#include "shell/ScreenDirectory.h"
#include "shell/ZoozScrollView.h"
#include "sim/SimRoutes.h"
#include "store/VehicleinformationTableObject.h"
#include "tests/support/DropDownList.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/ScreenCheck.h"
#include "tests/support/TabWalk.h"
#include "vehicle/ApplicantInfoViewController.h"
#include "vehicle/ApplicationForms.h"
#include "vehicle/ApplicationTermsViewController.h"
#include "vehicle/PhotoStepViewController.h"
#include "vehicle/VehicleDataObject.h"
#include "vehicle/VehicleEnvironmentalDataObject.h"

using testing_support::RunUntil;
using testing_support::VirtualClock;

namespace {

// Used as both applicant and agent ID; the applicant screens' checks must accept it for the flows
// to go on.
constexpr const char* kValidId = "99010519491231004X";

// A solid-colour image; only its size matters. Steps shrink large photos, e.g. 2000 × 1500 to 500
// × 375 on the ID card step.
QImage Photo(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  return image;
}

TEST(ApplicationRecordTest, FreshRecordsAreEmptyAndAReleaseStartsAnew) {
  // Releasing twice in a row must be harmless, and it also makes sure the getter below builds a
  // fresh record.
  VehicleDataObject::VehicleDataObjectdealloc();
  VehicleDataObject::VehicleDataObjectdealloc();  // nothing to release: nothing happens
  auto record = VehicleDataObject::GetVehicleDataObject();
  // The getter returns the same record until it is released.
  EXPECT_EQ(record, VehicleDataObject::GetVehicleDataObject());
  for (const auto& field : record->Fields()) {
    EXPECT_FALSE(record->Has(field.name)) << field.name;
    EXPECT_EQ(record->Int(field.name), 0) << field.name;
  }
  // The vehicle record declares 33 fields. Every one starts unset and reads 0 as an int.
  EXPECT_EQ(record->Fields().size(), 33u);
  record->SetText("Name", "张伟");
  VehicleDataObject::VehicleDataObjectdealloc();
  // Setting a field and then releasing means the next getter call yields a record without it.
  EXPECT_FALSE(VehicleDataObject::GetVehicleDataObject()->Has("Name"));
  VehicleDataObject::VehicleDataObjectdealloc();

  VehicleEnvironmentalDataObject::VehicleEnvironmentalDataObjectdealloc();
  auto environmental = VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject();
  EXPECT_FALSE(environmental->Flag("IsSelectUnits"));
  // The environmental record declares 28 fields, and its IsSelectUnits flag starts false.
  EXPECT_EQ(environmental->Fields().size(), 28u);
  // A field the record does not declare stores nothing.
  environmental->SetText("SafeStartTime", "2015-01-01");
  EXPECT_FALSE(environmental->Has("SafeStartTime"));
  VehicleEnvironmentalDataObject::VehicleEnvironmentalDataObjectdealloc();
}

TEST(ApplicationFormTest, InspectionFlagsPickTheInsurerKeysByStep) {
  struct Case {
    InspectionStep from;
    int insurance, tax;
    QString isinsurance, vehicleTaxFlag;
    bool insurancePhoto, taxPhoto;
  };
  // The flags are echoed as text. The insurance photo goes only when the insurance flag is 0 and
  // the step is Insurance or TravelTax. The tax photo goes only when the tax flag is 0 and the
  // step is TravelTax. For example, TravelTax with insurance 1 and tax 0 sends only the tax photo.
  const Case cases[] = {
      {InspectionStep::DrivingLicense, 1, 1, "1", "1", false, false},
      {InspectionStep::TravelTax, 1, 0, "1", "0", false, true},
      {InspectionStep::Insurance, 0, 0, "0", "0", true, false},
      {InspectionStep::Insurance, 0, 1, "0", "1", true, false},
      {InspectionStep::TravelTax, 0, 0, "0", "0", true, true},
      {InspectionStep::TravelTax, 0, 1, "0", "1", true, false},
  };
  // All six photos are set, so any photo missing from a form comes from the step and flags, not
  // from an empty record.
  VehicleDataObject record;
  for (const char* photo : {"IdCardFrontImg", "IdCardBackImg", "DrivingLicenseImg", "DrivingLicenseBackupImg", "InsuranceImg", "TravelTaxImg"})
    record.SetImage(photo, Photo(10, 10));
  for (const char* text : {"Name", "Number", "Telephone", "FrameNumber", "EngineNumber", "SafeStartTime", "SendProvinces", "SendCity",
                           "SendCitySubdivision", "SendAddress", "GetProvinces", "GetCity", "GetCitySubdivision", "PlateNumber", "DeviceToken"})
    record.SetText(text, "x");
  for (const Case& c : cases) {
    record.SetInt("IsInsuranceBool", c.insurance);
    record.SetInt("IsVehicleTaxFlagBool", c.tax);
    const QVariantMap form = VehicleInspectionApplicationForm(record, c.from);
    // The form always has 33 entries whatever the flags, since omitted photos still appear as
    // empty texts.
    EXPECT_EQ(form.size(), 33);
    EXPECT_EQ(form.value("Isinsurance").toString(), c.isinsurance);
    EXPECT_EQ(form.value("VehicleTaxFlag").toString(), c.vehicleTaxFlag);
    EXPECT_EQ(form.value("InsuranceImg").canConvert<QImage>() && !form.value("InsuranceImg").value<QImage>().isNull(), c.insurancePhoto);
    EXPECT_EQ(form.value("TravelTaxImg").canConvert<QImage>() && !form.value("TravelTaxImg").value<QImage>().isNull(), c.taxPhoto);
    // Empty optional values go as empty texts, never left out.
    EXPECT_EQ(form.value("AgentName").toString(), "");
    EXPECT_TRUE(form.contains("Url"));
  }
  // A photo the record lacks is left out, so the office refuses the form with its own message.
  record.SetImage("IdCardBackImg", QImage());
  // An empty (null) image is the one case where a key is dropped from the form rather than sent
  // empty.
  EXPECT_FALSE(VehicleInspectionApplicationForm(record, InspectionStep::TravelTax).contains("IdCardBackImg"));
}

TEST(ApplicationFormTest, OrganisationPhotoOnlyFromItsStep) {
  VehicleEnvironmentalDataObject record;
  record.SetImage("OrganizationCodeImg", Photo(10, 10));
  const QVariantMap fromLicence = EnvironmentalLabelApplicationForm(record, EnvironmentalStep::DrivingLicense);
  // Built from the licence step, the organisation photo goes as empty text even though the record
  // holds one; only the OrganizationCode step sends it.
  EXPECT_EQ(fromLicence.value("OrganizationImg").toString(), "");
  EXPECT_FALSE(EnvironmentalLabelApplicationForm(record, EnvironmentalStep::OrganizationCode).value("OrganizationImg").value<QImage>().isNull());
  EXPECT_EQ(fromLicence.value("LicenceColor"), QVariant());  // no colour chosen: not in the record
}

class VehicleApplicationTest : public testing_support::MainScreenTest {
 protected:
  // Order matters: the base sets up the main screen and simulator first, then both records are
  // released, then a fresh recording picker is installed before logging in.
  void SetUp() override {
    MainScreenTest::SetUp();
    VehicleDataObject::VehicleDataObjectdealloc();
    VehicleEnvironmentalDataObject::VehicleEnvironmentalDataObjectdealloc();
    picker_ = &platform::RecordingImagePicker::InstallNew();
    ASSERT_TRUE(LogIn());
  }
  void TearDown() override {
    // Releasing after the base teardown clears records left behind by flows that stopped before
    // submitting.
    MainScreenTest::TearDown();
    VehicleDataObject::VehicleDataObjectdealloc();
    VehicleEnvironmentalDataObject::VehicleEnvironmentalDataObjectdealloc();
  }

  template <class T>
  std::shared_ptr<T> Open(const QString& name, const QVariant& argument = QVariant()) {
    auto screen = std::dynamic_pointer_cast<T>(ScreenDirectory::Shared().Make(name, argument));
    Main().PushViewController(screen);
    Settle();
    return screen;
  }

  // True once no loading overlay is visible within RunUntil's limit, i.e. the simulated server has
  // answered the request.
  static bool Answered() { return RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }); }

  // Fills every field the applicant checks need with valid values. Frame, engine and insurance
  // date exist only on the vehicle screen, and plate colour only where the screen has it. rest
  // follows the province chosen from the list, e.g. 苏 plus A12345 gives plate 苏A12345.
  void FillApplicant(ApplicantInfoViewController& screen, const QString& rest) {
    screen.VehicleName->SetText("张伟");
    screen.VehicleUserID->SetText(kValidId);
    screen.VehiclePhoneNumber->SetText("13800138000");
    if (screen.VehicleFrame) {
      screen.VehicleFrame->SetText("A12345");
      screen.VehicleEngine->SetText("E12345");
      screen.VehicleInsuranceDate->SetText("2026-12-01");
    }
    screen.VehicleRecipientAddress->SetText("栖梧路1号");
    Choose(screen, screen.VehiclePlateType, "小型汽车");
    // The province; the letter goes with the number.
    Choose(screen, screen.PlateTextField, "苏");
    screen.VehiclePlateNumber->SetText(rest);
    if (screen.VehiclePlateColor) Choose(screen, screen.VehiclePlateColor, "蓝");
  }

  // Opens the list of a field as the citizen does, by a tap where the field shows.
  static VehicleSelectPlateTypesTableView* OpenList(ApplicantInfoViewController& screen, platform::TextField* field) {
    screen.FScrollView->ScrollViewToVisible(field, false);
    testing_support::TapInWindow(field);
    testing_support::ProcessEvents();
    return field == screen.VehicleOptionalArea ? screen.FSelectPlateTypesOptionalTableView : screen.FSelectPlateTypesTableView;
  }

  // After a row is chosen, the list must hide and the field must show exactly that row's text.
  static void Choose(ApplicantInfoViewController& screen, platform::TextField* field, const QString& row) {
    VehicleSelectPlateTypesTableView* list = OpenList(screen, field);
    testing_support::ChooseListRow(list, row);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(field->Text(), row);
  }

  void TakePhotos(PhotoStepViewController& step) {
    // Slot tags start at 1. Each Camera call starts a picker request, which HandIn answers with a
    // 2000 × 1500 photo.
    for (int tag = 1; tag <= step.SlotCount(); ++tag) {
      step.Camera(tag);
      ASSERT_TRUE(picker_->HandIn(Photo(2000, 1500)));
    }
  }

  // The inspection road up to the insurance step: the insurer knows neither the vehicle's
  // insurance nor its tax, so the licence step goes on to the insurance photo.
  std::shared_ptr<InspectionInsuranceViewController> ToTheInsuranceStep() {
    // Both flags are 0, so the licence step shows its next image instead of submitting.
    StandIn().Override("/vovu/Api/InsuranceApi/CheckInsuranceInfo",
                       platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"IsInsurance", 0}, {"VehicleTaxFlag", 0}, {"Url", ""}}));
    auto applicant = Open<VehicleApplicantInfoViewController>("VehicleApplicantInfoViewController");
    FillApplicant(*applicant, "A12345");
    applicant->NextButton();
    Answered();
    Settle();
    auto idCard = Top<InspectionIDcardViewController>();
    // Each missing step yields null, which the calling test's ASSERT_TRUE reports.
    if (!idCard) return nullptr;
    TakePhotos(*idCard);
    idCard->NextButton();
    Settle();
    auto licence = Top<InspectionDrivingLicenseViewController>();
    if (!licence) return nullptr;
    EXPECT_EQ(licence->FNextButton->BackgroundImage().Name(), PhotoStepViewController::kNextImage);
    TakePhotos(*licence);
    licence->NextButton();
    Settle();
    return Top<InspectionInsuranceViewController>();
  }
  // The one inspection application sent, and the image parts it carried.
  QStringList SentImages(const char* path) {
    // Exactly one post is expected; with none, an empty list is returned so the comparison in the
    // test fails rather than crashing.
    const auto posts = StandIn().RequestsTo(path);
    EXPECT_EQ(posts.size(), 1u);
    QStringList images;
    if (posts.empty()) return images;
    const QVariantMap texts = platform::TextParts(posts[0]);
    for (const auto& part : posts[0].parts)
      if (!texts.contains(part.name)) images << part.name;
    images.sort();
    return images;
  }
  static bool ShownFor(const QString& message, double seconds) {
    // Checks that the message shows half a second before the given time and is gone half a second
    // after. For example, with 5 s it must be visible at 4.5 s and hidden by 5.5 s.
    VirtualClock().Advance(seconds - 0.5);
    const bool before = platform::Toast::VisibleMessages().contains(message);
    VirtualClock().Advance(1);
    return before && !platform::Toast::VisibleMessages().contains(message);
  }

  // Points at the picker installed in SetUp; each Camera call is answered through it.
  platform::RecordingImagePicker* picker_ = nullptr;
};

TEST_F(VehicleApplicationTest, TheInspectionRoadFromTermsToSubmission) {
  // The argument is the agreement key the terms page loads its content with.
  auto terms = Open<InspectionNotesViewController>("InspectionNotesViewController", QStringLiteral("yewubanli_jianyan"));
  ASSERT_TRUE(terms);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Title(), "机动车检验须知");
  EXPECT_TRUE(RunUntil([&] { return terms->FWebView->PlainText().contains("六年以内"); }));
  terms->NextButton();
  Settle();
  auto applicant = Top<VehicleApplicantInfoViewController>();
  ASSERT_TRUE(applicant);
  EXPECT_EQ(Title(), "申请信息");

  FillApplicant(*applicant, "A12345");
  // An invalid phone number stops the form with a message. The clock is then advanced 4 s so that
  // message is gone before the next step.
  applicant->VehiclePhoneNumber->SetText("12345");
  applicant->NextButton();
  EXPECT_EQ(LastMessage(), "请输入正确的联系电话");
  testing_support::WriteScreenshot("vehicle-applicant");
  VirtualClock().Advance(4);
  applicant->VehiclePhoneNumber->SetText("13800138000");

  applicant->NextButton();
  ASSERT_TRUE(Answered());
  Settle();
  // 苏A12345 has its insurance and tax on record.
  auto record = VehicleDataObject::GetVehicleDataObject();
  EXPECT_EQ(record->Text("PlateNumber"), "苏A12345");
  EXPECT_EQ(record->Int("IsInsuranceBool"), 1);
  EXPECT_EQ(record->Int("IsVehicleTaxFlagBool"), 1);
  auto idCard = Top<InspectionIDcardViewController>();
  ASSERT_TRUE(idCard);
  idCard->NextButton();
  // With no photo taken, the ID card step names the front photo first.
  EXPECT_EQ(LastMessage(), "请拍摄身份证正面照片");
  VirtualClock().Advance(4);
  TakePhotos(*idCard);
  EXPECT_EQ(idCard->SlotAt(0).photo.size(), QSize(500, 375));
  idCard->NextButton();
  Settle();

  auto licence = Top<InspectionDrivingLicenseViewController>();
  ASSERT_TRUE(licence);
  // Both flags are 1, so the licence step submits directly and its button shows the submit image.
  EXPECT_EQ(licence->FNextButton->BackgroundImage().Name(), "业务办理-按钮-提交");
  TakePhotos(*licence);
  testing_support::WriteScreenshot("photo-step");
  licence->NextButton();
  ASSERT_TRUE(Answered());
  Settle();
  testing_support::WriteScreenshot("application-success");

  const auto posts = StandIn().RequestsTo("/api/InspectionApi/PostVehicleInspection");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Query("plateNumber"), "苏A12345");
  EXPECT_EQ(posts[0].Query("userName"), "13800138000");
  const QVariantMap texts = platform::TextParts(posts[0]);
  EXPECT_EQ(texts.value("Isinsurance").toString(), "1");
  // With both flags 1, the insurance and tax photos go as empty texts, and the post still has all
  // 33 parts of the form.
  EXPECT_EQ(texts.value("InsuranceImg").toString(), "");
  EXPECT_EQ(texts.value("VehicleTaxFlag").toString(), "1");
  EXPECT_EQ(texts.value("TravelTaxImg").toString(), "");
  EXPECT_EQ(posts[0].parts.size(), 33u);
  // Accepted: the record is released.
  EXPECT_EQ(VehicleDataObject::Existing(), nullptr);
}

TEST_F(VehicleApplicationTest, EveryListShowsWholeUnderItsFieldAndItsLastRowIsTappedWhereItShows) {
  using Screen = ApplicantInfoViewController;
  struct Case {
    const char* screen;
    platform::TextField* Screen::*field;
    const char* picture;
  };
  const Case cases[] = {
      {"VehicleApplicantInfoViewController", &Screen::PlateTextField, "vehicle-applicant-prefix-list"},
      {"VehicleApplicantInfoViewController", &Screen::VehicleArea, nullptr},
      {"VehicleApplicantInfoViewController", &Screen::VehiclePlateType, nullptr},
      {"VehicleApplicantInfoViewController", &Screen::VehicleOptionalArea, "vehicle-applicant-delivery-district-list"},
      {"EnvironmentalApplicantInfoViewController", &Screen::PlateTextField, "environmental-applicant-prefix-list"},
      {"EnvironmentalApplicantInfoViewController", &Screen::VehicleArea, nullptr},
      {"EnvironmentalApplicantInfoViewController", &Screen::VehiclePlateType, nullptr},
      {"EnvironmentalApplicantInfoViewController", &Screen::VehiclePlateColor, nullptr},
      {"EnvironmentalApplicantInfoViewController", &Screen::VehicleOptionalArea, nullptr},
  };
  for (const Case& c : cases) {
    // Returns to the root between cases so each case opens a fresh screen, with no list left open.
    Main().BackRootView(false);
    Settle();
    auto screen = Open<Screen>(c.screen);
    ASSERT_TRUE(screen);
    // Uses a pointer to member so one table covers the same field on both screen types.
    platform::TextField* field = (*screen).*c.field;
    SCOPED_TRACE(std::string(c.screen) + " " + field->placeholderText().toStdString());
    if (field == screen->VehicleOptionalArea) {
      // The delivery section opens from the right end of its bar, clear of its caption.
      screen->FScrollView->ScrollViewToVisible(screen->FOpenButton, false);
      // Tapped 10 points in from the bar's right end and 15 down; the delivery section must then
      // be visible before its district list can open.
      testing_support::TapInWindow(screen->FOpenButton, QPoint(screen->FOpenButton->width() - 10, 15));
      Settle();
      ASSERT_TRUE(screen->FContactsView->isVisible());
    }
    VehicleSelectPlateTypesTableView* list = OpenList(*screen, field);
    ASSERT_TRUE(list->isVisible());
    testing_support::ExpectEveryRowShownWhole(list);
    if (c.picture) testing_support::WriteScreenshot(c.picture);
    const QString last = list->FItemsArray().last();
    // Chooses the last row by index, so a list taller than the screen must still take a tap on its
    // bottom row where it shows.
    testing_support::ChooseListRow(list, static_cast<int>(list->FItemsArray().size()) - 1);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(field->Text(), last);
  }
}

TEST_F(VehicleApplicationTest, FieldsTakeTheirTapsAndTheInsuranceDateIsPickedOnACalendarThatShowsWhole) {
  auto screen = Open<VehicleApplicantInfoViewController>("VehicleApplicantInfoViewController");
  ASSERT_TRUE(screen);
  // A tapped field keeps the keyboard: the form's tap that hides it leaves fields alone.
  testing_support::TapInWindow(screen->VehicleName);
  Settle();
  // The field tapped in the window must become first responder, not be dismissed by the form's own
  // tap handling.
  EXPECT_TRUE(screen->VehicleName->IsFirstResponder());

  screen->FScrollView->ScrollViewToVisible(screen->VehicleInsuranceDate, false);
  QDate second;
  const bool picked = testing_support::PickInWindow(screen->VehicleInsuranceDate, [&] {
    auto* days = screen->FDatePicker->findChild<QCalendarWidget*>()->findChild<QTableView*>();
    ASSERT_TRUE(days);
    // Every week of the month and the weekday names fit the calendar.
    for (int row = 0; row < days->model()->rowCount(); ++row)
      EXPECT_LE(days->rowViewportPosition(row) + days->rowHeight(row), days->viewport()->height()) << "week row " << row;
    testing_support::WriteScreenshot("vehicle-applicant-date-picker");
    // Two days tapped where they show; "确定" takes the second.
    const auto tapDay = [&](int week, int weekday) {
      testing_support::TapInWindow(days->viewport(), days->visualRect(days->model()->index(week, weekday)).center());
      return screen->FDatePicker->Date();
    };
    // Week 2 column 0, then week 4 column 6: two different days. The field must end up with the
    // second, the last one tapped before confirming.
    const QDate first = tapDay(2, 0);
    second = tapDay(4, 6);
    EXPECT_NE(first, second);
  });
  ASSERT_TRUE(picked);
  Settle();
  // The field shows the picked date as yyyy-MM-dd, and the picker is hidden again.
  EXPECT_EQ(screen->VehicleInsuranceDate->Text(), second.toString("yyyy-MM-dd"));
  EXPECT_FALSE(screen->FDatePicker->isVisible());
}

TEST_F(VehicleApplicationTest, ChecksStopAtTheFirstFailureInEachScreensOrder) {
  struct Case {
    const char* screen;
    std::function<void(ApplicantInfoViewController&)> change;
    QString message;
  };
  // One change per case on an otherwise valid form. An empty message means the checks pass: the
  // environmental screen accepts the five-digit phone and goes straight to its ID card step
  // without asking the insurer.
  const Case cases[] = {
      {"VehicleApplicantInfoViewController", [](auto& s) { s.VehiclePhoneNumber->SetText("12345"); }, "请输入正确的联系电话"},
      {"EnvironmentalApplicantInfoViewController", [](auto& s) { s.VehiclePhoneNumber->SetText("12345"); }, ""},
      {"VehicleApplicantInfoViewController", [](auto& s) { s.VehicleAgentName->SetText("李四"); },
       "代理人姓名、身份证号和联系电话只能同时为空或同时不为空"},
      {"VehicleApplicantInfoViewController", [](auto& s) { s.VehicleRecipientAddress->SetText(QString(201, QChar(u'路'))); },
       "您输入的长度太大了,请检查再提交"},
      {"VehicleApplicantInfoViewController", [](auto& s) { s.SelectCompanyButton(ApplicantInfoViewController::kUnitTag); },
       "请填写代理人姓名"},
      {"EnvironmentalApplicantInfoViewController", [](auto& s) { s.VehiclePlateNumber->SetText("A1234"); }, "请输入正确的号牌号码"},
  };
  for (const Case& c : cases) {
    Main().BackRootView(false);
    Settle();
    auto screen = Open<ApplicantInfoViewController>(c.screen);
    ASSERT_TRUE(screen) << c.screen;
    FillApplicant(*screen, "A54321");
    c.change(*screen);
    // Counted before Next, so a failing check can be shown to send no insurer request.
    const int before = StandIn().RequestsTo("/vovu/Api/InsuranceApi/CheckInsuranceInfo").size();
    screen->NextButton();
    if (c.message.isEmpty()) {
      // Passed: the environmental screen goes on at once, without the insurer.
      Settle();
      EXPECT_TRUE(Top<EnvironmentalIDcardViewController>()) << c.screen;
    } else {
      EXPECT_EQ(LastMessage(), c.message) << c.screen;
      EXPECT_EQ(StandIn().RequestsTo("/vovu/Api/InsuranceApi/CheckInsuranceInfo").size(), size_t(before));
    }
    // Six seconds lets the current message expire before the next case.
    VirtualClock().Advance(6);
  }
}

TEST_F(VehicleApplicationTest, AnotherVehicleNeverInheritsTheInsurerAnswer) {
  auto applicant = Open<VehicleApplicantInfoViewController>("VehicleApplicantInfoViewController");
  FillApplicant(*applicant, "A12345");
  applicant->NextButton();
  ASSERT_TRUE(Answered());
  EXPECT_EQ(VehicleDataObject::GetVehicleDataObject()->Int("IsInsuranceBool"), 1);
  // An unknown plate: the insurer answers IsSuccess false with null flags; the chain goes on and
  // asks for both photos.
  StandIn().Override("/vovu/Api/InsuranceApi/CheckInsuranceInfo",
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"IsInsurance", platform::Null()},
                                                             {"VehicleTaxFlag", platform::Null()}, {"Url", platform::Null()}}));
  // Back from the ID card step the chain opened, to resubmit from the same applicant screen with
  // another plate.
  Main().Back();
  Settle();
  applicant->VehiclePlateNumber->SetText("A99999");
  applicant->NextButton();
  ASSERT_TRUE(Answered());
  auto record = VehicleDataObject::GetVehicleDataObject();
  // A failed insurer answer with null flags still overwrites the earlier 1s with 0 and the Url
  // with empty text.
  EXPECT_EQ(record->Int("IsInsuranceBool"), 0);
  EXPECT_EQ(record->Int("IsVehicleTaxFlagBool"), 0);
  EXPECT_EQ(record->Text("Url"), "");
  // No "IsSuccess" at all: the screen stays with its alert.
  StandIn().Override("/vovu/Api/InsuranceApi/CheckInsuranceInfo", platform::SimResponse::Json(QVariantMap{{"Url", "x"}}));
  Main().Back();
  Settle();
  applicant->NextButton();
  ASSERT_TRUE(Answered());
  // An answer lacking IsSuccess is treated as a failed submission: an alert, and no further step.
  EXPECT_EQ(AlertMessages().value(0), "提交数据失败，请重新提交！");
}

TEST_F(VehicleApplicationTest, TheEnvironmentalButtonComesBackAfterARefusalAndPhotosStay) {
  auto applicant = Open<EnvironmentalApplicantInfoViewController>("EnvironmentalApplicantInfoViewController");
  FillApplicant(*applicant, "A12345");
  applicant->NextButton();
  Settle();
  auto idCard = Top<EnvironmentalIDcardViewController>();
  ASSERT_TRUE(idCard);
  TakePhotos(*idCard);
  idCard->NextButton();
  Settle();
  auto licence = Top<EnvironmentalDrivingLicenseViewController>();
  ASSERT_TRUE(licence);
  TakePhotos(*licence);
  // The refusal's Message is shown as the alert text.
  StandIn().Override("/api/EnvironmentalApi/PostEnvironmental",
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", "业务类型不正确"}}));
  licence->NextButton();
  ASSERT_TRUE(Answered());
  EXPECT_EQ(AlertMessages().value(0), "业务类型不正确");
  // After the refusal the next button is enabled again and the photos stay in the record, so the
  // user can resubmit without retaking them.
  EXPECT_TRUE(licence->FNextButton->isEnabled());
  EXPECT_FALSE(VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject()->Image("DrivingLicenseImg").isNull());
  const auto posts = StandIn().RequestsTo("/api/EnvironmentalApi/PostEnvironmental");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(platform::TextParts(posts[0]).value("OrganizationImg").toString(), "");
  // A person's application sends the organisation photo as empty text, in 27 parts.
  EXPECT_EQ(posts[0].parts.size(), 27u);
}

TEST_F(VehicleApplicationTest, TheEnvironmentalTermsAndTheirFailures) {
  StandIn().Override("/api/AgreementApi/GetAgreementByKey",
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Data", QVariantMap{{"Title", "环保标志须知"}, {"Content", "<p>黄标车不予核发</p>"}}}}));
  auto terms = Open<EnvironmentalNotesViewController>("EnvironmentalNotesViewController");
  ASSERT_TRUE(terms);
  ASSERT_TRUE(Answered());
  // The environmental terms page asks for its agreement by its own key, and takes its title from
  // Data.Title.
  EXPECT_EQ(StandIn().RequestsTo("/api/AgreementApi/GetAgreementByKey").back().Query("key"), "yewubanli_huanbao");
  EXPECT_EQ(Title(), "环保标志须知");
  EXPECT_TRUE(RunUntil([&] { return terms->FWebView->PlainText().contains("黄标车不予核发"); }));
  terms->NextButton();
  Settle();
  EXPECT_TRUE(Top<EnvironmentalApplicantInfoViewController>());

  // Null "Data": an empty page and title, no alert. No network: the alert, and no overlay left.
  // Either way the button still goes on.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QStringList alerts;
  };
  // Both failures leave an empty page and no overlay. Only the no-network case raises an alert,
  // and only the null-Data case clears the title.
  const Case cases[] = {
      {"null Data",
       [this] {
         StandIn().Override("/api/AgreementApi/GetAgreementByKey",
                            platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", ""}, {"Data", platform::Null()}}));
       },
       {}},
      {"no network", [] { platform::Reachability::SetOverride(-1); }, {"无可用网络"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Main().BackRootView(false);
    Settle();
    c.arrange();
    auto again = Open<EnvironmentalNotesViewController>("EnvironmentalNotesViewController");
    ASSERT_TRUE(again);
    Answered();
    EXPECT_TRUE(platform::LoadingOverlay::VisibleOverlays().isEmpty());
    EXPECT_EQ(AlertMessages(), c.alerts);
    if (c.alerts.isEmpty()) {
      EXPECT_EQ(Title(), "");
    }
    EXPECT_TRUE(again->FWebView->PlainText().trimmed().isEmpty());
    DismissAlerts();
    // Clears the no-network override before Next, so every case goes on to the applicant screen
    // the same way.
    platform::Reachability::SetOverride(2);
    again->NextButton();
    Settle();
    EXPECT_TRUE(Top<EnvironmentalApplicantInfoViewController>());
  }
}

TEST_F(VehicleApplicationTest, TheLicenceStepGoesOnByTheInsurersFlags) {
  struct Case {
    int insurance, tax;
    const char* image;
    const char* next;  // nullptr: submits
  };
  // A 0 flag means the insurer does not know of that item. Insurance 0 leads to the insurance
  // step, tax 0 alone to the tax step, and only 1/1 submits from the licence step.
  const Case cases[] = {
      {0, 0, PhotoStepViewController::kNextImage, "InspectionInsuranceViewController"},
      {0, 1, PhotoStepViewController::kNextImage, "InspectionInsuranceViewController"},
      {1, 0, PhotoStepViewController::kNextImage, "InspectionTraveltaxViewController"},
      {1, 1, PhotoStepViewController::kSubmitImage, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.insurance << "/" << c.tax);
    Main().BackRootView(false);
    Settle();
    auto record = VehicleDataObject::GetVehicleDataObject();
    record->SetInt("IsInsuranceBool", c.insurance);
    record->SetInt("IsVehicleTaxFlagBool", c.tax);
    // Clears the request log so each case counts only its own posts.
    StandIn().ClearLog();
    auto licence = Open<InspectionDrivingLicenseViewController>("InspectionDrivingLicenseViewController");
    ASSERT_TRUE(licence);
    EXPECT_EQ(licence->FNextButton->BackgroundImage().Name(), c.image);
    TakePhotos(*licence);
    licence->NextButton();
    Answered();
    Settle();
    if (c.next) {
      EXPECT_TRUE(testing_support::IsScreen(Main().TopViewController(), QString::fromLatin1(c.next)));
      EXPECT_TRUE(StandIn().RequestsTo("/api/InspectionApi/PostVehicleInspection").empty());
    } else {
      // A submitting licence step stays on top with the office's answer, which is dismissed before
      // the next case.
      EXPECT_EQ(Main().TopViewController(), licence);
      EXPECT_EQ(StandIn().RequestsTo("/api/InspectionApi/PostVehicleInspection").size(), 1u);
      DismissAlerts();
    }
  }
}

TEST_F(VehicleApplicationTest, TheInsuranceChoiceSubmitsOrLeadsToTheTaxStep) {
  auto insurance = ToTheInsuranceStep();
  ASSERT_TRUE(insurance);
  EXPECT_EQ(Title(), "上传交强险");
  EXPECT_FALSE(insurance->FNextButton->isEnabled());
  // The step starts with no include choice (0) and its button disabled.
  EXPECT_EQ(insurance->IncludeChoice(), 0);
  // The photo first, then the choice; these messages stay five seconds.
  insurance->NextButton();
  EXPECT_TRUE(ShownFor("请拍摄请机动车交通事故责任强制保险（公安交管部门留存联）照片", 5));
  TakePhotos(*insurance);
  EXPECT_EQ(insurance->SlotAt(0).photo.size(), QSize(1000, 750));
  insurance->NextButton();
  EXPECT_TRUE(ShownFor("请选择机动车交通事故责任强制保险是否包含车船税", 5));
  EXPECT_EQ(Main().TopViewController(), insurance);

  // Includes the tax: a submit button. Does not: a next button, to the tax step.
  insurance->IsInclude(1);
  EXPECT_TRUE(insurance->FNextButton->isEnabled());
  EXPECT_EQ(insurance->FIncludeImageView->ImageName(), "业务办理-单选-选中");
  EXPECT_EQ(insurance->FNotIncludeImageView->ImageName(), "业务办理-单选-未选中");
  EXPECT_EQ(insurance->FNextButton->BackgroundImage().Name(), PhotoStepViewController::kSubmitImage);
  insurance->IsInclude(2);
  EXPECT_EQ(insurance->FIncludeImageView->ImageName(), "业务办理-单选-未选中");
  EXPECT_EQ(insurance->FNotIncludeImageView->ImageName(), "业务办理-单选-选中");
  EXPECT_EQ(insurance->FNextButton->BackgroundImage().Name(), PhotoStepViewController::kNextImage);
  testing_support::WriteScreenshot("photo-step-insurance");
  insurance->NextButton();
  Settle();
  auto tax = Top<InspectionTraveltaxViewController>();
  ASSERT_TRUE(tax);
  EXPECT_TRUE(StandIn().RequestsTo("/api/InspectionApi/PostVehicleInspection").empty());
  EXPECT_FALSE(VehicleDataObject::GetVehicleDataObject()->Image("InsuranceImg").isNull());

  // Back on the insurance step the last choice counts: it includes the tax and submits at once.
  Main().Back();
  Settle();
  insurance->IsInclude(1);
  insurance->NextButton();
  ASSERT_TRUE(Answered());
  Settle();
  EXPECT_EQ(Main().TopViewController(), insurance);
  // The main screen shows the BindingSuccessView box, and the sent images leave out TravelTaxImg.
  EXPECT_EQ(Main().FcurrentTBoxType, BindingSuccessView);
  EXPECT_EQ(SentImages("/api/InspectionApi/PostVehicleInspection"),
            (QStringList{"DrivingLicenseBackupImg", "DrivingLicenseImg", "IdCardBackImg", "IdCardFrontImg", "InsuranceImg"}));
  EXPECT_EQ(VehicleDataObject::Existing(), nullptr);
}

TEST_F(VehicleApplicationTest, TheTaxStepAsksForItsPhotoAndSubmitsBoth) {
  auto insurance = ToTheInsuranceStep();
  ASSERT_TRUE(insurance);
  TakePhotos(*insurance);
  insurance->IsInclude(2);
  insurance->NextButton();
  Settle();
  auto tax = Top<InspectionTraveltaxViewController>();
  ASSERT_TRUE(tax);
  EXPECT_EQ(Title(), "上传车船税");
  EXPECT_EQ(tax->FNextButton->BackgroundImage().Name(), PhotoStepViewController::kSubmitImage);
  tax->NextButton();
  // The tax step names its missing photo for three seconds and does not post.
  EXPECT_TRUE(ShownFor("请拍摄车船税或者免税证照片", 3));
  EXPECT_TRUE(StandIn().RequestsTo("/api/InspectionApi/PostVehicleInspection").empty());
  TakePhotos(*tax);
  tax->NextButton();
  ASSERT_TRUE(Answered());
  Settle();
  EXPECT_EQ(Main().FcurrentTBoxType, InspectionSuccessView);
  EXPECT_EQ(SentImages("/api/InspectionApi/PostVehicleInspection"),
            (QStringList{"DrivingLicenseBackupImg", "DrivingLicenseImg", "IdCardBackImg", "IdCardFrontImg", "InsuranceImg", "TravelTaxImg"}));
  const QVariantMap texts = platform::TextParts(StandIn().RequestsTo("/api/InspectionApi/PostVehicleInspection")[0]);
  // Both flags stay 0 from ToTheInsuranceStep's insurer answer, and all six photos are sent.
  EXPECT_EQ(texts.value("Isinsurance").toString(), "0");
  EXPECT_EQ(texts.value("VehicleTaxFlag").toString(), "0");
}

TEST_F(VehicleApplicationTest, AUnitOwnerGoesOnToTheOrganisationCodeStep) {
  auto applicant = Open<EnvironmentalApplicantInfoViewController>("EnvironmentalApplicantInfoViewController");
  ASSERT_TRUE(applicant);
  FillApplicant(*applicant, "A12345");
  // Choosing the unit tag requires the agent's name, ID and phone, all filled below.
  applicant->SelectCompanyButton(ApplicantInfoViewController::kUnitTag);
  applicant->VehicleAgentName->SetText("李娜");
  applicant->VehicleAgentID->SetText(kValidId);
  applicant->VehicleAgentPhoneNumber->SetText("13912345678");
  applicant->NextButton();
  Settle();
  auto idCard = Top<EnvironmentalIDcardViewController>();
  ASSERT_TRUE(idCard);
  // For a unit owner the ID card step asks for the agent's ID card.
  EXPECT_EQ(idCard->FPromptLabel->Text(), "请拍摄上传代理人身份证照片");
  TakePhotos(*idCard);
  idCard->NextButton();
  Settle();
  auto licence = Top<EnvironmentalDrivingLicenseViewController>();
  ASSERT_TRUE(licence);
  // A unit's licence step leads on to the organisation code step rather than submitting.
  EXPECT_EQ(licence->FNextButton->BackgroundImage().Name(), PhotoStepViewController::kNextImage);
  TakePhotos(*licence);
  licence->NextButton();
  Settle();
  auto organisation = Top<EnvironmentalOrganizationCodeViewController>();
  ASSERT_TRUE(organisation);
  EXPECT_EQ(Title(), "上传组织机构代码证");
  EXPECT_TRUE(StandIn().RequestsTo("/api/EnvironmentalApi/PostEnvironmental").empty());
  organisation->NextButton();
  EXPECT_TRUE(ShownFor("请拍摄组织机构代码证照片", 3));
  TakePhotos(*organisation);
  // A 2000 × 1500 organisation photo is kept at 750 × 563.
  EXPECT_EQ(organisation->SlotAt(0).photo.size(), QSize(750, 563));
  organisation->NextButton();
  ASSERT_TRUE(Answered());
  Settle();
  EXPECT_EQ(Main().FcurrentTBoxType, EnvironmentalSuccessView);
  EXPECT_EQ(SentImages("/api/EnvironmentalApi/PostEnvironmental"),
            (QStringList{"DrivingLicenseBackupImg", "DrivingLicenseImg", "IdCardBackImg", "IdCardFrontImg", "OrganizationImg"}));
  EXPECT_EQ(VehicleEnvironmentalDataObject::Existing(), nullptr);
}

// A person's licence step submits: its button shows "submit" also while disabled.
TEST_F(VehicleApplicationTest, APersonsEnvironmentalLicenceStepSubmits) {
  // IsSelectUnits is set before the step opens, because the step reads it to choose its button
  // image.
  VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject()->SetFlag("IsSelectUnits", false);
  auto licence = Open<EnvironmentalDrivingLicenseViewController>("EnvironmentalDrivingLicenseViewController");
  ASSERT_TRUE(licence);
  EXPECT_EQ(licence->FNextButton->BackgroundImage().Name(), PhotoStepViewController::kSubmitImage);
  EXPECT_EQ(licence->FNextButton->BackgroundImage(platform::ControlState::Disabled).Name(), PhotoStepViewController::kSubmitImage);
}

TEST_F(VehicleApplicationTest, EveryStepShowsItsSamplesAndEnlargesOnlyATakenPhoto) {
  struct Case {
    const char* screen;
    const char* title;
    QStringList samples;
    QSize kept;  // of a 2000 x 1500 photo
  };
  const Case cases[] = {
      {"InspectionIDcardViewController", "上传身份证", {"拍照样图-身份证正面.jpg", "拍照样图-身份证背面.jpg"}, {500, 375}},
      {"InspectionDrivingLicenseViewController", "上传行驶证", {"拍照样图_行驶证_副本.jpg", "拍照样图_行驶证_正本.jpg"}, {750, 563}},
      {"InspectionInsuranceViewController", "上传交强险", {"拍照样图_交强险.jpg"}, {1000, 750}},
      {"InspectionTraveltaxViewController", "上传车船税", {"拍照样图_车船税.jpg"}, {1000, 750}},
      {"EnvironmentalIDcardViewController", "上传身份证", {"拍照样图-身份证正面.jpg", "拍照样图-身份证背面.jpg"}, {500, 375}},
      {"EnvironmentalDrivingLicenseViewController", "上传行驶证", {"拍照样图_行驶证_副本.jpg", "拍照样图_行驶证_正本.jpg"}, {750, 563}},
      {"EnvironmentalOrganizationCodeViewController", "上传组织机构代码证", {"拍照样图_机构代码证.png"}, {750, 563}},
  };
  // The picture layer over the main view, while it is there.
  const auto layer = [this]() -> platform::ScrollView* {
    // The main view's image layer counts as shown only while it has a parent widget.
    platform::ScrollView* shown = Main().FScrollView();
    return shown && shown->parentWidget() ? shown : nullptr;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Main().BackRootView(false);
    Settle();
    auto step = Open<PhotoStepViewController>(c.screen);
    ASSERT_TRUE(step);
    EXPECT_EQ(Title(), c.title);
    ASSERT_EQ(step->SlotCount(), c.samples.size());
    for (int slot = 0; slot < step->SlotCount(); ++slot) {
      SCOPED_TRACE(slot);
      // Slot 0 uses the positive actions and slot 1 the negative ones; every case has one or two
      // slots.
      slot == 0 ? step->FPositivePhotoAction() : step->FNegativePhotoAction();
      ASSERT_TRUE(layer());
      auto* strip = platform::ViewWithTag<platform::ImageView>(layer(), MainViewController::kSampleStripTag);
      ASSERT_TRUE(strip);
      EXPECT_EQ(strip->ImageName(), c.samples[slot]);
      EXPECT_FALSE(strip->GetImage().IsNull());
      // The sample strip shows this slot's sample image, and closing the layer is needed before
      // the next check.
      Main().CloseImageView();

      // Nothing to enlarge before the photo; the kept photo afterwards.
      slot == 0 ? step->EnlargePositiveAction() : step->EnlargeNegativeAction();
      // Enlarging before a photo is taken opens no layer at all.
      EXPECT_FALSE(layer());
      step->Camera(slot + 1);
      ASSERT_TRUE(picker_->HandIn(Photo(2000, 1500)));
      EXPECT_EQ(step->SlotAt(slot).photo.size(), c.kept);
      // Once a photo is taken, the slot shows its enlarge control in place of its capture control.
      EXPECT_TRUE(step->SlotAt(slot).enlarge->isVisibleTo(step->View()));
      EXPECT_FALSE(step->SlotAt(slot).capture->isVisibleTo(step->View()));
      slot == 0 ? step->EnlargePositiveAction() : step->EnlargeNegativeAction();
      ASSERT_TRUE(layer());
      auto* zoom = testing_support::FindView<ZoozScrollView>(layer());
      ASSERT_TRUE(zoom);
      // The zoom view shows the kept (shrunk) photo, not the 2000 × 1500 original.
      EXPECT_EQ(zoom->FImage().size(), c.kept);
      Main().CloseImageView();
    }
  }
  // A photo within the limit is kept as it is.
  auto step = Open<InspectionTraveltaxViewController>("InspectionTraveltaxViewController");
  step->Camera(1);
  ASSERT_TRUE(picker_->HandIn(Photo(600, 900)));
  // A 600 × 900 photo is kept at its own size.
  EXPECT_EQ(step->SlotAt(0).photo.size(), QSize(600, 900));
}

TEST_F(VehicleApplicationTest, TwoPhotoStepsNameTheFirstMissingPhoto) {
  struct Case {
    const char* screen;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"InspectionIDcardViewController", "请拍摄身份证正面照片", "请拍摄身份证背面照片"},
      {"EnvironmentalIDcardViewController", "请拍摄身份证正面照片", "请拍摄身份证反面照片"},
      {"InspectionDrivingLicenseViewController", "请拍摄行驶证正副本照片", "请拍摄行驶证正本背面照片（汽车照片）"},
      {"EnvironmentalDrivingLicenseViewController", "请拍摄行驶证正副本照片", "请拍摄行驶证正本背面照片（汽车照片）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Tag 2 takes only the second photo, so the first is named. Tag 1 takes only the first, so the
    // second is named. With none taken, the first is named.
    for (int taken : {0, 2, 1}) {  // none, only the second, only the first
      Main().BackRootView(false);
      Settle();
      auto step = Open<PhotoStepViewController>(c.screen);
      ASSERT_TRUE(step);
      if (taken) {
        step->Camera(taken);
        ASSERT_TRUE(picker_->HandIn(Photo(800, 600)));
      }
      step->NextButton();
      EXPECT_TRUE(ShownFor(QString::fromUtf8(taken == 1 ? c.second : c.first), 3)) << "taken " << taken;
      EXPECT_EQ(Main().TopViewController(), step);
    }
  }
}


// Both applicant screens gone through with the keyboard, the delivery part open: Tab passes over
// the fields filled from lists, stops at the insurance date with its picker up, and what the
// office gets in those fields is what the lists and the picker gave.
TEST_F(VehicleApplicationTest, TabPassesOverTheListedFieldsStopsAtTheDateAndOnlyChosenValuesAreSent) {
  using Screen = ApplicantInfoViewController;
  // The clock's date as the picker gives it. Confirming the picker without choosing a day sends
  // this value as SafeStartTime.
  const std::string today = VirtualClock().Now().date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  struct Case {
    const char* screen;
    const char* path;
    std::vector<std::pair<const char*, std::string>> sent;
    int stops;  // where Tab stops on the form
  };
  const Case cases[] = {
      {"VehicleApplicantInfoViewController", "/api/InspectionApi/PostVehicleInspection",
       {{"NoPlateTypeId", "2"}, {"PlateNumber", "苏A12345"}, {"SafeStartTime", today}, {"GetProvinces", "Tirranel"},
        {"GetCity", "Veskor"}, {"SendProvinces", "Tirranel"}, {"SendCity", "Veskor"}},
       14},
      {"EnvironmentalApplicantInfoViewController", "/api/EnvironmentalApi/PostEnvironmental",
       {{"NoPlateTypeId", "2"}, {"PlateNumber", "苏A12345"}, {"LicenceColor", "蓝"}, {"GetProvinces", "Tirranel"},
        {"GetCity", "Veskor"}, {"SendProvinces", "Tirranel"}, {"SendCity", "Veskor"}},
       11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    auto screen = Open<Screen>(QString::fromLatin1(c.screen));
    ASSERT_TRUE(screen);
    // Opens the delivery section so its district fields join the Tab walk.
    testing_support::TapInPage(screen->FOpenButton);
    Settle();
    QList<platform::TextField*> listed = {screen->VehicleZProvincesCtiy, screen->VehicleCity, screen->VehicleArea,
                                          screen->VehiclePlateType, screen->PlateTextField, screen->VehicleOptionalProvincesCtiy,
                                          screen->VehicleOptionalCity, screen->VehicleOptionalArea};
    if (screen->VehiclePlateColor) listed << screen->VehiclePlateColor;
    QList<platform::TextField*> picked;
    if (screen->VehicleInsuranceDate) picked << screen->VehicleInsuranceDate;
    // Types into the form while tabbing: fields filled from lists must be passed over, and Tab
    // must stop c.stops times, including at the insurance date with its picker up.
    testing_support::ChosenFields(screen->View(), listed, picked)
        .GoThroughWithTab(QStringLiteral("Xz"), QStringLiteral("chosen-%1").arg(QString::fromLatin1(c.screen)), c.stops);
    FillApplicant(*screen, "A12345");
    if (screen->VehicleInsuranceDate) {
      // Cleared and picked again, so the sent date comes from the picker rather than
      // FillApplicant's typed text.
      screen->VehicleInsuranceDate->SetText(QString());
      screen->FScrollView->ScrollViewToVisible(screen->VehicleInsuranceDate, false);
      ASSERT_TRUE(testing_support::PickInWindow(screen->VehicleInsuranceDate));
    }
    StandIn().ClearLog();
    testing_support::TapInPage(screen->FNextButton);
    Answered();
    Settle();
    // Takes the photos on each step until the application is posted, at most five steps, so a step
    // that never submits fails the post count below instead of looping.
    for (int steps = 0; steps < 5 && StandIn().RequestsTo(c.path).empty(); ++steps) {
      auto step = std::dynamic_pointer_cast<PhotoStepViewController>(Main().TopViewController());
      ASSERT_TRUE(step) << "no photo step";
      TakePhotos(*step);
      testing_support::TapInPage(step->FNextButton);
      Answered();
      Settle();
    }
    const auto posts = StandIn().RequestsTo(c.path);
    ASSERT_EQ(posts.size(), 1u);
    const QVariantMap texts = platform::TextParts(posts[0]);
    for (const auto& [key, value] : c.sent) EXPECT_EQ(texts.value(key).toString().toStdString(), value) << key;
    // Closes the office's answer box before returning to the root for the next screen.
    Main().CloseView();  // the office's answer
    Main().BackRootView(false);
    Settle();
  }
}

}  // namespace
