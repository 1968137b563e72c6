/*
 * Tests the application form page through the DataEditorPageTest fixture. Forms are opened either
 * from a real business with OpenBusiness, or from hand-built item lists with Open and Item. They
 * are filled through Type and Choose, and read back through Next, the page's LastRequest,
 * HandedPage or the posted request. The tests cover field stacking, choice lists from
 * DefualtValues, the agent and record-value rules, rebuilding on a change of holder nature, the
 * pick-up address, confirming a default address, clearing between businesses, and corrections that
 * send only the rejected items.
 */
#include "tests/business/DataEditorPageTest.h"

#include <QScrollBar>

#include "business/BusinessProcessTypeViewController.h"
#include "business/BusinessProcessViewController.h"
#include "fields/AgentNameEidtView.h"
#include "fields/AgentNumberEidtView.h"
#include "fields/AgentTelephoneEidtView.h"
#include "fields/ApplyReasonIdSelectView.h"
#include "fields/CompanyNameEditView.h"
#include "fields/DriverLostSelectView.h"
#include "fields/HolderNameEditView.h"
#include "fields/HolderNatureIdSelectView.h"
#include "fields/IdPlacesSelectView.h"
#include "fields/NewRecordTelephoneEditView.h"
#include "fields/OldRecordTelephoneEditView.h"
#include "fields/PlateTypeIdSelectView.h"
#include "fields/RecordAddressEditView.h"
#include "fields/RecordEmailEditView.h"
#include "fields/RecordZipCodeEditView.h"
#include "fields/RequestPlateTypeSelectView.h"
#include "fields/SendAddressEidtView.h"
#include "fields/TelEditView.h"
#include "fields/TransportNatureSelectView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "shell/ResourceList.h"

namespace testing_support {
namespace {

// Ending editing on the window makes the field commit its text before the form reads it;
// ProcessEvents delivers what that posts.
void Type(DataEditorTextItemView* field, const QString& text) {
  platform::UserActions::TypeText(field->Control(), text);
  platform::EndEditing(field->Control()->window());
  ProcessEvents();
}

// The required values of the stand-in's change of contact details (type 203); the address is short.
void FillRecordChange(const DataEditorMainViewController& page) {
  Type(DataEditorPageTest::Field<OldRecordTelephoneEditView>(page), QStringLiteral("13800138001"));
  Type(DataEditorPageTest::Field<NewRecordTelephoneEditView>(page), QStringLiteral("13911112222"));
  Type(DataEditorPageTest::Field<RecordAddressEditView>(page), QStringLiteral("檀青路1号"));
}

TEST_F(DataEditorPageTest, AOnePageBusinessIsFilledAndSubmittedAtOnce) {
  ASSERT_TRUE(LogIn());
  auto page = OpenBusiness(QStringLiteral("203"));
  ASSERT_TRUE(page);
  EXPECT_EQ(Title(), "申请信息");
  EXPECT_EQ(page->FNextButton()->BackgroundImage().Name(), "业务办理-按钮-提交");
  // Keys gives the item keys in form order, so this checks both which fields the configuration
  // yields and their order.
  EXPECT_EQ(Keys(*page), QStringList({"HolderName", "HolderNumber", "OldRecordTelephone", "NewRecordTelephone",
                                      "RecordAddress", "RecordZipCode", "RecordEmail"}));
  // Required fields start with the logged-in user's own data.
  EXPECT_EQ(page->Fields().at(0)->GetEditContent(), User().UserName.value_or(QString()));

  // The first field that fails stops the reading; nothing goes to the office.
  Next(*page);
  // A refused Next shows a message and logs no PostBusiness request.
  EXPECT_FALSE(LastMessage().isEmpty());
  EXPECT_EQ(LastRequest("/api/BusinessApi/PostBusiness"), nullptr);

  FillRecordChange(*page);
  Next(*page);
  Loaded();
  const platform::SimRequest* post = LastRequest("/api/BusinessApi/PostBusiness");
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->Query("typeId"), "203");
  EXPECT_FALSE(post->HasQuery("plateNumber"));
  ASSERT_NE(post->Part("RecordAddress"), nullptr);
  EXPECT_EQ(QString::fromUtf8(post->Part("RecordAddress")->body.trimmed()), "檀青路1号");
  EXPECT_EQ(post->Part("NewRecordTelephone")->body.trimmed(), "13911112222");
  EXPECT_EQ(QString::fromUtf8(post->Part("HolderName")->body.trimmed()), User().UserName.value_or(QString()));
  // This one-page form has no address field, so no PostWay part goes out at all.
  EXPECT_EQ(post->Part("PostWay"), nullptr);  // no pick-up address on this page
  EXPECT_EQ(Notices().size(), 1);
}

// Most drags on a form start on a field. From one nobody types in, the form moves the whole way
// and the field is left as it was: no typing starts, nothing of it is selected. A tap on it starts
// typing there. This form ends the typing at any touch on it, the field being typed in included,
// so a drag from that field moves the form too (and selects nothing).
TEST_F(DataEditorPageTest, ADragFromAFieldMovesTheFormAndATapStartsTypingThere) {
  ASSERT_TRUE(LogIn());
  auto page = OpenBusiness(QStringLiteral("203"));
  ASSERT_TRUE(page);
  FillRecordChange(*page);
  platform::ScrollView* scroll = page->FMainScrollView();
  // An address longer than its box: the text scrolls, yet nobody types in it.
  const QString longAddress = QStringLiteral("维斯科市檀青路一段二十八号附三号院七栋二单元十四楼一四零二室").repeated(4);
  const struct {
    const char* name;
    DataEditorTextItemView* field;
    QString text;  // typed first, where given
  } cases[] = {
      {"telephone field", Field<NewRecordTelephoneEditView>(*page), {}},
      {"address text", Field<RecordAddressEditView>(*page), {}},
      {"address text holding more than it shows", Field<RecordAddressEditView>(*page), longAddress},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.field, nullptr);
    QWidget* control = c.field->Control();
    if (!c.text.isEmpty()) {
      Type(c.field, c.text);
      // A scroll bar maximum above zero proves the text view holds more than it shows.
      ASSERT_GT(c.field->FTextView()->verticalScrollBar()->maximum(), 0);
    }
    auto* responder = dynamic_cast<platform::Responder*>(control);
    // A field has either a single-line text field or a text view, and selection is read from
    // whichever one exists.
    const auto selected = [c] {
      return c.field->FTextField() ? c.field->FTextField()->hasSelectedText() : c.field->FTextView()->textCursor().hasSelection();
    };
    scroll->SetContentOffset(QPoint(0, 0));
    // room is how far the form can scroll. The drag goes at most 190: with 500 of room it goes
    // 190, with 120 it goes 120, which the offset check then expects exactly.
    const int room = scroll->ContentSize().height() - scroll->height();
    ASSERT_GE(room, 40) << "the form must have somewhere to go";
    const int distance = std::min(room, 190);
    // The drag starts at the centre of the control's visible part; the control must be shown
    // whole, so that the point lands on it.
    ASSERT_TRUE(ShownWhole(control));
    const QPoint at = ShownPart(control).center();

    DragInWindow(control, at, at - QPoint(0, distance));
    VirtualClock().Advance(1);
    EXPECT_EQ(scroll->ContentOffset(), QPoint(0, distance));
    EXPECT_FALSE(responder->IsFirstResponder());
    EXPECT_FALSE(selected());
    EXPECT_FALSE(platform::Keyboard::IsVisible());
    if (c.field->FTextField()) WriteScreenshot(QStringLiteral("business-form-dragged-from-a-field"));

    TapInWindow(control, ShownPart(control).center());
    Turn();
    ASSERT_TRUE(responder->IsFirstResponder());
    EXPECT_TRUE(platform::Keyboard::IsVisible());

    const QPoint typing = scroll->ContentOffset();
    const QPoint from = ShownPart(control).center();
    // The drag back goes down by at most 60, and needs at least 20 of offset to undo. The sideways
    // 60 would select text if the drag were taken as a selection.
    const int back = std::min(typing.y(), 60);
    ASSERT_GE(back, 20);
    DragInWindow(control, from, from + QPoint(-60, back));
    VirtualClock().Advance(1);
    Turn();
    EXPECT_FALSE(responder->IsFirstResponder());
    EXPECT_FALSE(selected());
    EXPECT_LT(scroll->ContentOffset().y(), typing.y());
  }
}

TEST_F(DataEditorPageTest, FieldsStackTwentyPointsApartAboveTheNextButton) {
  struct Case {
    std::vector<int> heights;
    // The fields start 15 from the top, and each one sits 20 below the previous bottom. Heights
    // 60, 80, 60 give y 15, 95 and 195; the button sits at 195 + 60 + 20 + 15 = 290. A field of
    // height 0 is left where it was and takes no room, so the third moves up to 95 and the button
    // to 190. With no fields the button is at 30.
    std::vector<int> ys;  // -1: left where it was
    int buttonY;
  };
  const Case cases[] = {
      {{}, {}, 30},
      {{60, 80, 60}, {15, 95, 195}, 290},
      {{60, 0, 60}, {15, -1, 95}, 190},
  };
  const QVariantList three = {Item("HolderName"), Item("Telephone"), Item("FrameNumber")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heights.size());
    Main().BackRootView(false);
    Settle();
    auto page = Open(c.heights.empty() ? QVariantList() : three);
    ASSERT_TRUE(page);
    const auto fields = page->Fields();
    ASSERT_EQ(fields.size(), static_cast<int>(c.heights.size()));
    // As built: each field 20 points below the one before.
    for (int i = 1; i < fields.size(); ++i) EXPECT_EQ(fields[i]->y(), fields[i - 1]->geometry().bottom() + 1 + 20);
    for (size_t i = 0; i < c.heights.size(); ++i) fields[i]->resize(fields[i]->width(), c.heights[i]);
    // Records the second field's position before the relayout, for the case that expects it to
    // stay put. With no fields this is never read.
    const QPoint before = fields.isEmpty() ? QPoint() : fields[1]->pos();
    page->SetMainViewFram(1);
    for (size_t i = 0; i < c.ys.size(); ++i) {
      if (c.ys[i] < 0)
        EXPECT_EQ(fields[i]->pos(), before);
      else
        EXPECT_EQ(fields[i]->y(), c.ys[i]);
    }
    EXPECT_EQ(page->FNextButton()->y(), c.buttonY);
    // The content height ends 15 below the button.
    EXPECT_EQ(page->FMainScrollView()->ContentSize().height(), c.buttonY + page->FNextButton()->height() + 15);
  }
}

TEST_F(DataEditorPageTest, ChoicesComeFromTheItemAndSomeBringATip) {
  // Choices are separated by "|", and a tip follows "@". A tip that is a single blank, as on the
  // last entry, shows no notice.
  const QString reasons = QStringLiteral("遗失补证@请同时上传驾驶证遗失声明照片|损毁换证|污损换证@ ");
  auto page = Open({Item("ApplyReasonId", {{"DefualtValues", reasons}}),
                    Item("RequestPlateType", {{"DefualtValues", QStringLiteral("派送@号牌将寄到收件地址|自取")}}),
                    Item("PlateTypeId", {{"DefualtValues", QStringLiteral("无选项")}})});
  ASSERT_TRUE(page);
  auto* reason = Field<ApplyReasonIdSelectView>(*page);
  ASSERT_TRUE(reason);
  EXPECT_EQ(reason->Rows(), QStringList({"遗失补证", "损毁换证", "污损换证"}));
  // The plate type ignores its own DefualtValues and lists the shipped PlateTypes resource.
  EXPECT_EQ(Field<PlateTypeIdSelectView>(*page)->Rows(), ResourceList::Texts(QStringLiteral("PlateTypes")));

  struct Case {
    platform::Button* button;
    const char* row;
    const char* tip;  // "" for none
  };
  auto* delivery = Field<RequestPlateTypeSelectView>(*page);
  const Case cases[] = {
      {reason->FSelectButton(), "损毁换证", ""},
      {reason->FSelectButton(), "遗失补证", "请同时上传驾驶证遗失声明照片"},
      {reason->FSelectButton(), "污损换证", ""},  // a tip of one blank shows nothing
      {delivery->FSelectButton(), "派送", "号牌将寄到收件地址"},
      {delivery->FSelectButton(), "自取", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Choose(*page, c.button, QString::fromUtf8(c.row));
    EXPECT_FALSE(page->FSelectPlateTypesTableView()->isVisible());
    EXPECT_EQ(NoticeText(), QString::fromUtf8(c.tip));
    // A tip leaves a notice, which is closed before the next choice so that each case reads only
    // its own tip.
    if (!Notices().isEmpty()) CloseNotice();
    EXPECT_TRUE(Notices().isEmpty());
  }
  EXPECT_EQ(reason->GetEditContent(), "污损换证");
  EXPECT_EQ(delivery->GetEditContent(), "自取");
}

TEST_F(DataEditorPageTest, ItemsWithoutChoicesOfferNoneOrTheShippedPlateTypes) {
  auto page = Open({Item("ApplyReasonId"), Item("PlateTypeId")});
  ASSERT_TRUE(page);
  // Without DefualtValues a reason field offers the single entry "无选项", while the plate type still
  // falls back to the shipped list.
  EXPECT_EQ(Field<ApplyReasonIdSelectView>(*page)->Rows(), QStringList({"无选项"}));
  EXPECT_EQ(Field<PlateTypeIdSelectView>(*page)->Rows(), ResourceList::Texts(QStringLiteral("PlateTypes")));
  EXPECT_FALSE(Field<PlateTypeIdSelectView>(*page)->Rows().isEmpty());
}

TEST_F(DataEditorPageTest, AgentFieldsAreAllEmptyOrAllFilled) {
  const QString agentMessage = QStringLiteral("代理人姓名、身份证号和联系电话只能同时为空或同时不为空");
  struct Case {
    const char* name;
    const char* number;
    const char* telephone;
    bool accepted;
  };
  // The agent's name, number and telephone are accepted only when all three are empty or all three
  // are filled. A single field given, whichever one, is refused.
  const Case cases[] = {
      {"李娜", "", "", false},
      {"", "", "13911112222", false},
      {"", "", "", true},
      {"李娜", "99010519491231004X", "13911112222", true},
  };
  const QVariantMap optional{{"IsMust", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string("/") + c.telephone);
    Main().BackRootView(false);
    Settle();
    // Five virtual seconds clear the previous case's message, so that LastMessage shows only this
    // case's message.
    VirtualClock().Advance(5);  // earlier messages gone
    auto page = Open({Item("AgentName", optional), Item("AgentNumber", optional), Item("AgentTelephone", optional)});
    ASSERT_TRUE(page);
    Type(Field<AgentNameEidtView>(*page), QString::fromUtf8(c.name));
    Type(Field<AgentNumberEidtView>(*page), QString::fromUtf8(c.number));
    Type(Field<AgentTelephoneEidtView>(*page), QString::fromUtf8(c.telephone));
    Next(*page);
    if (c.accepted) {
      EXPECT_NE(LastMessage(), agentMessage);
      // An accepted page reads its values, including an empty telephone when all three fields were
      // empty.
      EXPECT_EQ(page->LastRequest().value("AgentTelephone").toString(), QString::fromUtf8(c.telephone));
    } else {
      EXPECT_EQ(LastMessage(), agentMessage);
      EXPECT_TRUE(page->LastRequest().isEmpty());
      // Three seconds.
      VirtualClock().Advance(2.9);
      ProcessEvents();
      EXPECT_EQ(LastMessage(), agentMessage);
      VirtualClock().Advance(0.2);
      ProcessEvents();
      EXPECT_TRUE(LastMessage().isEmpty());
    }
  }
}

TEST_F(DataEditorPageTest, OneRecordValueMustBeGivenWhenTheRecordFieldsAreThere) {
  const QString recordMessage = QStringLiteral("需备案联系电话、联系地址、邮政编码、电子邮件必须填写一个");
  struct Case {
    QStringList keys;
    const char* zip;
    const char* mail;
    bool accepted;
  };
  const QStringList all = {"NewRecordTelephone", "RecordAddress", "RecordZipCode", "RecordEmail"};
  // With all four record fields present and optional, at least one of them must hold a value.
  // Without the e-mail field the rule does not apply, and three empty fields pass.
  const Case cases[] = {
      {all, "", "", false},
      {all, "610021", "", true},  // the postcode counts as a value
      {all, "", "li.na@example.org", true},
      {{"NewRecordTelephone", "RecordAddress", "RecordZipCode"}, "", "", true},  // no e-mail field: no rule
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.join(',').toStdString() + c.zip + c.mail);
    Main().BackRootView(false);
    Settle();
    VirtualClock().Advance(5);
    QVariantList items;
    for (const QString& key : c.keys) items << Item(key, {{"IsMust", false}});
    auto page = Open(items);
    ASSERT_TRUE(page);
    if (auto* zip = Field<RecordZipCodeEditView>(*page)) Type(zip, QString::fromUtf8(c.zip));
    if (auto* mail = Field<RecordEmailEditView>(*page)) Type(mail, QString::fromUtf8(c.mail));
    Next(*page);
    EXPECT_EQ(LastMessage() == recordMessage, !c.accepted);
    // RecordAddress is present in the request whenever the page read its values, even when it is
    // empty, so its presence shows acceptance.
    EXPECT_EQ(page->LastRequest().contains("RecordAddress"), c.accepted);
  }
}

TEST_F(DataEditorPageTest, SwitchingTheHolderNatureRebuildsTheForm) {
  ASSERT_TRUE(LogIn());
  auto page = OpenBusiness(QStringLiteral("101"));
  ASSERT_TRUE(page);
  const QStringList personal = {"HolderNatureId", "HolderName", "HolderNumber", "Telephone", "PlateTypeId",
                                "PlateNumber", "RequestPlateUnit", "SendAddress"};
  const QStringList company = {"HolderNatureId", "CompanyName", "CompanyNumber", "Telephone", "PlateTypeId",
                               "PlateNumber", "RequestPlateUnit", "SendAddress"};
  EXPECT_EQ(Keys(*page), personal);
  auto* telephone = Field<TelEditView>(*page);
  const QString prefilled = telephone->GetEditContent();
  // The prefilled telephone is cleared before typing, since Type adds to the existing text.
  telephone->FTextField()->SetText(QString());
  Type(telephone, QStringLiteral("13511112222"));

  // Option 2 rebuilds the form with the company fields in place of the holder's, and records
  // nature 2 on the centre too.
  platform::UserActions::Tap(Field<HolderNatureIdSelectView>(*page)->OptionButton(2));
  Turn();
  EXPECT_EQ(Keys(*page), company);
  EXPECT_EQ(BusinessControlCenter::Current()->FNatureId, 2);
  EXPECT_EQ(Field<HolderNatureIdSelectView>(*page)->HolderNatureID(), 2);
  EXPECT_EQ(Field<CompanyNameEditView>(*page)->GetEditContent(), "");
  // Stacked anew, the button below the last field.
  const auto fields = page->Fields();
  EXPECT_EQ(fields.first()->y(), 15);
  // After the rebuild the button again sits 20 plus 15 below the last field, as in the stacking
  // test.
  EXPECT_EQ(page->FNextButton()->y(), fields.last()->geometry().bottom() + 1 + 20 + 15);

  platform::UserActions::Tap(Field<HolderNatureIdSelectView>(*page)->OptionButton(1));
  Turn();
  EXPECT_EQ(Keys(*page), personal);
  EXPECT_EQ(BusinessControlCenter::Current()->FNatureId, 1);
  // Switching back rebuilds again from the configuration, so the telephone shows its prefilled
  // value, not the typed one.
  EXPECT_EQ(Field<TelEditView>(*page)->GetEditContent(), prefilled);  // typed values are gone
}

TEST_F(DataEditorPageTest, TheLostLicenceAnswerAndTheReasonSteerThePickUpAddress) {
  const QVariantMap address{{"DefualtValues", QStringLiteral("Tirranel|Veskor|枫原区|檀青路二段18号")}};
  {
    auto page = Open({Item("DriverLost"), Item("SendAddress", address)});
    ASSERT_TRUE(page);
    auto* pickUp = Field<SendAddressEidtView>(*page);
    Turn();
    // The pick-up field has height 0, so the button follows the lost-licence field directly.
    EXPECT_EQ(pickUp->height(), 0);  // "是" at first: nothing to pick up
    auto* lost = Field<DriverLostSelectView>(*page);
    EXPECT_EQ(page->FNextButton()->y(), 15 + lost->height() + 20 + 15);
    // Option 2 of the lost-licence field shows a notice and opens the pick-up address, which then
    // takes its own 20-point gap in the stack.
    platform::UserActions::Tap(lost->OptionButton(2));
    Turn();
    EXPECT_TRUE(NoticeText().contains("寄回车管所")) << NoticeText().toStdString();
    EXPECT_GT(pickUp->height(), 0);
    EXPECT_EQ(page->FNextButton()->y(), 15 + lost->height() + 20 + pickUp->height() + 20 + 15);
    CloseNotice();
    // Option 1 collapses the pick-up address again and raises no notice.
    platform::UserActions::Tap(Field<DriverLostSelectView>(*page)->OptionButton(1));
    Turn();
    EXPECT_TRUE(Notices().isEmpty());
    EXPECT_EQ(pickUp->height(), 0);
  }
  Main().BackRootView(false);
  Settle();
  auto page = Open({Item("ApplyReasonId", {{"DefualtValues", QStringLiteral("整本换领|遗失补领")}}), Item("SendAddress", address)});
  ASSERT_TRUE(page);
  auto* pickUp = Field<SendAddressEidtView>(*page);
  Turn();
  EXPECT_EQ(pickUp->height(), 0);  // the first reason needs no pick-up
  // Choosing 遗失补领 shows the pick-up address. With the default district 枫原区, the page sends PostWay
  // "1" together with that district.
  Choose(*page, Field<ApplyReasonIdSelectView>(*page)->FSelectButton(), QStringLiteral("遗失补领"));
  Turn();
  EXPECT_GT(pickUp->height(), 0);
  Next(*page);
  EXPECT_EQ(page->LastRequest().value("PostWay").toString(), "1");  // a home district: picked up at the door
  EXPECT_EQ(page->LastRequest().value("SendCitySubdivision").toString(), "枫原区");
}

TEST_F(DataEditorPageTest, ADefaultAddressOutsideTheCityIsConfirmedFirst) {
  const QVariantMap outside{{"DefualtValues", QStringLiteral("Tirranel|Veskor|远郊区|集镇街1号")}};
  auto page = Open({Item("SendAddress", outside)});
  ASSERT_TRUE(page);
  Next(*page);
  // A default district of 远郊区 raises a confirmation box with two buttons before anything is read;
  // its OK button moves to kConfirmButtonX to make room for the second.
  ASSERT_EQ(Notices().size(), 1);
  BusinessMessageView* box = Notices().first();
  EXPECT_EQ(box->TextLabel()->Text(), SendAddressEidtView::GetShowTipMessage());
  EXPECT_TRUE(box->SecondButton()->isVisible());
  EXPECT_EQ(box->OkButton()->x(), BusinessMessageView::kConfirmButtonX);
  EXPECT_TRUE(page->LastRequest().isEmpty());  // nothing read before the answer
  // Cancelling leaves the page as it was.
  platform::UserActions::Tap(box->SecondButton());
  ProcessEvents();
  EXPECT_TRUE(Notices().isEmpty());
  EXPECT_TRUE(page->LastRequest().isEmpty());
  Next(*page);
  ASSERT_EQ(Notices().size(), 1);
  CloseNotice();
  EXPECT_TRUE(Notices().isEmpty());
  // Closing the box with OK gives PostWay "2", and the address itself is not sent.
  EXPECT_EQ(page->LastRequest().value("PostWay").toString(), "2");
  EXPECT_FALSE(page->LastRequest().contains("SendAddress"));
}

TEST_F(DataEditorPageTest, ASecondBusinessOnTheSameTypePageSendsNothingOfTheFirst) {
  ASSERT_TRUE(LogIn());
  Main().PushViewController(ScreenDirectory::Shared().Make(QStringLiteral("BusinessProcessViewController")));
  Loaded();
  auto classes = Top<BusinessProcessViewController>();
  ASSERT_TRUE(classes);
  ProcessEvents();
  platform::UserActions::Tap(classes->FTableView()->CellForRow({0, 1}));
  Loaded();
  auto types = Top<BusinessProcessTypeViewController>();
  ASSERT_TRUE(types);
  ProcessEvents();
  // Row 3 has no terms, so the form opens directly, with the next-page button rather than the
  // submit button.
  platform::UserActions::Tap(types->FTableView()->CellForRow({0, 3}));  // 驾驶证补证换证: no terms
  Loaded();
  auto page = Top<Page>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->FNextButton()->BackgroundImage().Name(), "业务办理-按钮-下一步");
  EXPECT_EQ(Keys(*page), QStringList({"HolderName", "HolderNumber", "IdPlaces", "Telephone", "AgentName", "AgentNumber",
                                      "AgentTelephone", "ApplyReasonId", "DriverLost", "TransportNature", "SendAddress"}));
  auto* idPlaces = Field<IdPlacesSelectView>(*page);
  // The yes answer on IdPlaces shows a residence number field, which is sent as ResidenceNumber.
  idPlaces->YESButtonDwon();
  Turn();
  platform::UserActions::TypeText(idPlaces->FTextField(), QStringLiteral("ZZ1234567"));
  platform::EndEditing(page->View());
  Type(Field<AgentNameEidtView>(*page), QStringLiteral("李娜"));
  Type(Field<AgentNumberEidtView>(*page), QStringLiteral("99010519491231004X"));
  Type(Field<AgentTelephoneEidtView>(*page), QStringLiteral("13911112222"));
  Choose(*page, Field<ApplyReasonIdSelectView>(*page)->FSelectButton(), QStringLiteral("损毁换证"));
  platform::UserActions::Tap(Field<DriverLostSelectView>(*page)->OptionButton(2));
  Turn();
  // Option 2 of DriverLost raises a notice that must be closed before the next tap reaches the
  // form.
  CloseNotice();
  platform::UserActions::Tap(Field<TransportNatureSelectView>(*page)->OptionButton(2));
  WriteScreenshot(QStringLiteral("business-form"));
  Next(*page);
  ProcessEvents();
  auto centre = BusinessControlCenter::Current();
  // HandedPage holds what this page passed on to the next one; the centre also keeps the
  // lost-licence answer, the reason and the IdPlaces flag.
  const QVariantMap first = HandedPage();
  EXPECT_EQ(first.value("AgentName").toString(), "李娜");
  EXPECT_EQ(first.value("IdPlaces").toString(), "是");
  EXPECT_EQ(first.value("ResidenceNumber").toString(), "ZZ1234567");
  EXPECT_EQ(first.value("DriverLost").toString(), "否");
  EXPECT_EQ(first.value("TransportNature").toString(), "否");
  EXPECT_EQ(first.value("ApplyReasonId").toString(), "损毁换证");
  EXPECT_EQ(centre->FDriverLostString, "否");
  EXPECT_EQ(centre->FApplyReasonIdString, "损毁换证");
  EXPECT_TRUE(centre->FIsIdPlacesBool);

  // Back to the type page; the other business goes out alone.
  Main().BackBindingView<BusinessProcessTypeViewController>();
  Settle();
  ASSERT_EQ(Top<BusinessProcessTypeViewController>(), types);
  platform::UserActions::Tap(types->FTableView()->CellForRow({0, 2}));  // 驾驶人联系方式变更备案
  Loaded();
  auto second = Top<Page>();
  ASSERT_TRUE(second);
  ASSERT_NE(second, page);
  // Opening another business from the same type page clears those centre values, so the second
  // post carries none of the first form's keys.
  EXPECT_TRUE(centre->FDriverLostString.isEmpty());
  EXPECT_FALSE(centre->FIsIdPlacesBool);
  FillRecordChange(*second);
  Next(*second);
  Loaded();
  const platform::SimRequest* post = LastRequest("/api/BusinessApi/PostBusiness");
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->Query("typeId"), "203");
  for (const char* key : {"AgentName", "AgentNumber", "AgentTelephone", "IdPlaces", "ResidenceNumber", "ApplyReasonId",
                          "DriverLost", "TransportNature", "PostWay", "SendProvinces", "SendAddress"})
    EXPECT_EQ(post->Part(key), nullptr) << key;
  // Url still goes out as "@" on this one-page business.
  EXPECT_EQ(post->Part("Url")->body.trimmed(), "@");
}

TEST_F(DataEditorPageTest, ACorrectionSendsExactlyTheRejectedItems) {
  ASSERT_TRUE(LogIn());
  // The stand-in's returned business: only the holder's name was rejected.
  auto centre = BusinessControlCenter::GetBusinessControlCenter();
  // Business 902 is returned for correction, and only the holder's name was rejected, so the form
  // opens in audit mode showing the rejected value with its tip.
  centre->StarGetAuditDataWitdBusinessID(QStringLiteral("902"));
  Loaded();
  auto page = Top<Page>();
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->IsAudit());
  EXPECT_EQ(page->FNextButton()->BackgroundImage().Name(), "业务办理-按钮-下一步");
  auto* name = Field<HolderNameEditView>(*page);
  ASSERT_TRUE(name);
  EXPECT_EQ(name->GetEditContent(), "张伟");
  EXPECT_TRUE(name->FTipLabel()->isVisible());
  // Unchanged, the rejected name is refused.
  Next(*page);
  // An unchanged rejected value is refused, and nothing is passed on.
  EXPECT_EQ(LastMessage(), "请修改姓名内容");
  EXPECT_TRUE(HandedPage().isEmpty());
  name->FTextField()->SetText(QString());
  Type(name, QStringLiteral("张伟明"));
  Next(*page);
  ProcessEvents();
  // Only the changed rejected item is passed on; approved items are left out.
  EXPECT_EQ(HandedPage(), QVariantMap({{"HolderName", "张伟明"}}));

  // Hand-written corrections for the keys sent under other names.
  struct Case {
    QVariantList items;
    QVariantMap sent;
  };
  // Each item states key, holder nature, value, IsYes (0 rejected, 1 approved) and a reason.
  auto rejected = [](const char* key, const char* value, int nature = 1) {
    return QVariant(QVariantMap{{"Key", key}, {"NatureId", nature}, {"Value", value}, {"IsYes", 0}, {"Reason", "有误"}});
  };
  auto approved = [](const char* key, const char* value) {
    return QVariant(QVariantMap{{"Key", key}, {"NatureId", 1}, {"Value", value}, {"IsYes", 1}, {"Reason", ""}});
  };
  // The company name goes out under HolderName. Type appends "甲" to the prefilled name, giving
  // "青禾物流有限公司甲". A rejected SendAddress sends only PostWay "2", and IdCardFrontImgUrl, which the
  // page does not know, adds nothing.
  const Case cases[] = {
      // All approved: an empty dictionary.
      {{approved("HolderName", "张伟"), approved("Telephone", "13800138000")}, {}},
      // The company's name goes as the holder's name; the holder nature sends nothing.
      {{rejected("HolderNatureId", "2", 2), rejected("CompanyName", "青禾物流有限公司", 2), approved("Telephone", "13800138000")},
       {{"HolderName", "青禾物流有限公司甲"}}},
      // Post way 2: the way alone.
      {{approved("HolderName", "张伟"), rejected("SendAddress", "Oskvar|Lintam|北区|河堤路3号")}, {{"PostWay", "2"}}},
      // A key the page does not know has nothing to send.
      {{rejected("IdCardFrontImgUrl", ""), rejected("Telephone", "13800138000")}, {{"Telephone", "13800138009"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent.keys().join(',').toStdString());
    Main().BackRootView(false);
    Settle();
    auto corrected = Open(c.items, true, 2);
    ASSERT_TRUE(corrected);
    if (auto* company = Field<CompanyNameEditView>(*corrected)) Type(company, QStringLiteral("甲"));
    // Only a telephone marked as needing an edit is cleared and retyped, so an approved telephone
    // keeps its value and stays out of the result.
    if (auto* telephone = Field<TelEditView>(*corrected); telephone && telephone->IsNeedEidt()) {
      telephone->FTextField()->SetText(QString());
      Type(telephone, QStringLiteral("13800138009"));
    }
    Next(*corrected);
    ProcessEvents();
    EXPECT_EQ(HandedPage(), c.sent);
  }
}

}  // namespace
}  // namespace testing_support
