#include <gtest/gtest.h>

#include "reservation/ReservationWebView.h"
#include "reservation/SelectPlateTypesTableView.h"
#include "reservation/TermsOfAppointmentViewController.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/MainScreenTest.h"

using testing_support::RunUntil;

namespace {

class BookingEntryTest : public testing_support::MainScreenTest {
 protected:
  // Polls until every loading overlay is gone and returns what RunUntil reports, so a request that
  // never finishes fails the caller's check instead of hanging.
  bool Idle() { return RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }); }
  // Builds the terms screen from the given parameter map, pushes it and waits for its agreement
  // request. It still returns the pointer, possibly null, after a failed cast, so callers must not
  // assume it is set.
  std::shared_ptr<TermsOfAppointmentViewController> OpenTerms(const QVariantMap& ids) {
    auto page = std::dynamic_pointer_cast<TermsOfAppointmentViewController>(
        ScreenDirectory::Shared().Make(QStringLiteral("TermsOfAppointmentViewController"), ids));
    EXPECT_TRUE(page);
    Main().PushViewController(page);
    Settle();
    EXPECT_TRUE(Idle());
    return page;
  }
};

struct ListRecorder : SelectPlateTypesTableViewDelegate {
  void SelectTypeTableView(SelectPlateTypesTableView* list, int index) override { picked.append({list, index}); }
  QList<QPair<SelectPlateTypesTableView*, int>> picked;
};

TEST_F(BookingEntryTest, TermsShowTheServersTitleAndTextAndAgreeChoosesTheFormByCategory) {
  ASSERT_TRUE(LogIn());
  StandIn().Override(QStringLiteral("/api/agreementapi/GetAgreement"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", QString()},
                                                             {"Data", QVariantMap{{"Title", QStringLiteral("预约须知")},
                                                                                  {"Content", QStringLiteral("<p>按时到场</p>")}}}}));
  // The request body carries AgreementId as "Id", the logged-in user's number as "UserName" and
  // some "MachineId".
  auto page = OpenTerms({{"BusinessID", "2"}, {"Business", "23"}, {"AgreementId", "32"}});
  const QVariantMap sent = StandIn().RequestsTo(QStringLiteral("/api/agreementapi/GetAgreement")).back().JsonBody();
  EXPECT_EQ(sent.value("Id"), QVariant(QStringLiteral("32")));
  EXPECT_EQ(sent.value("UserName"), QVariant(QStringLiteral("13800138000")));
  EXPECT_TRUE(sent.contains("MachineId"));
  EXPECT_EQ(Title(), QStringLiteral("预约须知"));
  // The web view renders asynchronously, so its text is polled rather than read at once.
  ASSERT_TRUE(RunUntil([&] { return page->FWebView->PlainText().contains(QStringLiteral("按时到场")); }));

  struct Case { const char* category; const char* next; };
  // Category "53" leads to the edit screen while "1" and "5" lead to the information form; each
  // case passes service "54".
  for (const Case c : {Case{"53", "ReseEditViewController"}, Case{"1", "ReservationInformationViewController"},
                       Case{"5", "ReservationInformationViewController"}}) {
    page->SetBusinessID(QString::fromLatin1(c.category), QStringLiteral("54"), QString());
    EXPECT_EQ(page->NextScreenName(), QString::fromLatin1(c.next)) << c.category;
  }
}

// A null "Data" must leave both title and page empty rather than fail.
TEST_F(BookingEntryTest, TermsFromTheGuideSendAnEmptyIdAndANullDataShowsAnEmptyPage) {
  ASSERT_TRUE(LogIn());
  StandIn().Override(QStringLiteral("/api/agreementapi/GetAgreement"),
                     platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", QString()}, {"Data", QVariant::fromValue(nullptr)}}));
  // The middle label is set as when arriving from the guide screen; the request is then expected
  // to carry an empty "Id".
  Main().SetMiddleLabelText(QStringLiteral("办事指南"));
  auto page = OpenTerms({{"BusinessID", "2"}, {"Business", "23"}, {"AgreementId", ""}});
  EXPECT_EQ(StandIn().RequestsTo(QStringLiteral("/api/agreementapi/GetAgreement")).back().JsonBody().value("Id"), QVariant(QString()));
  EXPECT_EQ(Title(), QString());
  EXPECT_TRUE(page->FWebView->PlainText().trimmed().isEmpty());
}

// RecordingSystem records URLs handed to the system instead of opening them.
TEST(ReservationWebViewTest, TappedLinksLeaveOnlyForWebAndTelephone) {
  auto& system = platform::RecordingSystem::InstallNew();
  ReservationWebView view(QRect(0, 0, 300, 200), nullptr);
  struct Case { const char* url; bool opened; };
  for (const Case c : {Case{"https://office.example/guide", true}, Case{"tel:0990-12345678", true},
                       Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}}) {
    const QUrl url(QString::fromLatin1(c.url));
    // A clicked link never navigates the view itself (false for every case). Only the web and tel
    // links reach the system; the others are dropped.
    EXPECT_FALSE(view.webView(&view, url, platform::WebNavigationType::LinkClicked)) << c.url;
    EXPECT_EQ(system.OpenedUrls().contains(url), c.opened) << c.url;
  }
  // Non-link navigation, such as the initial blank page, is allowed to load in place.
  EXPECT_TRUE(view.webView(&view, QUrl(QStringLiteral("about:blank")), platform::WebNavigationType::Other));

  // A number the device cannot call is shown to dial on a phone, once the device has answered.
  system.SetCanCall(false);
  EXPECT_FALSE(view.webView(&view, QUrl(QStringLiteral("tel:0990-12345678")), platform::WebNavigationType::LinkClicked));
  EXPECT_TRUE(platform::AlertView::VisibleAlerts().isEmpty());
  // The alert is posted for a later turn of the event loop, so advancing the virtual clock by zero
  // is enough to show it.
  testing_support::VirtualClock().Advance(0);
  ASSERT_EQ(platform::AlertView::VisibleAlerts().size(), 1);
  EXPECT_EQ(platform::AlertView::VisibleAlerts().first()->Message(), QStringLiteral("当前设备不能拨打电话，请用手机拨打0990-12345678"));
}

// Feeding two lists in a row must show only the second; the earlier rows must not stay or mix in.
TEST_F(BookingEntryTest, DropDownListShowsTheListGivenLastAndReportsTheTappedRow) {
  SelectPlateTypesTableView list(&*Main().View());
  list.setGeometry(0, 0, 200, 150);
  ListRecorder recorder;
  list.setDelegate(&recorder);
  // FType is an owner-chosen tag; the check at the end shows that a tap leaves it unchanged.
  list.setFType(2);
  list.show();
  list.InitWithData({"大型汽车", "小型汽车", "挂车"});
  list.InitWithData({"京", "津", "沪"});
  testing_support::ProcessEvents();
  for (int row = 0; row < 3; ++row) {
    auto* cell = list.FItemTableView()->CellForRow({0, row});
    ASSERT_TRUE(cell);
    auto* label = platform::ViewWithTag<platform::Label>(cell->ContentView(), 1);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text(), QStringList({"京", "津", "沪"})[row]);
  }
  // Row 1 is reported as index 1, with the list pointer, exactly once.
  platform::UserActions::Tap(list.FItemTableView()->CellForRow({0, 1}));
  ASSERT_EQ(recorder.picked.size(), 1);
  EXPECT_EQ(recorder.picked[0].second, 1);
  EXPECT_EQ(list.FType(), 2);
  EXPECT_TRUE(list.isVisible());  // the owner hides it
}

}  // namespace
