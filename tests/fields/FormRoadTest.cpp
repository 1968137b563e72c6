/*
 * Drives a whole form page end to end through the shared FormOwner fixture. Fields are added in
 * order, initialised against the owner and its scroll view, then filled by taps, typing and
 * drop-down choices. Next stands in for the page's "next" button: it walks the owner's fields in
 * stacking order and stops at the first shown field whose check fails, so each step surfaces
 * exactly one message through LastMessage. The first test fills a new application, fixing each
 * failure Next reports in turn; the second builds a correction in which fields hold stored values
 * and review notes.
 */
#include "fields/HolderNameEditView.h"
#include "fields/HolderNumberEidtView.h"
#include "fields/PermittedToDriveTypeSelectView.h"
#include "fields/PlateNumberEidtView.h"
#include "fields/PlateTypeIdSelectView.h"
#include "fields/SafeStartTimeEidtView.h"
#include "fields/SendAddressEidtView.h"
#include "fields/TelEditView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "shell/ResourceList.h"
#include "tests/fields/FormFieldsFixture.h"

namespace testing_support {
namespace {

class FormRoadTest : public FormFieldsTest {
 protected:
  // What the page does on "next": the first field that fails stops it.
  bool Next() {
    // Fields of zero height are collapsed and are also left out of the layout by SetMainViewFram,
    // so they are skipped rather than checked. The vector keeps Add order, so the earliest added
    // failing field decides the message.
    for (DataEditorItemView* field : owner->fields)
      if (field->height() > 0 && !field->CheckSpecification()) return false;
    return true;
  }
};

TEST_F(FormRoadTest, ANewApplicationIsFilledPickedAndChecked) {
  // Login must succeed first because the holder name, number and telephone fields prefill from the
  // logged-in User record, which is checked below.
  ASSERT_TRUE(LogIn());
  auto* name = owner->Add(new HolderNameEditView);
  auto* number = owner->Add(new HolderNumberEidtView);
  auto* telephone = owner->Add(new TelEditView);
  // The three text fields share one set-up; initialising against the owner routes their messages,
  // scroll offsets and relayout requests to it.
  for (DataEditorTextItemView* field : std::initializer_list<DataEditorTextItemView*>{name, number, telephone}) {
    field->InitViewWithViewViewController(owner.get(), owner->scroll);
    field->SetISRequired(true);
  }
  auto* type = owner->Add(new PlateTypeIdSelectView);
  type->InitViewWithViewViewController(owner.get(), owner->scroll, ResourceList::Texts(QStringLiteral("PlateTypes")));
  type->SetISRequired(true);
  auto* plate = owner->Add(new PlateNumberEidtView);
  plate->InitViewWithViewViewController(owner.get(), owner->scroll, ResourceList::Texts(QStringLiteral("LicenseReferred")));
  plate->SetISRequired(true);
  // The address is fully set up before Add places it. An empty data list leaves every part blank,
  // which Next later reports.
  auto* address = new SendAddressEidtView;
  address->InitDataWithViewController(owner.get(), owner->scroll);
  address->SetISRequired(true);
  address->InitViewWithData({});
  owner->Add(address);
  auto* permitted = owner->Add(new PermittedToDriveTypeSelectView);
  permitted->InitViewWithViewViewController(owner.get(), owner->scroll, {});
  permitted->SetISRequired(true);
  auto* date = owner->Add(new SafeStartTimeEidtView);
  date->InitViewWithViewViewController(owner.get(), owner->scroll);
  date->InitView();
  date->SetISRequired(true);

  // Stars, and the holder's own data from the logged-in record.
  EXPECT_EQ(name->FSignImageView()->ImageName(), DataEditorItemView::kRequiredImage);
  EXPECT_EQ(name->GetEditContent(), User().UserName.value_or(QString()));
  EXPECT_FALSE(name->GetEditContent().isEmpty());
  EXPECT_EQ(number->GetEditContent(), User().CredentialsNumber.value_or(QString()));
  // The telephone prefill also comes from the logged-in record; only its length, 11 characters, is
  // pinned here.
  EXPECT_EQ(telephone->GetEditContent().size(), 11);

  // Next stops at the first field that fails: the empty plate.
  EXPECT_FALSE(Next());
  // Name, number and telephone are prefilled and the type has its default, so the empty plate is
  // the first failure, and its text field takes the focus.
  EXPECT_EQ(LastMessage(), "号牌号码不能为空");
  EXPECT_TRUE(plate->FPlateNumberTextField()->IsFirstResponder());

  // Tapping the type button opens the shared drop-down through the owner. Choosing a row writes it
  // back to the field by the list's select type and hides the list.
  platform::UserActions::Tap(type->FSelectButton());
  owner->ChooseRow(QStringLiteral("挂车"));
  // Lower-case "b12345" comes back as the prefix, the first entry of the prefix list, plus the
  // upper-cased text once editing ends.
  platform::UserActions::TypeText(plate->FPlateNumberTextField(), QStringLiteral("b12345"));
  plate->FPlateNumberTextField()->ResignFirstResponder();
  EXPECT_EQ(plate->GetEditContent(), "京B12345");
  EXPECT_FALSE(Next());
  EXPECT_EQ(LastMessage(), "请填写正确的号牌号码");  // a trailer's plate is one shorter
  // One backspace leaves "B1234", which validateCarNo accepts for a trailer.
  platform::UserActions::Tap(plate->FPlateNumberTextField());
  platform::UserActions::PressBackspace(plate->FPlateNumberTextField());
  plate->FPlateNumberTextField()->ResignFirstResponder();

  // The street is still empty after the district is picked, so the next stop is the address.
  platform::UserActions::Tap(address->ListButton(2));
  owner->ChooseRow(QStringLiteral("澜桥区"));
  EXPECT_FALSE(Next());
  EXPECT_EQ(LastMessage(), "收件地址不能为空");
  platform::UserActions::TypeText(address->FAddressTextView(), QStringLiteral("澄星路三段1号"));
  address->FAddressTextView()->ResignFirstResponder();
  EXPECT_EQ(address->GetPostWay(), 1);

  EXPECT_FALSE(Next());
  EXPECT_EQ(LastMessage(), "请选择准驾车型");
  platform::UserActions::Tap(permitted->PositionButton(0));
  owner->ChooseRow(QStringLiteral("C1"));

  EXPECT_FALSE(Next());
  EXPECT_EQ(LastMessage(), "保险生效日期不能为空");
  EXPECT_TRUE(date->FTextField()->IsFirstResponder());
  // A date two months back is confirmed on the picker; the field stores it as yyyy-MM-dd, compared
  // at the end.
  date->Picker()->SetDate(platform::Clock::Now().date().addMonths(-2));
  date->SelectDateButtonDown();

  EXPECT_TRUE(Next());
  // The trailer sits at index 5 of the PlateTypes list, and its ID reads 6, one above the index.
  EXPECT_EQ(type->GetSelectID(), 6);
  EXPECT_EQ(permitted->JoinedContent(), "C1");
  EXPECT_EQ(date->GetEditContent(), platform::Clock::Now().date().addMonths(-2).toString("yyyy-MM-dd"));
}

TEST_F(FormRoadTest, ACorrectionShowsTicksCrossesAndNotes) {
  // No login here; clearing messages first keeps an earlier toast from counting as the last
  // message.
  ClearMessages();
  auto* name = owner->Add(new HolderNameEditView);
  name->InitViewWithViewViewController(owner.get(), owner->scroll);
  name->SetEditContent(QStringLiteral("张伟"));
  // An empty tip with true marks the name approved, which locks its text field. The number gets a
  // note with false, a rejection, whose label is shown.
  name->SetTipString(QString(), true);
  auto* number = owner->Add(new HolderNumberEidtView);
  number->InitViewWithViewViewController(owner.get(), owner->scroll);
  number->SetEditContent(QStringLiteral("99010519491231004X"));
  number->SetTipString(QStringLiteral("身份证号与证件照片不符"), false);
  auto* telephone = owner->Add(new TelEditView);
  telephone->InitViewWithViewViewController(owner.get(), owner->scroll);
  telephone->SetISRequired(true);
  auto* type = owner->Add(new PlateTypeIdSelectView);
  type->InitViewWithViewViewController(owner.get(), owner->scroll, ResourceList::Texts(QStringLiteral("PlateTypes")));
  // Check content "2" picks the type with code 2, index 1 in PlateTypes.
  type->SetCheckContent(QStringLiteral("2"));
  type->SetTipString(QString(), true);
  auto* address = new SendAddressEidtView;
  address->InitDataWithViewController(owner.get(), owner->scroll);
  address->SetISRequired(true);
  // The four strings follow the home cascade that ResourceListTest checks: province, city,
  // district, then street.
  address->InitViewWithData({"Tirranel", "Veskor", "澜桥区", "澄星路三段1号"});
  owner->Add(address);
  // Relayout once all fields are in; ProcessEvents lets posted work run before visibility is
  // checked.
  owner->SetMainViewFram(0);
  ProcessEvents();

  EXPECT_FALSE(name->FTextField()->isEnabled());
  EXPECT_EQ(type->GetEditContent(), "小型汽车");
  EXPECT_FALSE(type->FSelectButton()->isEnabled());
  EXPECT_TRUE(number->FTipLabel()->isVisible());
  // A rejected field whose content is unchanged fails with a request to change it, even though the
  // identity number itself is valid.
  EXPECT_FALSE(Next());
  EXPECT_EQ(LastMessage(), "请修改身份证号内容");
  WriteScreenshot(QStringLiteral("form-fields"), owner->scroll);
}

}  // namespace
}  // namespace testing_support
