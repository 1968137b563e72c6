/*
 * Drives the vehicle, licence and real-name forms from the main screen, one after another, as one
 * logged-in user. For each form, the choice and date fields are walked with Tab, the typed fields
 * are filled, and the next button leads to the photo screen. Every photo slot then gets an image
 * from the recording picker, and the upload that reaches the office is checked part by part. Each
 * form is one row of the forms table, so adding a form means adding its screen name, field lists,
 * fill and submit steps, request path, expected parts and Tab stop count.
 */
#include <QImage>
#include <functional>

#include "account/licence/DriverDataProcessingObject.h"
#include "account/licence/DriverInfoDataModel.h"
#include "account/licence/DriverInfoViewController.h"
#include "account/licence/DriverPhotoViewController.h"
#include "account/personal/MyMessageDataProcessingObject.h"
#include "account/personal/PersonalInformationDataModel.h"
#include "account/personal/PersonalInformationInputViewController.h"
#include "account/personal/PersonalInformationPhotoViewController.h"
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "account/vehicle/VehicleInfoDataModel.h"
#include "account/vehicle/VehicleInfoViewController.h"
#include "account/vehicle/VehiclePhotoViewController.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/DropDownList.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/TabWalk.h"
#include "tests/support/WindowTaps.h"

namespace testing_support {
namespace {

const QString kWang = QStringLiteral("13900139000");

// The binding and real-name forms, gone through with the keyboard: the choices under their
// buttons take no keys and Tab passes over them, the dates stop Tab with their picker up, and
// what reaches the office in those fields is what the lists and pickers gave.
class ChosenFieldsTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    // Installs a recording image picker for this test and keeps it, so SubmitWithPhotos can hand
    // it the images the photo screens ask for.
    picker_ = &platform::RecordingImagePicker::InstallNew();
  }
  void TearDown() override {
    // Releases the shared processing objects and data models the forms used, before the base
    // fixture goes, so the next test builds them afresh.
    VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc();
    VehicleInfoDataModel::DeallocVehicleInfoDataModel();
    DriverDataProcessingObject::DriverDataProcessingObjectdealloc();
    DriverInfoDataModel::DeallocDriverInfoDataModel();
    MyMessageDataProcessingObject::MyMessageDataProcessingObjectdealloc();
    PersonalInformationDataModel::PersonalInformationDataModeldealloc();
    MainScreenTest::TearDown();
  }

  // Takes every photo of the photo screen on top and taps its submit button.
  template <class Photos>
  void SubmitWithPhotos(int submitTag) {
    auto photos = Top<Photos>();
    ASSERT_TRUE(photos) << "no photo screen after the form";
    // For each slot, the camera is opened on that slot's tag and the picker hands in a 1500 by
    // 1000 image. The ASSERT ends the loop if the picker refuses an image.
    for (const PhotoCaptureFlow::Slot& slot : photos->flow.Slots()) {
      photos->flow.Camera(slot.spec.tag);
      QImage image(1500, 1000, QImage::Format_RGB32);
      image.fill(Qt::darkCyan);
      ASSERT_TRUE(picker_->HandIn(image));
    }
    TapInPage(platform::ViewWithTag<platform::Button>(photos->View(), submitTag));
  }

  platform::RecordingImagePicker* picker_ = nullptr;
};

template <class Page>
Page& As(platform::ViewController& screen) {
  // A reference cast, so a screen of another type throws std::bad_cast instead of giving a null
  // page.
  return dynamic_cast<Page&>(screen);
}

std::string Sent(const platform::SimRequest& request, const char* part) {
  return request.Part(part) ? request.Part(part)->body.trimmed().toStdString() : "<none>";
}

// Opens a pull-down under its select button as a finger would and taps the row with this text.
void ChooseUnder(platform::Button* select, VehicleSelectPullDownTableView* list, const QString& row) {
  TapInPage(select);
  ProcessEvents();
  // The row is found by its text in the list's data source, so the text given must match an entry
  // exactly.
  ChoosePullDownRow(list, static_cast<int>(list->DataSoure().indexOf(row)));
  // Advancing the virtual clock by 0.6 and then processing events lets work timed after the choice
  // run before the next step.
  VirtualClock().Advance(0.6);
  ProcessEvents();
}

TEST_F(ChosenFieldsTest, TabPassesOverTheChoicesStopsAtTheDatesAndOnlyChosenValuesAreSent) {
  // The virtual clock's day in the format the requests carry; the dates taken from the pickers are
  // expected to equal this day.
  const std::string today = VirtualClock().Now().date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  struct Form {
    const char* name;
    const char* screen;
    std::function<ChosenFields(platform::ViewController&)> chosen;
    // Valid values in the typed fields; a date from its picker.
    std::function<void(platform::ViewController&)> fill;
    std::function<void(platform::ViewController&)> next;
    std::function<void()> submit;
    const char* path;
    std::function<void(const platform::SimRequest&)> expectSent;
    int stops;  // where Tab stops on the form
  };
  const Form forms[] = {
      {"vehicle",
       "VehicleInfoViewController",
       [](platform::ViewController& screen) {
         auto& page = As<VehicleInfoViewController>(screen);
         // Vehicle type, plate type and use nature are the choices; the registration date is the
         // field where Tab stops.
         return ChosenFields(page.View(), {page.VehicleType, page.VehicleNumberType, page.VehicleUseNature}, {page.VehicleRegistrationDate});
       },
       [](platform::ViewController& screen) {
         auto& page = As<VehicleInfoViewController>(screen);
         page.VehicleNumber->SetText(QStringLiteral("A54321"));
         page.VehicleModel->SetText(QStringLiteral("东风牌DFL7160"));
         page.VehicleIdentificationNumber->SetText(QStringLiteral("K12345"));
         page.VehicleEngineNumber->SetText(QStringLiteral("E54321"));
         ASSERT_TRUE(PickInWindow(page.VehicleRegistrationDate));
       },
       [](platform::ViewController& screen) {
         TapInPage(platform::ViewWithTag<platform::Button>(screen.View(), VehicleInfoViewController::kNextButtonTag));
       },
       [this] { SubmitWithPhotos<VehiclePhotoViewController>(VehiclePhotoViewController::kSubmitButtonTag); },
       "/api/VehicleApi/PostVehicle",
       [today](const platform::SimRequest& post) {
         // The plate in the query has a prefix before the typed A54321, and that prefix comes from
         // the form, not the keyboard.
         EXPECT_EQ(post.Query(QStringLiteral("plateNumber")).toStdString(), "京A54321");
         // fill picks no vehicle choice, so 2 and 1 are the values those choices held from the
         // start, unchanged by the Xz typed during the walk.
         EXPECT_EQ(Sent(post, "NoPlateTypeId"), "2");
         EXPECT_EQ(Sent(post, "VehicleUsageTypeId"), "1");
         EXPECT_EQ(Sent(post, "RegoDate"), today);
       },
       5},
      {"licence",
       "DriverInfoViewController",
       [](platform::ViewController& screen) {
         auto& page = As<DriverInfoViewController>(screen);
         return ChosenFields(page.View(), {page.TypeField(0), page.TypeField(1), page.TypeField(2), page.TypeField(3)},
                             {page.DriverRegistrationDate});
       },
       [](platform::ViewController& screen) {
         auto& page = As<DriverInfoViewController>(screen);
         page.DriverNumber->SetText(QStringLiteral("990100199001011234"));
         page.DriverFileNumber->SetText(QStringLiteral("990100000002"));
         // Only the first licence type is chosen, so TypeId1 carries C1 and TypeId2 is sent empty.
         ChooseUnder(page.SelectCarTypeButton, page.FSelectPlateTypesTableView, QStringLiteral("C1"));
         ASSERT_TRUE(PickInWindow(page.DriverRegistrationDate));
       },
       [](platform::ViewController& screen) {
         TapInPage(platform::ViewWithTag<platform::Button>(screen.View(), DriverInfoViewController::kNextButtonTag));
       },
       [this] { SubmitWithPhotos<DriverPhotoViewController>(DriverPhotoViewController::kSubmitButtonTag); },
       "/api/DriverApi/PostDriver",
       [today](const platform::SimRequest& post) {
         EXPECT_EQ(Sent(post, "TypeId1"), "C1");
         EXPECT_EQ(Sent(post, "TypeId2"), "");
         EXPECT_EQ(Sent(post, "ValidDate"), today);
       },
       3},
      {"real-name",
       "PersonalInformationInputViewController",
       [](platform::ViewController& screen) {
         auto& form = As<PersonalInformationInputViewController>(screen).form;
         // The optional part too.
         TapInWindow(form.FUnfolButton);
         return ChosenFields(screen.View(), {form.FCredentialsTypeTextField, form.FProvincesTextField, form.FCityTextField}, {});
       },
       [](platform::ViewController& screen) {
         auto& input = As<PersonalInformationInputViewController>(screen);
         input.form.FNameTextField->SetText(QStringLiteral("周明远"));
         input.form.FCredentialsNumberTextField->SetText(QStringLiteral("990101199003074577"));
         input.form.FPhoneTextField->SetText(kWang);
         input.form.FAddressTextView->SetText(QStringLiteral("澄星路8号"));
         // Province and city share one pull-down table, and the city is chosen after the province.
         ChooseUnder(input.form.FProvincesButton, input.FSelectPlateTypesTableView, QStringLiteral("Tirranel"));
         ChooseUnder(input.form.FCityButton, input.FSelectPlateTypesTableView, QStringLiteral("Veskor"));
       },
       [](platform::ViewController& screen) {
         TapInPage(As<PersonalInformationInputViewController>(screen).form.FNextButton);
       },
       [this] {
         SubmitWithPhotos<PersonalInformationPhotoViewController>(PersonalInformationPhotoViewController::kSubmitButtonTag);
       },
       "/api/AccountApi/PostUser",
       [](const platform::SimRequest& post) {
         EXPECT_EQ(Sent(post, "PapersTypeId"), "1");
         EXPECT_EQ(Sent(post, "ProvinceName"), "Tirranel");
         EXPECT_EQ(Sent(post, "CityName"), "Veskor");
       },
       8},
  };
  // Logs in through the login screen once; every form below runs under this account.
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    // Each screen is made from the directory by its class name and pushed onto the main
    // navigation.
    auto screen = ScreenDirectory::Shared().Make(QString::fromLatin1(form.screen));
    ASSERT_TRUE(screen);
    Main().PushViewController(screen);
    Settle();
    // Xz is the text typed during the walk, the label names the form, and stops is the number of
    // places where Tab must rest.
    form.chosen(*screen).GoThroughWithTab(QStringLiteral("Xz"), QStringLiteral("chosen-%1").arg(QString::fromLatin1(form.name)),
                                         form.stops);
    form.fill(*screen);
    // Cleared only now, so the last request to the path can come only from this form's submission.
    StandIn().ClearLog();
    form.next(*screen);
    Settle();
    form.submit();
    ASSERT_TRUE(RunUntil([&] { return !StandIn().RequestsTo(QString::fromLatin1(form.path)).empty(); }));
    const platform::SimRequest post = StandIn().RequestsTo(QString::fromLatin1(form.path)).back();
    form.expectSent(post);
    // Waits for loading overlays to go, then closes the prompt and returns to the root, so the
    // next form starts from the main screen.
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Main().CloseView();  // the office's prompt
    Main().BackRootView(false);
    Settle();
  }
}

}  // namespace
}  // namespace testing_support
