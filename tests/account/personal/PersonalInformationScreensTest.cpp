#include <QImage>

#include "account/binding/BindingDelegates.h"
#include "account/binding/ExaminationNotes.h"
#include "account/binding/JumpOperationObject.h"
#include "account/binding/JumpOperationObjectPromptView.h"
#include "account/personal/MyMessageDataProcessingObject.h"
#include "account/personal/PersonalInfoCheckMessageViewController.h"
#include "account/personal/PersonalInfoExamineClass.h"
#include "account/personal/PersonalInformationDataModel.h"
#include "account/personal/PersonalInformationInputViewController.h"
#include "account/personal/PersonalInformationNoticeViewController.h"
#include "account/personal/PersonalInformationPhotoViewController.h"
#include "account/personal/ShowPersonalInformationViewController.h"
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
#include "shell/PublicFunction.h"
#include "shell/PromptDialogView.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/DropDownList.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/SimClient.h"
#include "tests/support/WindowTaps.h"

namespace {

using testing_support::RunUntil;
using testing_support::VirtualClock;
using testing_support::ProcessEvents;

const QString kWang = QStringLiteral("13900139000");
// An 18-character identity number that the entry checks accept; the ordered-checks test shows that
// dropping a digit, or changing only the final one, makes it fail.
const QString kIdentity = QStringLiteral("990101199003074577");

// Status listener for Sync: it only counts callbacks, so Sync can wait for exactly one completion
// of the status request.
class SyncAsker : public GetMyMessageStatusDelegate {
 public:
  void GetMyMessageStatusOver() override { ++told; }
  int told = 0;
};

class PersonalInformationScreensTest : public testing_support::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    // Keeps the picker returned by InstallNew so TakePhoto and the cancel case can check that the
    // camera was presented and then hand in or cancel a picture.
    picker = &platform::RecordingImagePicker::InstallNew();
  }
  void TearDown() override {
    // Disposes the shared objects the screens reach through their Get and Share accessors before
    // the base teardown, so the next test builds them from scratch; the gate test also disposes
    // the gate between its own cases.
    JumpOperationObject::JumpOperationObjectdealloc();
    PersonalInfoExamineClass::deallocExamineClass();
    MyMessageDataProcessingObject::MyMessageDataProcessingObjectdealloc();
    PersonalInformationDataModel::PersonalInformationDataModeldealloc();
    MainScreenTest::TearDown();
  }

  // Lets requests answer and overlays go.
  void Quiet() {
    // RunUntil polls until no loading overlay is left, the sign that the screen's request has
    // answered; Settle then drains whatever that answer scheduled.
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
  }
  void Sync() {
    auto asker = std::make_shared<SyncAsker>();
    MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->GetMyMessageStatus(asker);
    ASSERT_TRUE(RunUntil([&] { return asker->told == 1; }));
    Settle();
  }
  void Examine(const QStringList& rejected) {
    const SimClient::Answer answer = SimClient(StandIn()).Examine(kWang, QStringLiteral("personal"), rejected);
    ASSERT_TRUE(answer.json.value("IsSuccess").toBool()) << answer.body.toStdString();
  }
  // Takes a photo into a slot: the take (or retake) button, then the camera hands one in.
  void TakePhoto(PersonalInformationPhotoViewController& screen, int tag, const QColor& color) {
    PhotoCaptureFlow::Slot* slot = screen.flow.SlotWithTag(tag);
    // Fails early on an unknown tag, so a misnumbered slot shows as an assertion and not as a
    // crash inside the camera call.
    ASSERT_TRUE(slot);
    screen.flow.Camera(tag);
    // Camera must have presented the recording picker, otherwise HandIn has nothing to answer.
    ASSERT_TRUE(picker->IsPresented());
    // A 1500-pixel-wide picture; the first test expects the kept copy to be 750 wide, so the flow
    // halves this size before keeping it.
    QImage image(1500, 1000, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(picker->HandIn(image));
  }
  void Choose(PersonalInformationInputViewController& input, void (PersonalInformationInputViewController::*open)(), int row) {
    (input.*open)();
    ASSERT_TRUE(input.FSelectPlateTypesTableView->isVisible());
    testing_support::ChoosePullDownRow(input.FSelectPlateTypesTableView, row);
  }
  QString PromptMessage() {
    auto gate = JumpOperationObject::GetJumpOperationObject();
    // No prompt view reads as an empty string, which the gate test compares against its empty
    // expected message for the case with no prompt.
    if (!gate->FPromptView) return {};
    return platform::ViewWithTag<platform::Label>(gate->FPromptView, JumpOperationObjectPromptView::kMessageLabelTag)->Text();
  }
  PromptDialogView* Prompt() {
    // Scans every descendant of the main view for a visible PromptDialogView; hidden ones are
    // skipped so a dismissed dialog reads as absent.
    for (QWidget* widget : Main().View()->findChildren<QWidget*>()) {
      if (auto* prompt = dynamic_cast<PromptDialogView*>(widget); prompt && prompt->isVisible()) return prompt;
    }
    return nullptr;
  }

  platform::RecordingImagePicker* picker = nullptr;
};

// The entry screen as the wizard opens it (values and examination), or as the terms page does.
std::shared_ptr<PersonalInformationInputViewController> OpenEntry(MainViewController& main, const QVariantMap& pages = {}) {
  // Builds the screen through the directory with the page map, then pushes it; advancing the
  // virtual clock by 0.6 and processing events lets timed work started by the push run before the
  // caller types.
  auto screen = std::dynamic_pointer_cast<PersonalInformationInputViewController>(
      ScreenDirectory::Shared().Make(QStringLiteral("PersonalInformationInputViewController"), pages));
  main.PushViewController(screen);
  testing_support::VirtualClock().Advance(0.6);
  testing_support::ProcessEvents();
  return screen;
}

TEST_F(PersonalInformationScreensTest, CitizenEntersIsRejectedCorrectsAndSeesTheApprovedRecord) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto terms = Push<PersonalInformationNoticeViewController>(QStringLiteral("PersonalInformationNoticeViewController"));
  Quiet();
  EXPECT_EQ(Title(), QStringLiteral("实名认证条款"));
  EXPECT_TRUE(terms->FWebView->PlainText().contains(QStringLiteral("实名认证")));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(terms->View(), BindingTermsViewController::kNextButtonTag));
  // Next without agreeing only shows a message; the terms page stays and IsAgreeBool is still
  // false until the agree button is tapped.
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
  Choose(*input, &PersonalInformationInputViewController::ProvincesButton, 0);
  Choose(*input, &PersonalInformationInputViewController::CityButton, 0);
  EXPECT_EQ(input->form.FProvincesTextField->Text(), QStringLiteral("Tirranel"));
  EXPECT_EQ(input->form.FCityTextField->Text(), QStringLiteral("Veskor"));
  input->form.FAddressTextView->SetText(QStringLiteral("澄星路8号"));
  input->CredentialsTypeButton();
  VirtualClock().Advance(2.5);  // the terms page's short message has gone
  testing_support::WriteScreenshot(QStringLiteral("personal-info-entry"));
  // Row 0 is the document type the field already showed, so this choice leaves the default in
  // place before Next.
  testing_support::ChoosePullDownRow(input->FSelectPlateTypesTableView, 0);
  input->NextButton();
  Settle();

  auto photos = Top<PersonalInformationPhotoViewController>();
  ASSERT_TRUE(photos);
  TakePhoto(*photos, 1, Qt::red);
  // Only slot 1 is taken, so submit stops and names the missing slot 2 photo instead of sending
  // anything.
  photos->SubmitButton();
  EXPECT_EQ(LastMessage(), QStringLiteral("请拍摄身份证背面照片"));
  TakePhoto(*photos, 2, Qt::green);
  TakePhoto(*photos, 3, Qt::blue);
  EXPECT_EQ(photos->flow.ImageOf(3).width(), 750);  // scaled down before it is kept and sent
  photos->SubmitButton();
  // A successful first submit ends in a prompt dialog and sets the client status to 1 without a
  // Sync.
  ASSERT_TRUE(RunUntil([&] { return Prompt() != nullptr; }));
  EXPECT_EQ(Prompt()->Type(), 5);
  EXPECT_EQ(User().RealNameExamine, 1);
  Main().CloseView();
  Settle();

  // Rejects the address group and the handheld photo; the correction checks below show the
  // handheld photo is slot 3. Sync then moves the client status to 2.
  Examine({"IsAddress", "IsIdPic"});
  Sync();
  ASSERT_EQ(User().RealNameExamine, 2);

  auto gate = JumpOperationObject::GetJumpOperationObject();
  // Called from outside the personal screen, the gate shows two buttons; the second opens the
  // reasons page and the prompt view is released afterwards.
  gate->IsInPersonalViewBool = false;
  gate->JumpOperationFunction();
  EXPECT_EQ(PromptMessage(), QStringLiteral("    您的个人信息审核不通过"));
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(gate->FPromptView, JumpOperationObjectPromptView::kSecondButtonTag));
  Settle();
  auto reasons = Top<PersonalInfoCheckMessageViewController>();
  ASSERT_TRUE(reasons);
  Quiet();
  EXPECT_EQ(reasons->textView->Text(), QStringLiteral("1.审核未通过，请重新提交\n2.审核未通过，请重新提交\n"));
  EXPECT_FALSE(gate->FPromptView);

  reasons->NextButton();
  Settle();
  auto correction = Top<PersonalInformationInputViewController>();
  ASSERT_TRUE(correction);
  // The correction is a new entry screen built from the stored values and the examination, not the
  // first screen reused.
  EXPECT_NE(correction, input);
  EXPECT_TRUE(correction->form.FOtherView->isVisible());  // a correction opens unfolded
  // Accepted groups are locked while the rejected address group stays editable and shows its note
  // label.
  EXPECT_FALSE(correction->form.FNameTextField->isEnabled());
  EXPECT_FALSE(correction->form.FCredentialsNumberTextField->isEnabled());
  EXPECT_TRUE(correction->form.FProvincesButton->isEnabled());
  EXPECT_TRUE(correction->form.FAddresMessagesLabel->isVisible());
  EXPECT_EQ(correction->form.FAddressTextView->Text(), QStringLiteral("澄星路8号"));
  // Next with the rejected address unchanged is refused: a rejected group must differ from its
  // stored value before the screen moves on.
  correction->NextButton();
  EXPECT_EQ(LastMessage(), QStringLiteral("请修改联系地址信息"));
  correction->form.FAddressTextView->SetText(QStringLiteral("澄星路18号"));
  correction->NextButton();
  Settle();

  auto photoCorrection = Top<PersonalInformationPhotoViewController>();
  ASSERT_TRUE(photoCorrection);
  ASSERT_NE(photoCorrection, photos);
  // Slot 1 was accepted, so it counts as taken with no retake; slot 3 was rejected, so it is
  // untaken, marked wrong and offers a retake.
  EXPECT_TRUE(photoCorrection->flow.SlotWithTag(1)->taken);
  EXPECT_FALSE(photoCorrection->flow.SlotWithTag(3)->taken);
  EXPECT_FALSE(photoCorrection->flow.SlotWithTag(3)->retakeButton->isHidden());
  EXPECT_TRUE(photoCorrection->flow.SlotWithTag(1)->retakeButton->isHidden());
  EXPECT_EQ(photoCorrection->flow.SlotWithTag(3)->markView->GetImage().Name(), QStringLiteral("photo_wrong"));
  EXPECT_TRUE(photoCorrection->flow.SlotWithTag(1)->imageView->HasImage());  // from the local file
  // Reading the accepted photo from the local file leaves the back button usable, as the
  // stored-photos case also checks.
  EXPECT_TRUE(Main().FLeftButtonView()->isEnabled() && platform::IsUserInteractionEnabled(Main().FLeftButtonView()));
  VirtualClock().Advance(2.5);
  photoCorrection->FScrollView->SetContentOffset(QPoint(0, 200));
  testing_support::WriteScreenshot(QStringLiteral("personal-info-photo-correction"));
  photoCorrection->SubmitButton();
  EXPECT_EQ(LastMessage(), QStringLiteral("请拍摄手持身份证照片"));
  // Clearing the log makes RequestsTo return only this submission's calls, so back() below is the
  // correction itself.
  StandIn().ClearLog();
  TakePhoto(*photoCorrection, 3, Qt::yellow);
  photoCorrection->SubmitButton();
  // A correction goes to PostUpdate, not to the PostUser endpoint that the refused-submission test
  // overrides.
  ASSERT_TRUE(RunUntil([&] { return !StandIn().RequestsTo("/api/AccountApi/PostUpdate").empty(); }));
  Quiet();
  const platform::SimRequest update = StandIn().RequestsTo("/api/AccountApi/PostUpdate").back();
  QStringList texts;
  QStringList images;
  // Parts with a file name are images and the rest are text fields. Only the address group's three
  // fields and the retaken handheld photo are sent, not the locked name nor the accepted front and
  // back photos.
  for (const auto& part : update.parts) (part.fileName.isEmpty() ? texts : images) << QString::fromUtf8(part.name);
  texts.sort();
  EXPECT_EQ(texts, QStringList({"Address", "CityName", "ProvinceName"}));
  EXPECT_EQ(images, QStringList{"HoldPapersImgUrl"});
  ASSERT_TRUE(Prompt());
  // The wizard singleton has been disposed once the correction was submitted.
  EXPECT_FALSE(PersonalInfoExamineClass::Exists());
  Main().CloseView();
  Settle();

  // Accepting every group and syncing brings status 3, and the stored address is the corrected
  // one.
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
  // The handheld image is the yellow retake, not the blue original: yellow has a red component of
  // 255, above 200, while blue has 0.
  EXPECT_EQ(QColor(display->FHandheldImageView->GetImage().Pixels().pixel(5, 5)).red() > 200, true);
  display->form.FScrollView->SetContentOffset(QPoint(0, 330));
  testing_support::WriteScreenshot(QStringLiteral("personal-info-display"));
}

}  // namespace

namespace {

// Each case breaks one field of an otherwise valid entry; the expected message belongs to the
// first failing check and the entry stays on top. The last case is valid and reaches the photo
// step with the model filled.
TEST_F(PersonalInformationScreensTest, EntryChecksRunInOrderAndStopAtTheFirstFailure) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  struct Case {
    const char* name;
    const char* number;
    const char* phone;
    const char* address;
    const char* message;  // "" = passes on to the photos
  };
  // In check order: a one-character name, a 17-character number, a number differing only in its
  // final digit, a 10-digit phone, an empty address, then the valid set.
  const Case cases[] = {
      {"周", "990101199003074577", "13900139000", "澄星路8号", "请您输入正确的姓名"},
      {"周明远", "99010119900307457", "13900139000", "澄星路8号", "您输入的证件号码不符合规范"},
      {"周明远", "990101199003074578", "13900139000", "澄星路8号", "请输入正确的身份证号码"},
      {"周明远", "990101199003074577", "1390013900", "澄星路8号", "您输入的手机号不符合规范"},
      {"周明远", "990101199003074577", "13900139000", "", "联系地址不能为空,请输入联系地址"},
      {"周明远", "990101199003074577", "13900139000", "澄星路8号", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A fresh entry screen per case; BackRootView at the end pops it, and the photo screen in the
    // valid case, so each Top check sees the new one.
    auto input = OpenEntry(Main());
    input->form.FNameTextField->SetText(QString::fromUtf8(c.name));
    input->form.FCredentialsNumberTextField->SetText(QString::fromUtf8(c.number));
    input->form.FPhoneTextField->SetText(QString::fromUtf8(c.phone));
    input->form.FAddressTextView->SetText(QString::fromUtf8(c.address));
    input->NextButton();
    Settle();
    if (*c.message) {
      EXPECT_EQ(LastMessage(), QString::fromUtf8(c.message));
      EXPECT_EQ(Top<PersonalInformationInputViewController>(), input);
    } else {
      EXPECT_TRUE(Top<PersonalInformationPhotoViewController>());
      auto model = PersonalInformationDataModel::GetPersonalInformationDataModel();
      // The untouched document type is stored as 1, the first entry of the list.
      EXPECT_EQ(model->PapersTypeId, 1);
      EXPECT_EQ(model->LinkmanName, QString());  // empty optional fields are accepted
    }
    // Lets the failure message expire so the next case's LastMessage is its own.
    VirtualClock().Advance(2.5);
    Main().BackRootView(false);
    Settle();
  }
}

// A failed check focuses its field and scrolls the form so the whole field is visible again.
TEST_F(PersonalInformationScreensTest, AFailedCheckBringsItsFieldBackIntoView) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto input = OpenEntry(Main());
  input->form.FNameTextField->SetText(QStringLiteral("周"));  // too short
  input->form.FCredentialsNumberTextField->SetText(QStringLiteral("990101199003074577"));
  input->form.FPhoneTextField->SetText(QStringLiteral("13900139000"));
  // The address, low on the form, scrolls the form up out of the keyboard's way.
  input->form.FAddressTextView->BecomeFirstResponder();
  Settle();
  platform::TextField* name = input->form.FNameTextField;
  // The name's top inside the scrolled content, recomputed on each call because it depends on the
  // current layout.
  const auto nameTop = [&] { return name->mapTo(input->form.FMainView, QPoint(0, 0)).y(); };
  // Precondition: focusing the address has scrolled past the bottom edge of the name field.
  ASSERT_GT(input->form.FScrollView->ContentOffset().y(), nameTop() + name->height()) << "the name is out of sight";
  input->NextButton();
  Settle();
  EXPECT_EQ(LastMessage(), QStringLiteral("请您输入正确的姓名"));
  EXPECT_TRUE(name->IsFirstResponder());
  const int top = input->form.FScrollView->ContentOffset().y();
  // The visible band from top to top plus the scroll view's height must contain both the name's
  // top and bottom edges.
  EXPECT_LE(top, nameTop());
  EXPECT_GE(top + input->form.FScrollView->height(), nameTop() + name->height());
}

// Stored values with an examination map put the entry in correction mode: groups marked true are
// locked, false ones stay editable with their note, and Next requires each rejected group to
// change before anything is written to the model.
TEST_F(PersonalInformationScreensTest, CorrectionModeLocksAcceptedGroupsAndInsistsOnChangedRejectedOnes) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  User().UpdataRealNameExamineStatus(2);
  const QVariantMap values{{"UserName", "周明远"}, {"CredentialsID", "9"}, {"CredentialsNumber", "990101199003074577"},
                           {"PhoneNumber", "13900139000"}, {"Province", "Tirranel"}, {"City", "Veskor"}, {"Address", "澄星路8号"}};
  // A null NationalIdNote shows a fallback text under the document number, while the address note
  // is shown as given.
  const QVariantMap examination{{"IsNameOnId", true}, {"IsNationalId", false}, {"IsMobile", true}, {"IsAddress", false},
                                {"NationalIdNote", platform::Null()}, {"AddressNote", "请填写详细地址"},
                                {"IsIdFrontPic", true}, {"IsIdBackPic", true}, {"IsIdPic", true}};
  auto input = OpenEntry(Main(), QVariantMap{{"values", values}, {"examination", examination}});
  // A stored type outside the list reads as the first entry.
  EXPECT_EQ(input->FCredentialsTypeInteger, 1);
  EXPECT_EQ(input->form.FCredentialsTypeTextField->Text(), QStringLiteral("居民身份证"));
  EXPECT_FALSE(input->form.FNameTextField->isEnabled());
  EXPECT_FALSE(input->form.FPhoneTextField->isEnabled());
  EXPECT_FALSE(input->form.FUrgentNameTextField->isEnabled());
  EXPECT_TRUE(input->form.FCredentialsTypeButton->isEnabled());
  EXPECT_EQ(input->form.FCredentialsNumberErrorMessagesLabel->Text(), QStringLiteral("尚未填写错误原因"));
  EXPECT_EQ(input->form.FAddresMessagesLabel->Text(), QStringLiteral("请填写详细地址"));
  // Accepted and rejected fields get different background images.
  EXPECT_EQ(input->form.FNameImageView->GetImage().Name(), QStringLiteral("text-area-3"));
  EXPECT_EQ(input->form.FAddressImageView->GetImage().Name(), QStringLiteral("绑定审核-地址栏-红色"));

  input->NextButton();
  // Checks run per group in form order, so the document group is reported before the address
  // group.
  EXPECT_EQ(LastMessage(), QStringLiteral("请修改证件类型或证件号码信息"));
  // The type alone changed passes the document group; the province alone does not pass the address.
  Choose(*input, &PersonalInformationInputViewController::CredentialsTypeButton, 3);
  // Row 3 of the type list gives type id 4: ids are the row plus one, as the default row 0 gives
  // 1.
  EXPECT_EQ(input->FCredentialsTypeInteger, 4);
  Choose(*input, &PersonalInformationInputViewController::ProvincesButton, 1);
  EXPECT_EQ(input->form.FCityTextField->Text(), QString());  // a new province empties the city
  VirtualClock().Advance(2.5);
  input->NextButton();
  EXPECT_EQ(LastMessage(), QStringLiteral("请修改联系地址信息"));
  // The document group now passes, so its field is back on the normal background.
  EXPECT_EQ(input->form.FCredentialsNumberImageView->GetImage().Name(), QStringLiteral("text-area-3"));
  EXPECT_EQ(PersonalInformationDataModel::GetPersonalInformationDataModel()->NameOnId, QString());  // nothing written yet
}

// Unfolding shows the optional part, grows the main view by its height, moves Next just below it
// and, once settled, scrolls the form to its bottom; folding again restores the height.
TEST_F(PersonalInformationScreensTest, FoldSwitchShowsAndHidesTheOptionalPart) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto input = OpenEntry(Main());
  EXPECT_EQ(input->form.FUnfolLabel->Text(), QStringLiteral("点击展开"));
  const int folded = input->form.FMainView->height();
  input->UnfoldButton();
  EXPECT_TRUE(input->form.FOtherView->isVisible());
  EXPECT_EQ(input->form.FUnfolLabel->Text(), QStringLiteral("点击折叠"));
  EXPECT_EQ(input->form.FMainView->height(), folded + input->form.FOtherView->height());
  EXPECT_EQ(input->form.FNextButtonView->y(), input->form.FOtherView->y() + input->form.FOtherView->height());
  Settle();
  // Scrolled to the bottom: the offset equals the content height minus the visible height.
  EXPECT_EQ(input->form.FScrollView->ContentOffset().y(), input->form.FMainView->height() - input->form.FScrollView->height());
  input->UnfoldButton();
  EXPECT_FALSE(input->form.FOtherView->isVisible());
  EXPECT_EQ(input->form.FMainView->height(), folded);
}

// The fold row is a button: a drag that starts on it moves the form and folds nothing; a tap
// folds.
TEST_F(PersonalInformationScreensTest, ADragFromTheFoldRowMovesTheFormAndFoldsNothing) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto input = OpenEntry(Main());
  PersonalInformationForm& form = input->form;
  // A real tap unfolds the form first so there is content below to drag over.
  testing_support::TapInWindow(form.FUnfolButton);
  Settle();
  ASSERT_EQ(form.FUnfolLabel->Text(), QStringLiteral("点击折叠"));
  form.FScrollView->ScrollViewToVisible(form.FUnfolButton, false);
  const int offset = form.FScrollView->ContentOffset().y();
  // The drag moves 80 pixels down, so the offset must be at least 80 for the scroll not to stop at
  // zero.
  ASSERT_GE(offset, 80) << "the form must have room to come down";
  const QPoint from = testing_support::ShownPart(form.FUnfolButton).center();

  // Dragging the content down by 80 lowers the offset by exactly 80, and the fold state must not
  // change.
  testing_support::DragInWindow(form.FUnfolButton, from, from + QPoint(0, 80));
  Settle();
  EXPECT_EQ(form.FScrollView->ContentOffset().y(), offset - 80);
  EXPECT_EQ(form.FUnfolLabel->Text(), QStringLiteral("点击折叠"));
  EXPECT_TRUE(form.FOtherView->isVisible());
  testing_support::WriteScreenshot(QStringLiteral("personal-info-dragged-from-fold-row"));

  testing_support::TapInWindow(form.FUnfolButton);
  Settle();
  EXPECT_EQ(form.FUnfolLabel->Text(), QStringLiteral("点击展开"));
  EXPECT_FALSE(form.FOtherView->isVisible());
}

// Submit names the first missing slot, a cancelled camera leaves the slot untaken with its take
// button, and a retake replaces the picture.
TEST_F(PersonalInformationScreensTest, PhotoSlotsRetakeCancelAndStoredPhotos) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto photos = Push<PersonalInformationPhotoViewController>(QStringLiteral("PersonalInformationPhotoViewController"));
  photos->SubmitButton();
  EXPECT_EQ(LastMessage(), QStringLiteral("请拍摄身份证正面照片"));
  TakePhoto(*photos, 2, Qt::green);
  // Opening the camera on slot 1 and cancelling must leave that slot untaken.
  photos->flow.Camera(1);
  ASSERT_TRUE(picker->Cancel());
  EXPECT_FALSE(photos->flow.SlotWithTag(1)->taken);
  EXPECT_FALSE(photos->flow.SlotWithTag(1)->takeButton->isHidden());
  TakePhoto(*photos, 2, Qt::blue);  // a retake replaces the picture and keeps the buttons
  EXPECT_EQ(QColor(photos->flow.ImageOf(2).pixel(3, 3)), QColor(Qt::blue));
  EXPECT_FALSE(photos->flow.SlotWithTag(2)->retakeButton->isHidden());
  EXPECT_FALSE(photos->flow.SlotWithTag(2)->enlargeButton->isHidden());

  // Stored photos: a local file shows at once and never turns the back button off; a download
  // that fails turns it on again at its completion.
  QImage local(40, 30, QImage::Format_RGB32);
  local.fill(Qt::magenta);
  PublicFunction::SaveLocalImage(local, QStringLiteral("/Upload/13900139000/front-1.jpg"));
  // A second photo screen built directly and not pushed, used only to show stored photos by key.
  auto correction = std::make_shared<PersonalInformationPhotoViewController>(QStringLiteral("PersonalInformationPhotoViewController_iPhone"));
  correction->flow.ShowStored({});  // nothing named: nothing shown
  correction->View();
  correction->flow.ShowStored({{"Frontphoto", "/Upload/13900139000/front-1.jpg"}});
  EXPECT_TRUE(correction->flow.SlotWithTag(1)->imageView->HasImage());
  EXPECT_TRUE(platform::IsUserInteractionEnabled(Main().FLeftButtonView()));
  correction->flow.ShowStored({{"Negativephoto", "/Upload/13900139000/missing.jpg"}});
  EXPECT_FALSE(platform::IsUserInteractionEnabled(Main().FLeftButtonView()));
  ASSERT_TRUE(RunUntil([&] { return platform::IsUserInteractionEnabled(Main().FLeftButtonView()); }));
}

// The wizard builds its step list from the examination map, opens the first needed step and counts
// steps from 1.
TEST_F(PersonalInformationScreensTest, WizardOpensOnlyTheRejectedStepsAndStepsBack) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  User().UpdataRealNameExamineStatus(2);
  auto wizard = PersonalInfoExamineClass::ShareExamineClass();
  // Only IsIdBackPic is 0, so the photo step alone is needed.
  const QVariantMap photosOnly{{"IsNameOnId", 1}, {"IsNationalId", 1}, {"IsMobile", 1}, {"IsAddress", 1},
                               {"IsIdFrontPic", 1}, {"IsIdBackPic", 0}, {"IsIdPic", 1}};
  wizard->InitPersonalInfoExamineDataWithExamineDict(photosOnly);
  Settle();
  EXPECT_EQ(wizard->NeededSteps(), QStringList{"PersonalInfoPhoto"});
  EXPECT_TRUE(Top<PersonalInformationPhotoViewController>());
  EXPECT_EQ(wizard->FStepInteger, 1);

  // Both steps; going back from the photo step lowers the step, and the entry's next button
  // opens the photo step again.
  Main().BackRootView(false);
  Settle();
  wizard->InitPersonalInfoExamineDataWithExamineDict({});  // a failed reasons query: every group rejected
  Settle();
  EXPECT_EQ(wizard->NeededSteps(), QStringList({"PersonalInfo", "PersonalInfoPhoto"}));
  EXPECT_EQ(wizard->FStepInteger, 1);
  // Finishing step 1 moves to step 2 and opens the photo screen.
  wizard->RealNameModificationCompleted();
  Settle();
  EXPECT_EQ(wizard->FStepInteger, 2);
  EXPECT_TRUE(Top<PersonalInformationPhotoViewController>());
  // Back from the photo screen lowers the step to 1; RunUntil gets a limit of 5 here.
  Main().Back();
  Settle();
  ProcessEvents();
  ASSERT_TRUE(RunUntil([&] { return wizard->FStepInteger == 1; }, 5));
  wizard->RealNameModificationCompleted();
  Settle();
  EXPECT_TRUE(Top<PersonalInformationPhotoViewController>());
  EXPECT_EQ(wizard->FStepInteger, 2);

  // Started again (a second press of the reasons' next button): from step 0.
  wizard->InitPersonalInfoExamineDataWithExamineDict({});
  // A new start resets the step to 1 although the previous run stood at 2.
  EXPECT_EQ(wizard->FStepInteger, 1);
}

// For each status and caller the gate shows the expected message and button count; with two
// buttons the first dismisses it, with one the second does.
TEST_F(PersonalInformationScreensTest, GateAnswersByStateAndCaller) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  struct Case {
    int state;
    bool inPersonal;
    const char* message;  // "" = no prompt
    bool twoButtons;
  };
  const Case cases[] = {
      {0, false, "    您的个人信息尚未填写，请先填写个人信息", true},
      {1, false, "    您提交的个人信息正在审核中，请您耐心等待", true},
      {1, true, "    您提交的个人信息正在审核中，请您耐心等待", false},
      {2, true, "    您的个人信息审核不通过", true},
      {3, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    User().UpdataRealNameExamineStatus(c.state);
    // The gate is disposed per case so each run builds its prompt afresh.
    JumpOperationObject::JumpOperationObjectdealloc();
    auto gate = JumpOperationObject::GetJumpOperationObject();
    gate->IsInPersonalViewBool = c.inPersonal;
    gate->JumpOperationFunction();
    EXPECT_EQ(PromptMessage(), QString::fromUtf8(c.message));
    if (!*c.message) continue;
    auto* first = platform::ViewWithTag<platform::Button>(gate->FPromptView, JumpOperationObjectPromptView::kFirstButtonTag);
    auto* second = platform::ViewWithTag<platform::Button>(gate->FPromptView, JumpOperationObjectPromptView::kSecondButtonTag);
    EXPECT_EQ(first->isVisibleTo(gate->FPromptView), c.twoButtons);
    // The shadow layer spans the main view's full width.
    EXPECT_NEAR(gate->FShadowLayerView->width(), Main().View()->width(), 0);
    platform::UserActions::Tap(c.twoButtons ? first : second);
    ProcessEvents();
    EXPECT_FALSE(gate->FPromptView && gate->FPromptView->isVisible());
  }
  // State 0 from the menu: the second button opens the terms.
  User().UpdataRealNameExamineStatus(0);
  auto gate = JumpOperationObject::GetJumpOperationObject();
  gate->IsInPersonalViewBool = false;
  gate->JumpOperationFunction();
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(gate->FPromptView, JumpOperationObjectPromptView::kSecondButtonTag));
  Settle();
  EXPECT_TRUE(Top<PersonalInformationNoticeViewController>());
}

// Notes are numbered from 1 in the given key order, each followed by a newline; null or absent
// notes are skipped without a gap in the numbering, and with none present the text is empty. The
// reasons screen applies the same rule with its own order, NameOnIdNote before IdPicNote.
TEST(ExaminationNotesTest, NumbersThePresentNotesInKeyOrder) {
  const QStringList order = {"NameOnIdNote", "NationalIdNote", "MobileNote", "AddressNote", "IdFrontPicNote", "IdBackPicNote", "IdPicNote"};
  EXPECT_EQ(ExaminationNotes::Text({{"MobileNote", "手机号码有误"}, {"IdBackPicNote", "背面模糊"}, {"NameOnIdNote", platform::Null()}}, order),
            QStringLiteral("1.手机号码有误\n2.背面模糊\n"));
  EXPECT_EQ(ExaminationNotes::Text({{"NameOnIdNote", platform::Null()}}, order), QString());
  EXPECT_EQ(PersonalInfoCheckMessageViewController::GetPerBandingErrorData({{"IdPicNote", "a"}, {"NameOnIdNote", "b"}}),
            QStringLiteral("1.b\n2.a\n"));
}

}  // namespace

namespace {

// A refused answer alerts the server's Message and a dropped connection alerts a fixed text;
// either way the overlay is gone, the photos stay taken and no success prompt appears.
TEST_F(PersonalInformationScreensTest, RefusedAndFailedSubmissionsAlertAndKeepThePhotos) {
  ASSERT_TRUE(LogIn(kWang, QStringLiteral("654321")));
  auto photos = Push<PersonalInformationPhotoViewController>(QStringLiteral("PersonalInformationPhotoViewController"));
  TakePhoto(*photos, 1, Qt::red);
  TakePhoto(*photos, 2, Qt::green);
  TakePhoto(*photos, 3, Qt::blue);
  struct Case {
    const char* name;
    platform::SimResponse response;
    QString alert;
  };
  const Case cases[] = {
      {"refused", platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", "证件号码已被使用"}}),
       QStringLiteral("证件号码已被使用")},
      {"failed", platform::SimResponse::Dropped(), QStringLiteral("提交数据出错,请稍后再试.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Overrides the first-submit endpoint for this case; the second case replaces the first
    // override.
    StandIn().Override(QStringLiteral("/api/AccountApi/PostUser"), c.response);
    photos->SubmitButton();
    ASSERT_TRUE(RunUntil([] { return LastAlert() != nullptr; }));
    EXPECT_EQ(LastAlert()->Message(), c.alert);
    EXPECT_TRUE(platform::LoadingOverlay::VisibleOverlays().isEmpty());
    LastAlert()->DismissWithClickedButtonIndex(0, false);
    ProcessEvents();
    EXPECT_TRUE(photos->flow.SlotWithTag(3)->taken);
    EXPECT_FALSE(Prompt());
  }
  // Neither failure may set the status to 1, the value a successful submit reaches in the first
  // test.
  EXPECT_NE(User().RealNameExamine, 1);
}

}  // namespace
