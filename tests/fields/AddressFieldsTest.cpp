/*
 * Tests the cascading address fields (delivery, pick-up and identity-document addresses) and the
 * entrusted-office province and city picker, each placed on the fixture's owner page. Fields come
 * from two helpers: MakeDelivery builds a fresh required field from default parts, and
 * MakeReturned restores one from a stored "|"-joined value and marks it with a review tip. Tapping
 * a list button records an entry in owner->opened, and owner->ChooseRow writes the chosen row back
 * into the field. The checks read field texts, the review cross, the owner's notices and relayout
 * count, and the last message left by CheckSpecification. Relayouts and notices are only counted
 * after Turn().
 */
#include "fields/AddressCascade.h"
#include "fields/EntrustedProvinceSelectView.h"
#include "fields/GetAddressEidtView.h"
#include "fields/HolderCardAddressEidtView.h"
#include "fields/SendAddressEidtView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/fields/FormFieldsFixture.h"

namespace testing_support {
namespace {

// Province, city, county and street. A list of exactly four parts counts as a default address;
// three parts do not.
const QStringList kDefaultAddress = {"Tirranel", "Veskor", "澜桥区", "澄星路三段1号"};

class AddressFieldsTest : public FormFieldsTest {
 protected:
  template <class T>
  T* MakeDelivery(const QStringList& defaults) {
    auto* field = new T;
    field->InitDataWithViewController(owner.get(), owner->scroll);
    field->SetISRequired(true);
    field->InitViewWithData(defaults);
    return owner->Add(field);
  }
  template <class T>
  T* MakeReturned(const QString& stored, bool approved) {
    auto* field = new T;
    field->InitDataWithViewController(owner.get(), owner->scroll);
    field->SetCheckContent(stored);
    field->SetTipString(QStringLiteral("地址有误"), approved);
    return owner->Add(field);
  }
  // Opens one of the three lists of an address field and picks a row.
  void Pick(CascadeAddressView* field, int list, const QString& row) {
    // List 0 is the province, 1 the city and 2 the county, as the cascade checks in the tests
    // below show.
    platform::UserActions::Tap(field->ListButton(list));
    owner->ChooseRow(row);
  }
  // selectAll comes before typing so the new text replaces the street instead of being added to
  // it. With an empty string the selection is left for the caller to delete.
  static void TypeStreet(CascadeAddressView* field, const QString& street) {
    platform::UserActions::Tap(field->FAddressTextView());
    field->FAddressTextView()->selectAll();
    platform::UserActions::TypeText(field->FAddressTextView(), street);
  }
};

TEST_F(AddressFieldsTest, AFreshFieldShowsTheHomeProvinceAndTheCascadeResetsLaterChoices) {
  auto* address = MakeDelivery<GetAddressEidtView>({});
  EXPECT_EQ(address->FProvinceTextField()->Text(), "Tirranel");
  EXPECT_EQ(address->FCityTextField()->Text(), "Veskor");
  // With no defaults the field shows the home province and city, plus the first county of that
  // city.
  EXPECT_EQ(address->FAreaTextField()->Text(), "枫原区");
  Pick(address, 1, QStringLiteral("Dunholt"));
  // Picking a city resets the county to that city's first entry.
  EXPECT_EQ(address->FAreaTextField()->Text(), "雁汀区");
  EXPECT_EQ(owner->opened.back().selectType, 22);
  // A new province resets city and county to its first entries.
  Pick(address, 0, QStringLiteral("Calvessa"));
  EXPECT_EQ(address->FCityTextField()->Text(), "Orvath");
  EXPECT_EQ(address->FAreaTextField()->Text(), "海门区");
  Pick(address, 2, QStringLiteral("望潮区"));
  EXPECT_EQ(owner->opened.back().selectType, 8);
  // The list opens right under the choice field, 7 points further left.
  const QRect fieldInForm(address->FAreaTextField()->mapTo(owner->scroll->ContentView(), QPoint(0, 0)),
                          address->FAreaTextField()->size());
  // Worked frame: a field at x 40, y 60, 150 wide and 30 high has bottom() 89, so the list opens
  // at (33, 90) and is 157 by 100. Its right edge stays in line with the field's.
  EXPECT_EQ(owner->opened.back().frame,
            QRect(fieldInForm.x() - 7, fieldInForm.bottom() + 1, fieldInForm.width() + 7, 100));
  // Nothing typed: a required other address fails and focuses the street.
  EXPECT_FALSE(address->CheckSpecification());
  EXPECT_EQ(LastMessage(), "派件地址不能为空");
  EXPECT_TRUE(address->FAddressTextView()->IsFirstResponder());
}

TEST_F(AddressFieldsTest, DefaultAddressIsShownJoinedAndAnsweredWhateverTheFieldsShow) {
  auto* address = MakeDelivery<GetAddressEidtView>(kDefaultAddress);
  // The four default parts are joined with no separator.
  EXPECT_EQ(address->FDefaultAddressLabel()->Text(), "TirranelVeskor澜桥区澄星路三段1号");
  EXPECT_TRUE(address->FOtherAddressView()->isHidden());
  EXPECT_TRUE(address->CheckSpecification());
  // While the default panel is chosen, the answers come from the default address and not from the
  // other panel.
  EXPECT_EQ(address->GetAreaEditContent(), "澜桥区");
  // Other and back: what was chosen in the other panel stays, only the answers change.
  const int relayouts = owner->relayouts;
  address->OtherAdressButton();
  Turn();
  // Switching panels changes the field's height, so the owner lays out the form again once the
  // turn has run.
  EXPECT_GT(owner->relayouts, relayouts);
  EXPECT_FALSE(address->FOtherAddressView()->isHidden());
  Pick(address, 2, QStringLiteral("石苑区"));
  TypeStreet(address, QStringLiteral("栖梧路156号"));
  EXPECT_EQ(address->GetAreaEditContent(), "石苑区");
  address->DefaultAdressButton();
  // Going back to the default changes only the answer. The county picked in the other panel is
  // kept, as the street check after the next switch shows.
  EXPECT_EQ(address->GetAreaEditContent(), "澜桥区");
  address->OtherAdressButton();
  EXPECT_EQ(address->GetAddressEditContent(), "栖梧路156号");
  // Three parts are no default address.
  auto* other = MakeDelivery<GetAddressEidtView>({"Tirranel", "Veskor", "澜桥区"});
  EXPECT_TRUE(other->FDefaultAddressView()->isHidden());
  EXPECT_TRUE(other->IsOtherAddress());
}

TEST_F(AddressFieldsTest, ReturnedRejectedAddressHidesItsCrossOnAnyChange) {
  // The stored value holds province, city, county and street, joined with "|".
  auto* address = MakeReturned<GetAddressEidtView>(QStringLiteral("Tirranel|Veskor|石苑区|栖梧路1号"), false);
  EXPECT_EQ(address->FAreaTextField()->Text(), "石苑区");
  EXPECT_EQ(address->FAddressTextView()->Text(), "栖梧路1号");
  EXPECT_TRUE(address->FSignImageView()->isVisible());
  // The note frame starts exactly at the field's own height.
  EXPECT_EQ(address->NoteFrame().y(), address->height());
  Pick(address, 2, QStringLiteral("松屏区"));
  // Any difference from the stored value hides the cross, and the field then passes its check.
  EXPECT_FALSE(address->FSignImageView()->isVisible());
  EXPECT_TRUE(address->CheckSpecification());
  Pick(address, 2, QStringLiteral("石苑区"));
  // Going back to the stored county counts as unchanged again, so the cross returns and the check
  // fails with the modify message.
  EXPECT_TRUE(address->FSignImageView()->isVisible());
  EXPECT_FALSE(address->CheckSpecification());
  EXPECT_EQ(LastMessage(), "请修改派件地址内容");
  // A county change hides the cross; an emptied street shows it again.
  Pick(address, 2, QStringLiteral("新桐区"));
  TypeStreet(address, QString());
  platform::UserActions::PressBackspace(address->FAddressTextView(), 10);
  EXPECT_TRUE(address->FSignImageView()->isVisible());

  auto* approved = MakeReturned<HolderCardAddressEidtView>(QStringLiteral("Tirranel|Veskor|石苑区|栖梧路1号"), true);
  // An approved returned field locks all three lists and the street, yet it still passes its
  // check.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(approved->ListButton(i)->isEnabled());
  EXPECT_FALSE(approved->FAddressTextView()->IsEditable());
  EXPECT_TRUE(approved->CheckSpecification());
}

TEST_F(AddressFieldsTest, PickUpWayAndTheOutOfAreaNotice) {
  auto* send = MakeDelivery<SendAddressEidtView>({});
  Turn();
  EXPECT_TRUE(owner->notices.isEmpty());  // the set-up's own home province shows nothing
  for (const char* district : {"枫原区", "石苑区", "松屏区", "新桐区", "岚溪区", "澜桥区"}) {
    Pick(send, 2, QString::fromUtf8(district));
    // These six counties are served at the door, so the way stays 1 and no notice is raised.
    EXPECT_EQ(send->GetPostWay(), 1) << district;
  }
  EXPECT_TRUE(owner->notices.isEmpty());
  Pick(send, 2, QStringLiteral("青崖区"));  // in the home city, not served at the door
  // A county outside the served six switches to way 2 and posts one notice that names the home
  // city.
  EXPECT_EQ(send->GetPostWay(), 2);
  EXPECT_EQ(owner->notices.size(), 1);
  EXPECT_TRUE(owner->notices.first().contains("Veskor"));
  Pick(send, 0, QStringLiteral("Norrandt"));
  // A new province keeps way 2 and posts a second notice.
  EXPECT_EQ(send->GetPostWay(), 2);
  EXPECT_EQ(owner->notices.size(), 2);
  // The province list opens 120 high, while the county list opens 100 high.
  EXPECT_EQ(owner->opened.back().frame.height(), 120);
  // The pick-up address needs a street whether or not it is required.
  EXPECT_FALSE(send->CheckSpecification());
  EXPECT_EQ(LastMessage(), "收件地址不能为空");
  // A default address in a district served at the door.
  EXPECT_EQ(MakeDelivery<SendAddressEidtView>(kDefaultAddress)->GetPostWay(), 1);
}

TEST_F(AddressFieldsTest, PickUpAddressCollapsesAndComesBackWithItsFrame) {
  auto* send = MakeDelivery<SendAddressEidtView>({});
  // The frame is taken after the owner has laid out the form, so it can be compared when the field
  // comes back.
  owner->SetMainViewFram(0);
  const QRect before = send->geometry();
  int relayouts = owner->relayouts;
  send->SetHiddenWithApplyReasonIdString(QStringLiteral("损坏"));
  send->SetHiddenWithApplyReasonIdString(QStringLiteral("遗失"));
  Turn();
  // Reasons that do not collapse the field still cause one relayout each and leave its frame as it
  // was.
  EXPECT_EQ(owner->relayouts, relayouts + 2);
  EXPECT_EQ(send->geometry(), before);
  // This reason collapses the field: after the turn it is hidden and skips its checks.
  send->SetHiddenWithApplyReasonIdString(QStringLiteral("整副损坏"));
  Turn();
  EXPECT_TRUE(send->IsCollapsed());
  EXPECT_TRUE(send->isHidden());
  EXPECT_TRUE(send->CheckSpecification());  // collapsed: nothing to check
  send->SetHiddenWithApplyReasonIdString(QStringLiteral("遗失"));
  Turn();
  // Expanding the field again restores the exact frame it had before it collapsed.
  EXPECT_EQ(send->geometry(), before);

  relayouts = owner->relayouts;
  send->SetHiddenWithDriverLostString(QStringLiteral("是"));
  Turn();
  EXPECT_TRUE(send->IsCollapsed());
  send->SetHiddenWithDriverLostString(QStringLiteral("是"));  // the same answer again: nothing at all
  Turn();
  // Only the first "是" caused a relayout, which shows the repeated answer was ignored.
  EXPECT_EQ(owner->relayouts, relayouts + 1);
  send->SetHiddenWithDriverLostString(QStringLiteral("否"));
  Turn();
  EXPECT_FALSE(send->IsCollapsed());

  send->SetHiddenWithApplyReasonIdString(QString(), QStringLiteral("是"));  // no reason and lost
  // No Turn is needed here. The collapsed state changes at once, and only the relayout waits.
  EXPECT_TRUE(send->IsCollapsed());
  send->SetHiddenWithApplyReasonIdString(QStringLiteral("遗失"), QStringLiteral("是"));
  // With reason 遗失, the answer "是" still leaves the field expanded.
  EXPECT_FALSE(send->IsCollapsed());
}

TEST_F(AddressFieldsTest, ReturnedPickUpAddressShowsItsWay) {
  auto* doorPickUp = new SendAddressEidtView;
  doorPickUp->InitDataWithViewController(owner.get(), owner->scroll);
  doorPickUp->SetCheckContent(QStringLiteral("Tirranel|Veskor|青崖区|云岫大道1号"));
  EXPECT_TRUE(owner->notices.isEmpty());  // no district list before the first layout
  // The third argument is the pick-up way: 1 is at the door and 2 is self-send.
  doorPickUp->SetTipString(QStringLiteral("请核对"), false, 1);
  owner->Add(doorPickUp);
  // For the pick-up field the note ends at the field's bottom edge. The delivery field's note
  // instead starts at its height.
  EXPECT_EQ(doorPickUp->NoteFrame().bottom() + 1, doorPickUp->height());
  EXPECT_FALSE(doorPickUp->CheckSpecification());
  EXPECT_EQ(LastMessage(), "请修改收件地址内容");

  auto* selfSend = new SendAddressEidtView;
  selfSend->InitDataWithViewController(owner.get(), owner->scroll);
  selfSend->SetCheckContent(QStringLiteral("Norrandt|Lunmere|长堤区|湖滨路2号"));
  selfSend->SetTipString(QString(), true, 2);
  owner->Add(selfSend);
  // Way 2 hides the address panel and shrinks the field to the self-send view's height.
  EXPECT_TRUE(selfSend->FOtherAddressView()->isHidden());
  EXPECT_EQ(selfSend->height(), selfSend->FAutonomousView()->height());
  // The province is still answered from the stored value while the panel is hidden.
  EXPECT_EQ(selfSend->GetProvinceEditContent(), "Norrandt");
}

TEST_F(AddressFieldsTest, IdentityDocumentAddress) {
  auto* card = new HolderCardAddressEidtView;
  card->InitDataWithViewController(owner.get(), owner->scroll);
  card->SetISRequired(true);
  owner->Add(card);
  EXPECT_EQ(card->FProvinceTextField()->Text(), "Tirranel");
  EXPECT_FALSE(card->CheckSpecification());
  EXPECT_EQ(LastMessage(), "身份证明地址不能为空");
  Pick(card, 0, QStringLiteral("Orlesse"));
  // Picking a province resets the city and county to their first entries, here Sablemoor and 沙洲区.
  EXPECT_EQ(owner->opened.back().selectType, 23);
  EXPECT_EQ(card->FCityTextField()->Text(), "Sablemoor");
  TypeStreet(card, QStringLiteral("古渡路8号"));
  EXPECT_TRUE(card->CheckSpecification());
  EXPECT_EQ(card->GetAreaEditContent(), "沙洲区");
}

TEST_F(AddressFieldsTest, EntrustedOfficeProvinceThenCity) {
  auto* office = new EntrustedProvinceSelectView;
  office->SetISRequired(true);
  office->InitDataWithViewController(owner.get(), owner->scroll);
  office->SetISRequired(true);
  owner->Add(office);
  platform::UserActions::Tap(office->FCityButton());
  EXPECT_FALSE(office->FCityButton()->isEnabled());  // no province yet: nothing to choose from
  EXPECT_TRUE(owner->opened.empty());
  EXPECT_FALSE(office->CheckSpecification());
  EXPECT_EQ(LastMessage(), "请选择受托地车管所省份");
  platform::UserActions::Tap(office->FProvinceButton());
  EXPECT_EQ(owner->opened.back().selectType, 19);
  owner->ChooseRow(QStringLiteral("Calvessa"));
  EXPECT_TRUE(office->FCityButton()->isEnabled());
  // Choosing a province enables the city button and preselects the province's first city.
  EXPECT_EQ(office->GetCityEditContent(), "Orvath");
  EXPECT_TRUE(office->CheckSpecification());

  auto* returned = new EntrustedProvinceSelectView;
  returned->InitDataWithViewController(owner.get(), owner->scroll);
  returned->SetCheckContent(QStringLiteral("Norrandt|Kestrow"));
  const int height = returned->height();
  returned->SetTipString(QStringLiteral("受托地有误"), false);
  owner->Add(returned);
  // Setting the tip adds the note's height plus 3 points to the field.
  EXPECT_EQ(returned->height(), height + returned->NoteFrame().height() + 3);
  EXPECT_FALSE(returned->CheckSpecification());
  EXPECT_EQ(LastMessage(), "请修改受托地车管所省份和城市内容");
  platform::UserActions::Tap(returned->FCityButton());
  owner->ChooseRow(QStringLiteral("Lunmere"));
  // Changing the city alone is enough to hide the cross and pass the check.
  EXPECT_FALSE(returned->FSignImageView()->isVisible());
  EXPECT_TRUE(returned->CheckSpecification());

  // A stored value without its city shows the province alone.
  auto* partial = new EntrustedProvinceSelectView;
  partial->InitDataWithViewController(owner.get(), owner->scroll);
  partial->SetCheckContent(QStringLiteral("Orlesse"));
  EXPECT_EQ(partial->GetProvinceEditContent(), "Orlesse");
  EXPECT_EQ(partial->GetCityEditContent(), "");
  // The field was never passed to owner->Add, so the test deletes it itself.
  delete partial;
}

}  // namespace
}  // namespace testing_support
