#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "business/BackOfficeTip.h"
#include "business/BusinessControlCenter.h"
#include "business/BusinessSections.h"
#include "business/InputExpressNumberView.h"
#include "shell/MyBusinessButton.h"
#include "business/MyBusinessDetailsViewController.h"
#include "business/MyBusinessViewCell.h"
#include "business/MyBusinessViewController.h"
#include "business/PaymentViewController.h"
#include "business/RefundOverViewController.h"
#include "business/RefundViewController.h"
#include "business/VehicleInspectionViewController.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "platform/core/Values.h"
#include "platform/services/RecordingPayment.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/BaseTableView.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/DropDownList.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/SimClient.h"
#include "tests/support/WindowTaps.h"

namespace testing_support {
namespace {

using platform::IntValue;
using platform::TextOf;

// Content colours compared against below: kOrange for "待支付" in state 2 and for the no-post-way
// note on the details page, kGrey for the same content in state 3.
const QColor kOrange(0xe9, 0x55, 0x13);
const QColor kGrey(0x9e, 0x9e, 0x9f);

class MyBusinessTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    payment = &platform::RecordingPayment::InstallNew();
  }
  // The control centre is released before the base teardown, so a business started in one test
  // (the menu test starts one) is not still current when the screens go away.
  void TearDown() override {
    BusinessControlCenter::BusinessControlCenterdealloc();
    MainScreenTest::TearDown();
  }
  // Lets pushes show and their requests answer (a pushed page asks only once it shows).
  void Idle() {
    // Two rounds because one answer can push another page, and that page sends its own request
    // only once it shows. Each round settles, then waits until no loading overlay is visible. The
    // final Settle lets the last answer lay out.
    for (int round = 0; round < 2; ++round) {
      Settle();
      RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    }
    Settle();
  }
  // Opens the courier panel's company list by a tap on its field and taps the row where it shows.
  static void ChooseCompany(InputExpressNumberView& panel, int row) {
    // A tap on the field opens the list. The row is then chosen through the list itself, and the
    // list must close again.
    testing_support::TapInWindow(panel.FTypeTextField);
    ASSERT_TRUE(panel.FSelectPlateTypesTableView->isVisible());
    testing_support::ChooseListRow(panel.FSelectPlateTypesTableView, row);
    EXPECT_FALSE(panel.FSelectPlateTypesTableView->isVisible());
    // The field must show exactly the FItemArray entry for the chosen row, so row indexes in the
    // cases map straight onto FItemArray.
    EXPECT_EQ(panel.FTypeTextField->Text(), panel.FItemArray.at(row));
  }
  // The default account holds the sample businesses with Ids 901 to 904. The list is built by name
  // through ScreenDirectory, as the app builds it. Idle waits for its first page. The result is
  // null if some other page ended up on top.
  std::shared_ptr<MyBusinessViewController> OpenList(const QString& account = QStringLiteral("13800138000"),
                                                     const QString& password = QStringLiteral("123456")) {
    EXPECT_TRUE(LogIn(account, password));
    Main().PushViewController(ScreenDirectory::Shared().Make(QStringLiteral("MyBusinessViewController")));
    Idle();
    return Top<MyBusinessViewController>();
  }
  // Events are processed first so a scroll just made has laid out its cells. The cast yields null
  // when the row has no cell of this type.
  static MyBusinessViewCell* Cell(MyBusinessViewController* list, int row) {
    ProcessEvents();
    return dynamic_cast<MyBusinessViewCell*>(list->CellAt(row));
  }
  // Searches only the records loaded so far by their "Id" field. It returns -1 for a business that
  // is not on a loaded page or was removed by a reload.
  static int RowOf(MyBusinessViewController* list, int id) {
    for (int row = 0; row < list->Shown().size(); ++row)
      if (IntValue(list->Shown()[row].toMap().value("Id")) == id) return row;
    return -1;
  }
  // Scrolls the row into view and taps its button of the given type.
  void TapCellButton(MyBusinessViewController* list, int id, int type) {
    // Fails the test at once when the business is not loaded. The Id is streamed so the failure
    // names it.
    const int row = RowOf(list, id);
    ASSERT_GE(row, 0) << id;
    // Scrolls without animation to put the row at the top, so its cell exists before it is
    // fetched.
    list->Table()->ScrollToRow({0, row}, platform::TableViewScrollPosition::Top, false);
    MyBusinessViewCell* cell = Cell(list, row);
    ASSERT_TRUE(cell);
    // Calls the list's handler with the cell's own button, the same path a tap takes. Idle then
    // lets any pushed page or panel settle.
    list->CellButtonDwon(cell->Button(type));
    Idle();
  }
  // Every logged request to the path, in the order sent. Tests compare sizes before and after an
  // action to see whether it asked again.
  std::vector<platform::SimRequest> Requests(const QString& path) { return StandIn().RequestsTo(path); }
  // Adds an open business of type 201 for the account straight through the API, bypassing the
  // screens. The list tests use it to get more open businesses than one page holds.
  QString Submit(const QString& account = QStringLiteral("13800138000")) {
    const auto posted = client().PostMultipart("/api/BusinessApi/PostBusiness?userName=" + account + "&typeId=201",
                                               {{"HolderNatureId", "1"}, {"HolderName", "张伟"}, {"PostWay", "2"}});
    EXPECT_TRUE(platform::BoolValue(posted.json.value("IsSuccess")));
    return {};
  }
  SimClient client() { return SimClient(StandIn()); }
  // Reads the label tagged as content inside a row built by BusinessSections.
  static QString ContentOf(QWidget* row) {
    return platform::ViewWithTag<platform::Label>(row, BusinessSections::kContentTag)->Text();
  }
  // The title/content rows of a scroll page, top to bottom, as "title=content".
  static QStringList Rows(platform::ScrollView* page) {
    // Only direct children of the content view count. A child must be visible within the page and
    // hold both a title and a content label, which leaves out groups such as button views.
    QList<QWidget*> rows;
    for (QWidget* w : page->ContentView()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (w->isVisibleTo(page) && platform::ViewWithTag<platform::Label>(w, BusinessSections::kContentTag) &&
          platform::ViewWithTag<platform::Label>(w, BusinessSections::kTitleTag))
        rows << w;
    // Child order need not match screen order, so rows are sorted by y. An entry then reads like
    // "合计=120.00".
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QStringList texts;
    for (QWidget* row : rows)
      texts << platform::ViewWithTag<platform::Label>(row, BusinessSections::kTitleTag)->Text() + "=" + ContentOf(row);
    return texts;
  }
  void WriteMerchant(const QString& key) {
    // Writes the three merchant values the payment page reads. The key goes under "RSA private
    // key" as base64 text.
    platform::WritePlist(platform::Settings::FilePath(),
                         QVariantMap{{"Partner", "2088000000000001"}, {"Seller", "pay@example.org"}, {"RSA private key", key}});
  }
  // Generates a 1024-bit RSA key, wraps it as PKCS #8 PrivateKeyInfo, DER-encodes it and returns
  // the base64. With der null, i2d allocates the buffer, so it is freed with OPENSSL_free once the
  // bytes are copied. The unsigned-key test builds a bare PKCS #1 body instead.
  static QString NewKey() {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(1024), &EVP_PKEY_free);
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(EVP_PKEY2PKCS8(key.get()), &PKCS8_PRIV_KEY_INFO_free);
    unsigned char* der = nullptr;
    const int length = i2d_PKCS8_PRIV_KEY_INFO(info.get(), &der);
    const QByteArray bytes(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return QString::fromLatin1(bytes.toBase64());
  }

  // Set in SetUp on every test. Orders() lists each order string handed to the provider.
  platform::RecordingPayment* payment = nullptr;
};

TEST(MyBusinessCellTest, StateToButtonsTableAndContentColours) {
  // One row per state. shown is the single button besides details that should show, and frame its
  // expected geometry.
  struct Case {
    int state;
    QVariant postWay;
    int shown;  // -1 none
    QRect frame;
  };
  // The withdraw button's place in the cell. Pay and the express-number button are expected there,
  // while edit keeps its own frame.
  const QRect back = MyBusinessViewCell::NibFrame(MyBusinessViewCell::kBackHandle);
  // State 4 shows the express-number button only when PostWay is 2. A JSON null, 1 or no PostWay
  // key at all give only details, as states 5 and 16 do.
  const QList<Case> cases{
      {3, 2, MyBusinessViewCell::kPay, back},
      {6, 2, MyBusinessViewCell::kEdit, MyBusinessViewCell::NibFrame(MyBusinessViewCell::kEdit)},
      {9, 1, MyBusinessViewCell::kEdit, MyBusinessViewCell::NibFrame(MyBusinessViewCell::kEdit)},
      {13, 0, MyBusinessViewCell::kBackHandle, back},
      {4, 2, MyBusinessViewCell::kExpressNumber, back},
      {4, platform::Null(), -1, {}},
      {4, 1, -1, {}},
      {4, QVariant(), -1, {}},
      {5, 2, -1, {}},
      {16, 2, -1, {}},
  };
  MyBusinessViewCell cell;
  for (const Case& c : cases) {
    QVariantMap record{{"StateId", c.state}, {"Id", 7}, {"UserBusinessInfos", QVariantList{}}};
    // An invalid QVariant leaves the key out, which is a different case from the explicit null
    // above.
    if (c.postWay.isValid()) record.insert("PostWay", c.postWay);
    // The same cell is reused across cases, so each call must reset the buttons that the previous
    // state showed.
    cell.SetMyBusinessData(record, 3);
    for (int type = 0; type < MyBusinessViewCell::kButtonCount; ++type) {
      // Details shows in every state. Index must carry the row given to SetMyBusinessData (3) and
      // Type the button's own index.
      const bool expected = type == MyBusinessViewCell::kDetails || type == c.shown;
      EXPECT_EQ(!cell.Button(type)->isHidden(), expected) << "state " << c.state << " button " << type;
      EXPECT_EQ(cell.Button(type)->Index, 3);
      EXPECT_EQ(cell.Button(type)->Type, type);
    }
    if (c.shown >= 0) {
      EXPECT_EQ(cell.Button(c.shown)->geometry(), c.frame) << "state " << c.state;
    }
    // With an empty info list the cell is 110 points tall.
    EXPECT_EQ(cell.height(), 110) << "no rows: 110 points";
  }

  // "待支付" is orange only in state 2; the last row hides its separator.
  const QVariantList infos{QVariantMap{{"Title", "支付状态"}, {"Content", "待支付"}}, QVariantMap{{"Title", "审核状态"}, {"Content", "已通过"}}};
  // Two info rows take the cell from 110 to 170 points, 60 more. The first row's content colour
  // depends on the state.
  for (const auto& [state, colour] : {std::pair{2, kOrange}, std::pair{3, kGrey}}) {
    cell.SetMyBusinessData({{"StateId", state}, {"UserBusinessInfos", infos}}, 0);
    EXPECT_EQ(cell.height(), 170);
    // The cell keeps earlier rows as children. Those carrying the "_vo_removed" property, or no
    // longer parented to FItemView, are skipped.
    const auto rows = cell.FItemView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QList<QWidget*> shown;
    for (QWidget* row : rows)
      if (!row->property("_vo_removed").toBool() && row->parentWidget() == cell.FItemView) shown << row;
    ASSERT_GE(shown.size(), 2);
    // The two rows just laid out are the last two remaining children.
    QWidget* first = shown[shown.size() - 2];
    QWidget* last = shown.last();
    EXPECT_EQ(platform::ViewWithTag<platform::Label>(first, BusinessSections::kContentTag)->TextColor(), colour) << state;
    // The second row's content colour is the same whatever the state.
    EXPECT_EQ(platform::ViewWithTag<platform::Label>(last, BusinessSections::kContentTag)->TextColor(), QColor(0x10, 0xda, 0xc6));
    EXPECT_TRUE(platform::ViewWithTag<QWidget>(last, BusinessSections::kSeparatorTag)->isHidden());
    EXPECT_FALSE(platform::ViewWithTag<QWidget>(first, BusinessSections::kSeparatorTag)->isHidden());
  }
}

TEST_F(MyBusinessTest, ListPagesOfFiveUntilTheTotalAndOffersTheFooterAgainAfterAFailedPage) {
  // The account starts with 3 open samples, so 4 more make 7 open, more than one page of 5.
  for (int i = 0; i < 4; ++i) Submit();  // 3 open samples + 4 = 7 open businesses
  auto list = OpenList();
  ASSERT_TRUE(list);
  EXPECT_EQ(Title(), "我的业务");
  auto pages = Requests("/api/UserBusinessApi/GetBusiness");
  ASSERT_EQ(pages.size(), 1u);
  // The first page asks for open businesses only (type=false), page 1, five per page.
  EXPECT_EQ(pages[0].Query("type"), "false");
  EXPECT_EQ(pages[0].Query("pageSize"), "5");
  EXPECT_EQ(pages[0].Query("pageIndex"), "1");
  EXPECT_EQ(list->Shown().size(), 5);
  // FNoHandleBusinessIndex holds the open total the server reported, 7, while only 5 rows are
  // loaded.
  EXPECT_EQ(list->FNoHandleBusinessIndex, 7);
  platform::Button* more = list->Table()->MoreButton();
  ASSERT_TRUE(more);
  // The footer is the table's load-more button with tag 2013. It must be visible and enabled while
  // more remain.
  EXPECT_EQ(platform::Tag(more), 2013);
  EXPECT_TRUE(more->isVisibleTo(list->Table()) && more->IsEnabled());
  EXPECT_EQ(more->Title(), "上拉加载更多");

  // A failed page: the message, and the footer offered again rather than left spinning.
  StandIn().Override("/api/UserBusinessApi/GetBusiness", [](const platform::SimRequest&) {
    return platform::SimResponse::Json(QVariantMap{{"IsSuccess", false}, {"Message", "服务繁忙"}, {"Data", platform::Null()}});
  });
  platform::UserActions::Tap(more);
  Idle();
  EXPECT_EQ(AlertMessages(), QStringList{"服务繁忙"});
  LastAlert()->DismissWithClickedButtonIndex(0, false);
  // After the failure the footer is enabled again with its idle title, the spinner stopped and the
  // loaded rows kept.
  EXPECT_TRUE(more->IsEnabled());
  EXPECT_EQ(more->Title(), "上拉加载更多");
  EXPECT_FALSE(list->Table()->Activity()->IsAnimating());
  EXPECT_EQ(list->Shown().size(), 5);

  // A drag past the end asks for the same page again; the last page takes the footer away.
  StandIn().ClearOverride("/api/UserBusinessApi/GetBusiness");
  BaseTableView* table = list->Table();
  // Scrolls 50 points past the bottom edge. max(0, …) keeps the offset valid when the content is
  // shorter than the table.
  table->SetContentOffset(QPoint(0, std::max(0, table->ContentSize().height() - table->height()) + 50));
  table->DidEndDragging(table, false);
  Idle();
  pages = Requests("/api/UserBusinessApi/GetBusiness");
  // The failed page did not advance the index, so page 2 is asked for again and brings 5 + 2 = 7
  // rows.
  EXPECT_EQ(pages.back().Query("pageIndex"), "2");
  EXPECT_EQ(list->Shown().size(), 7);
  // With all 7 loaded the footer is removed, and a further drag sends no request.
  EXPECT_EQ(table->TableFooterView(), nullptr);
  const auto before = pages.size();
  table->DidEndDragging(table, false);
  Idle();
  EXPECT_EQ(Requests("/api/UserBusinessApi/GetBusiness").size(), before) << "nothing more to load";
}

TEST_F(MyBusinessTest, NothingOpenSwitchesToAllAndTheOpenFilterStaysOff) {
  // This second account gets one business, looked up through the all-businesses query to learn its
  // Id.
  Submit("13900139000");
  const auto listed = client().Get("/api/UserBusinessApi/GetBusiness?username=13900139000&pageIndex=1&type=true&pageSize=5");
  const QString id = TextOf(listed.json.value("Data").toList().value(0).toMap().value("Id"));
  // Withdrawn, it leaves the account with no open business.
  client().PostEmpty("/api/BusinessApi/PostBackBusiness?id=" + id + "&userName=13900139000");  // withdrawn: not open
  // The log is cleared so only the list's own requests are counted.
  StandIn().ClearLog();
  auto list = OpenList("13900139000", "654321");
  ASSERT_TRUE(list);
  const auto pages = Requests("/api/UserBusinessApi/GetBusiness");
  // An empty open page makes the list ask again with type=true, exactly once.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Query("type"), "false");
  EXPECT_EQ(pages[1].Query("type"), "true");
  EXPECT_TRUE(list->LoadTypeBool);
  EXPECT_EQ(list->Shown().size(), 1);
  // The filter buttons show which filter is active by their background images.
  EXPECT_EQ(list->FAllButton->BackgroundImage().Name(), "选择按钮-蓝色.png");
  // Choosing the open filter while it is empty keeps the all filter and its button images.
  list->NoHandleButtonDwon();
  EXPECT_TRUE(list->LoadTypeBool) << "an empty open list cannot be chosen";
  EXPECT_EQ(list->FNoHandleButton->BackgroundImage().Name(), "选择按钮-白色.png");
}

TEST_F(MyBusinessTest, WithdrawalReloadsAnUnpaidBusinessAndOpensTheRefundOfAPaidOne) {
  auto list = OpenList();
  ASSERT_TRUE(list);
  WriteScreenshot(QStringLiteral("my-business"));
  // Closing the panel sends nothing.
  TapCellButton(list.get(), 901, MyBusinessViewCell::kBackHandle);
  ASSERT_TRUE(dynamic_cast<BackOfficeTip*>(list->TipView()));
  list->CloseView(BackOfficeTip::kKeepTag);
  EXPECT_EQ(list->TipView(), nullptr);
  EXPECT_TRUE(Requests("/api/BusinessApi/PostBackBusiness").empty());

  // Unpaid: withdrawn, the list reloads from page 1 without it.
  TapCellButton(list.get(), 901, MyBusinessViewCell::kBackHandle);
  // The confirm button of the panel sends the withdrawal for 901.
  platform::UserActions::Tap(platform::ViewWithTag<platform::Button>(list->TipView(), BackOfficeTip::kConfirmTag));
  Idle();
  EXPECT_EQ(Requests("/api/BusinessApi/PostBackBusiness").back().Query("id"), "901");
  // The reload from page 1 no longer lists 901, and no page was pushed over the list.
  EXPECT_EQ(RowOf(list.get(), 901), -1);
  EXPECT_EQ(Top<MyBusinessViewController>(), list);

  // Paid: the refund page of its order.
  TapCellButton(list.get(), 903, MyBusinessViewCell::kDetails);
  auto details = Top<MyBusinessDetailsViewController>();
  ASSERT_TRUE(details);
  Main().Back();
  Idle();
  // FSelectIndex picks the row the confirm acts on. CloseView is called directly with the confirm
  // tag, and for the paid 903 it opens the refund page of its order.
  list->FSelectIndex = RowOf(list.get(), 903);
  list->CloseView(BackOfficeTip::kConfirmTag);
  Idle();
  auto refund = Top<RefundViewController>();
  ASSERT_TRUE(refund);
  // Both the order number and the business Id reach the refund page.
  EXPECT_EQ(refund->ForderNumber, "CG20261120000087");
  EXPECT_EQ(refund->FID, "903");
}

TEST_F(MyBusinessTest, DetailsLayOutSectionsAndTheGroupsOfTheirState) {
  auto list = OpenList();
  ASSERT_TRUE(list);
  struct Case {
    int id;
    // cancel: the cancel group shows. editImage: the main action button and its image. express:
    // the express-number group shows.
    bool cancel;
    const char* editImage;  // nullptr: no main action
    bool express;
  };
  // Withdrawing the paid 903 first gives it the refund action in the cases below.
  client().PostEmpty("/api/BusinessApi/PostBackBusiness?id=903&userName=13800138000");  // paid, withdrawn: 16
  for (const Case& c : {Case{901, true, "主按钮-支付.png", false}, Case{902, true, "主按钮-前往修改.png", false},
                        Case{904, true, nullptr, false}, Case{903, false, "主按钮-申请退款.png", false}}) {
    // The page is made and given its Id before the push, so the request it sends on showing uses
    // that Id.
    auto page = std::make_shared<MyBusinessDetailsViewController>(QStringLiteral("MyBusinessDetailsViewController"));
    page->SetBusinessID(QString::number(c.id));
    Main().PushViewController(page);
    Idle();
    ASSERT_EQ(Top<MyBusinessDetailsViewController>(), page) << c.id;
    EXPECT_EQ(Title(), "业务详情");
    EXPECT_EQ(page->FButtonView->isVisibleTo(page->FMainScrollView), c.cancel) << c.id;
    EXPECT_EQ(page->FEditButtonView->isVisibleTo(page->FMainScrollView), c.editImage != nullptr) << c.id;
    if (c.editImage) {
      EXPECT_EQ(page->FEditButton->BackgroundImage().Name(), QString::fromUtf8(c.editImage));
    }
    EXPECT_EQ(page->FExpressNumberButtonView->isVisibleTo(page->FMainScrollView), c.express);
    const QStringList rows = Rows(page->FMainScrollView);
    // The business-type row reads "<category> - <type>" for each sample.
    EXPECT_TRUE(rows.contains("业务类型=" + QString(c.id == 902 ? "驾驶证业务 - 驾驶证期满换证" : c.id == 904 ? "驾驶证业务 - 驾驶人联系方式变更备案"
                                                                 : c.id == 901 ? "机动车业务 - 补领机动车号牌" : "机动车业务 - 机动车检验合格标志核发")))
        << rows.join(" | ").toStdString();
    if (c.id == 901) {
      EXPECT_TRUE(page->FWarningLabelView->isVisibleTo(page->FMainScrollView));
      // For 901 the warning group shows, laid out below the main action button.
      EXPECT_GT(page->FWarningLabelView->y(), page->FEditButtonView->y());
      WriteScreenshot(QStringLiteral("business-details"));
    }
    if (c.id == 904) {
      // The "NoPostWay" note is orange.
      bool orangeNote = false;
      // Every label under the content view is searched, at any depth, for the note text in
      // kOrange.
      for (QWidget* w : page->FMainScrollView->ContentView()->findChildren<QWidget*>())
        if (auto* label = dynamic_cast<platform::Label*>(w))
          orangeNote |= label->Text() == "请凭受理凭证到受理网点领取。" && label->TextColor() == kOrange;
      EXPECT_TRUE(orangeNote);
    }
    if (c.id == 902) {
      // Modify starts the correction of this business through the control centre.
      page->EditButtonDwon();
      Idle();
      EXPECT_EQ(Requests("/api/BusinessApi/GetAuditData").back().Query("Id"), "902");
    }
    // Returns to the list page so the next case pushes from the same place.
    Main().BackBindingView<MyBusinessViewController>();
    Idle();
  }
  // RowFor is a table from state to main action. State 14 maps to Postpone with its image; states
  // 2 and 8 have no entry.
  const auto* postpone = MyBusinessDetailsViewController::RowFor(14);
  ASSERT_TRUE(postpone);
  EXPECT_EQ(postpone->action, MyBusinessDetailsViewController::MainAction::Postpone);
  EXPECT_EQ(QString::fromUtf8(postpone->image), "主按钮-延期办理.png");
  EXPECT_EQ(MyBusinessDetailsViewController::RowFor(2), nullptr);
  EXPECT_EQ(MyBusinessDetailsViewController::RowFor(8), nullptr);
}

TEST_F(MyBusinessTest, WithdrawingFromTheDetailsPopsThemAndReloadsTheList) {
  auto list = OpenList();
  TapCellButton(list.get(), 901, MyBusinessViewCell::kDetails);
  auto details = Top<MyBusinessDetailsViewController>();
  ASSERT_TRUE(details);
  // Counted before the withdrawal so the reload shows as more requests.
  const auto listPages = Requests("/api/UserBusinessApi/GetBusiness").size();
  // Opens the withdraw panel, then confirms it through CloseView with the confirm tag.
  details->BackOfficeButtonDwon();
  details->CloseView(BackOfficeTip::kConfirmTag);
  Idle();
  // The details page is popped back to this list, which reloads without 901.
  EXPECT_EQ(Top<MyBusinessViewController>(), list);
  EXPECT_GT(Requests("/api/UserBusinessApi/GetBusiness").size(), listPages);
  EXPECT_EQ(RowOf(list.get(), 901), -1);
}

TEST_F(MyBusinessTest, CourierPanelChecksTheNumberThenSendsItAndCloses) {
  auto list = OpenList();
  TapCellButton(list.get(), 903, MyBusinessViewCell::kDetails);
  auto details = Top<MyBusinessDetailsViewController>();
  ASSERT_TRUE(details);
  // The express-number group shows on 903's details.
  ASSERT_TRUE(details->FExpressNumberButtonView->isVisibleTo(details->FMainScrollView));
  details->ExpressNumberButtonDwon();
  Idle();
  InputExpressNumberView* panel = details->ExpressPanel();
  ASSERT_TRUE(panel);
  // The panel opens with row 6 selected and its company in the field.
  EXPECT_EQ(panel->FSelectPlateTypesTableView->FSelectType(), 6);
  EXPECT_EQ(panel->FTypeTextField->Text(), "顺丰速运");
  // The second panel uses the cached list.
  details->FillInTheFormOver();
  details->ExpressNumberButtonDwon();
  Idle();
  panel = details->ExpressPanel();
  EXPECT_EQ(Requests("/api/ExpressApi/GetExpressList").size(), 1u);
  EXPECT_EQ(panel->FItemArray.size(), 5);

  struct Case {
    int row;  // company row chosen
    QString other, number, message;
    // Where the cursor goes; none for the company, which is chosen, never typed.
    platform::TextField* InputExpressNumberView::*focus;
  };
  // Row of "其它" in the company list. The cases below assume it is present.
  const int otherRow = static_cast<int>(panel->FItemArray.indexOf("其它"));
  // Each case is refused with its message. "其它" with no typed company fails first. Then an empty
  // number, 9 and 15 characters, and a hyphen are each rejected, while 12-character numbers pass
  // in the success cases.
  for (const Case& c : {Case{otherRow, "", "SF1234567890", "快递公司不能为空", nullptr},
                        Case{0, "", "", "快递单号不能为空", &InputExpressNumberView::FContentTextField},
                        Case{0, "", "123456789", "快递单号输入错误", &InputExpressNumberView::FContentTextField},
                        Case{0, "", "123456789012345", "快递单号输入错误", &InputExpressNumberView::FContentTextField},
                        Case{0, "", "SF-123456789", "快递单号输入错误", &InputExpressNumberView::FContentTextField}}) {
    ChooseCompany(*panel, c.row);
    panel->FOtherTextField->SetText(c.other);
    panel->FContentTextField->SetText(c.number);
    // Submits through the form handler with the submit tag rather than a tap.
    panel->FillInTheForm(InputExpressNumberView::kSubmitTag);
    Settle();
    EXPECT_EQ(LastMessage(), c.message) << c.number.toStdString();
    if (c.focus) {
      EXPECT_TRUE((panel->*c.focus)->hasFocus()) << c.message.toStdString();
    }
    // Focus never goes to the company field, since it is chosen and never typed.
    EXPECT_FALSE(panel->FTypeTextField->hasFocus() || panel->FTypeTextField->IsFirstResponder());
    EXPECT_EQ(panel->FContentTextField->Text(), c.number) << "what was typed stays";
    // 2.5 seconds of virtual time pass between cases, so the next case's check starts after this
    // case's message time.
    VirtualClock().Advance(2.5);
  }
  // No refused case reached the server.
  EXPECT_TRUE(Requests("/api/BusinessApi/PostExpressNumber").empty());

  // "其它" with a typed company: that company goes out; both pages reload and the panel closes.
  ChooseCompany(*panel, otherRow);
  panel->FOtherTextField->SetText("捷达快运");
  panel->FContentTextField->SetText("JD0123456789");
  platform::UserActions::Tap(panel->FSubmitButton);
  Idle();
  const auto posted = Requests("/api/BusinessApi/PostExpressNumber");
  ASSERT_EQ(posted.size(), 1u);
  // With "其它" chosen, the typed company is sent as ExpressName, together with the number and
  // business 903.
  EXPECT_EQ(posted[0].JsonBody().value("ExpressName"), "捷达快运");
  EXPECT_EQ(posted[0].JsonBody().value("ExpressNumber"), "JD0123456789");
  EXPECT_EQ(posted[0].JsonBody().value("Id"), "903");
  EXPECT_EQ(details->ExpressPanel(), nullptr);
  // The details take state 15 and hide the express-number group once the panel closes.
  EXPECT_EQ(details->FState, 15);
  EXPECT_FALSE(details->FExpressNumberButtonView->isVisibleTo(details->FMainScrollView));
}

// The courier panel is filled in by keys as a dialog is: Escape answers as 取消; Tab goes round
// the company, the fields and the buttons without leaving it; the company list is worked by the
// arrows; the fields take typing, Backspace and a paste, their Return sends nothing; an empty
// number puts the keys back in its field; 提交 sends what was typed.
TEST_F(MyBusinessTest, TheCourierPanelIsFilledInByKeys) {
  auto list = OpenList();
  TapCellButton(list.get(), 903, MyBusinessViewCell::kDetails);
  auto details = Top<MyBusinessDetailsViewController>();
  ASSERT_TRUE(details);
  details->ExpressNumberButtonDwon();
  Idle();
  // QPointer turns null if Escape deletes the panel, so the check below accepts deleted or hidden.
  QPointer<InputExpressNumberView> panel = details->ExpressPanel();
  ASSERT_TRUE(panel);
  QWidget* window = panel->window();
  // Each key goes to the panel's window and events are processed, so focus has moved before the
  // next check.
  const auto press = [window](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    platform::UserActions::PressOnKeyboard(window, key, modifiers);
    ProcessEvents();
  };
  const auto type = [window](const QString& text) {
    platform::UserActions::TypeOnKeyboard(window, text);
    ProcessEvents();
  };
  // Focus starts on the cancel button.
  EXPECT_EQ(window->focusWidget(), panel->FCancelButton);
  press(Qt::Key_Escape);
  Idle();
  EXPECT_TRUE(panel.isNull() || !panel->isVisible());
  EXPECT_EQ(details->ExpressPanel(), nullptr);

  details->ExpressNumberButtonDwon();
  Idle();
  panel = details->ExpressPanel();
  ASSERT_TRUE(panel);
  // Round it: 提交, the company, the number (其它公司 takes nothing while the company comes from
  // the list), 取消.
  press(Qt::Key_Tab);
  EXPECT_EQ(window->focusWidget(), panel->FSubmitButton);
  press(Qt::Key_Tab);
  QWidget* company = window->focusWidget();
  ASSERT_TRUE(company && panel->isAncestorOf(company));
  // The focused widget is matched to FTypeTextField by geometry, not by identity.
  EXPECT_EQ(company->geometry(), panel->FTypeTextField->geometry());
  press(Qt::Key_Tab);
  EXPECT_EQ(window->focusWidget(), panel->FContentTextField);
  press(Qt::Key_Tab);
  EXPECT_EQ(window->focusWidget(), panel->FCancelButton);

  // The company list: Space opens it with the keys in it, the arrows go to "其它", Return takes it.
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(window->focusWidget(), company);
  press(Qt::Key_Space);
  ASSERT_TRUE(panel->FSelectPlateTypesTableView->isVisible());
  const int otherRow = static_cast<int>(panel->FItemArray.indexOf("其它"));
  ASSERT_GT(otherRow, 0);
  // One Down per row from the top reaches "其它", and Return takes it and closes the list.
  for (int row = 0; row < otherRow; ++row) press(Qt::Key_Down);
  press(Qt::Key_Return);
  EXPECT_FALSE(panel->FSelectPlateTypesTableView->isVisible());
  EXPECT_EQ(panel->FTypeTextField->Text(), "其它");
  EXPECT_EQ(window->focusWidget(), company);

  // With "其它" chosen, Tab now stops at the other-company field.
  press(Qt::Key_Tab);
  ASSERT_EQ(window->focusWidget(), panel->FOtherTextField);
  type(QStringLiteral("捷达快运"));
  // Return in the field sends nothing.
  press(Qt::Key_Return);
  // 提交 with no number: the keys go to the number, where typing lands.
  press(Qt::Key_Tab);
  press(Qt::Key_Tab);
  press(Qt::Key_Tab);
  ASSERT_EQ(window->focusWidget(), panel->FSubmitButton);
  press(Qt::Key_Return);
  Settle();
  EXPECT_EQ(LastMessage(), "快递单号不能为空");
  EXPECT_TRUE(panel->FContentTextField->IsFirstResponder());
  // "JD01234x", a Backspace and a paste of "56789" give "JD0123456789". Return in the number field
  // still sends nothing.
  type("JD01234x");
  press(Qt::Key_Backspace);
  QGuiApplication::clipboard()->setText(QStringLiteral("56789"));
  press(Qt::Key_V, Qt::ControlModifier);
  press(Qt::Key_Return);
  EXPECT_EQ(panel->FContentTextField->Text(), "JD0123456789");
  EXPECT_EQ(panel->FOtherTextField->Text(), "捷达快运");
  EXPECT_TRUE(Requests("/api/BusinessApi/PostExpressNumber").empty());

  // From the number field, two tabs reach submit.
  press(Qt::Key_Tab);
  press(Qt::Key_Tab);
  ASSERT_EQ(window->focusWidget(), panel->FSubmitButton);
  press(Qt::Key_Return);
  Idle();
  const auto posted = Requests("/api/BusinessApi/PostExpressNumber");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].JsonBody().value("ExpressName"), "捷达快运");
  EXPECT_EQ(posted[0].JsonBody().value("ExpressNumber"), "JD0123456789");
  EXPECT_EQ(details->ExpressPanel(), nullptr);
}

TEST_F(MyBusinessTest, PayingFromTheListEndsOnTheDetailsOfThePaidBusiness) {
  // A fresh PKCS #8 key, so the order can be signed.
  WriteMerchant(NewKey());
  auto list = OpenList();
  TapCellButton(list.get(), 901, MyBusinessViewCell::kPay);
  auto page = Top<PaymentViewController>();
  ASSERT_TRUE(page);
  EXPECT_EQ(Title(), "付款");
  // The order number of 901, read through the order-details request.
  EXPECT_EQ(page->ForderNumber, "CG20261201000123");
  EXPECT_EQ(page->FPayTypeField->Text(), "支付宝");
  // The method is chosen from its list, where it shows.
  testing_support::TapInWindow(page->FPayTypeField);
  ASSERT_TRUE(page->FSelectPlateTypesTableView && page->FSelectPlateTypesTableView->isVisible());
  testing_support::ChoosePullDownRow(page->FSelectPlateTypesTableView, 0);
  EXPECT_FALSE(page->FSelectPlateTypesTableView->isVisible());
  EXPECT_EQ(page->FPayTypeField->Text(), "支付宝");
  const QStringList rows = Rows(page->FMainScrollView);
  // The fee groups show 100.00 and 20.00, summing to the 120.00 payable.
  EXPECT_EQ(rows, (QStringList{"号牌工本费=100.00元", "合计=100.00", "快递费=20.00元", "合计=20.00", "应付金额=120.00元", "合计=120.00"}));
  EXPECT_GT(page->FPayButtonView->y(), 110);
  // The fee terms show whole, the pay button below them, both inside their group.
  const platform::Label* terms = nullptr;
  // Finds the terms label among the direct children of the pay group.
  for (QWidget* child : page->FPayButtonView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (auto* label = dynamic_cast<platform::Label*>(child); label && label->Text().startsWith(QStringLiteral("费用特别说明")))
      terms = label;
  }
  ASSERT_NE(terms, nullptr);
  EXPECT_TRUE(terms->Text().endsWith(QStringLiteral("我已阅读并同意。")));
  // The label's fitted height for its width must fit its frame, so no text is cut off.
  EXPECT_LE(terms->SizeThatFits(terms->width()).height(), terms->height());
  EXPECT_GT(page->FSubButton->y(), terms->geometry().bottom());
  EXPECT_LE(page->FSubButton->geometry().bottom(), page->FPayButtonView->height());
  WriteScreenshot(QStringLiteral("payment"));

  // The terms first.
  page->SubButtonDwon();
  Settle();
  EXPECT_EQ(LastMessage(), "需同意费用特别说明后方可付款");
  EXPECT_TRUE(payment->Orders().isEmpty());
  page->AgreeButton();
  EXPECT_EQ(page->FAgreeImageView->GetImage().Name(), "勾选框-已选.png");
  QStringList console;
  // Captures every console line from here until the sink is reset.
  platform::SetLogSink([&console](const QString& line) { console << line; });
  page->SubButtonDwon();
  ASSERT_EQ(payment->Orders().size(), 1);
  const QVariantMap order = platform::Payment::OrderFields(payment->Orders()[0].orderString);
  EXPECT_EQ(order.value("out_trade_no"), "CG20261201000123");
  EXPECT_EQ(order.value("total_fee"), "120.00");
  EXPECT_EQ(order.value("notify_url").toString(), StandIn().BaseUrl() + "/zhifubao/notify");
  EXPECT_EQ(payment->Orders()[0].scheme, "vehicleoffice");

  // The provider tells the office, then the app hears "9000".
  EXPECT_EQ(client().PostForm("/zhifubao/notify", {{"out_trade_no", order.value("out_trade_no").toString()},
                                                  {"total_fee", order.value("total_fee").toString()},
                                                  {"trade_status", "TRADE_SUCCESS"}}).body, "success");
  // "9000" is the status that moves the app on to the details of the paid business.
  payment->AnswerStatus("9000");
  Idle();
  platform::SetLogSink({});
  // Neither the signature nor the order itself (merchant, business, sum, the provider's echo of
  // it) reaches the console; its number does.
  ASSERT_FALSE(console.isEmpty());
  for (const QString& line : console) {
    // The first 20 characters of the signature and any order field name must not appear in any
    // captured line.
    EXPECT_FALSE(line.contains(order.value("sign").toString().left(20))) << line.toStdString();
    for (const char* field : {"partner", "seller_id", "total_fee", "notify_url", "subject"}) {
      EXPECT_FALSE(line.contains(QString::fromLatin1(field))) << line.toStdString();
    }
  }
  // Exactly one line carries the order number.
  EXPECT_TRUE(console.filter(QStringLiteral("orderSpec = CG20261201000123")).size() == 1) << console.join('\n').toStdString();
  auto details = Top<MyBusinessDetailsViewController>();
  ASSERT_TRUE(details);
  EXPECT_EQ(details->FBusinessID, "901");
  // The details show 901 in state 4, and the list row reads 4 after going back.
  EXPECT_EQ(details->FState, 4);
  Main().Back();
  Idle();
  EXPECT_EQ(Top<MyBusinessViewController>(), list);
  const int row = RowOf(list.get(), 901);
  ASSERT_GE(row, 0);
  EXPECT_EQ(IntValue(list->Shown()[row].toMap().value("StateId")), 4);
}

TEST_F(MyBusinessTest, PayingFromTheDetailsReturnsToThemAndOtherResultsStay) {
  WriteMerchant(NewKey());
  auto list = OpenList();
  TapCellButton(list.get(), 901, MyBusinessViewCell::kDetails);
  auto details = Top<MyBusinessDetailsViewController>();
  ASSERT_TRUE(details);
  // The main action of 901's details opens payment. Here FBusinessID is "-1".
  details->EditButtonDwon();
  Idle();
  auto page = Top<PaymentViewController>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->FBusinessID, "-1");
  page->AgreeButton();
  page->SubButtonDwon();
  // "6001" leaves the payment page on top. A second attempt makes a second order.
  payment->AnswerStatus("6001");
  Idle();
  EXPECT_EQ(Top<PaymentViewController>(), page) << "not paid: the page stays";
  page->SubButtonDwon();
  ASSERT_EQ(payment->Orders().size(), 2);
  payment->AnswerStatus("9000");
  Idle();
  // Success returns to the existing details page rather than pushing another.
  EXPECT_EQ(Top<MyBusinessDetailsViewController>(), details) << "no second details page";
}

TEST_F(MyBusinessTest, NoOrderOrNoMerchantMeansNoPayment) {
  auto list = OpenList();
  // The order cannot be read: nothing is sent.
  WriteMerchant(NewKey());
  // The order details answer 500, so the page has no order.
  StandIn().Override("/api/UserBusinessApi/GetBusinessOrderDetails", platform::SimResponse::Text("oops", 500));
  TapCellButton(list.get(), 901, MyBusinessViewCell::kPay);
  auto page = Top<PaymentViewController>();
  ASSERT_TRUE(page);
  // Alerts raised by the failed load are dismissed before paying.
  for (auto* alert : platform::AlertView::VisibleAlerts()) alert->DismissWithClickedButtonIndex(0, false);
  page->AgreeButton();
  page->SubButtonDwon();
  EXPECT_TRUE(payment->Orders().isEmpty());
  Main().Back();
  Idle();

  // Without the merchant's values: the alert, nothing sent.
  StandIn().ClearOverride("/api/UserBusinessApi/GetBusinessOrderDetails");
  // The plist now has no key, so the payment page cannot sign.
  platform::WritePlist(platform::Settings::FilePath(), QVariantMap{{"Partner", "2088000000000001"}, {"Seller", "pay@example.org"}});
  TapCellButton(list.get(), 901, MyBusinessViewCell::kPay);
  page = Top<PaymentViewController>();
  ASSERT_TRUE(page);
  page->AgreeButton();
  page->SubButtonDwon();
  // The alert names the missing values and no order reaches the provider.
  EXPECT_EQ(AlertMessages(), QStringList{"缺少partner或者seller或者私钥。"});
  EXPECT_TRUE(payment->Orders().isEmpty());
}

// A key OpenSSL cannot read as PKCS #8 (here the bare PKCS #1 body): the citizen hears that
// payment cannot start, the console says why, and neither names the key.
TEST_F(MyBusinessTest, AnOrderThatCannotBeSignedSaysSo) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(1024), &EVP_PKEY_free);
  unsigned char* der = nullptr;
  // For an RSA key, i2d_PrivateKey writes the PKCS #1 RSAPrivateKey body, not PKCS #8.
  const int length = i2d_PrivateKey(key.get(), &der);
  const QString pkcs1 = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(der), length).toBase64());
  OPENSSL_free(der);
  WriteMerchant(pkcs1);
  auto list = OpenList();
  TapCellButton(list.get(), 901, MyBusinessViewCell::kPay);
  auto page = Top<PaymentViewController>();
  ASSERT_TRUE(page);
  QStringList console;
  platform::SetLogSink([&console](const QString& line) { console << line; });
  // Real taps on the check box and on the button scrolled into view drive the same path a user
  // does.
  testing_support::TapInWindow(page->FAgreeImageView);
  ASSERT_TRUE(page->IsAgreeBool);
  page->FMainScrollView->ScrollViewToVisible(page->FSubButton, false);
  ProcessEvents();
  testing_support::TapInWindow(page->FSubButton);
  Settle();
  platform::SetLogSink({});
  EXPECT_TRUE(payment->Orders().isEmpty());
  // The user sees only a general message. The captured log has exactly one "payment cannot start"
  // line naming the format.
  EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("暂时无法发起付款，请稍后再试。")});
  WriteScreenshot(QStringLiteral("payment-cannot-start"));
  const QStringList why = console.filter(QStringLiteral("payment cannot start"));
  ASSERT_EQ(why.size(), 1) << console.join('\n').toStdString();
  EXPECT_TRUE(why[0].contains(QStringLiteral("not a PKCS #8 RSA private key"))) << why[0].toStdString();
  // A 24-character slice from the middle of the base64 key must not appear in any log line.
  for (const QString& line : console) EXPECT_FALSE(line.contains(pkcs1.mid(40, 24))) << line.toStdString();
  EXPECT_EQ(Top<PaymentViewController>(), page) << "the page stays";
}

TEST_F(MyBusinessTest, RefundLaysOutTheOrderAndTheDonePageReturnsToTheReloadedList) {
  auto list = OpenList();
  // A 40-point tips group puts the button 90 points below its top.
  StandIn().Override("/api/UserBusinessApi/GetBackBusinessOrderDetails", [](const platform::SimRequest&) {
    return platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", ""}, {"Data", QVariantList{}}, {"Tips", "三个工作日内退回。"}});
  });
  // Withdraws the paid 903 so its refund order can be read.
  client().PostEmpty("/api/BusinessApi/PostBackBusiness?id=903&userName=13800138000");
  auto page = std::make_shared<RefundViewController>(QStringLiteral("RefundViewController"));
  // SetorderNumber takes the order number and the business Id before the push.
  page->SetorderNumber("CG20261120000087", "903");
  Main().PushViewController(page);
  Idle();
  // The tips group sits at y 110 and is 40 high, and the button sits 90 below its top, at 200.
  EXPECT_EQ(page->FWarningLabelView->height(), 40);
  EXPECT_EQ(page->FWarningLabelView->y(), 110);
  EXPECT_EQ(page->FSubButton->y(), 110 + 90);
  Main().Back();
  Idle();
  StandIn().ClearOverride("/api/UserBusinessApi/GetBackBusinessOrderDetails");

  // The real order, from the details of the withdrawn business.
  list->ClearBusinessList();
  Idle();
  TapCellButton(list.get(), 903, MyBusinessViewCell::kDetails);
  auto details = Top<MyBusinessDetailsViewController>();
  ASSERT_TRUE(details);
  // The main action of the withdrawn 903 opens its refund page.
  details->EditButtonDwon();
  Idle();
  page = Top<RefundViewController>();
  ASSERT_TRUE(page);
  EXPECT_EQ(Title(), "办理退款");
  EXPECT_EQ(page->FPayTypeField->Text(), "退回原支付账号");
  // The last row is the refund total, 10.00, and the button sits below the tips group.
  EXPECT_EQ(Rows(page->FMainScrollView).last(), "合计=10.00");
  EXPECT_GT(page->FSubButton->y(), page->FWarningLabelView->y());
  WriteScreenshot(QStringLiteral("refund"));
  // Counted before submitting so the reload after the done page shows as more requests.
  const auto listPages = Requests("/api/UserBusinessApi/GetBusiness").size();
  platform::UserActions::Tap(page->FSubButton);
  Idle();
  // The refund is posted for 903 and the done page is pushed.
  EXPECT_EQ(Requests("/api/UserBusinessApi/PostRefundOrder").back().Query("id"), "903");
  auto done = Top<RefundOverViewController>();
  ASSERT_TRUE(done);
  // Going back from the done page pops the refund and details pages too, and reloads the list from
  // page 1.
  platform::UserActions::Tap(done->FBackButton);
  Idle();
  EXPECT_EQ(Top<MyBusinessViewController>(), list) << "the details and refund pages are gone";
  const auto pages = Requests("/api/UserBusinessApi/GetBusiness");
  ASSERT_GT(pages.size(), listPages);
  EXPECT_EQ(pages.back().Query("pageIndex"), "1");
}

TEST_F(MyBusinessTest, MenuRowsComeFromTheShippedListAndARowStartsItsBusinessType) {
  ASSERT_TRUE(LogIn());
  Main().PushViewController(ScreenDirectory::Shared().Make(QStringLiteral("VehicleInspectionViewController")));
  Idle();
  auto menu = Top<VehicleInspectionViewController>();
  ASSERT_TRUE(menu);
  EXPECT_EQ(Title(), "业务办理");
  // The menu's rows come from the "yewubanli" category of the function config.
  EXPECT_EQ(Requests("/api/FunctionConfigApi/GetConfigByCategory").back().Query("categoryKey"), "yewubanli");
  // Switched on and known: the inspection and the renewal; the unknown key and the switched-off one give no row.
  QStringList titles;
  for (const QVariant& row : menu->FDataMutableArray) titles << TextOf(row.toMap().value("Title"));
  // Only the two enabled, known entries become rows, in this order.
  EXPECT_EQ(titles, (QStringList{"机动车检验", "驾驶证期满换证"}));
  ProcessEvents();
  for (int row = 0; row < 2; ++row) {
    platform::TableViewCell* cell = menu->FMainTableView->CellForRow({0, row});
    ASSERT_TRUE(cell);
    // Every row uses the same title colour and logo image.
    EXPECT_EQ(platform::ViewWithTag<platform::Label>(cell, VehicleInspectionViewController::kTitleTag)->TextColor(), QColor(0x4b, 0x58, 0x66));
    EXPECT_EQ(platform::ViewWithTag<platform::ImageView>(cell, VehicleInspectionViewController::kLogoTag)->GetImage().Name(), "业务办理-图标02.png");
  }
  // Tapping the second row asks for the config of type 201 once and makes its title the control
  // centre's current business.
  platform::UserActions::Tap(menu->FMainTableView->CellForRow({0, 1}));
  Idle();
  const auto configs = Requests("/api/BusinessApi/GetConfig");
  ASSERT_EQ(configs.size(), 1u);
  EXPECT_EQ(configs[0].Query("typeId"), "201");
  EXPECT_EQ(BusinessControlCenter::Current()->FBusinessTitle, "驾驶证期满换证");
}

}  // namespace
}  // namespace testing_support
