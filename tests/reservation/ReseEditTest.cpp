/*
 * Drives the reservation application form through the main screen with simulated server replies. A
 * table test pins how phone and document numbers are masked. The fixture tests open the form by
 * name, press its next button and read back the alert it raises. That lets them observe the order
 * of the form's checks, the prefill from the booking-info request, the locking of approved data,
 * and the way the residence and mobile rows shift. A press that passes writes the shared
 * ReseEditData record, which TearDown releases after each fixture test, and a parameterised test
 * types into every open field for two accounts.
 */
#include <gtest/gtest.h>

#include "reservation/ReseEditData.h"
#include "reservation/ReseEditViewController.h"
#include "reservation/SelectPlateTypesTableView.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/DropDownList.h"
#include "tests/support/MainScreenTest.h"

namespace {

using testing_support::RunUntil;

// Path of the booking-info request the form sends on opening; Prefill overrides its reply, and the
// first fixture test reads back the JSON body sent to it.
const QString kPrefill = QStringLiteral("/api/bookingapi/GetUserBookingInfo");

// Numbers shorter than ten characters come back unchanged, and so does an empty one. Otherwise the
// ends are kept and the middle is starred. A telephone keeps 3 and 3, so 11 digits give 3 + 5
// stars + 3. A document keeps 4 and 4, so 18 characters give 4 + 10 stars + 4 and 10 characters
// give 4 + 2 stars + 4.
TEST(ReseEditMaskTest, NumbersOfTenOrMoreKeepTheirEndsAndHideTheMiddle) {
  const struct {
    const char* text;
    int type;
    const char* shown;
  } cases[] = {
      {"138001380", ReseEditViewController::kTelephoneMask, "138001380"},
      {"13800138000", ReseEditViewController::kTelephoneMask, "138*****000"},
      {"990104199001011248", ReseEditViewController::kDocumentMask, "9901**********1248"},
      {"E12345678X", ReseEditViewController::kDocumentMask, "E123**678X"},
      {"", ReseEditViewController::kDocumentMask, ""},
  };
  // The input text is streamed into a failure message, so a failing row names its own case.
  for (const auto& c : cases)
    EXPECT_EQ(ReseEditViewController::HandleStringWithString(QString::fromUtf8(c.text), c.type), QString::fromUtf8(c.shown)) << c.text;
}

class ReseEditTest : public testing_support::MainScreenTest {
 protected:
  // The record is shared through ShareReseEditData; releasing it before the base teardown keeps
  // one test's fields from reaching the next test.
  void TearDown() override {
    ReseEditData::DeallocReseEditData();
    MainScreenTest::TearDown();
  }
  // Wraps data in the success envelope the form expects. The locked flag goes out as NotCanUpdate,
  // which the locked test shows disables the name, number and mobile fields.
  void Prefill(const QVariantMap& data, bool locked) {
    StandIn().Override(kPrefill, platform::SimResponse::Json(QVariantMap{
                                     {"IsSuccess", true}, {"HaveData", 1}, {"NotCanUpdate", locked}, {"Data", data}}));
  }
  // Builds the form by its registered name with Business "54". The first fixture test shows that
  // value sent as ServiceId and stored as FBusinessIDString. Opening settles once, waits until no
  // loading overlay is visible (the prefill request is in flight), then settles again so the reply
  // is applied before the page is returned.
  std::shared_ptr<ReseEditViewController> Open() {
    auto page = std::dynamic_pointer_cast<ReseEditViewController>(ScreenDirectory::Shared().Make(
        QStringLiteral("ReseEditViewController"), QVariantMap{{"BusinessID", "53"}, {"Business", "54"}}));
    EXPECT_TRUE(page);
    Main().PushViewController(page);
    Settle();
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Settle();
    return page;
  }
  // Finds the control by its tag under the page's view, taps it and lets the resulting events run.
  void Tap(ReseEditViewController& page, int tag) {
    platform::UserActions::Tap(platform::ViewWithTag(page.View(), tag));
    Settle();
  }
  // Presses next and answers the alert it raised ("" when none).
  QString Next(ReseEditViewController& page) {
    // The messages are read before the alerts are dismissed; value(0) gives an empty string when
    // no alert appeared, which the tests take as "all checks passed".
    Tap(page, ReseEditViewController::kNextButtonTag);
    const QStringList shown = AlertMessages();
    // Every alert is closed with its first button, unanimated, so the next press starts with none
    // on screen.
    for (platform::AlertView* alert : platform::AlertView::VisibleAlerts()) alert->DismissWithClickedButtonIndex(0, false);
    return shown.value(0);
  }
};

// Walks the checks in the order the form applies them: name, document number format, its check
// character, residence permit number once "yes" is chosen, mobile, then the kind-specific passport
// number. Each Next call fails at exactly one check.
TEST_F(ReseEditTest, OpensEditableWithTheMaskedAccountAndChecksInOrder) {
  ASSERT_TRUE(LogIn(QStringLiteral("13900139000"), QStringLiteral("654321")));
  auto page = Open();
  EXPECT_EQ(Title(), QStringLiteral("申请信息"));
  // back() takes the latest request to the prefill path, the one sent by this opening.
  const QVariantMap asked = StandIn().RequestsTo(kPrefill).back().JsonBody();
  EXPECT_EQ(asked.value("UserName").toString(), QStringLiteral("13900139000"));
  EXPECT_EQ(asked.value("ServiceId").toString(), QStringLiteral("54"));
  EXPECT_EQ(page->FIDTypeTextField->Text(), QStringLiteral("居民身份证"));
  EXPECT_EQ(page->FTelTextField->Text(), QStringLiteral("139*****000"));
  EXPECT_FALSE(page->FIsIdPlacesBool);
  EXPECT_FALSE(page->FResiView->isVisibleTo(page->View()));
  // With the residence question answered "no", the permit row is hidden and the mobile row is laid
  // out in its place.
  EXPECT_EQ(page->FTelView->geometry(), page->FResiView->geometry());
  EXPECT_EQ(ReseEditData::ShareReseEditData()->FBusinessIDString, QStringLiteral("54"));

  EXPECT_EQ(Next(*page), QStringLiteral("请以正确格式输入姓名"));
  page->FNameTextField->SetText(QStringLiteral("林晓川"));
  page->FIDTextField->SetText(QStringLiteral("99010519491231004Y"));
  EXPECT_EQ(Next(*page), QStringLiteral("请输入正确的身份证号码"));
  page->FIDTextField->SetText(QStringLiteral("990105194912310042"));
  EXPECT_EQ(Next(*page), QStringLiteral("请输入正确的身份证号码")) << "a wrong check character";
  page->FIDTextField->SetText(QStringLiteral("99010519491231004X"));
  Tap(*page, ReseEditViewController::kYesButtonTag);
  EXPECT_EQ(page->FYESImageView->ImageName(), QStringLiteral("业务办理-单选-选中.png"));
  // Answering "yes" brings the permit row back, and the mobile row returns to its own frame,
  // FTelRect.
  EXPECT_EQ(page->FTelView->geometry(), page->FTelRect);
  EXPECT_EQ(Next(*page), QStringLiteral("请输入居住证编号"));
  page->FResiTextField->SetText(QStringLiteral("JZ2026001"));

  // Emptied and left: no prefilled mobile, so it stays empty and is asked for.
  page->FTelTextField->BecomeFirstResponder();
  EXPECT_TRUE(page->FTelTextField->Text().isEmpty());
  // Left by the keyboard bar's "隐藏键盘", which slides the form back.
  page->HiddenKeyboard();
  Settle();
  EXPECT_TRUE(page->FTelTextField->Text().isEmpty());
  EXPECT_EQ(Next(*page), QStringLiteral("请输入正确的手机号码"));

  // The kind from the drop-down; a passport number of one character passes.
  testing_support::TapInWindow(platform::ViewWithTag(page->View(), ReseEditViewController::kKindButtonTag));
  ASSERT_TRUE(page->FSelectTypeTableView->isVisible());
  testing_support::ChooseListRow(page->FSelectTypeTableView, 1);
  EXPECT_FALSE(page->FSelectTypeTableView->isVisible());
  EXPECT_EQ(page->FIDTypeTextField->Text(), QStringLiteral("护照"));
  EXPECT_FALSE(page->FAreaView->isVisibleTo(page->View()));
  page->FIDTextField->SetText(QString());
  EXPECT_EQ(Next(*page), QStringLiteral("请输入军官证或者护照编号"));
  page->FIDTextField->SetText(QStringLiteral("E*"));
  page->FTelTextField->SetText(QStringLiteral("13900139001"));
  // All checks pass: no alert, the record is written, and the next page is pushed.
  EXPECT_EQ(Next(*page), QString());
  auto record = ReseEditData::ShareReseEditData();
  EXPECT_EQ(record->FIDString, QStringLiteral("E*")) << "without a prefill the typed number is kept as typed";
  EXPECT_EQ(record->FIDTypeString, QStringLiteral("护照"));
  EXPECT_EQ(record->FTelString, QStringLiteral("13900139001"));
  EXPECT_EQ(record->FResiIDString, QStringLiteral("JZ2026001"));
  EXPECT_TRUE(Top<platform::ViewController>() != page) << "the station choice opened";
}

// Locked prefill: the name, document and mobile fields are filled and disabled. The document shows
// masked while the record gets the full number. Only the residence answer and permit number stay
// editable, and the document kind cannot be changed.
TEST_F(ReseEditTest, LockedPrefillFillsMasksAndKeepsOnlyTheAnswerOpen) {
  ASSERT_TRUE(LogIn());
  auto page = Open();  // the stand-in's approved personal information: locked, with a permit asked
  EXPECT_EQ(page->FNameTextField->Text(), page->FShowItemData.value("CustomerName").toString());
  EXPECT_FALSE(page->FNameTextField->isEnabled());
  EXPECT_FALSE(page->FIDTextField->isEnabled());
  EXPECT_FALSE(page->FTelTextField->isEnabled());
  const QString number = page->FShowItemData.value("NationalId").toString();
  // The field shows the masked form of the prefilled number, computed with the same static helper.
  EXPECT_EQ(page->FIDTextField->Text(), ReseEditViewController::HandleStringWithString(number, 0));
  EXPECT_TRUE(page->FIsIdPlacesBool);
  EXPECT_TRUE(page->FResiTextField->Text().isEmpty());
  EXPECT_TRUE(page->FResiTextField->isEnabled()) << "the permit number the office does not hold stays open";
  Tap(*page, ReseEditViewController::kKindButtonTag);
  EXPECT_FALSE(page->FSelectTypeTableView->isVisible()) << "the kind is fixed";
  Tap(*page, ReseEditViewController::kYesButtonTag);
  EXPECT_TRUE(page->FResiTextField->isEnabled());
  EXPECT_EQ(Next(*page), QStringLiteral("请输入居住证编号"));
  // Answering "no" disables the permit field again, so the next press no longer asks for it.
  Tap(*page, ReseEditViewController::kNoButtonTag);
  EXPECT_FALSE(page->FResiTextField->isEnabled());
  EXPECT_EQ(Next(*page), QString());
  auto record = ReseEditData::ShareReseEditData();
  EXPECT_EQ(record->FIDString, number) << "the unmasked number goes on";
  EXPECT_EQ(record->FTelString, page->FShowItemData.value("TelNo").toString());
  EXPECT_FALSE(record->FIsIdPlacesBool);
}

// A passport kind (PapersTypeId 7 here) hides the area and permit rows, and the mobile row moves
// up into the area row's frame. The mobile shows masked, empties on focus, comes back masked when
// left unchanged, and goes on unmasked.
TEST_F(ReseEditTest, APassportPrefillMovesTheMobileRowUpAndAMaskedMobileComesBack) {
  ASSERT_TRUE(LogIn(QStringLiteral("13900139000"), QStringLiteral("654321")));
  Prefill({{"CustomerName", QStringLiteral("林晓川")}, {"PapersTypeId", 7}, {"NationalId", QStringLiteral("E12345678")},
           {"TelNo", QStringLiteral("13700137000")}, {"IdPlaces", platform::Null()}, {"ResidenceNumber", platform::Null()}},
          false);
  auto page = Open();
  EXPECT_EQ(page->FIDTypeTextField->Text(), QStringLiteral("护照"));
  EXPECT_FALSE(page->FAreaView->isVisibleTo(page->View()));
  EXPECT_FALSE(page->FResiView->isVisibleTo(page->View()));
  EXPECT_EQ(page->FTelView->geometry(), page->FAreaView->geometry());
  // Nine characters are under the ten-character threshold of the masking rule, so the number shows
  // whole.
  EXPECT_EQ(page->FIDTextField->Text(), QStringLiteral("E12345678")) << "nine characters are not masked";
  EXPECT_EQ(page->FTelTextField->Text(), QStringLiteral("137*****000"));
  EXPECT_TRUE(page->FTelTextField->isEnabled());
  page->FTelTextField->BecomeFirstResponder();
  EXPECT_TRUE(page->FTelTextField->Text().isEmpty());
  page->FTelTextField->ResignFirstResponder();
  // Resigning with the field still empty restores the masked prefill rather than leaving it blank.
  EXPECT_EQ(page->FTelTextField->Text(), QStringLiteral("137*****000"));
  EXPECT_EQ(Next(*page), QString());
  EXPECT_EQ(ReseEditData::ShareReseEditData()->FTelString, QStringLiteral("13700137000"));
}

// A person taps a field where it shows and types on the keyboard: the keys must reach it, also
// for a field that the scroll view's keyboard-hiding tap lies over. An account without stored
// data types every field; the stand-in's approved one only the residence permit number.
class ReseEditTypingTest : public ReseEditTest, public testing::WithParamInterface<std::pair<const char*, const char*>> {};

// Each parameter is an account name and password for LogIn.
TEST_P(ReseEditTypingTest, TappedFieldsTakeTheKeyboard) {
  ASSERT_TRUE(LogIn(QString::fromLatin1(GetParam().first), QString::fromLatin1(GetParam().second)));
  auto page = Open();
  // The answer as the stand-in gave it; yes is tapped only when it said no.
  if (!page->FIsIdPlacesBool) Tap(*page, ReseEditViewController::kYesButtonTag);
  QList<platform::TextField*> fields{page->FResiTextField};
  // An enabled name field means nothing is locked, so all four text fields are exercised;
  // otherwise only the permit field is.
  if (page->FNameTextField->isEnabled()) fields = {page->FNameTextField, page->FIDTextField, page->FResiTextField, page->FTelTextField};
  for (platform::TextField* field : fields) {
    SCOPED_TRACE(field->placeholderText().toStdString());
    // Cleared first so the typed text is the field's whole content afterwards.
    field->SetText(QString());
    // The tap goes to the page view at the field's centre mapped into page coordinates. It is
    // hit-tested like a real touch, so a view lying over the field would catch it.
    platform::UserActions::Tap(page->View(), field->mapTo(page->View(), field->rect().center()));
    Settle();
    ASSERT_TRUE(field->IsFirstResponder());
    platform::UserActions::TypeOnKeyboard(page->View(), QStringLiteral("13700137000"));
    Settle();
    EXPECT_EQ(field->Text(), QStringLiteral("13700137000"));
  }
  // A tap beside the fields still puts the keyboard away.
  platform::UserActions::Tap(page->View(), QPoint(5, page->View()->height() - 5));
  Settle();
  EXPECT_FALSE(fields.last()->IsFirstResponder());
}

// Test names become "Account" followed by the account name, so each run shows which login it used.
INSTANTIATE_TEST_SUITE_P(Accounts, ReseEditTypingTest,
                         testing::Values(std::make_pair("13900139000", "654321"), std::make_pair("13800138000", "123456")),
                         [](const auto& info) { return std::string("Account") + info.param.first; });

// Opening creates the shared record and going back releases it, checked after pending events have
// run.
TEST_F(ReseEditTest, TheRecordLivesAsLongAsTheForm) {
  ASSERT_TRUE(LogIn());
  Open();
  ASSERT_TRUE(ReseEditData::Exists());
  Main().Back();
  Settle();
  testing_support::ProcessEvents();
  EXPECT_FALSE(ReseEditData::Exists());
}

}  // namespace
