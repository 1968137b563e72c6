/*
 * Tests fields made of several controls: the identity place (a yes/no answer plus a number), the
 * chained permitted driving types, the requested driving type, the plate number with its prefix
 * list and per-type format, and the insurance start date. MakeIdPlaces builds a field without
 * adding it, so each test can initialise or restore it before owner->Add. MakePlate adds first and
 * then loads the LicenseReferred prefixes. TypeNumber ends every edit by giving up focus, because
 * the end of editing is when the number is upper-cased. The date test runs on the fixture's
 * virtual clock, so "today" is fixed while the cases run.
 */
#include "fields/IdPlacesSelectView.h"
#include "fields/PermittedToDriveTypeSelectView.h"
#include "fields/PlateNumberEidtView.h"
#include "fields/PlateTypeIdSelectView.h"
#include "fields/RequestToDriveTypeSelectView.h"
#include "fields/SafeStartTimeEidtView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "shell/PublicFunction.h"
#include "shell/ResourceList.h"
#include "tests/support/WindowTaps.h"
#include "tests/fields/FormFieldsFixture.h"

namespace testing_support {
namespace {

class CompositeFieldsTest : public FormFieldsTest {
 protected:
  IdPlacesSelectView* MakeIdPlaces() {
    // Not added to the owner here: callers set the required flag or the stored content first and
    // add the field afterwards.
    auto* field = new IdPlacesSelectView;
    field->SetHolderNatureIDSelectWithViewController(owner.get(), owner->scroll);
    return field;
  }
  PlateNumberEidtView* MakePlate(bool required = true) {
    auto* plate = owner->Add(new PlateNumberEidtView);
    plate->InitViewWithViewViewController(owner.get(), owner->scroll, ResourceList::Texts(QStringLiteral("LicenseReferred")));
    plate->SetISRequired(required);
    return plate;
  }
  static void TypeNumber(PlateNumberEidtView* plate, const QString& number) {
    // The number is cleared first, so typing replaces it instead of adding to it.
    plate->FPlateNumberTextField()->SetText(QString());
    platform::UserActions::Tap(plate->FPlateNumberTextField());
    platform::UserActions::TypeText(plate->FPlateNumberTextField(), number);
    // Giving up focus ends the edit, and that is when the number is upper-cased.
    plate->FPlateNumberTextField()->ResignFirstResponder();
  }
};

TEST_F(CompositeFieldsTest, IdentityPlaceSendsABlankForNoAndKeepsTheNumberForYes) {
  auto* places = MakeIdPlaces();
  places->SetISRequired(false);
  places->IniteView();
  owner->Add(places);
  const int noHeight = places->height();
  EXPECT_EQ(places->GetSelectContent(), "否");
  // A "否" answer sends a single blank rather than an empty string.
  EXPECT_EQ(places->GetEditContent(), " ");
  EXPECT_FALSE(places->GetIdPlacesBool());
  EXPECT_TRUE(places->CheckSpecification());

  places->YESButtonDwon();
  Turn();
  EXPECT_GT(places->height(), noHeight);
  // Showing the number row makes the owner lay out the form once.
  EXPECT_EQ(owner->relayouts, 1);
  platform::UserActions::Tap(places->FTextField());
  platform::UserActions::TypeText(places->FTextField(), QStringLiteral(" 9901001 "));
  places->FTextField()->ResignFirstResponder();
  // Surrounding spaces are trimmed from the typed number.
  EXPECT_EQ(places->GetEditContent(), "9901001");
  places->NOButtonDwon();
  EXPECT_EQ(places->height(), noHeight);
  EXPECT_EQ(places->GetEditContent(), " ");
  places->YESButtonDwon();
  // "否" only hides the number; switching back to "是" returns the number typed before.
  EXPECT_EQ(places->GetEditContent(), "9901001");

  auto* required = MakeIdPlaces();
  required->SetISRequired(true);
  required->IniteView();
  owner->Add(required);
  required->YESButtonDwon();
  EXPECT_FALSE(required->CheckSpecification());
  EXPECT_EQ(LastMessage(), "居住证号码不能为空");
}

TEST_F(CompositeFieldsTest, IdentityPlaceReturnedAsYesOrNo) {
  auto* yes = MakeIdPlaces();
  // The stored value holds the yes/no answer and the number, joined with "|".
  yes->SetCheckContent(QStringLiteral("是|9901001"));
  yes->SetTipString(QStringLiteral("号码有误"), false);
  owner->Add(yes);
  EXPECT_FALSE(yes->CheckSpecification());
  EXPECT_EQ(LastMessage(), "请修改居住证号内容");
  yes->NOButtonDwon();
  // Changing the answer counts as a change, so the rejected field passes.
  EXPECT_TRUE(yes->CheckSpecification());

  auto* no = MakeIdPlaces();
  no->SetCheckContent(QStringLiteral("否"));
  no->SetTipString(QStringLiteral("请核对"), false);
  owner->Add(no);
  EXPECT_FALSE(no->CheckSpecification());
  EXPECT_EQ(LastMessage(), "请修改是否是异地身份证单选选项");
  no->YESButtonDwon();
  no->FTextField()->SetText(QStringLiteral("9901002"));
  // Moving from the stored "否" to "是" with a number passes.
  EXPECT_TRUE(no->CheckSpecification());

  // A yes without its number shows an empty number.
  auto* bare = MakeIdPlaces();
  bare->SetCheckContent(QStringLiteral("是"));
  EXPECT_TRUE(bare->GetIdPlacesBool());
  EXPECT_EQ(bare->GetEditContent(), "");
  delete bare;
}

TEST_F(CompositeFieldsTest, PermittedTypesChainAndAChoiceClearsTheLaterPositions) {
  auto* permitted = owner->Add(new PermittedToDriveTypeSelectView);
  permitted->InitViewWithViewViewController(owner.get(), owner->scroll, {});
  permitted->SetISRequired(true);
  EXPECT_FALSE(permitted->CheckSpecification());
  EXPECT_EQ(LastMessage(), "请选择准驾车型");

  platform::UserActions::Tap(permitted->PositionButton(0));
  EXPECT_EQ(owner->opened.back().selectType, 26);
  // Position 0 offers 13 first types.
  EXPECT_EQ(owner->opened.back().rows.size(), 13);
  owner->ChooseRow(QStringLiteral("A1"));
  platform::UserActions::Tap(permitted->PositionButton(1));
  EXPECT_EQ(owner->opened.back().selectType, 27);
  // Position 1 offers the follow-up types listed for A1.
  EXPECT_EQ(owner->opened.back().rows, PublicFunction::GetDrivingType("A1").value());
  owner->ChooseRow(QStringLiteral("D"));
  // Positions are joined with "|", and empty positions are left out.
  EXPECT_EQ(permitted->JoinedContent(), "A1|D");
  // A new first type empties positions 2 to 4.
  platform::UserActions::Tap(permitted->PositionButton(0));
  owner->ChooseRow(QStringLiteral("C1"));
  EXPECT_EQ(permitted->JoinedContent(), "C1");
  // Position 3 stays enabled after the reset.
  EXPECT_TRUE(permitted->PositionButton(3)->isEnabled());
  // Position 3 with position 2 empty looks up "C1," which the list does not know.
  platform::UserActions::Tap(permitted->PositionButton(2));
  EXPECT_EQ(owner->opened.back().selectType, 26);
  // After the lookup fails, position 3 is disabled.
  EXPECT_FALSE(permitted->PositionButton(3)->isEnabled());

  // The requested type follows the first permitted type at the moment of the tap.
  auto* requested = owner->Add(new RequestToDriveTypeSelectView);
  requested->InitViewWithViewViewController(owner.get(), owner->scroll, {}, true);
  // The extra true argument makes the field start at A2.
  EXPECT_EQ(requested->GetEditContent(), "A2");
  platform::UserActions::Tap(requested->FSelectButton());
  EXPECT_EQ(owner->opened.back().selectType, 11);
  // The rows offered match the types that follow the first permitted type, which was C1 when the
  // tap happened.
  EXPECT_EQ(owner->opened.back().rows, QStringList({"A1", "A2", "A3", "B1", "B2"}));
}

TEST_F(CompositeFieldsTest, ReturnedPermittedTypesComeBackPerPosition) {
  auto* permitted = owner->Add(new PermittedToDriveTypeSelectView);
  permitted->InitViewWithViewViewController(owner.get(), owner->scroll, {});
  permitted->SetCheckContent(QStringLiteral("C1|D"));
  permitted->SetTipString(QStringLiteral("准驾车型有误"), false);
  // The stored "C1|D" is split by position, and missing positions stay empty.
  EXPECT_EQ(permitted->GetEditContent(), "C1");
  EXPECT_EQ(permitted->GetSecondEditContent(), "D");
  EXPECT_EQ(permitted->GetThirdEditContent(), "");
  permitted->SetSecondEditContent(QStringLiteral("E"));
  // Changing any one position hides the cross, and restoring it shows the cross again.
  EXPECT_FALSE(permitted->FSignImageView()->isVisible());
  permitted->SetSecondEditContent(QStringLiteral("D"));
  EXPECT_TRUE(permitted->FSignImageView()->isVisible());
  EXPECT_FALSE(permitted->CheckSpecification());
  EXPECT_EQ(LastMessage(), "请修改准驾车型内容");
  // Three characters or more without "|" change nothing.
  permitted->SetCheckContent(QStringLiteral("C1D"));
  EXPECT_EQ(permitted->GetEditContent(), "C1");
}

TEST_F(CompositeFieldsTest, PlatesPerPlateType) {
  auto* type = owner->Add(new PlateTypeIdSelectView);
  type->InitViewWithViewViewController(owner.get(), owner->scroll, ResourceList::Texts(QStringLiteral("PlateTypes")));
  auto* plate = MakePlate();
  // The prefix starts as 京.
  EXPECT_EQ(plate->FAreaCodeTextField()->Text(), "京");
  struct Case {
    const char* type;
    const char* number;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"小型汽车", "A12345", true}, {"小型汽车", "A1234", false},   {"小型汽车", "12345", false},
      {"挂车", "A1234", true},      {"教练汽车", "A1234", true},    {"警用摩托车", "A1234", true},
      {"警用摩托车", "A12345", false}, {"大型汽车", "ab1234", true},  // upper-cased when editing ends
  };
  for (const Case& c : cases) {
    ClearMessages();
    type->SetEditContent(QString::fromUtf8(c.type));
    TypeNumber(plate, QString::fromUtf8(c.number));
    EXPECT_EQ(plate->CheckSpecification(), c.valid) << c.type << " " << c.number;
    if (!c.valid) {
      EXPECT_EQ(LastMessage(), "请填写正确的号牌号码");
    }
  }
  // The answer is the prefix followed by the upper-cased number.
  EXPECT_EQ(plate->GetEditContent(), "京AB1234");
  // At most six characters are typed; another prefix comes from the list.
  TypeNumber(plate, QStringLiteral("B123456"));
  // Typing stops after six characters, so the 6 is dropped.
  EXPECT_EQ(plate->FPlateNumberTextField()->Text(), "B12345");
  // The button tagged 1 opens the prefix list.
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(plate, 1));
  EXPECT_EQ(owner->opened.back().selectType, 13);
  owner->ChooseRow(QStringLiteral("苏"));
  EXPECT_EQ(plate->GetEditContent(), "苏B12345");
  TypeNumber(plate, QString());
  EXPECT_FALSE(plate->CheckSpecification());
  EXPECT_EQ(LastMessage(), "号牌号码不能为空");
}

TEST_F(CompositeFieldsTest, ReturnedPlateMustChange) {
  auto* plate = owner->Add(new PlateNumberEidtView);
  plate->InitViewWithViewViewController(owner.get(), owner->scroll, ResourceList::Texts(QStringLiteral("LicenseReferred")));
  plate->SetCheckContent(QStringLiteral("浙A12345"));
  plate->SetTipString(QStringLiteral("号牌有误"), false);
  // The first character of the stored plate goes to the prefix and the rest to the number.
  EXPECT_EQ(plate->FAreaCodeTextField()->Text(), "浙");
  EXPECT_EQ(plate->FPlateNumberTextField()->Text(), "A12345");
  EXPECT_FALSE(plate->CheckSpecification());
  EXPECT_EQ(LastMessage(), "请修改号牌号码的内容");
  TypeNumber(plate, QStringLiteral("A54321"));
  EXPECT_FALSE(plate->FSignImageView()->isVisible());
  TypeNumber(plate, QStringLiteral("A12345"));
  EXPECT_TRUE(plate->FSignImageView()->isVisible());
  // An empty stored plate shows nothing rather than failing.
  auto* empty = owner->Add(new PlateNumberEidtView);
  // No prefix rows are given, and the stored plate is empty.
  empty->InitViewWithViewViewController(owner.get(), owner->scroll, {});
  empty->SetCheckContent(QString());
  EXPECT_EQ(empty->GetEditContent(), "");
}

TEST_F(CompositeFieldsTest, InsuranceDateWindowOnTheManualClock) {
  auto* date = owner->Add(new SafeStartTimeEidtView);
  date->InitViewWithViewViewController(owner.get(), owner->scroll);
  date->InitView();
  date->SetISRequired(true);
  // A required date fails while it is empty.
  EXPECT_FALSE(date->CheckSpecification());
  EXPECT_EQ(LastMessage(), "保险生效日期不能为空");
  ASSERT_NE(date->Picker(), nullptr);
  VirtualClock().Advance(60);  // the picker keeps the time of day it was set up at
  const QDate today = platform::Clock::Now().date();
  struct Case {
    QDate day;
    QString message;  // empty: taken
  };
  const std::vector<Case> cases = {
      {today, ""},
      {today.addYears(-1), ""},
      {today.addDays(1), ""},
      {today.addYears(-1).addDays(-1), "保险已失效"},
      {today.addDays(2), "保险还未生效"},
      {today.addMonths(1), "保险还未生效"},
  };
  for (const Case& c : cases) {
    ClearMessages();
    date->FTextField()->SetText(QString());
    // The date is set through the picker while it is open in the window, just as a user would pick
    // it.
    ASSERT_TRUE(testing_support::PickInWindow(date->FTextField(), [&] { date->Picker()->SetDate(c.day); }));
    if (c.message.isEmpty()) {
      EXPECT_EQ(date->GetEditContent(), c.day.toString("yyyy-MM-dd")) << c.day.toString().toStdString();
      // An accepted date is written as yyyy-MM-dd and closes the picker.
      EXPECT_FALSE(date->FTextField()->IsFirstResponder());
    } else {
      EXPECT_EQ(LastMessage(), c.message) << c.day.toString().toStdString();
      // A refused date leaves the field empty.
      EXPECT_EQ(date->GetEditContent(), "");
      EXPECT_TRUE(date->FTextField()->IsFirstResponder());  // the picker stays open
    }
  }
  // A stored date with a time shows the date alone and must change.
  auto* returned = owner->Add(new SafeStartTimeEidtView);
  returned->InitViewWithViewViewController(owner.get(), owner->scroll);
  returned->InitView();
  // The stored value carries a time of day, which the field drops.
  returned->SetEditContent(QStringLiteral("2026-03-01T00:00:00"));
  returned->SetTipString(QStringLiteral("日期有误"), false);
  EXPECT_EQ(returned->GetEditContent(), "2026-03-01");
  EXPECT_FALSE(returned->CheckSpecification());
  EXPECT_EQ(LastMessage(), "请修改保险生效日期内容");
}

}  // namespace
}  // namespace testing_support
