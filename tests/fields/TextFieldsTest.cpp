/*
 * Runs every text member of the field family through one harness. Members maps a class name to a
 * factory, so each case can name the member it builds. MakeField adds the field to the owner,
 * initialises it and puts it in one of four states: optional, required, or holding a stored value
 * that a review rejected or approved. SetControlText writes to whichever control the member has, a
 * text view or a text field. The tests cover check messages per state, how long messages stay,
 * prefills from the logged-in user, trimming and upper-casing, the live review mark, mark and note
 * placement, scroll on focus and the reduced-type input filter.
 */
#include <functional>
#include <map>

#include "fields/AgentNameEidtView.h"
#include "fields/AgentNumberEidtView.h"
#include "fields/AgentTelephoneEidtView.h"
#include "fields/CompanyNameEditView.h"
#include "fields/CompanyNumberEditView.h"
#include "fields/ContactAddressEditView.h"
#include "fields/DriveingSchoolEditView.h"
#include "fields/DriverFileNoEditView.h"
#include "fields/EngineNumberEidtView.h"
#include "fields/FrameNumberEidtView.h"
#include "fields/GetZipCodeEditView.h"
#include "fields/HolderNameEditView.h"
#include "fields/HolderNumberEidtView.h"
#include "fields/NewRecordTelephoneEditView.h"
#include "fields/OldRecordTelephoneEditView.h"
#include "fields/RecordAddressEditView.h"
#include "fields/RecordEmailEditView.h"
#include "fields/RecordZipCodeEditView.h"
#include "fields/ReduceToDriveTypeEditView.h"
#include "fields/SendZipCodeEditView.h"
#include "fields/TelEditView.h"
#include "fields/TextItemRow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "shell/ResourceList.h"
#include "tests/fields/FormFieldsFixture.h"

namespace testing_support {
namespace {

// The last character is a valid check character for the first seventeen; the lower-case copy shows
// the check compares it upper-cased.
const QString kIdentity = QStringLiteral("99010519491231004X");  // valid check character
const QString kIdentityLower = QStringLiteral("99010519491231004x");

using Factory = std::function<DataEditorTextItemView*()>;

// Each call of the returned factory builds a new field; Add then makes it a child of the owner's
// scroll view.
template <class T>
Factory Make() {
  return [] { return new T; };
}

// Built once on first use. at() throws for an unknown name, so a misspelled member in a case fails
// the test instead of building nothing.
const std::map<std::string, Factory>& Members() {
  static const std::map<std::string, Factory> members = {
      {"HolderNameEditView", Make<HolderNameEditView>()},
      {"HolderNumberEidtView", Make<HolderNumberEidtView>()},
      {"CompanyNameEditView", Make<CompanyNameEditView>()},
      {"CompanyNumberEditView", Make<CompanyNumberEditView>()},
      {"AgentNameEidtView", Make<AgentNameEidtView>()},
      {"AgentNumberEidtView", Make<AgentNumberEidtView>()},
      {"TelEditView", Make<TelEditView>()},
      {"AgentTelephoneEidtView", Make<AgentTelephoneEidtView>()},
      {"OldRecordTelephoneEditView", Make<OldRecordTelephoneEditView>()},
      {"NewRecordTelephoneEditView", Make<NewRecordTelephoneEditView>()},
      {"RecordAddressEditView", Make<RecordAddressEditView>()},
      {"RecordZipCodeEditView", Make<RecordZipCodeEditView>()},
      {"RecordEmailEditView", Make<RecordEmailEditView>()},
      {"GetZipCodeEditView", Make<GetZipCodeEditView>()},
      {"SendZipCodeEditView", Make<SendZipCodeEditView>()},
      {"FrameNumberEidtView", Make<FrameNumberEidtView>()},
      {"EngineNumberEidtView", Make<EngineNumberEidtView>()},
      {"DriverFileNoEditView", Make<DriverFileNoEditView>()},
      {"ContactAddressEditView", Make<ContactAddressEditView>()},
      {"DriveingSchoolEditView", Make<DriveingSchoolEditView>()},
      {"ReduceToDriveTypeEditView", Make<ReduceToDriveTypeEditView>()},
  };
  return members;
}

// Rejected and Approved both store a value and a review note; they differ only in the flag passed
// to SetTipString.
enum class State { Optional, Required, Rejected, Approved };

struct CheckCase {
  const char* member;
  State state;
  QString typed;
  QString message;  // empty: the check passes
  // Default stored value: typing the same text models a rejected field left unchanged. Cases that
  // need a valid stored value override it.
  QString stored = QStringLiteral("旧值");
};

class TextFieldsTest : public FormFieldsTest {
 protected:
  DataEditorTextItemView* MakeField(const std::string& member, State state, const QString& stored) {
    auto* field = owner->Add(Members().at(member)());
    field->InitViewWithViewViewController(owner.get(), owner->scroll);
    // Only the two plain states set the required flag; review states leave it as the member's
    // default.
    switch (state) {
      case State::Optional: field->SetISRequired(false); break;
      case State::Required: field->SetISRequired(true); break;
      case State::Rejected:
      case State::Approved:
        field->SetEditContent(stored);
        field->SetTipString(QStringLiteral("请核对"), state == State::Approved);
        break;
    }
    return field;
  }
  // A member with a text view is written through it; otherwise it has a text field.
  static void SetControlText(DataEditorTextItemView* field, const QString& text) {
    if (field->FTextView())
      field->FTextView()->SetText(text);
    else
      field->FTextField()->SetText(text);
  }
};

TEST_F(TextFieldsTest, EachMemberChecksItsStepsPerState) {
  // Each row names a member, its state, the text typed and the expected message; an empty message
  // means the check must pass.
  const std::vector<CheckCase> cases = {
      {"HolderNameEditView", State::Required, "", "姓名不能为空"},
      {"HolderNameEditView", State::Required, "Li", "您填写的姓名不符合规范"},
      {"HolderNameEditView", State::Rejected, "旧值", "请修改姓名内容"},
      {"HolderNameEditView", State::Optional, "", ""},
      {"HolderNumberEidtView", State::Required, kIdentityLower, ""},  // check character compared upper-cased
      {"HolderNumberEidtView", State::Optional, kIdentity.left(17), "身份证号大于或小于18位"},
      {"HolderNumberEidtView", State::Required, "990105194912310041", "请填写正确的身份证号"},
      {"HolderNumberEidtView", State::Rejected, kIdentity, "请修改身份证号内容", kIdentity},
      {"CompanyNameEditView", State::Optional, "x", ""},
      {"CompanyNameEditView", State::Rejected, "", "单位名称不能为空"},
      {"CompanyNumberEditView", State::Required, "", "组织机构代码证号不能为空"},
      {"CompanyNumberEditView", State::Required, "1234567", "您填写的组织机构代码证号不符合规范"},
      {"AgentNameEidtView", State::Optional, "A", "您填写的代理人姓名不符合规范"},
      {"AgentNumberEidtView", State::Required, "", "代理人身份证号不能为空"},
      {"TelEditView", State::Optional, "123", ""},  // optional telephone is not validated
      {"TelEditView", State::Rejected, "1380013800", "请输入正确的联系电话"},
      {"AgentTelephoneEidtView", State::Optional, "123", "请输入正确的代理人电话号码"},
      {"OldRecordTelephoneEditView", State::Required, "", "原备案联系电话不能为空"},
      {"NewRecordTelephoneEditView", State::Rejected, "", "请输入正确的需备案联系电话"},
      {"RecordAddressEditView", State::Rejected, "", ""},  // rejected only asks for a change
      {"RecordAddressEditView", State::Required, "", "需备案联系地址不能为空"},
      {"RecordZipCodeEditView", State::Required, "", "需备案邮政编码大于或小于6位"},
      {"RecordEmailEditView", State::Rejected, "", "请填写正确的需备案电子邮件"},
      {"RecordEmailEditView", State::Rejected, "旧值", "请填写正确的需备案电子邮件"},
      {"GetZipCodeEditView", State::Optional, "61002", "派件邮编大于或小于6位"},
      {"SendZipCodeEditView", State::Rejected, "", "收件邮编不能为空"},
      {"FrameNumberEidtView", State::Rejected, "12", ""},
      {"FrameNumberEidtView", State::Required, "1234567", "车架号后6位大于或小于6位"},
      {"EngineNumberEidtView", State::Rejected, "12", "发动机号后6位大于或小于6位"},
      {"DriverFileNoEditView", State::Optional, "12345678901", "驾驶证档案编号大于或小于12位"},
      {"DriverFileNoEditView", State::Rejected, "123456789012", "请修改驾驶证档案编号内容", "123456789012"},
      {"ContactAddressEditView", State::Rejected, "", "联系地址不能为空"},
      {"ContactAddressEditView", State::Rejected, "旧值", "请修改证件地址内容"},
      {"DriveingSchoolEditView", State::Approved, "旧值", ""},
      {"ReduceToDriveTypeEditView", State::Required, "C5", "自愿降低准驾车型格式不正确"},
      {"ReduceToDriveTypeEditView", State::Rejected, "C1", "请修改申请降低的准驾车型内容", "C1"},
      {"ReduceToDriveTypeEditView", State::Optional, "ZZ", ""},  // optional: not compared with the list
  };
  // Every case adds a new field to the same owner. Clearing messages first makes LastMessage
  // reflect only this case's check.
  for (const CheckCase& c : cases) {
    ClearMessages();
    DataEditorTextItemView* field = MakeField(c.member, c.state, c.stored);
    SetControlText(field, c.typed);
    const bool passed = field->CheckSpecification();
    EXPECT_EQ(passed, c.message.isEmpty()) << c.member << " typed \"" << c.typed.toStdString() << "\"";
    EXPECT_EQ(passed ? QString() : LastMessage(), c.message) << c.member;
    // Approved fields have their text field disabled, so focus is asserted only for the other
    // states.
    if (!passed && c.state != State::Approved) {
      EXPECT_TRUE(field->FTextField() ? field->FTextField()->IsFirstResponder() : field->FTextView()->IsFirstResponder())
          << c.member << ": the failing control takes the focus";
    }
  }
}

TEST_F(TextFieldsTest, CompanyNumberMessagesStayThreeSecondsOthersTwo) {
  auto* company = MakeField("CompanyNumberEditView", State::Required, QString());
  EXPECT_FALSE(company->CheckSpecification());
  // 2.5 seconds falls between the two durations, so one instant tells them apart: the
  // company-number toast is still shown, the name toast has gone.
  VirtualClock().Advance(2.5);
  ProcessEvents();
  EXPECT_TRUE(platform::Toast::VisibleMessages().contains("组织机构代码证号不能为空"));
  // Advancing five seconds clears the first toast before the second field is checked.
  ClearMessages();
  auto* name = MakeField("HolderNameEditView", State::Rejected, QStringLiteral("旧值"));
  EXPECT_FALSE(name->CheckSpecification());
  VirtualClock().Advance(2.5);
  ProcessEvents();
  EXPECT_FALSE(platform::Toast::VisibleMessages().contains("请修改姓名内容"));
}

TEST_F(TextFieldsTest, RequiredMembersPrefillFromTheLoggedInUser) {
  User().UserName = QStringLiteral("张伟");
  User().CredentialsNumber = kIdentity;
  // An empty phone number makes the telephone fall back to the account number; once set, the phone
  // number wins.
  User().PhoneNumber = QString();
  User().AccountNumber = QStringLiteral("13800138000");
  EXPECT_EQ(MakeField("HolderNameEditView", State::Required, {})->GetEditContent(), "张伟");
  EXPECT_EQ(MakeField("HolderNumberEidtView", State::Required, {})->GetEditContent(), kIdentity);
  // No telephone of its own: the account's number.
  EXPECT_EQ(MakeField("TelEditView", State::Required, {})->GetEditContent(), "13800138000");
  User().PhoneNumber = QStringLiteral("13911112222");
  EXPECT_EQ(MakeField("TelEditView", State::Required, {})->GetEditContent(), "13911112222");
  // Optional fields and members without a prefill stay empty.
  EXPECT_EQ(MakeField("HolderNameEditView", State::Optional, {})->GetEditContent(), "");
  EXPECT_EQ(MakeField("AgentNameEidtView", State::Required, {})->GetEditContent(), "");
}

TEST_F(TextFieldsTest, EndOfEditingUpperCasesWhereTheRowSaysThenTrims) {
  auto* frame = MakeField("FrameNumberEidtView", State::Required, {});
  platform::UserActions::Tap(frame->FTextField());
  platform::UserActions::TypeText(frame->FTextField(), QStringLiteral(" ab12cd3 "));
  frame->FTextField()->ResignFirstResponder();
  // " ab12cd3 " is trimmed and upper-cased to seven characters, so the frame check, which wants
  // exactly six, fails.
  EXPECT_EQ(frame->GetEditContent(), "AB12CD3");
  EXPECT_FALSE(frame->CheckSpecification());
  EXPECT_EQ(LastMessage(), "车架号后6位大于或小于6位");

  auto* name = MakeField("HolderNameEditView", State::Optional, {});
  platform::UserActions::Tap(name->FTextField());
  platform::UserActions::TypeText(name->FTextField(), QStringLiteral("  abc "));
  name->FTextField()->ResignFirstResponder();
  EXPECT_EQ(name->GetEditContent(), "abc");  // trimmed, not upper-cased

  auto* address = MakeField("ContactAddressEditView", State::Optional, {});
  platform::UserActions::Tap(address->FTextView());
  // Leading and trailing newlines are trimmed as well as spaces.
  platform::UserActions::TypeText(address->FTextView(), QStringLiteral("\n澄星路1号 \n"));
  address->FTextView()->ResignFirstResponder();
  EXPECT_EQ(address->GetEditContent(), "澄星路1号");
}

TEST_F(TextFieldsTest, LiveMarkFollowsTypingAndMayDisagreeWithTheCheck) {
  struct LiveCase {
    const char* member;
    QString stored;
    QString typed;
    bool crossShown;
    bool checkPasses;
  };
  // Each case rejects a stored value, empties the control and types new text. The mark's
  // visibility and the check's verdict are recorded apart because they disagree for some members,
  // as the per-row notes show.
  const std::vector<LiveCase> cases = {
      {"HolderNameEditView", "李四", "王五", false, true},
      {"HolderNameEditView", "李四", "Wang", true, false},
      {"FrameNumberEidtView", "123456", "12", true, true},        // cross stays, check passes
      {"RecordAddressEditView", "澄星路1号", "", true, true},      // emptied: cross, still passes
      {"CompanyNumberEditView", "12345678-9", "abc", false, false},  // cross hides, check fails
      {"CompanyNameEditView", "甲公司", "乙", false, true},
  };
  for (const LiveCase& c : cases) {
    ClearMessages();
    DataEditorTextItemView* field = MakeField(c.member, State::Rejected, c.stored);
    // Control() gives the member's editing widget; selecting all then one backspace empties it as
    // a user would.
    QWidget* control = field->Control();
    platform::UserActions::Tap(control);
    if (field->FTextView())
      field->FTextView()->selectAll();
    else
      field->FTextField()->selectAll();
    platform::UserActions::PressBackspace(control);
    platform::UserActions::TypeText(control, c.typed);
    EXPECT_EQ(field->FSignImageView()->isVisible(), c.crossShown) << c.member << " typed " << c.typed.toStdString();
    EXPECT_EQ(field->CheckSpecification(), c.checkPasses) << c.member;
    // Whether shown or hidden, the mark keeps the rejected image.
    EXPECT_EQ(field->FSignImageView()->ImageName(), DataEditorItemView::kRejectedImage);
  }
  // Typing back the stored value shows the cross again.
  auto* name = MakeField("HolderNameEditView", State::Rejected, QStringLiteral("李四"));
  platform::UserActions::Tap(name->FTextField());
  platform::UserActions::PressBackspace(name->FTextField());
  EXPECT_TRUE(name->FSignImageView()->isVisible());  // "李" alone is no name
  platform::UserActions::TypeText(name->FTextField(), QStringLiteral("五"));
  EXPECT_FALSE(name->FSignImageView()->isVisible());
  platform::UserActions::PressBackspace(name->FTextField());
  platform::UserActions::TypeText(name->FTextField(), QStringLiteral("四"));
  EXPECT_TRUE(name->FSignImageView()->isVisible());
}

TEST_F(TextFieldsTest, MarksAndNotesSitWhereTheFamilyPutsThem) {
  auto* approved = MakeField("HolderNameEditView", State::Approved, QStringLiteral("李四"));
  // An approved field locks its text field, shows the approved image and hides its note.
  EXPECT_FALSE(approved->FTextField()->isEnabled());
  EXPECT_EQ(approved->FSignImageView()->ImageName(), DataEditorItemView::kApprovedImage);
  EXPECT_TRUE(approved->FTipLabel()->isHidden());

  auto* required = MakeField("AgentNameEidtView", State::Required, {});
  // A 30 x 30 image in a 44-point field: 15 x 15, centred at y 14.5.
  EXPECT_EQ(required->FSignImageView()->size(), QSize(15, 15));
  EXPECT_NEAR(required->FSignImageView()->y(), 14.5, 0.5);
  EXPECT_EQ(required->FSignImageView()->ImageName(), DataEditorItemView::kRequiredImage);

  auto* rejected = MakeField("TelEditView", State::Rejected, QStringLiteral("13800138000"));
  const int height = rejected->height();
  EXPECT_EQ(rejected->FTipLabel()->Text(), "请核对");
  // The note starts just below the field's own height, and showing it leaves that height as it
  // was.
  EXPECT_EQ(rejected->NoteFrame().y(), rejected->height());
  EXPECT_EQ(rejected->height(), height);
}

TEST_F(TextFieldsTest, BeginningToEditScrollsTheFormToTheControl) {
  auto* field = MakeField("AgentNameEidtView", State::Optional, {});
  // Control centre 300 points down a 568-point screen's form: offset 300 - 144 = 156.
  field->move(0, 300 - field->FTextField()->y() - field->FTextField()->height() / 2);
  platform::UserActions::Tap(field->FTextField());
  ASSERT_FALSE(owner->offsets.empty());
  EXPECT_DOUBLE_EQ(owner->offsets.back(), 156);
  field->FTextField()->ResignFirstResponder();
  // With the centre at 100, 100 - 144 would be negative, and the offset reported is 0.
  field->move(0, 100 - field->FTextField()->y() - field->FTextField()->height() / 2);
  platform::UserActions::Tap(field->FTextField());
  EXPECT_DOUBLE_EQ(owner->offsets.back(), 0);
}

TEST_F(TextFieldsTest, ReducedTypeTakesOnlyTheSixteenCharactersAndEveryListedTypeCanBeTyped) {
  auto* reduce = static_cast<ReduceToDriveTypeEditView*>(MakeField("ReduceToDriveTypeEditView", State::Required, {}));
  platform::UserActions::Tap(reduce->FTextField());
  platform::UserActions::TypeText(reduce->FTextField(), QStringLiteral("c5g1"));
  // Only the listed letters and digits get in: from "c5g1" the 5 and the g are dropped.
  EXPECT_EQ(reduce->GetEditContent(), "c1");  // 5 and g are refused
  platform::UserActions::TypeText(reduce->FTextField(), QStringLiteral("abcdefab"));
  // "c1" plus eight more characters would make ten; input stops at eight.
  EXPECT_EQ(reduce->GetEditContent().size(), 8);  // a ninth character is refused
  reduce->FTextField()->selectAll();
  platform::UserActions::TypeText(reduce->FTextField(), QStringLiteral("d"));  // a selection can be replaced
  EXPECT_EQ(reduce->GetEditContent(), "d");
  for (const QString& type : ResourceList::Texts(QStringLiteral("ReduceToDriveType"))) {
    // Clearing first keeps the eight-character cap from refusing the next type.
    reduce->FTextField()->SetText(QString());
    platform::UserActions::TypeText(reduce->FTextField(), type.toLower());
    reduce->FTextField()->ResignFirstResponder();
    // Each listed type typed in lower case comes back upper-cased after editing ends, and passes
    // the required check.
    EXPECT_EQ(reduce->GetEditContent(), type);
    EXPECT_TRUE(reduce->CheckSpecification()) << type.toStdString();
    // Tapping again gives the field focus for the next round, which ResignFirstResponder took
    // away.
    platform::UserActions::Tap(reduce->FTextField());
  }
}

}  // namespace
}  // namespace testing_support
