#include <gtest/gtest.h>

#include <QImage>

#include "platform/core/Values.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UserActions.h"
#include "platform/web/HtmlView.h"
#include "shell/PromptDialogView.h"
#include "sim/SimRoutes.h"
#include "shell/ScreenDirectory.h"
#include "store/VehicleinformationTableObject.h"
#include "tests/support/MainScreenTest.h"
#include "vehicle/ApplicantInfoViewController.h"
#include "vehicle/ApplicationForms.h"
#include "vehicle/ApplicationTermsViewController.h"
#include "vehicle/PhotoStepViewController.h"
#include "vehicle/VehicleDataObject.h"
#include "vehicle/VehicleEnvironmentalDataObject.h"

using testing_support::RunUntil;
using testing_support::VirtualClock;

namespace {

constexpr const char* kValidId = "11010519491231002X";

QImage Photo(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  return image;
}

TEST(ApplicationRecordTest, FreshRecordsAreEmptyAndAReleaseStartsAnew) {
  VehicleDataObject::VehicleDataObjectdealloc();
  VehicleDataObject::VehicleDataObjectdealloc();  // nothing to release: nothing happens
  auto record = VehicleDataObject::GetVehicleDataObject();
  EXPECT_EQ(record, VehicleDataObject::GetVehicleDataObject());
  for (const auto& field : record->Fields()) {
    EXPECT_FALSE(record->Has(field.name)) << field.name;
    EXPECT_EQ(record->Int(field.name), 0) << field.name;
  }
  EXPECT_EQ(record->Fields().size(), 33u);
  record->SetText("Name", "张伟");
  VehicleDataObject::VehicleDataObjectdealloc();
  EXPECT_FALSE(VehicleDataObject::GetVehicleDataObject()->Has("Name"));
  VehicleDataObject::VehicleDataObjectdealloc();

  VehicleEnvironmentalDataObject::VehicleEnvironmentalDataObjectdealloc();
  auto environmental = VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject();
  EXPECT_FALSE(environmental->Flag("IsSelectUnits"));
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
  const Case cases[] = {
      {InspectionStep::DrivingLicense, 1, 1, "1", "1", false, false},
      {InspectionStep::TravelTax, 1, 0, "1", "0", false, true},
      {InspectionStep::Insurance, 0, 0, "0", "0", true, false},
      {InspectionStep::Insurance, 0, 1, "0", "1", true, false},
      {InspectionStep::TravelTax, 0, 0, "0", "0", true, true},
      {InspectionStep::TravelTax, 0, 1, "0", "1", true, false},
  };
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
  EXPECT_FALSE(VehicleInspectionApplicationForm(record, InspectionStep::TravelTax).contains("IdCardBackImg"));
}

TEST(ApplicationFormTest, OrganisationPhotoOnlyFromItsStep) {
  VehicleEnvironmentalDataObject record;
  record.SetImage("OrganizationCodeImg", Photo(10, 10));
  const QVariantMap fromLicence = EnvironmentalLabelApplicationForm(record, EnvironmentalStep::DrivingLicense);
  EXPECT_EQ(fromLicence.value("OrganizationImg").toString(), "");
  EXPECT_FALSE(EnvironmentalLabelApplicationForm(record, EnvironmentalStep::OrganizationCode).value("OrganizationImg").value<QImage>().isNull());
  EXPECT_EQ(fromLicence.value("LicenceColor"), QVariant());  // no colour chosen: not in the record
}

class VehicleApplicationTest : public testing_support::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    VehicleDataObject::VehicleDataObjectdealloc();
    VehicleEnvironmentalDataObject::VehicleEnvironmentalDataObjectdealloc();
    picker_ = &platform::RecordingImagePicker::InstallNew();
    ASSERT_TRUE(LogIn());
  }
  void TearDown() override {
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

  static bool Answered() { return RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }); }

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
    screen.SelectPlateTypeButton();
    screen.SelectPlateTypesWithID(screen.FSelectPlateTypesTableView, 0);
    screen.PlateNumberButton();
    screen.SelectPlateTypesWithID(screen.FSelectPlateTypesTableView, 0);  // "川A"
    screen.VehiclePlateNumber->SetText(rest);
    if (screen.VehiclePlateColor) {
      screen.SelectPlateColorButton();
      screen.SelectPlateTypesWithID(screen.FSelectPlateTypesTableView, 0);
    }
  }

  void TakePhotos(PhotoStepViewController& step) {
    for (int tag = 1; tag <= step.SlotCount(); ++tag) {
      step.Camera(tag);
      ASSERT_TRUE(picker_->HandIn(Photo(4000, 3000)));
    }
  }

  platform::RecordingImagePicker* picker_ = nullptr;
};

TEST_F(VehicleApplicationTest, TheInspectionRoadFromTermsToSubmission) {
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

  FillApplicant(*applicant, "12345");
  applicant->VehiclePhoneNumber->SetText("12345");
  applicant->NextButton();
  EXPECT_EQ(LastMessage(), "请输入正确的联系电话");
  testing_support::WriteScreenshot("vehicle-applicant");
  VirtualClock().Advance(4);
  applicant->VehiclePhoneNumber->SetText("13800138000");

  applicant->NextButton();
  ASSERT_TRUE(Answered());
  Settle();
  // 川A12345 has its insurance and tax on record.
  auto record = VehicleDataObject::GetVehicleDataObject();
  EXPECT_EQ(record->Text("PlateNumber"), "川A12345");
  EXPECT_EQ(record->Int("IsInsuranceBool"), 1);
  EXPECT_EQ(record->Int("IsVehicleTaxFlagBool"), 1);
  auto idCard = Top<InspectionIDcardViewController>();
  ASSERT_TRUE(idCard);
  idCard->NextButton();
  EXPECT_EQ(LastMessage(), "请拍摄身份证正面照片");
  VirtualClock().Advance(4);
  TakePhotos(*idCard);
  EXPECT_EQ(idCard->SlotAt(0).photo.size(), QSize(500, 375));
  idCard->NextButton();
  Settle();

  auto licence = Top<InspectionDrivingLicenseViewController>();
  ASSERT_TRUE(licence);
  EXPECT_EQ(licence->FNextButton->BackgroundImage().Name(), "业务办理-按钮-提交");
  TakePhotos(*licence);
  testing_support::WriteScreenshot("photo-step");
  licence->NextButton();
  ASSERT_TRUE(Answered());
  Settle();
  testing_support::WriteScreenshot("application-success");

  const auto posts = StandIn().RequestsTo("/api/InspectionApi/PostVehicleInspection");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Query("plateNumber"), "川A12345");
  EXPECT_EQ(posts[0].Query("userName"), "13800138000");
  const QVariantMap texts = platform::TextParts(posts[0]);
  EXPECT_EQ(texts.value("Isinsurance").toString(), "1");
  EXPECT_EQ(texts.value("InsuranceImg").toString(), "");
  EXPECT_EQ(texts.value("VehicleTaxFlag").toString(), "1");
  EXPECT_EQ(texts.value("TravelTaxImg").toString(), "");
  EXPECT_EQ(posts[0].parts.size(), 33u);
  // Accepted: the record is released.
  EXPECT_EQ(VehicleDataObject::Existing(), nullptr);
}

TEST_F(VehicleApplicationTest, ChecksStopAtTheFirstFailureInEachScreensOrder) {
  struct Case {
    const char* screen;
    std::function<void(ApplicantInfoViewController&)> change;
    QString message;
  };
  const Case cases[] = {
      {"VehicleApplicantInfoViewController", [](auto& s) { s.VehiclePhoneNumber->SetText("12345"); }, "请输入正确的联系电话"},
      {"EnvironmentalApplicantInfoViewController", [](auto& s) { s.VehiclePhoneNumber->SetText("12345"); }, ""},
      {"VehicleApplicantInfoViewController", [](auto& s) { s.VehicleAgentName->SetText("李四"); },
       "代理人姓名、身份证号和联系电话只能同时为空或同时不为空"},
      {"VehicleApplicantInfoViewController", [](auto& s) { s.VehicleRecipientAddress->SetText(QString(201, QChar(u'路'))); },
       "您输入的长度太大了,请检查再提交"},
      {"VehicleApplicantInfoViewController", [](auto& s) { s.SelectCompanyButton(ApplicantInfoViewController::kUnitTag); },
       "请填写代理人姓名"},
      {"EnvironmentalApplicantInfoViewController", [](auto& s) { s.VehiclePlateNumber->SetText("1234"); }, "请输入正确的号牌号码"},
  };
  for (const Case& c : cases) {
    Main().BackRootView(false);
    Settle();
    auto screen = Open<ApplicantInfoViewController>(c.screen);
    ASSERT_TRUE(screen) << c.screen;
    FillApplicant(*screen, "54321");
    c.change(*screen);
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
    VirtualClock().Advance(6);
  }
}

TEST_F(VehicleApplicationTest, AnotherVehicleNeverInheritsTheInsurerAnswer) {
  auto applicant = Open<VehicleApplicantInfoViewController>("VehicleApplicantInfoViewController");
  FillApplicant(*applicant, "12345");
  applicant->NextButton();
  ASSERT_TRUE(Answered());
  EXPECT_EQ(VehicleDataObject::GetVehicleDataObject()->Int("IsInsuranceBool"), 1);
  // An unknown plate: the insurer answers IsSuccess false with null flags; the chain goes on and
  // asks for both photos.
  StandIn().Override("/vovu/Api/InsuranceApi/CheckInsuranceInfo",
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"IsInsurance", platform::Null()},
                                                             {"VehicleTaxFlag", platform::Null()}, {"Url", platform::Null()}}));
  Main().Back();
  Settle();
  applicant->VehiclePlateNumber->SetText("99999");
  applicant->NextButton();
  ASSERT_TRUE(Answered());
  auto record = VehicleDataObject::GetVehicleDataObject();
  EXPECT_EQ(record->Int("IsInsuranceBool"), 0);
  EXPECT_EQ(record->Int("IsVehicleTaxFlagBool"), 0);
  EXPECT_EQ(record->Text("Url"), "");
  // No "IsSuccess" at all: the screen stays with its alert.
  StandIn().Override("/vovu/Api/InsuranceApi/CheckInsuranceInfo", platform::SimResponse::Json(QVariantMap{{"Url", "x"}}));
  Main().Back();
  Settle();
  applicant->NextButton();
  ASSERT_TRUE(Answered());
  EXPECT_EQ(AlertMessages().value(0), "提交数据失败，请重新提交！");
}

TEST_F(VehicleApplicationTest, TheEnvironmentalButtonComesBackAfterARefusalAndPhotosStay) {
  auto applicant = Open<EnvironmentalApplicantInfoViewController>("EnvironmentalApplicantInfoViewController");
  FillApplicant(*applicant, "12345");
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
  StandIn().Override("/api/EnvironmentalApi/PostEnvironmental",
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", "业务类型不正确"}}));
  licence->NextButton();
  ASSERT_TRUE(Answered());
  EXPECT_EQ(AlertMessages().value(0), "业务类型不正确");
  EXPECT_TRUE(licence->FNextButton->isEnabled());
  EXPECT_FALSE(VehicleEnvironmentalDataObject::GetFVehicleEnvironmentalDataObject()->Image("DrivingLicenseImg").isNull());
  const auto posts = StandIn().RequestsTo("/api/EnvironmentalApi/PostEnvironmental");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(platform::TextParts(posts[0]).value("OrganizationImg").toString(), "");
  EXPECT_EQ(posts[0].parts.size(), 27u);
}

}  // namespace
