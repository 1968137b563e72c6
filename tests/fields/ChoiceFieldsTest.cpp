/*
 * Tests single-list choice fields, the shared drop-down list, the vehicle pull-down table and the
 * option-button questions (holder nature, lost licence, transport nature). Make adds a field to
 * the owner before giving it its rows, so it is laid out in the owner's scroll view from the
 * start. Choosing follows the same path as in the address tests: the select button records an
 * entry in owner->opened, and ChooseRow writes the row back and hides owner->list. Review state
 * comes from SetCheckContent and SetTipString and is read through the cross image and the message
 * CheckSpecification leaves. The holder-nature option tells the page only after Turn(), while the
 * lost-licence option tells it at once.
 */
#include <functional>

#include "fields/ApplyReasonIdSelectView.h"
#include "fields/DriverLostSelectView.h"
#include "fields/HolderNatureIdSelectView.h"
#include "fields/LicenceColorSelectView.h"
#include "fields/PlateTypeIdSelectView.h"
#include "fields/RequestPlateTypeSelectView.h"
#include "fields/RequestPlateUnitSelectView.h"
#include "fields/TransportNatureSelectView.h"
#include "shell/VehicleSelectPullDownTableView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/TextField.h"
#include "shell/ResourceList.h"
#include "tests/fields/FormFieldsFixture.h"
#include "tests/support/WindowTaps.h"

namespace testing_support {
namespace {

class ChoiceFieldsTest : public FormFieldsTest {
 protected:
  template <class T>
  T* Make(const QStringList& rows) {
    // The field is added before it is initialised with its rows, unlike the address helpers, which
    // initialise first.
    auto* field = owner->Add(new T);
    field->InitViewWithViewViewController(owner.get(), owner->scroll, rows);
    return field;
  }
  // Row texts are loaded from the PlateTypes resource list.
  QStringList PlateTypes() { return ResourceList::Texts(QStringLiteral("PlateTypes")); }
};

TEST_F(ChoiceFieldsTest, DefaultsFollowTheRows) {
  // The full plate-type list defaults to 小型汽车, while a shorter list defaults to its first row.
  EXPECT_EQ(Make<PlateTypeIdSelectView>(PlateTypes())->GetEditContent(), "小型汽车");
  EXPECT_EQ(Make<PlateTypeIdSelectView>({"挂车", "大型汽车"})->GetEditContent(), "挂车");
  EXPECT_EQ(Make<LicenceColorSelectView>({"蓝", "黄", "黑"})->GetEditContent(), "蓝");
  // The delivery question starts empty, even though it has rows.
  EXPECT_EQ(Make<RequestPlateTypeSelectView>({"是", "否"})->GetEditContent(), "");
  // An empty row list shows nothing rather than reading a first row.
  EXPECT_EQ(Make<ApplyReasonIdSelectView>({})->GetEditContent(), "");
}

TEST_F(ChoiceFieldsTest, TheSelectButtonOpensTheListUnderTheFieldAndTheRowComesBack) {
  auto* plate = Make<PlateTypeIdSelectView>(PlateTypes());
  // The field is moved to y 95 so the list's y position can be checked as 95 plus the text field's
  // height.
  plate->move(0, 95);
  platform::UserActions::Tap(plate->FSelectButton());
  ASSERT_EQ(owner->opened.size(), 1u);
  const auto& opened = owner->opened.back();
  EXPECT_EQ(opened.selectType, 12);
  EXPECT_EQ(opened.frame, QRect(plate->FTextField()->x(), 95 + plate->FTextField()->height(),
                                plate->FTextField()->width(), 120));
  owner->ChooseRow(QStringLiteral("挂车"));
  EXPECT_EQ(plate->GetEditContent(), "挂车");
  // The chosen text is looked up in the list to get its number: 挂车 gives 6.
  EXPECT_EQ(plate->GetSelectID(), 6);
  EXPECT_TRUE(owner->list->isHidden());
  // A text outside the list keeps the last number found.
  plate->SetEditContent(QStringLiteral("拖拉机"));
  EXPECT_EQ(plate->GetSelectID(), 6);
  // A field whose only text is unknown never finds a number, so its number stays 0.
  EXPECT_EQ(Make<PlateTypeIdSelectView>({"拖拉机"})->GetSelectID(), 0);
}

TEST_F(ChoiceFieldsTest, BothListsOpenForOtherRowsAtTheirFirstRowWithNothingChosen) {
  QStringList first, next;
  // The first list has 12 rows and the second 11, so row 10 exists in both. Reopening must not
  // carry over the earlier selection or scroll position.
  for (int i = 0; i < 12; ++i) first << QStringLiteral("甲%1").arg(i);
  for (int i = 0; i < 11; ++i) next << QStringLiteral("乙%1").arg(i);
  auto* pullDown = new VehicleSelectPullDownTableView(QRect(0, 0, 84, 150));
  platform::AddSubview(owner->scroll, pullDown);
  struct ListCase {
    const char* name;
    platform::TableView* table;
    std::function<void(const QStringList&)> open;
  };
  const ListCase cases[] = {
      {"drop-down", owner->list->FItemTableView(),
       [&](const QStringList& rows) { owner->SetFSelectPlateTypesTableViewFramWithOriginX(0, 0, 200, 120, rows, 12); }},
      {"pull-down", pullDown->tableView(),
       [&](const QStringList& rows) {
         pullDown->InitDataSoure(rows);
         pullDown->show();
       }},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One list open at a time: the other would cover this one.
    owner->list->hide();
    pullDown->hide();
    c.open(first);
    ProcessEvents();
    // Far down the first list, a row is chosen.
    c.table->SetContentOffset(QPoint(0, c.table->ContentSize().height() - c.table->height()));
    platform::TableViewCell* chosen = c.table->CellForRow({0, 10});
    ASSERT_NE(chosen, nullptr);
    // The tap goes through the window, so it selects the row as a real tap would.
    testing_support::TapInWindow(chosen);
    ASSERT_EQ(c.table->IndexPathForSelectedRow(), (platform::IndexPath{0, 10}));

    c.open(next);
    ProcessEvents();
    EXPECT_EQ(c.table->ContentOffset(), QPoint(0, 0));
    EXPECT_FALSE(c.table->IndexPathForSelectedRow().has_value());
    // Row 0 has a cell, which shows the reopened table is drawn from its top.
    ASSERT_NE(c.table->CellForRow({0, 0}), nullptr);
    for (platform::TableViewCell* cell : c.table->VisibleCells()) EXPECT_FALSE(cell->IsSelected());
  }
}

TEST_F(ChoiceFieldsTest, StoredListRejectedUnchangedFailsListSetUpPasses) {
  auto* plate = Make<PlateTypeIdSelectView>(PlateTypes());
  // The stored value is a number: 2 shows as 小型汽车.
  plate->SetCheckContent(QStringLiteral("2"));
  plate->SetTipString(QStringLiteral("号牌种类不符"), false);
  EXPECT_EQ(plate->GetEditContent(), "小型汽车");
  EXPECT_TRUE(plate->FSignImageView()->isVisible());
  plate->SetEditContent(QStringLiteral("大型汽车"));
  // Any other text hides the cross, and returning to the stored text shows it again.
  EXPECT_FALSE(plate->FSignImageView()->isVisible());
  plate->SetEditContent(QStringLiteral("小型汽车"));
  EXPECT_TRUE(plate->FSignImageView()->isVisible());
  EXPECT_FALSE(plate->CheckSpecification());
  EXPECT_EQ(LastMessage(), "请修改号牌种类内容");

  // The List set-up gets its stored value as a plain value: nothing is under review.
  auto* unit = Make<RequestPlateUnitSelectView>({"整副", "前牌", "后牌"});
  unit->SetEditContent(QStringLiteral("前牌"));
  unit->SetTipString(QStringLiteral("请核对"), false);
  EXPECT_TRUE(unit->CheckSpecification());
  // Rejected, it still opens its list so the user can change it.
  platform::UserActions::Tap(unit->FSelectButton());
  // Even with its check passing, the rejected unit field still opens its list when its button is
  // tapped.
  EXPECT_EQ(owner->opened.back().selectType, 17);

  // A stored number outside the list keeps the default and reviews it.
  auto* other = Make<PlateTypeIdSelectView>(PlateTypes());
  other->SetCheckContent(QStringLiteral("9"));
  // The stored number 9 is not in the list, so the default text stays.
  EXPECT_EQ(other->GetEditContent(), "小型汽车");
}

TEST_F(ChoiceFieldsTest, RequiredEmptyFailsApprovedIsLocked) {
  ClearMessages();
  auto* delivery = Make<RequestPlateTypeSelectView>({"是", "否"});
  delivery->SetISRequired(true);
  EXPECT_FALSE(delivery->CheckSpecification());
  EXPECT_EQ(LastMessage(), "请选择是否派送正式号牌");
  // A failed choice field leaves focus where it was, unlike the address street.
  EXPECT_FALSE(delivery->FTextField()->IsFirstResponder());  // choices take no focus

  auto* reason = Make<ApplyReasonIdSelectView>({"损坏", "遗失"});
  reason->SetCheckContent(QStringLiteral("遗失"));
  reason->SetTipString(QString(), true);
  EXPECT_FALSE(reason->FSelectButton()->isEnabled());
  // An approved field with stored content locks both its button and its text field.
  EXPECT_FALSE(reason->FTextField()->isEnabled());
  EXPECT_TRUE(reason->CheckSpecification());
  auto* colour = Make<LicenceColorSelectView>({"蓝", "黄", "黑"});
  colour->SetTipString(QString(), true);
  EXPECT_FALSE(colour->FSelectButton()->isEnabled());
  // Without stored content, approval locks only the button.
  EXPECT_TRUE(colour->FTextField()->isEnabled());
}

TEST_F(ChoiceFieldsTest, HolderNatureTellsThePageOnTheNextTurn) {
  auto* nature = owner->Add(new HolderNatureIdSelectView);
  nature->SetHolderNatureIDSelectWithViewController(owner.get());
  nature->SetDefaultHolderNatureID(1);
  EXPECT_EQ(nature->OptionImage(1)->ImageName(), DataEditorItemView::kChosenImage);
  platform::UserActions::Tap(nature->OptionButton(2));
  // The tapped option shows the chosen image at once.
  EXPECT_EQ(nature->OptionImage(2)->ImageName(), DataEditorItemView::kChosenImage);
  EXPECT_TRUE(owner->natures.empty());  // not while the tap is running
  Turn();
  EXPECT_EQ(owner->natures, std::vector<int>{2});
  // The field's own number stays 1; the new value reaches the page only through owner->natures.
  EXPECT_EQ(nature->HolderNatureID(), 1);  // the page sets it again after the rebuild
  nature->InitAuditView();
  EXPECT_FALSE(nature->OptionButton(1)->isEnabled());
  // InitAuditView locks both options.
  EXPECT_FALSE(nature->OptionButton(2)->isEnabled());
}

TEST_F(ChoiceFieldsTest, YesNoQuestionsAnswerAndTheLostLicenceTellsThePage) {
  auto* lost = owner->Add(new DriverLostSelectView);
  lost->SetViewController(owner.get());
  lost->InitView();
  // The lost question starts with "是".
  EXPECT_EQ(lost->GetSelectContent(), "是");
  platform::UserActions::Tap(lost->OptionButton(2));
  EXPECT_EQ(lost->GetSelectContent(), "否");
  // Unlike holder nature, the answer reaches the page during the tap itself, with no Turn.
  EXPECT_EQ(owner->lostAnswers, QStringList{"否"});

  auto* transport = owner->Add(new TransportNatureSelectView);
  transport->InitView();
  transport->InitAuditViewWithContent(QStringLiteral("否"));
  EXPECT_EQ(transport->GetSelectContent(), "否");
  // An audited answer is shown and its options are locked.
  EXPECT_FALSE(transport->OptionButton(1)->isEnabled());
  transport->InitAuditViewWithContent(QStringLiteral("也许"));
  // An answer that matches neither option keeps the previous one.
  EXPECT_EQ(transport->GetSelectContent(), "否");
}

}  // namespace
}  // namespace testing_support
