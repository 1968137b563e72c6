/*
 * Drives the three photo pages of a new binding (personal, licence, vehicle) through window taps.
 * For each page the test fills the shared model, takes every photo with the recording picker, taps
 * 提交, closes the prompt with 关闭, then taps 提交 again. SubmitTwice returns the requests that reached
 * the page's path, and the test expects exactly one, with its fields still filled. The fixture
 * installs the picker before each test and releases the six shared models and processing objects
 * afterwards. Each SubmitTwice call ends back at the root view, so the next page is pushed from
 * the same start.
 */
#include <QImage>

#include "account/licence/DriverDataProcessingObject.h"
#include "account/licence/DriverInfoDataModel.h"
#include "account/licence/DriverPhotoViewController.h"
#include "account/personal/MyMessageDataProcessingObject.h"
#include "account/personal/PersonalInformationDataModel.h"
#include "account/personal/PersonalInformationPhotoViewController.h"
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "account/vehicle/VehicleInfoDataModel.h"
#include "account/vehicle/VehiclePhotoViewController.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/PromptDialogView.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/WindowTaps.h"

namespace {

using testing_support::RunUntil;

// The last page of a new binding: the entry the pages before it wrote, the photos, 提交.
class SubmitOnceTest : public testing_support::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    // Keeps a pointer to the installed picker so SubmitTwice can hand it an image for each camera
    // request.
    picker = &platform::RecordingImagePicker::InstallNew();
  }
  void TearDown() override {
    MyMessageDataProcessingObject::MyMessageDataProcessingObjectdealloc();
    PersonalInformationDataModel::PersonalInformationDataModeldealloc();
    DriverDataProcessingObject::DriverDataProcessingObjectdealloc();
    DriverInfoDataModel::DeallocDriverInfoDataModel();
    VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc();
    VehicleInfoDataModel::DeallocVehicleInfoDataModel();
    MainScreenTest::TearDown();
  }
  PromptDialogView* Prompt() {
    // Returns the first visible PromptDialogView under the main view, or null. Hidden prompts are
    // skipped, so a closed prompt reads as gone.
    for (QWidget* widget : Main().View()->findChildren<QWidget*>()) {
      if (auto* prompt = dynamic_cast<PromptDialogView*>(widget); prompt && prompt->isVisible()) return prompt;
    }
    return nullptr;
  }
  // Brings the button into the page's sight and taps it where it shows.
  static void TapSubmit(platform::Button* submit) {
    // Only the nearest enclosing ScrollView is scrolled. Events are then processed so the new
    // position is laid out before the tap lands on the button's window point.
    for (QWidget* up = submit->parentWidget(); up; up = up->parentWidget()) {
      if (auto* scroll = dynamic_cast<platform::ScrollView*>(up)) {
        scroll->ScrollViewToVisible(submit, false);
        break;
      }
    }
    testing_support::ProcessEvents();
    testing_support::TapInWindow(submit);
  }

  // Opens the page, takes every photo, submits through the window and closes the prompt with
  // 关闭, then taps 提交 again. Returns what reached the office on `path`.
  template <class Page>
  std::vector<platform::SimRequest> SubmitTwice(const char* className, int submitTag, const QString& path) {
    auto page = Push<Page>(QString::fromLatin1(className));
    // Each slot's camera is opened by its tag and answered with a 1500×1000 solid image; the
    // expectation fails if the picker does not take it.
    for (const PhotoCaptureFlow::Slot& slot : page->flow.Slots()) {
      page->flow.Camera(slot.spec.tag);
      QImage image(1500, 1000, QImage::Format_RGB32);
      image.fill(Qt::darkCyan);
      EXPECT_TRUE(picker->HandIn(image));
    }
    auto* submit = platform::ViewWithTag<platform::Button>(page->View(), submitTag);
    EXPECT_TRUE(submit);
    // Without the button, or later the prompt, the helper returns an empty list, which the
    // callers' size checks then report.
    if (!submit) return {};
    // Clearing the log here means RequestsTo counts only the two taps below, not requests made
    // while opening the page.
    StandIn().ClearLog();
    TapSubmit(submit);
    EXPECT_TRUE(RunUntil([this] { return Prompt() != nullptr; }));
    if (!Prompt()) return {};
    testing_support::TapInWindow(Prompt()->CloseButton());
    Settle();
    EXPECT_FALSE(Prompt());
    // The page must stay on top after 关闭, so the second tap hits the same page that was already
    // accepted.
    EXPECT_EQ(Top<Page>(), page) << "关闭 stays on the page";
    testing_support::WriteScreenshot(QStringLiteral("submitted-") + QString::fromLatin1(className));
    TapSubmit(submit);
    // Waits for any overlay from the second tap to go before checking that the button is disabled
    // and reading the log.
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
    EXPECT_FALSE(submit->IsEnabled());
    const auto sent = StandIn().RequestsTo(path);
    // Returning to the root keeps the next SubmitTwice call from pushing its page on top of this
    // one.
    DismissAlerts();
    Main().BackRootView(false);
    Settle();
    return sent;
  }

  platform::RecordingImagePicker* picker = nullptr;
};

// The page released the entry once the office took it: a second 提交 would send its fields blank.
TEST_F(SubmitOnceTest, AnAcceptedPhotoPageDoesNotSubmitAgain) {
  ASSERT_TRUE(LogIn(QStringLiteral("13900139000"), QStringLiteral("654321")));

  auto person = PersonalInformationDataModel::GetPersonalInformationDataModel();
  person->NameOnId = QStringLiteral("周明远");
  person->PapersTypeId = 1;
  person->NationalId = QStringLiteral("990101199003074577");
  person->TelephoneNumber = QStringLiteral("13900139000");
  person->ProvinceName = QStringLiteral("Tirranel");
  person->CityName = QStringLiteral("Veskor");
  person->Address = QStringLiteral("澄星路8号");
  // Drops the test's own reference, so the entry lives on only through the shared instance the
  // page reads.
  person.reset();
  const auto users = SubmitTwice<PersonalInformationPhotoViewController>(
      "PersonalInformationPhotoViewController", PersonalInformationPhotoViewController::kSubmitButtonTag,
      QStringLiteral("/api/AccountApi/PostUser"));
  EXPECT_EQ(users.size(), 1u);
  ASSERT_FALSE(users.empty());
  // Each listed part must exist and carry non-blank text, which a submission built from a released
  // entry would not.
  for (const char* part : {"NameOnId", "PapersNumber", "TelephoneNumber", "Address"}) {
    ASSERT_TRUE(users[0].Part(part)) << part;
    EXPECT_FALSE(users[0].Part(part)->body.trimmed().isEmpty()) << part;
  }

  auto licence = DriverInfoDataModel::ShareDriverInfoDataModel();
  licence->Number = QStringLiteral("990102199003074573");
  licence->FileNumber = QStringLiteral("990100654321");
  licence->RegistrationDate = QStringLiteral("2020-06-01");
  licence->CarType = QStringLiteral("C1");
  licence.reset();
  const auto drivers = SubmitTwice<DriverPhotoViewController>("DriverPhotoViewController", DriverPhotoViewController::kSubmitButtonTag,
                                                              QStringLiteral("/api/DriverApi/PostDriver"));
  EXPECT_EQ(drivers.size(), 1u);
  ASSERT_FALSE(drivers.empty());
  ASSERT_TRUE(drivers[0].Part("Number"));
  EXPECT_EQ(drivers[0].Part("Number")->body.trimmed(), "990102199003074573");

  auto vehicle = VehicleInfoDataModel::ShareVehicleInfoDataModel();
  vehicle->Type = 2;
  vehicle->Number = QStringLiteral("吉A54321");
  vehicle->UseNature = 1;
  vehicle->CarModel = QStringLiteral("星河牌XH7160");
  vehicle->IdentificationNumber = QStringLiteral("123456");
  vehicle->EngineNumber = QStringLiteral("654321");
  vehicle->RegistrationDate = QStringLiteral("2019-09-09");
  vehicle.reset();
  const auto vehicles = SubmitTwice<VehiclePhotoViewController>("VehiclePhotoViewController", VehiclePhotoViewController::kSubmitButtonTag,
                                                                QStringLiteral("/api/VehicleApi/PostVehicle"));
  EXPECT_EQ(vehicles.size(), 1u);
  ASSERT_FALSE(vehicles.empty());
  // Each page is checked in its own way of sending: the licence number as a part, the plate as the
  // plateNumber query.
  EXPECT_EQ(vehicles[0].Query(QStringLiteral("plateNumber")), QStringLiteral("吉A54321"));
}

}  // namespace
