/*
 * Runs the real-name flow end to end against the simulated office. The citizen agrees to the
 * terms, fills the entry form and takes three photos; the office then rejects the address and
 * identity-photo groups, and the citizen corrects only those and finally opens the approved
 * record. SetUp installs a recording image picker so that camera taps can be answered with
 * generated images. TearDown frees the four shared singletons so the next test gets fresh ones.
 * The helpers wait for overlays, run the message-status sync until its delegate reports, send the
 * office's verdict, and find the visible prompt or gate message.
 */
#include <QImage>

#include "account/BindingDelegates.h"
#include "account/JumpOperationObject.h"
#include "account/JumpOperationObjectPromptView.h"
#include "account/MyMessageDataProcessingObject.h"
#include "account/PersonalInfoCheckMessageViewController.h"
#include "account/PersonalInfoExamineClass.h"
#include "account/PersonalInformationDataModel.h"
#include "account/PersonalInformationInputViewController.h"
#include "account/PersonalInformationNoticeViewController.h"
#include "account/PersonalInformationPhotoViewController.h"
#include "account/ShowPersonalInformationViewController.h"
#include "platform/core/Values.h"
#include "platform/services/RecordingImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "shell/PromptDialogView.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/SimClient.h"

namespace {

using testing_support::RunUntil;
using testing_support::VirtualClock;

// The account that logs in, fills the phone field and is named in every office verdict, so the
// examination hits the record these screens submitted.
const QString kWang = QStringLiteral("13900139000");
const QString kIdentity = QStringLiteral("510101199003074578");

// Counts completion callbacks from GetMyMessageStatus; Sync waits for a count of exactly one.
class SyncAsker : public GetMyMessageStatusDelegate {
 public:
  void GetMyMessageStatusOver() override { ++told; }
  int told = 0;
};

class PersonalInformationScreensTest : public testing_support::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    // Installed after the base SetUp, so every camera request in this fixture goes to this picker
    // and is answered only through HandIn.
    picker = &platform::RecordingImagePicker::InstallNew();
  }
  void TearDown() override {
    // The singletons are released before the base teardown, so each test's first Get or Share call
    // builds a new instance without state from the previous test.
    JumpOperationObject::JumpOperationObjectdealloc();
    PersonalInfoExamineClass::deallocExamineClass();
    MyMessageDataProcessingObject::MyMessageDataProcessingObjectdealloc();
    PersonalInformationDataModel::PersonalInformationDataModeldealloc();
    MainScreenTest::TearDown();
  }

  // Lets requests answer and overlays go.
  void Quiet() {
    // The result is ignored: Quiet is a best-effort wait, and Settle afterwards lets queued UI
    // work run.
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
  }
  void Sync() {
    // The processing object takes its delegate as a shared_ptr; the lambda below reads the counter
    // through it by reference.
    auto asker = std::make_shared<SyncAsker>();
    MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->GetMyMessageStatus(asker);
    // A fatal assertion here returns only from Sync; the ASSERT_EQ on RealNameExamine after each
    // call then stops the test if the sync never finished.
    ASSERT_TRUE(RunUntil([&] { return asker->told == 1; }));
    Settle();
  }
  void Examine(const QStringList& rejected) {
    // The verdict goes straight to the office through SimClient for the "personal" group: each
    // listed flag is rejected, and an empty list approves.
    const SimClient::Answer answer = SimClient(StandIn()).Examine(kWang, QStringLiteral("personal"), rejected);
    ASSERT_TRUE(answer.json.value("IsSuccess").toBool()) << answer.body.toStdString();
  }
  // Takes a photo into a slot: the take (or retake) button, then the camera hands one in.
  void TakePhoto(PersonalInformationPhotoViewController& screen, int tag, const QColor& color) {
    // Looked up first, so an unknown tag fails here instead of inside Camera.
    PhotoCaptureFlow::Slot* slot = screen.flow.SlotWithTag(tag);
    ASSERT_TRUE(slot);
    // Camera(tag) does what the take or retake button does; the picker must then be up, and the
    // 1500x1000 image filled with `color` lets later checks tell the photos apart by pixel.
    screen.flow.Camera(tag);
    ASSERT_TRUE(picker->IsPresented());
    QImage image(1500, 1000, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(picker->HandIn(image));
  }
  // The open argument is a member-function pointer to the button that drops the list down.
  // Provinces and cities share FSelectPlateTypesTableView, so the table must be visible before
  // `row` is picked.
  void Choose(PersonalInformationInputViewController& input, void (PersonalInformationInputViewController::*open)(), int row) {
    (input.*open)();
    ASSERT_TRUE(input.FSelectPlateTypesTableView->isVisible());
    input.VehicleSelectPullDownTableView(input.FSelectPlateTypesTableView, row);
  }
  QString PromptMessage() {
    auto gate = JumpOperationObject::GetJumpOperationObject();
    // Returns an empty string when no gate prompt is up, so callers can compare without a null
    // check.
    if (!gate->FPromptView) return {};
    return platform::ViewWithTag<platform::Label>(gate->FPromptView, JumpOperationObjectPromptView::kMessageLabelTag)->Text();
  }
  PromptDialogView* Prompt() {
    // Walks every child of the main view and returns the first visible PromptDialogView; nullptr
    // until one shows, which is what the RunUntil calls poll for.
    for (QWidget* widget : Main().View()->findChildren<QWidget*>()) {
      if (auto* prompt = dynamic_cast<PromptDialogView*>(widget); prompt && prompt->isVisible()) return prompt;
    }
    return nullptr;
  }

  platform::RecordingImagePicker* picker = nullptr;
};

TEST_F(PersonalInformationScreensTest, CitizenEntersIsRejectedCorrectsAndSeesTheApprovedRecord) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto terms = Push<PersonalInformationNoticeViewController>(QStringLiteral("PersonalInformationNoticeViewController"));
  Quiet();
  EXPECT_EQ(Title(), QStringLiteral("实名认证条款"));
  EXPECT_TRUE(terms->FWebView->PlainText().contains(QStringLiteral("实名认证")));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(terms->View(), BindingTermsViewController::kNextButtonTag));
  // Next before agreeing only shows a message; the test then agrees and taps Next again to move
  // on.
  EXPECT_EQ(LastMessage(), QStringLiteral("需同意条款才能下一步"));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(terms->View(), BindingTermsViewController::kAgreeButtonTag));
  EXPECT_TRUE(terms->IsAgreeBool);
  EXPECT_EQ(terms->FAgreeImageView->GetImage().Name(), QStringLiteral("check-box-2.png"));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(terms->View(), BindingTermsViewController::kNextButtonTag));
  Settle();

  auto input = Top<PersonalInformationInputViewController>();
  ASSERT_TRUE(input);
  EXPECT_FALSE(input->form.FOtherView->isVisible());  // a new entry starts folded
  EXPECT_EQ(input->form.FCredentialsTypeTextField->Text(), QStringLiteral("居民身份证"));
  input->form.FNameTextField->SetText(QStringLiteral("周明远"));
  input->form.FCredentialsNumberTextField->SetText(kIdentity);
  input->form.FPhoneTextField->SetText(kWang);
  // The first row of each list is picked, province before city; the expected texts are the
  // simulated lists' first entries.
  Choose(*input, &PersonalInformationInputViewController::ProvincesButton, 0);
  Choose(*input, &PersonalInformationInputViewController::CityButton, 0);
  EXPECT_EQ(input->form.FProvincesTextField->Text(), QStringLiteral("Tirranel"));
  EXPECT_EQ(input->form.FCityTextField->Text(), QStringLiteral("Veskor"));
  input->form.FAddressTextView->SetText(QStringLiteral("澄星路8号"));
  // The credentials-type list is opened so the screenshot shows it dropped down; row 0 is then
  // picked, which keeps the type checked at the top.
  input->CredentialsTypeButton();
  VirtualClock().Advance(2.5);  // the terms page's short message has gone
  testing_support::WriteScreenshot(QStringLiteral("personal-info-entry"));
  input->VehicleSelectPullDownTableView(input->FSelectPlateTypesTableView, 0);
  input->NextButton();
  Settle();

  auto photos = Top<PersonalInformationPhotoViewController>();
  ASSERT_TRUE(photos);
  TakePhoto(*photos, 1, Qt::red);
  // With only slot 1 taken, submitting stops with a message naming the next missing photo.
  photos->SubmitButton();
  EXPECT_EQ(LastMessage(), QStringLiteral("请拍摄身份证背面照片"));
  TakePhoto(*photos, 2, Qt::green);
  TakePhoto(*photos, 3, Qt::blue);
  // The image handed in was 1500 wide and the kept one is 750, so it was halved.
  EXPECT_EQ(photos->flow.ImageOf(3).width(), 750);  // scaled down before it is kept and sent
  photos->SubmitButton();
  ASSERT_TRUE(RunUntil([&] { return Prompt() != nullptr; }));
  // RealNameExamine reads 1 after submission, 2 after a rejecting Examine and Sync, and 3 after an
  // approving one.
  EXPECT_EQ(Prompt()->Type(), 5);
  EXPECT_EQ(User().RealNameExamine, 1);
  Main().CloseView();
  Settle();

  // IsAddress and IsIdPic are rejected, so only the address fields and the handheld photo reopen
  // below.
  Examine({"IsAddress", "IsIdPic"});
  Sync();
  ASSERT_EQ(User().RealNameExamine, 2);

  auto gate = JumpOperationObject::GetJumpOperationObject();
  // Cleared before JumpOperationFunction is called, which then shows the gate prompt read by
  // PromptMessage.
  gate->IsInPersonalViewBool = false;
  gate->JumpOperationFunction();
  EXPECT_EQ(PromptMessage(), QStringLiteral("    您的个人信息审核不通过"));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(gate->FPromptView, JumpOperationObjectPromptView::kSecondButtonTag));
  Settle();
  auto reasons = Top<PersonalInfoCheckMessageViewController>();
  ASSERT_TRUE(reasons);
  Quiet();
  // One numbered line per rejected flag: two flags give "1." and "2.".
  EXPECT_EQ(reasons->FTextView->Text(), QStringLiteral("1.审核未通过，请重新提交\n2.审核未通过，请重新提交\n"));
  EXPECT_FALSE(gate->FPromptView);

  reasons->NextButton();
  Settle();
  auto correction = Top<PersonalInformationInputViewController>();
  ASSERT_TRUE(correction);
  // The correction is a new input screen, not the first one reused.
  EXPECT_NE(correction, input);
  EXPECT_TRUE(correction->form.FOtherView->isVisible());  // a correction opens unfolded
  // Only rejected groups can be edited: name and number are locked, while the province button,
  // which belongs to the rejected address group, stays enabled.
  EXPECT_FALSE(correction->form.FNameTextField->isEnabled());
  EXPECT_FALSE(correction->form.FCredentialsNumberTextField->isEnabled());
  EXPECT_TRUE(correction->form.FProvincesButton->isEnabled());
  EXPECT_TRUE(correction->form.FAddresMessagesLabel->isVisible());
  EXPECT_EQ(correction->form.FAddressTextView->Text(), QStringLiteral("澄星路8号"));
  // An unchanged address does not pass: the screen asks for the address to be changed and stays.
  correction->NextButton();
  EXPECT_EQ(LastMessage(), QStringLiteral("请修改联系地址信息"));
  correction->form.FAddressTextView->SetText(QStringLiteral("澄星路18号"));
  correction->NextButton();
  Settle();

  auto photoCorrection = Top<PersonalInformationPhotoViewController>();
  ASSERT_TRUE(photoCorrection);
  ASSERT_NE(photoCorrection, photos);
  // The accepted front photo (slot 1) keeps its image and hides its retake button. The rejected
  // handheld photo (slot 3) is not taken, shows its retake button and carries the wrong mark.
  EXPECT_TRUE(photoCorrection->flow.SlotWithTag(1)->taken);
  EXPECT_FALSE(photoCorrection->flow.SlotWithTag(3)->taken);
  EXPECT_FALSE(photoCorrection->flow.SlotWithTag(3)->retakeButton->isHidden());
  EXPECT_TRUE(photoCorrection->flow.SlotWithTag(1)->retakeButton->isHidden());
  EXPECT_EQ(photoCorrection->flow.SlotWithTag(3)->markView->GetImage().Name(), QStringLiteral("photo_wrong"));
  EXPECT_TRUE(photoCorrection->flow.SlotWithTag(1)->imageView->HasImage());  // from the local file
  // Back is enabled and accepts input, so the photos have finished loading.
  EXPECT_TRUE(Main().FLeftButtonView()->isEnabled() && platform::IsUserInteractionEnabled(Main().FLeftButtonView()));
  VirtualClock().Advance(2.5);
  photoCorrection->FScrollView->SetContentOffset(QPoint(0, 200));
  testing_support::WriteScreenshot(QStringLiteral("personal-info-photo-correction"));
  photoCorrection->SubmitButton();
  EXPECT_EQ(LastMessage(), QStringLiteral("请拍摄手持身份证照片"));
  // Cleared so that the PostUpdate found below is this submission's.
  StandIn().ClearLog();
  TakePhoto(*photoCorrection, 3, Qt::yellow);
  photoCorrection->SubmitButton();
  ASSERT_TRUE(RunUntil([&] { return !StandIn().RequestsTo("/api/AccountApi/PostUpdate").empty(); }));
  Quiet();
  const platform::SimRequest update = StandIn().RequestsTo("/api/AccountApi/PostUpdate").back();
  QStringList texts;
  QStringList images;
  // Parts with a file name are photos and the rest are text fields.
  for (const auto& part : update.parts) (part.fileName.isEmpty() ? texts : images) << QString::fromUtf8(part.name);
  texts.sort();
  // Only the corrected groups go out: the three address fields, sorted, and the retaken handheld
  // photo.
  EXPECT_EQ(texts, QStringList({"Address", "CityName", "ProvinceName"}));
  EXPECT_EQ(images, QStringList{"HoldPapersImgUrl"});
  ASSERT_TRUE(Prompt());
  // The examine object is released once the correction has been sent.
  EXPECT_FALSE(PersonalInfoExamineClass::Exists());
  Main().CloseView();
  Settle();

  Examine({});
  Sync();
  ASSERT_EQ(User().RealNameExamine, 3);
  EXPECT_EQ(User().Address, QStringLiteral("澄星路18号"));
  auto display = Push<ShowPersonalInformationViewController>(QStringLiteral("ShowPersonalInformationViewController"));
  EXPECT_EQ(display->form.FNameTextField->Text(), QStringLiteral("周明远"));
  EXPECT_EQ(display->form.FCredentialsTypeTextField->Text(), QStringLiteral("居民身份证"));
  EXPECT_EQ(display->form.FCityTextField->Text(), QStringLiteral("Veskor"));
  EXPECT_TRUE(display->FPositiveImageView->HasImage());
  EXPECT_TRUE(display->FHandheldImageView->HasImage());
  // This is the handheld photo retaken in yellow (red 255); the blue one taken first had red 0, so
  // a red channel above 200 shows the retake was kept.
  EXPECT_EQ(QColor(display->FHandheldImageView->GetImage().Pixels().pixel(5, 5)).red() > 200, true);
  display->form.FScrollView->SetContentOffset(QPoint(0, 330));
  testing_support::WriteScreenshot(QStringLiteral("personal-info-display"));
}

}  // namespace
