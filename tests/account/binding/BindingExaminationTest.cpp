/*
 * Tests the correction wizards for licence and vehicle bindings and the screens around them. It
 * covers which pages a rejection opens, stepping back inside a wizard, retaking a photo while the
 * stored one still downloads, the order of reasons, the approved-record screens, and whole
 * corrections sent to the simulated office. SetUp installs a recording image picker. TearDown
 * first waits for overlays, then frees the examine classes, processing objects, data models and
 * jump object, so no singleton carries state into the next test. The helpers open screens by name
 * as their openers do, submit and reject a vehicle straight at the office through SimClient, and
 * read the part names of the last request to a path.
 */
#include <QDir>
#include <QImage>

#include "account/licence/DriverDataProcessingObject.h"
#include "account/licence/DriverExamineClass.h"
#include "account/licence/DriverExamineMessageViewController.h"
#include "account/licence/DriverExamineSuccessViewController.h"
#include "account/licence/DriverInfoDataModel.h"
#include "account/licence/DriverInfoExamineViewController.h"
#include "account/licence/DriverInfoViewController.h"
#include "account/licence/DriverPhotoExamineViewController.h"
#include "account/binding/JumpOperationObject.h"
#include "account/vehicle/MineTableViewCell.h"
#include "account/vehicle/MineVehicleViewController.h"
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "account/vehicle/VehicleExamineClass.h"
#include "account/vehicle/VehicleExamineMessageViewController.h"
#include "account/vehicle/VehicleExamineSuccessViewController.h"
#include "account/vehicle/VehicleInfoDataModel.h"
#include "account/vehicle/VehicleInfoExamineViewController.h"
#include "account/vehicle/VehicleInfoViewController.h"
#include "account/vehicle/VehiclePhotoExamineViewController.h"
#include "platform/core/Images.h"
#include "platform/core/Paths.h"
#include "platform/core/Values.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/PromptDialogView.h"
#include "shell/PublicFunction.h"
#include "shell/ResourceList.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/WindowTaps.h"
#include "tests/support/ScreenCheck.h"
#include "tests/support/SimClient.h"
#include "tests/support/WindowTaps.h"

namespace {

using testing_support::IsScreen;
using testing_support::RunUntil;
using testing_support::VirtualClock;

// The account that logs in and that the direct office submissions are filed under.
const QString kWang = QStringLiteral("13900139000");

// A data page of a wizard as the wizard sees it: it reports, and is told to send at the end.
class RecordingPage : public CorrectionWizardDelegate {
 public:
  // Counts SubmitData calls; the step-back test checks it stays 0, because the photo page sends
  // the correction itself.
  void SubmitData() override { ++submitted; }
  int submitted = 0;
};

// Takes the map by value and sets one flag to false. For example, With(kLicenceAccepted, "IsPic")
// leaves every flag at 1 except IsPic, and nesting two calls rejects two groups.
QVariantMap With(QVariantMap examination, const char* rejected) {
  examination.insert(QString::fromLatin1(rejected), false);
  return examination;
}

// Every flag at 1 means accepted; a case with an empty examination reads every flag as 0 and needs
// every page.
const QVariantMap kLicenceAccepted{{"IsNumber", 1}, {"IsDocId", 1}, {"IsTypeId1", 1}, {"IsValidDate", 1}, {"IsPic", 1}};
const QVariantMap kVehicleAccepted{{"IsNoPlateTypeId", 1}, {"IsPlateNumber", 1}, {"IsVehicleUsageTypeId", 1},
                                   {"IsVehicleModel", 1},  {"IsVin", 1},         {"IsEngineId", 1},
                                   {"IsRegoDate", 1},      {"IsVehiclePic12", 1}, {"IsVehiclePic34", 1}};
// Rows as the state sync stores them; the photo paths under /Upload/test/ are the ones that other
// tests override at the office or save locally.
const QVariantMap kLicenceRow{{"DriverNumber", "990104198805124315"}, {"ArchivesID", "990100123456"},
                              {"QuasiDriving1", "C1"},               {"LicensingDate", "2018-05-12 00:00:00"},
                              {"Driverphoto", "/Upload/test/licence.jpg"}};
const QVariantMap kVehicleRow{{"LicenseNumber", "苏A12345"}, {"VehicleType", 2},          {"UseNature", 2},
                              {"BrandModel", "大众牌FV7152"}, {"VehicleCode", "012345"},    {"EngineId", "123456"},
                              {"RegistrationDate", "2016-03-18 00:00:00"},
                              {"drivingFronphoto", "/Upload/test/front.jpg"},
                              {"drivingNegativephoto", "/Upload/test/back.jpg"}};

class BindingExaminationTest : public testing_support::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    picker = &platform::RecordingImagePicker::InstallNew();
  }
  void TearDown() override {
    // Pending requests finish before the singletons they report to are freed.
    Quiet();
    DriverExamineClass::deallocExamineClass();
    VehicleExamineClass::deallocExamineClass();
    DriverDataProcessingObject::DriverDataProcessingObjectdealloc();
    VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc();
    DriverInfoDataModel::DeallocDriverInfoDataModel();
    VehicleInfoDataModel::DeallocVehicleInfoDataModel();
    JumpOperationObject::JumpOperationObjectdealloc();
    MainScreenTest::TearDown();
  }
  void Quiet() {
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
  }
  // Pushes a screen the way its opener does: by name, with its argument.
  template <class T>
  std::shared_ptr<T> Open(const QString& name, const QVariant& argument) {
    // Make builds the screen by name with its argument. If the result is not a T, the cast gives
    // null, nothing is pushed and null is returned.
    auto screen = std::dynamic_pointer_cast<T>(ScreenDirectory::Shared().Make(name, argument));
    if (screen) Main().PushViewController(screen);
    Settle();
    return screen;
  }
  void TakePhoto(PhotoCaptureFlow& flow, int tag) {
    flow.Camera(tag);
    ASSERT_TRUE(picker->IsPresented());
    QImage image(1500, 1000, QImage::Format_RGB32);
    // Tag 1 is dark cyan and other slots dark yellow, so the pixels of a sent photo show which
    // slot it came from.
    image.fill(tag == 1 ? Qt::darkCyan : Qt::darkYellow);
    ASSERT_TRUE(picker->HandIn(image));
  }
  // The registered name of a wizard page on screen.
  static QString ScreenName(const std::shared_ptr<platform::ViewController>& screen) {
    // The examine subclasses are told apart by cast; any other screen gives an empty name.
    if (std::dynamic_pointer_cast<DriverInfoExamineViewController>(screen)) return QStringLiteral("DriverInfoExamineViewController");
    if (std::dynamic_pointer_cast<VehicleInfoExamineViewController>(screen)) return QStringLiteral("VehicleInfoExamineViewController");
    if (std::dynamic_pointer_cast<DriverPhotoExamineViewController>(screen)) return QStringLiteral("DriverPhotoExamineViewController");
    if (std::dynamic_pointer_cast<VehiclePhotoExamineViewController>(screen)) return QStringLiteral("VehiclePhotoExamineViewController");
    return {};
  }
  // Checks that the back button view accepts input, which is what the photo downloads switch off.
  bool BackEnabled() { return platform::IsUserInteractionEnabled(Main().FLeftButtonView()); }
  // The names of the parts of the last request to a path (texts and photos).
  QStringList PartsOfLast(const QString& path) {
    QStringList names;
    const auto requests = StandIn().RequestsTo(path);
    // An empty list when nothing has been sent to the path.
    if (requests.empty()) return names;
    for (const auto& part : requests.back().parts) names << part.name;
    return names;
  }
  PromptDialogView* Prompt() {
    for (QWidget* widget : Main().View()->findChildren<QWidget*>()) {
      if (auto* prompt = dynamic_cast<PromptDialogView*>(widget); prompt && prompt->isVisible()) return prompt;
    }
    return nullptr;
  }
  // A vehicle of 13900139000 sent straight to the office, which rejects the group of `flag`.
  bool SubmitRejectedVehicle(const QString& plate, const QString& flag) {
    // Posts the vehicle as multipart with the escaped plate in the query, then has the office
    // reject `flag` for that plate.
    SimClient office(StandIn());
    const auto posted = office.PostMultipart(
        QStringLiteral("/api/VehicleApi/PostVehicle?userName=%1&plateNumber=%2").arg(kWang, SimClient::Escape(plate)),
        {{"NoPlateTypeId", "2"}, {"VehicleUsageTypeId", "1"}, {"VehicleModel", "东风牌DFL7160"}, {"Vin", "K12345"},
         {"EngineId", "E54321"}, {"RegoDate", "2020-05-01"}},
        {{"VehicleLicenseImgUrl", QByteArray("front")}, {"VehicleLicenseBackupImgUrl", QByteArray("back")}});
    // The && stops the examination from being sent when the post failed; true only when both
    // answers report IsSuccess.
    return platform::BoolValue(posted.json.value("IsSuccess")) &&
           platform::BoolValue(office.Examine(kWang, QStringLiteral("vehicle"), {flag}, plate).json.value("IsSuccess"));
  }
  // The vehicles list once its sync has brought a vehicle.
  std::shared_ptr<MineVehicleViewController> OpenVehicleList() {
    Main().PushViewController(ScreenDirectory::Shared().Make(QStringLiteral("MineVehicleViewController")));
    Settle();
    auto list = Top<MineVehicleViewController>();
    // Null when the list never shows or its sync brings no vehicle within RunUntil's limit.
    if (!list || !RunUntil([&] { return !list->MineVehiceArray.isEmpty(); })) return nullptr;
    Quiet();
    return list;
  }
  static QImage Picture(Qt::GlobalColor colour) {
    // A small 300x200 picture, used as the stored photo either at the office or in local storage.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(colour);
    return image;
  }

  platform::RecordingImagePicker* picker = nullptr;
};

TEST_F(BindingExaminationTest, WizardsOpenOnlyTheRejectedPages) {
  struct Case {
    const char* name;
    bool vehicle;
    QVariantMap row;
    QVariantMap examination;
    QStringList steps;
    QString opened;  // the page on top afterwards; none: nothing opened
  };
  // "without a result" keeps the row but has empty flags, so every page is needed; "without its
  // row" has neither, so nothing opens.
  const Case cases[] = {
      {"licence photo only", false, kLicenceRow, With(kLicenceAccepted, "IsPic"), {"DriverPhoto"}, "DriverPhotoExamineViewController"},
      {"licence file number only", false, kLicenceRow, With(kLicenceAccepted, "IsDocId"), {"DriverInfo"},
       "DriverInfoExamineViewController"},
      {"licence types and photo", false, kLicenceRow, With(With(kLicenceAccepted, "IsTypeId1"), "IsPic"),
       {"DriverInfo", "DriverPhoto"}, "DriverInfoExamineViewController"},
      // A failed reasons query: every flag reads 0.
      {"licence without a result", false, kLicenceRow, {}, {"DriverInfo", "DriverPhoto"}, "DriverInfoExamineViewController"},
      {"licence all accepted", false, kLicenceRow, kLicenceAccepted, {}, {}},
      {"licence without its row", false, {}, {}, {}, {}},
      {"vehicle back photo only", true, kVehicleRow, With(kVehicleAccepted, "IsVehiclePic34"), {"VehiclePhoto"},
       "VehiclePhotoExamineViewController"},
      {"vehicle identification code only", true, kVehicleRow, With(kVehicleAccepted, "IsVin"), {"VehicleInfo"},
       "VehicleInfoExamineViewController"},
      {"vehicle use and front photo", true, kVehicleRow, With(With(kVehicleAccepted, "IsVehicleUsageTypeId"), "IsVehiclePic12"),
       {"VehicleInfo", "VehiclePhoto"}, "VehicleInfoExamineViewController"},
      {"vehicle without a result", true, kVehicleRow, {}, {"VehicleInfo", "VehiclePhoto"}, "VehicleInfoExamineViewController"},
      {"vehicle all accepted", true, kVehicleRow, kVehicleAccepted, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both wizards are freed each round, so ShareExamineClass builds a new one with its step count
    // at 0.
    DriverExamineClass::deallocExamineClass();
    VehicleExamineClass::deallocExamineClass();
    // Recorded so that a case which needs no page can check that nothing was pushed.
    const int depth = Main().Depth();
    std::shared_ptr<CorrectionWizard> wizard;
    if (c.vehicle) {
      auto vehicle = VehicleExamineClass::ShareExamineClass();
      vehicle->InitVehicleInfo(c.row, c.examination);
      wizard = vehicle;
    } else {
      auto licence = DriverExamineClass::ShareExamineClass();
      licence->InitDriverInfo(c.row, c.examination);
      wizard = licence;
    }
    Settle();
    // Pages are listed in wizard order, the data page before the photo page.
    EXPECT_EQ(wizard->NeededSteps(), c.steps);
    if (c.opened.isEmpty()) {
      EXPECT_EQ(Main().Depth(), depth);
      // Step 0 means no page was opened; a wizard with pages opens the first one at step 1.
      EXPECT_EQ(wizard->FStepInteger, 0);
      continue;
    }
    EXPECT_EQ(wizard->FStepInteger, 1);
    // (Making a data page to compare with would end the correction it stands for.)
    EXPECT_EQ(ScreenName(Main().TopViewController()), c.opened);
    // A photo page receives the row and the flags exactly as the wizard was given them.
    if (auto photos = std::dynamic_pointer_cast<BindingPhotoExamineViewController>(Main().TopViewController())) {
      EXPECT_EQ(photos->InfoDict, c.row);
      EXPECT_EQ(photos->ExamineInfoDict, c.examination);
    }
    // Pops to the root so each case starts at the same depth.
    Main().BackRootView(false);
    Settle();
  }
}

TEST_F(BindingExaminationTest, GoingBackFromThePhotoPageStepsBackAndTheLastPageSends) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto wizard = DriverExamineClass::ShareExamineClass();
  // IsDocId and IsPic are rejected, so both pages are needed and the data page comes first.
  wizard->InitDriverInfo(kLicenceRow, With(With(kLicenceAccepted, "IsPic"), "IsDocId"));
  Settle();
  ASSERT_EQ(wizard->NeededSteps(), QStringList({"DriverInfo", "DriverPhoto"}));
  auto dataPage = std::make_shared<RecordingPage>();

  // The data page reports: the photo page opens.
  wizard->SetDriverExamineClassDelegate(dataPage);
  // Setting the delegate stands in for the data page reporting: the wizard moves to step 2 and
  // opens the photo page.
  Settle();
  auto photos = Top<DriverPhotoExamineViewController>();
  ASSERT_TRUE(photos);
  EXPECT_EQ(wizard->FStepInteger, 2);
  const PhotoCaptureFlow::Slot* slot = photos->flow.SlotWithTag(1);
  EXPECT_FALSE(slot->taken);
  EXPECT_FALSE(slot->retakeButton->isHidden());
  EXPECT_EQ(slot->markView->GetImage().Name(), QStringLiteral("photo_wrong"));

  // Back from the photo page: one step back, so the data page opens it again.
  photos.reset();
  // Back pops the photo page; the wizard steps back to 1 later, hence the wait with a limit of 5.
  Main().Back();
  ASSERT_TRUE(RunUntil([&] { return wizard->FStepInteger == 1; }, 5));
  // Reporting again reopens the photo page at step 2.
  wizard->SetDriverExamineClassDelegate(dataPage);
  Settle();
  photos = Top<DriverPhotoExamineViewController>();
  ASSERT_TRUE(photos);
  EXPECT_EQ(wizard->FStepInteger, 2);
  EXPECT_EQ(dataPage->submitted, 0);

  // The rejected photo must be retaken; then the photo page sends the correction.
  photos->SubButton();
  // Sending with the rejected photo not retaken stops with a message.
  EXPECT_EQ(LastMessage(), QStringLiteral("请拍摄驾驶证照片"));
  TakePhoto(photos->flow, 1);
  // The retake turns the slot's mark from photo_wrong to right.
  EXPECT_EQ(photos->flow.SlotWithTag(1)->markView->GetImage().Name(), QStringLiteral("right"));
  StandIn().ClearLog();
  photos->SubButton();
  ASSERT_TRUE(RunUntil([this] { return !StandIn().RequestsTo("/api/DriverApi/PostUpdate").empty(); }));
  Quiet();
  const QStringList names = PartsOfLast(QStringLiteral("/api/DriverApi/PostUpdate"));
  EXPECT_TRUE(names.contains(QStringLiteral("DriverImgUrl")));
  EXPECT_FALSE(names.contains(QStringLiteral("DocId")));  // the data page never ran
  // Nothing to correct for this account: the office's refusal, and the page stays.
  EXPECT_EQ(AlertMessages(), QStringList{"当前没有需要修改的驾驶证信息"});
  // After the office's refusal the photo page stays on top.
  EXPECT_EQ(Top<DriverPhotoExamineViewController>(), photos);
}

// The rejected photo is retaken while the stored one is still on its way: the new photo stays
// when the stored one comes late, the back button works again at once, and the correction sends
// the new photo.
TEST_F(BindingExaminationTest, APhotoRetakenBeforeTheStoredOneArrivesStaysAndIsSent) {
  platform::SimResponse stored =
      platform::SimResponse::Text(platform::EncodeJpeg(Picture(Qt::red), 0.9), 200, "image/jpeg");
  stored.delaySeconds = 30;  // held back well within the loader's idle time-out
  // The stored photo is sent as a red JPEG, but only after the delay.
  StandIn().Override(QStringLiteral("/Upload/test/licence.jpg"), stored);
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto wizard = DriverExamineClass::ShareExamineClass();
  wizard->InitDriverInfo(kLicenceRow, With(With(kLicenceAccepted, "IsPic"), "IsDocId"));
  Settle();
  wizard->SetDriverExamineClassDelegate(std::make_shared<RecordingPage>());
  Settle();
  auto photos = Top<DriverPhotoExamineViewController>();
  ASSERT_TRUE(photos);
  const PhotoCaptureFlow::Slot* slot = photos->flow.SlotWithTag(1);
  // The placeholder shows while the stored photo is on its way, and back is locked meanwhile.
  EXPECT_EQ(slot->imageView->ImageName(), QStringLiteral("lmagePlaceholder@2x.png"));
  EXPECT_FALSE(BackEnabled());
  // Waits until the request has been made, so the retake below happens while it is pending.
  ASSERT_TRUE(RunUntil([this] { return StandIn().RequestsTo(QStringLiteral("/Upload/test/licence.jpg")).size() == 1; }));

  testing_support::TapInWindow(slot->retakeButton);
  ASSERT_TRUE(picker->IsPresented());
  QImage taken(1500, 1000, QImage::Format_RGB32);
  taken.fill(Qt::darkCyan);
  ASSERT_TRUE(picker->HandIn(taken));
  // The retake unlocks back at once, without waiting for the download.
  EXPECT_TRUE(BackEnabled());

  // Moving the clock 30 seconds lets the delayed answer arrive, and the file in the picture cache
  // shows it was received.
  VirtualClock().Advance(30);
  const QDir cache(platform::LibraryFolder() + QStringLiteral("/ImageCache/BindingPhoto"));
  ASSERT_TRUE(RunUntil([&] { return !cache.entryList(QDir::Files).isEmpty(); }));
  // The predicate is always false, so this only lets events run for up to one second before the
  // checks.
  RunUntil([] { return false; }, 1);
  // The retaken photo stays on screen, and the slot is not marked arrived even though the stored
  // photo came in.
  EXPECT_EQ(slot->imageView->GetImage().Pixels().pixelColor(10, 10), QColor(Qt::darkCyan));
  EXPECT_FALSE(slot->arrived);
  EXPECT_TRUE(BackEnabled());
  testing_support::WriteScreenshot(QStringLiteral("licence-photo-retaken-before-stored"));

  StandIn().ClearLog();
  testing_support::TapInWindow(
      platform::ViewWithTag<platform::Button>(photos->View(), BindingPhotoExamineViewController::kSubmitButtonTag));
  ASSERT_TRUE(RunUntil([this] { return !StandIn().RequestsTo("/api/DriverApi/PostUpdate").empty(); }));
  Quiet();
  const auto updates = StandIn().RequestsTo("/api/DriverApi/PostUpdate");
  const platform::MultipartPart* sent = updates.back().Part("DriverImgUrl");
  ASSERT_TRUE(sent);
  // Dark cyan is (0,128,128); the JPEG may shift it a little, so red under 40 with green and blue
  // above 100 means the retake was sent and not the red stored photo.
  const QColor colour = QImage::fromData(sent->body).pixelColor(20, 20);
  EXPECT_LT(colour.red(), 40);
  EXPECT_GT(colour.green(), 100);
  EXPECT_GT(colour.blue(), 100);
}

TEST_F(BindingExaminationTest, NotesFollowTheBindingsOrder) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  struct Case {
    const char* name;
    QString screen;
    QString route;
    QVariantMap reply;
    QString notes;
    bool correctable = true;  // the heading and the correction button show
  };
  // A null note counts as no note and adds no numbered line.
  const QVariant null = platform::Null();
  // Notes follow the binding's field order, not key order: in the vehicle case the key
  // VehiclePic34Note sorts before VinNote, yet the code comes first.
  const Case cases[] = {
      {"licence file number and photo", "DriverExamineMessageViewController", "/api/DriverApi/GetResultAudit",
       {{"IsSuccess", true}, {"Data", QVariantMap{{"NumberNote", null}, {"PicNote", "照片不清晰"}, {"DocIdNote", "档案编号不符"}}}},
       "1.档案编号不符\n2.照片不清晰\n"},
      {"licence photo before date", "DriverExamineMessageViewController", "/api/DriverApi/GetResultAudit",
       {{"IsSuccess", true}, {"Data", QVariantMap{{"ValidDateNote", "日期不符"}, {"PicNote", "照片不清晰"}}}},
       "1.照片不清晰\n2.日期不符\n"},
      {"licence notes all null", "DriverExamineMessageViewController", "/api/DriverApi/GetResultAudit",
       {{"IsSuccess", true}, {"Data", QVariantMap{{"NumberNote", null}, {"PicNote", null}}}}, ""},
      // A refusal without a result: the office's message, and nothing to correct.
      {"licence refused", "DriverExamineMessageViewController", "/api/DriverApi/GetResultAudit",
       {{"IsSuccess", false}, {"Message", "信息正在审核中，请稍后查询"}}, "信息正在审核中，请稍后查询", false},
      {"vehicle refused", "VehicleExamineMessageViewController", "/api/VehicleApi/GetResultAudit",
       {{"IsSuccess", false}, {"Message", "车辆不存在"}, {"Data", null}}, "车辆不存在", false},
      {"vehicle code and back photo", "VehicleExamineMessageViewController", "/api/VehicleApi/GetResultAudit",
       {{"IsSuccess", true}, {"Data", QVariantMap{{"VehiclePic34Note", "背面不清晰"}, {"VinNote", "识别代号不符"}}}},
       "1.识别代号不符\n2.背面不清晰\n"},
      // A refusal that still carries a result lists it.
      {"vehicle refused with a result", "VehicleExamineMessageViewController", "/api/VehicleApi/GetResultAudit",
       {{"IsSuccess", false}, {"Data", QVariantMap{{"RegoDateNote", "注册日期不符"}}}}, "1.注册日期不符\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIn().Override(c.route, platform::SimResponse::Json(c.reply));
    StandIn().ClearLog();
    // The row handed in matches the screen: the licence row for Driver screens, otherwise the
    // vehicle row.
    auto reasons = Open<BindingExamineMessageViewController>(c.screen, c.screen.startsWith("Driver") ? kLicenceRow : kVehicleRow);
    ASSERT_TRUE(reasons);
    EXPECT_EQ(Title(), QStringLiteral("消息正文"));
    // Waits for the query to be sent, then for the overlay to go, before reading the notes.
    ASSERT_TRUE(RunUntil([&] { return !StandIn().RequestsTo(c.route).empty(); }));
    Quiet();
    EXPECT_EQ(reasons->textView->Text(), c.notes);
    // isVisibleTo the screen's view checks that the screen shows these widgets, whether or not the
    // window is on screen.
    EXPECT_EQ(reasons->reviseButton->isVisibleTo(reasons->View()), c.correctable);
    EXPECT_EQ(reasons->headingLabel->isVisibleTo(reasons->View()), c.correctable);
    if (c.correctable) {
      // The heading shows whole, above the reasons.
      const platform::Label* heading = reasons->headingLabel;
      // The text measured at the label's width fits its height, so nothing is clipped, and the
      // label may wrap.
      EXPECT_LE(platform::TextSize(heading->Text(), heading->Font(), heading->width()).height(), heading->height());
      EXPECT_NE(heading->NumberOfLines(), 1);
      EXPECT_LT(reasons->headingLabel->geometry().bottom(), reasons->textView->y());
      if (c.screen.startsWith("Vehicle")) testing_support::WriteScreenshot(QStringLiteral("vehicle-reasons"));
      // The reasons are read, not edited: a drag over them selects nothing.
      QWidget* text = reasons->textView->viewport();
      // The drag crosses the viewport in six steps, as a finger would.
      testing_support::DragInWindow(text, QPoint(4, 8), QPoint(text->width() - 10, text->height() / 2), 6);
      EXPECT_FALSE(reasons->textView->textCursor().hasSelection());
    }
    // Back to the root so that the next case opens its screen from the same place.
    Main().BackRootView(false);
    Settle();
  }
  // The vehicle's query names the tapped plate.
  EXPECT_EQ(StandIn().RequestsTo("/api/VehicleApi/GetResultAudit").back().Query(QStringLiteral("plateNumber")),
            QStringLiteral("苏A12345"));
}

TEST_F(BindingExaminationTest, ApprovedVehicleShowsTheRowAndItsLocalPhotosWithoutTouchingBack) {
  // Both photos are saved locally under the row's paths, so the screen must show them without a
  // download.
  PublicFunction::SaveLocalImage(Picture(Qt::darkCyan), QStringLiteral("/Upload/test/front.jpg"));
  PublicFunction::SaveLocalImage(Picture(Qt::darkYellow), QStringLiteral("/Upload/test/back.jpg"));
  StandIn().ClearLog();
  auto approved = Open<VehicleExamineSuccessViewController>(QStringLiteral("VehicleExamineSuccessViewController"), kVehicleRow);
  ASSERT_TRUE(approved);
  EXPECT_EQ(Title(), QStringLiteral("机动车信息"));
  // Codes in the row (type 2, use 2) map to their list entries, the plate splits into its first
  // character and the rest, and the date drops its time.
  const std::pair<const char*, const char*> shown[] = {
      {"VehicleType", "小型汽车"},       {"VehicleNumberType", "苏"},          {"VehicleNumber", "A12345"},
      {"VehicleUseNature", "营运"},      {"VehicleModel", "大众牌FV7152"},     {"VehicleIdentificationNumber", "012345"},
      {"VehicleEngineNumber", "123456"}, {"VehicleRegistrationDate", "2016-03-18"},
  };
  for (const auto& [outlet, text] : shown) EXPECT_EQ(approved->Field(outlet)->Text(), QString::fromUtf8(text)) << outlet;
  // Back is usable at once because the photos come from local files.
  EXPECT_TRUE(BackEnabled());
  for (const PhotoCaptureFlow::Slot& slot : approved->photos.Slots()) {
    EXPECT_TRUE(slot.arrived);
    EXPECT_TRUE(slot.imageView->HasImage());
    EXPECT_FALSE(slot.enlargeButton->isHidden());
    EXPECT_TRUE(slot.retakeButton->isHidden());
  }
  EXPECT_TRUE(StandIn().RequestsTo("/Upload/test/front.jpg").empty());
  testing_support::WriteScreenshot(QStringLiteral("vehicle-approved"));

  // Codes outside their lists leave the fields empty.
  struct Code {
    QVariant plateType;
    QVariant use;
  };
  // The use list has two entries for codes 1 and 2 (use 2 shows the second one above), so 3 and -1
  // fall outside it; null and a string are not codes at all.
  for (const Code& code : {Code{0, 3}, Code{99, -1}, Code{platform::Null(), QStringLiteral("x")}}) {
    EXPECT_EQ(VehicleExamineSuccessViewController::AtCode(ResourceList::Texts(QStringLiteral("PlateTypes")), code.plateType), QString());
    EXPECT_EQ(VehicleExamineSuccessViewController::AtCode({"非营运", "营运"}, code.use), QString());
  }
}

TEST_F(BindingExaminationTest, ApprovedLicenceWaitsForItsPhotoAndAFailedDownloadGivesBackBack) {
  // The stored photo is neither local nor at the office.
  StandIn().Override(QStringLiteral("/Upload/test/licence.jpg"), [] {
    // The photo is missing at the office too, and the 404 comes after 2 seconds, so back is locked
    // while it is awaited.
    platform::SimResponse missing = platform::SimResponse::Text("not found", 404);
    missing.delaySeconds = 2;
    return missing;
  }());
  auto approved = Open<DriverExamineSuccessViewController>(QStringLiteral("DriverExamineSuccessViewController"), kLicenceRow);
  ASSERT_TRUE(approved);
  EXPECT_EQ(Title(), QStringLiteral("驾驶证信息"));
  EXPECT_EQ(approved->Field(QStringLiteral("DriverFileNumber"))->Text(), QStringLiteral("990100123456"));
  EXPECT_EQ(approved->Field(QStringLiteral("DriverCarType"))->Text(), QStringLiteral("C1"));
  // The row has no second licence type, so that field is empty.
  EXPECT_EQ(approved->Field(QStringLiteral("DriverAddOneCarType"))->Text(), QString());
  EXPECT_EQ(approved->Field(QStringLiteral("DriverRegistrationDate"))->Text(), QStringLiteral("2018-05-12"));
  EXPECT_FALSE(BackEnabled());  // while the photo downloads
  // The failed download gives back the back button within 10 seconds.
  ASSERT_TRUE(RunUntil([this] { return BackEnabled(); }, 10));
  const PhotoCaptureFlow::Slot* slot = approved->photos.SlotWithTag(1);
  // After the failure the slot is not marked arrived, and there is no enlarge button.
  EXPECT_FALSE(slot->arrived);
  EXPECT_TRUE(slot->enlargeButton->isHidden());

  // Its button goes back one screen.
  const int depth = Main().Depth();
  // Opened directly on the stack, this screen's back-to-centre button pops just one screen.
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(approved->View(), BindingExamineSuccessViewController::kBackPersonCenterTag));
  Settle();
  EXPECT_EQ(Main().Depth(), depth - 1);
}

TEST_F(BindingExaminationTest, BackToThePersonalCentreFromBothRoads) {
  ASSERT_TRUE(LogIn());  // 13800138000: 苏A12345 approved
  for (const bool fromCentre : {true, false}) {
    SCOPED_TRACE(fromCentre ? "from the personal centre" : "from the vertical menu");
    StandIn().ClearLog();
    // The first round opens the personal centre before the list; the second opens the list
    // straight on the root.
    if (fromCentre) Main().PushViewController(ScreenDirectory::Shared().Make(QStringLiteral("PersonalViewController")));
    Main().PushViewController(ScreenDirectory::Shared().Make(QStringLiteral("MineVehicleViewController")));
    Settle();
    auto list = Top<MineVehicleViewController>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(RunUntil([&] { return !list->MineVehiceArray.isEmpty(); }));
    Quiet();
    // Row 0 is the approved vehicle, so tapping it opens the approved screen.
    list->DidSelectRow(list->tableView, {0, 0});
    Settle();
    auto approved = Top<VehicleExamineSuccessViewController>();
    ASSERT_TRUE(approved);
    EXPECT_EQ(approved->Field(QStringLiteral("VehicleNumber"))->Text(), QStringLiteral("A12345"));
    // The sample photos come from the office.
    ASSERT_TRUE(RunUntil([&] { return approved->photos.SlotWithTag(1)->arrived && approved->photos.SlotWithTag(2)->arrived; }));
    EXPECT_TRUE(BackEnabled());
    // Downloaded once, then shown from the picture cache.
    int downloads = 0;
    // The log is cleared at the start of each round: the first round downloads front and back (2),
    // and the second finds both in the picture cache (0).
    for (const auto& request : StandIn().RequestLog()) downloads += request.path.startsWith(QStringLiteral("/Upload/"));
    EXPECT_EQ(downloads, fromCentre ? 2 : 0);
    if (!fromCentre) testing_support::WriteScreenshot(QStringLiteral("vehicle-approved-downloaded"));

    // On both routes the stack ends at depth 1 with the personal centre on top.
    approved->BackPersonCenter();
    Settle();
    EXPECT_EQ(Main().Depth(), 1);
    EXPECT_TRUE(IsScreen(Main().TopViewController(), QStringLiteral("PersonalViewController")));
    Quiet();
    Main().BackRootView(false);
    Settle();
  }
}

TEST_F(BindingExaminationTest, RejectedVehicleCodeIsCorrectedUnderItsPlate) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  const QString plate = QStringLiteral("鲁A54321");
  // Only IsVin is rejected for this plate.
  ASSERT_TRUE(SubmitRejectedVehicle(plate, QStringLiteral("IsVin")));
  auto list = OpenVehicleList();
  ASSERT_TRUE(list);
  auto* cell = dynamic_cast<MineTableViewCell*>(list->tableView->CellForRow({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->VehicleIsExamine->Text(), QStringLiteral("未通过审核"));

  list->DidSelectRow(list->tableView, {0, 0});
  Settle();
  auto reasons = Top<VehicleExamineMessageViewController>();
  ASSERT_TRUE(reasons);
  Quiet();
  EXPECT_EQ(reasons->textView->Text(), QStringLiteral("1.审核未通过，请重新提交\n"));
  // The processing object keeps the tapped row's plate; the correction is sent under it.
  EXPECT_EQ(VehicleDataProcessingObject::GetVehicleDataProcessingObject()->FOldplateNumber, plate);

  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(reasons->View(), BindingExamineMessageViewController::kReviseButtonTag));
  Settle();
  auto wizard = VehicleExamineClass::ShareExamineClass();
  // A rejected code needs only the data page.
  EXPECT_EQ(wizard->NeededSteps(), QStringList{"VehicleInfo"});
  auto data = Top<VehicleInfoViewController>();
  ASSERT_TRUE(data);
  EXPECT_TRUE(std::dynamic_pointer_cast<VehicleInfoExamineViewController>(data));
  // Only the rejected field is open: the identification code can be edited, the model cannot.
  EXPECT_EQ(data->VehicleIdentificationNumber->Text(), QStringLiteral("K12345"));
  EXPECT_TRUE(data->VehicleIdentificationNumber->isEnabled());
  EXPECT_FALSE(data->VehicleModel->isEnabled());

  // A new code is sent alone, under the plate the binding has.
  data->VehicleIdentificationNumber->SetText(QStringLiteral("K65432"));
  StandIn().ClearLog();
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(data->View(), VehicleInfoViewController::kNextButtonTag));
  ASSERT_TRUE(RunUntil([this] { return Prompt() != nullptr; }));
  const auto updates = StandIn().RequestsTo("/api/VehicleApi/PostUpdate");
  // Exactly one update, carrying the plate from the binding and only the Vin part.
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates.back().Query(QStringLiteral("plateNumber")), plate);
  EXPECT_EQ(PartsOfLast(QStringLiteral("/api/VehicleApi/PostUpdate")), QStringList{"Vin"});
  // The wizard is released once the correction has been sent.
  EXPECT_FALSE(VehicleExamineClass::Exists());
}

TEST_F(BindingExaminationTest, RejectedLicenceFileNumberIsCorrectedAlone) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  SimClient office(StandIn());
  // The licence is filed straight at the office, as another device would file it.
  ASSERT_TRUE(platform::BoolValue(
      office
          .PostMultipart(QStringLiteral("/api/DriverApi/PostDriver?userName=%1").arg(kWang),
                         {{"Number", "990104198805124315"}, {"DocId", "990100123456"}, {"ValidDate", "2018-05-12"},
                          {"TypeId1", "C1"}, {"TypeId2", "D"}},
                         {{"DriverImgUrl", QByteArray("licence")}})
          .json.value("IsSuccess")));
  ASSERT_TRUE(platform::BoolValue(office.Examine(kWang, QStringLiteral("driver"), {"IsDocId"}).json.value("IsSuccess")));

  // The licence row as the state sync stores it, handed to the reasons screen as the menus do.
  struct Rows : GetDriverStatusDelegate {
    // Keeps the rows the sync answers with and marks that it answered.
    void GetDriverStatusOver(const QList<QVariantMap>& answered) override { rows = answered; done = true; }
    QList<QVariantMap> rows;
    bool done = false;
  };
  auto sync = std::make_shared<Rows>();
  DriverDataProcessingObject::GetDriverDataProcessingObject()->GetDriverStatus(sync);
  ASSERT_TRUE(RunUntil([&] { return sync->done; }));
  ASSERT_EQ(sync->rows.size(), 1);
  // After the rejecting examination, the synced row reads Isbound 2.
  EXPECT_EQ(platform::IntValue(sync->rows.first().value("Isbound")), 2);
  Quiet();

  // The synced row is the screen's argument, as the menus pass it.
  auto reasons = Open<DriverExamineMessageViewController>(QStringLiteral("DriverExamineMessageViewController"), sync->rows.first());
  ASSERT_TRUE(reasons);
  Quiet();
  EXPECT_EQ(reasons->textView->Text(), QStringLiteral("1.审核未通过，请重新提交\n"));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(reasons->View(), BindingExamineMessageViewController::kReviseButtonTag));
  Settle();

  // Only the file number is open.
  auto data = Top<DriverInfoViewController>();
  ASSERT_TRUE(data);
  EXPECT_TRUE(std::dynamic_pointer_cast<DriverInfoExamineViewController>(data));
  EXPECT_EQ(DriverExamineClass::ShareExamineClass()->NeededSteps(), QStringList{"DriverInfo"});
  EXPECT_TRUE(data->DriverFileNumber->isEnabled());
  // Every field outside the rejected group is locked.
  for (platform::TextField* locked : {data->DriverNumber, data->DriverCarType, data->DriverRegistrationDate})
    EXPECT_FALSE(locked->isEnabled());
  EXPECT_EQ(data->DriverFileNumber->Text(), QStringLiteral("990100123456"));

  data->DriverFileNumber->SetText(QStringLiteral("990100654321"));
  StandIn().ClearLog();
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(data->View(), DriverInfoViewController::kNextButtonTag));
  ASSERT_TRUE(RunUntil([this] { return Prompt() != nullptr; }));
  // Only the corrected file number is sent.
  EXPECT_EQ(PartsOfLast(QStringLiteral("/api/DriverApi/PostUpdate")), QStringList{"DocId"});
  EXPECT_FALSE(DriverExamineClass::Exists());

  // Back on the reasons: the licence is under examination, with nothing left to correct.
  Main().CloseView();
  // CloseView dismisses the prompt, and Back then pops the data page to reach the reasons.
  Main().Back();
  Settle();
  ASSERT_EQ(Main().TopViewController(), reasons);
  // The reasons screen now reports that the licence is under examination and offers no correction.
  EXPECT_EQ(reasons->textView->Text(), QStringLiteral("您提交的驾驶证信息正在审核中,请您耐心等待"));
  EXPECT_FALSE(reasons->reviseButton->isVisibleTo(reasons->View()));
}

TEST_F(BindingExaminationTest, ACorrectedPlateShowsInTheListAndItsReasonsAreNoLongerOffered) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  const QString plate = QStringLiteral("鲁A54321");
  const QString corrected = QStringLiteral("鲁A54322");
  ASSERT_TRUE(SubmitRejectedVehicle(plate, QStringLiteral("IsPlateNumber")));
  auto list = OpenVehicleList();
  ASSERT_TRUE(list);
  list->DidSelectRow(list->tableView, {0, 0});
  Settle();
  auto reasons = Top<VehicleExamineMessageViewController>();
  ASSERT_TRUE(reasons);
  Quiet();
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(reasons->View(), BindingExamineMessageViewController::kReviseButtonTag));
  Settle();
  auto data = Top<VehicleInfoViewController>();
  ASSERT_TRUE(data);
  ASSERT_TRUE(data->VehicleNumber->isEnabled());
  ASSERT_EQ(data->VehicleNumberType->Text() + data->VehicleNumber->Text(), plate);  // the prefix is the plate's first character
  data->VehicleNumber->SetText(QStringLiteral("A54322"));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(data->View(), VehicleInfoViewController::kNextButtonTag));
  ASSERT_TRUE(RunUntil([this] { return Prompt() != nullptr; }));
  // The update is still filed under the old plate, even though the plate field changed.
  EXPECT_EQ(StandIn().RequestsTo("/api/VehicleApi/PostUpdate").back().Query(QStringLiteral("plateNumber")), plate);

  // Back from the correction: the reasons page says the vehicle is under examination and offers
  // no correction; no new question went to the office for the old plate.
  Main().CloseView();
  // Cleared after the correction, so the check below sees only requests caused by coming back.
  StandIn().ClearLog();
  Main().Back();
  Settle();
  ASSERT_EQ(Main().TopViewController(), reasons);
  EXPECT_EQ(reasons->textView->Text(), QStringLiteral("您提交的机动车信息正在审核中,请您耐心等待"));
  EXPECT_FALSE(reasons->reviseButton->isVisibleTo(reasons->View()));
  // Coming back sends no new audit query for the old plate.
  EXPECT_TRUE(StandIn().RequestsTo("/api/VehicleApi/GetResultAudit").empty());
  testing_support::WriteScreenshot(QStringLiteral("vehicle-reasons-after-correction"));

  // Back on the list: it asked the office again and shows the corrected plate waiting.
  Main().Back();
  // Shown again, the list queries the vehicle count and refreshes.
  ASSERT_TRUE(RunUntil([this] { return !StandIn().RequestsTo("/api/VehicleApi/GetVehicleCount").empty(); }));
  Quiet();
  ASSERT_EQ(Main().TopViewController(), list);
  ASSERT_EQ(list->MineVehiceArray.size(), 1);
  auto* cell = dynamic_cast<MineTableViewCell*>(list->tableView->CellForRow({0, 0}));
  ASSERT_TRUE(cell);
  // The row now shows the corrected plate, waiting for examination.
  EXPECT_EQ(cell->VehicleNumLabel->Text(), corrected);
  EXPECT_EQ(cell->VehicleIsExamine->Text(), QStringLiteral("待审核"));
}

}  // namespace
