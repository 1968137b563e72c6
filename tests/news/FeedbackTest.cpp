#include <gtest/gtest.h>

#include "shell/PullDoneTableViewCell.h"
#include "shell/VehicleSelectPullDownTableView.h"
#include "news/FeedbackViewController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "tests/support/DropDownList.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/WindowTaps.h"

namespace {

using platform::SimResponse;
using testing_support::RunUntil;

const char* const kTypesPath = "/api/FeedBackApi/GetFeedBackTypes";
const char* const kAddPath = "/api/FeedBackApi/AddFeedBack";

// Builds the reply envelope, adding "Data" only when a data value is given; Reply(false, "暂停服务")
// has no Data key.
QVariantMap Reply(bool success, const QString& message, const QVariant& data = QVariant()) {
  QVariantMap reply{{"IsSuccess", success}, {"Message", message}};
  if (data.isValid()) reply.insert("Data", data);
  return reply;
}

class FeedbackTest : public testing_support::MainScreenTest {
 protected:
  // Opens the form and waits for the type list to be asked for and answered.
  std::shared_ptr<FeedbackViewController> OpenFeedback() {
    // The type list is asked for on open, so waiting for the overlay to go means the types have
    // been answered.
    auto feedback = Push<FeedbackViewController>(QStringLiteral("FeedbackViewController"));
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    return feedback;
  }
  // Finds a form button by its tag within the controller's view.
  static platform::Button* ButtonTagged(FeedbackViewController& feedback, int tag) {
    return platform::ViewWithTag<platform::Button>(feedback.View(), tag);
  }
  // Opens the pull-down and taps its row, as a person would.
  static void ChooseType(FeedbackViewController& feedback, int row) {
    // The list exists only after the type button is tapped, and it stays null when no types were
    // loaded.
    platform::UserActions::Tap(ButtonTagged(feedback, FeedbackViewController::kTypeButtonTag));
    ASSERT_NE(feedback.FSelectPlateTypesTableView, nullptr);
    testing_support::ChoosePullDownRow(feedback.FSelectPlateTypesTableView, row);
  }
  static void Write(FeedbackViewController& feedback, const QString& text) {
    // Tapping first gives the text view the keys, so the typed text lands in it.
    platform::UserActions::Tap(feedback.FFeedContentTextView);
    platform::UserActions::TypeText(feedback.FFeedContentTextView, text);
  }
  // Taps send and waits for the outcome to be shown.
  void Send(FeedbackViewController& feedback) {
    platform::UserActions::Tap(ButtonTagged(feedback, FeedbackViewController::kOKButtonTag));
    // Once the overlay goes the request is done; processing events afterwards lets the outcome
    // alert appear.
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    testing_support::ProcessEvents();
  }
  // Every request made to the add path, in the order it was made.
  std::vector<platform::SimRequest> Sent() { return StandIn().RequestsTo(QString::fromLatin1(kAddPath)); }
};

TEST_F(FeedbackTest, OpensWithTitleAndOffersTheServersTypesUnderTheTypeField) {
  StandIn().Override(QString::fromLatin1(kTypesPath),
                     SimResponse::Json(Reply(true, QString(), QVariantList{QVariantMap{{"FeedBackTypeName", "功能建议"}},
                                                                           QVariantMap{{"FeedBackTypeName", "程序错误"}},
                                                                           QVariantMap{{"FeedBackTypeName", "其他"}}})));
  auto feedback = Push<FeedbackViewController>(QStringLiteral("FeedbackViewController"));
  EXPECT_EQ(Title(), QStringLiteral("意见反馈"));
  // The overlay shows "正在请求数据..." right after the push, before the types have been answered.
  ASSERT_EQ(platform::LoadingOverlay::VisibleOverlays().size(), 1);
  EXPECT_EQ(platform::LoadingOverlay::VisibleOverlays().first()->Message(), QStringLiteral("正在请求数据..."));
  ASSERT_TRUE(RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }));

  // The type names keep the order of the reply.
  EXPECT_EQ(feedback->FFeedTypeArray, (QStringList{"功能建议", "程序错误", "其他"}));
  ::VehicleSelectPullDownTableView* list = feedback->FSelectPlateTypesTableView;
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->isVisible());
  // The list is as wide as the type field's image view, is 132 high, and stays hidden until the
  // type button is tapped.
  EXPECT_EQ(list->size(), QSize(feedback->FFeedTypeImageView->width(), 132));

  platform::UserActions::Tap(ButtonTagged(*feedback, FeedbackViewController::kTypeButtonTag));
  EXPECT_TRUE(list->isVisible());
  // When shown, the list sits at the image view's x, directly under the type text field.
  EXPECT_EQ(list->pos(), QPoint(feedback->FFeedTypeImageView->x(),
                                feedback->FFeedTypeTextField->y() + feedback->FFeedTypeTextField->height()));
  // Row {0, 1} is the second row, so it shows "程序错误".
  auto* second = dynamic_cast<PullDoneTableViewCell*>(list->tableView()->CellForRow({0, 1}));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Text()->Text(), QStringLiteral("程序错误"));

  testing_support::TapInWindow(second);
  EXPECT_EQ(feedback->FFeedTypeTextField->Text(), QStringLiteral("程序错误"));
  // The type id is the row index plus one: row 1 gives 2, and row 3 in a later test gives "4".
  EXPECT_EQ(feedback->FeedBackTypeId, 2);
  EXPECT_FALSE(list->isVisible());

  // Writing the text or touching the background puts the list away again.
  platform::UserActions::Tap(ButtonTagged(*feedback, FeedbackViewController::kTypeButtonTag));
  ASSERT_TRUE(list->isVisible());
  platform::UserActions::Tap(feedback->FFeedContentTextView);
  EXPECT_FALSE(list->isVisible());
  platform::UserActions::Tap(ButtonTagged(*feedback, FeedbackViewController::kTypeButtonTag));
  ASSERT_TRUE(list->isVisible());
  // A tap on the background button, at a point away from the list, also puts the list away.
  platform::UserActions::Tap(ButtonTagged(*feedback, FeedbackViewController::kBackgroundButtonTag), QPoint(160, 370));
  EXPECT_FALSE(list->isVisible());
}

TEST_F(FeedbackTest, ChecksRunInOrderAndSendNothing) {
  auto feedback = OpenFeedback();
  struct Case {
    bool chooseType;
    const char* text;
    const char* message;
    bool textViewFocused;
  };
  // Without a type the type is asked for first, whatever the text holds.
  const Case cases[] = {
      {false, "", "请选择意见反馈类型", false},
      {false, "很好用", "请选择意见反馈类型", false},
      {true, "", "意见反馈内容不能为空", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case clears the type and the text and takes the keys from the text view, so an earlier
    // case cannot satisfy a check.
    feedback->FFeedTypeTextField->SetText(QString());
    feedback->FFeedContentTextView->SetText(QString::fromUtf8(c.text));
    feedback->FFeedContentTextView->ResignFirstResponder();
    if (c.chooseType) ChooseType(*feedback, 0);

    platform::UserActions::Tap(ButtonTagged(*feedback, FeedbackViewController::kOKButtonTag));
    EXPECT_EQ(LastMessage(), QString::fromUtf8(c.message));
    EXPECT_EQ(feedback->FFeedContentTextView->IsFirstResponder(), c.textViewFocused);
    EXPECT_TRUE(platform::LoadingOverlay::VisibleOverlays().isEmpty());
    // Short messages go after their two seconds.
    testing_support::VirtualClock().Advance(2.5);
    testing_support::ProcessEvents();
    EXPECT_TRUE(platform::Toast::VisibleMessages().isEmpty());
  }
  testing_support::ProcessEvents();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FeedbackTest, SendsTypeAndTextThenTheSuccessAlertLeadsHome) {
  auto feedback = OpenFeedback();
  ASSERT_EQ(feedback->FFeedTypeArray.size(), 4);
  ChooseType(*feedback, 1);
  // Blanks count as a text and go as typed; the stand-in takes anything here.
  StandIn().Override(QString::fromLatin1(kAddPath), SimResponse::Json(Reply(true, QStringLiteral("ok"))));
  // Three blanks pass the empty-text check and are sent unchanged.
  Write(*feedback, QStringLiteral("   "));

  platform::UserActions::Tap(ButtonTagged(*feedback, FeedbackViewController::kOKButtonTag));
  // Sending shows a single overlay, "正在提交数据...", until the answer comes.
  ASSERT_EQ(platform::LoadingOverlay::VisibleOverlays().size(), 1);
  EXPECT_EQ(platform::LoadingOverlay::VisibleOverlays().first()->Message(), QStringLiteral("正在提交数据..."));
  ASSERT_TRUE(RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); }));

  ASSERT_EQ(Sent().size(), 1u);
  const QVariantMap body = Sent().front().JsonBody();
  // The type id goes as a value whose string form is "2", matching row 1.
  EXPECT_EQ(body.value("FeedBackTypeId").toString(), QStringLiteral("2"));
  EXPECT_EQ(body.value("Content").toString(), QStringLiteral("   "));
  // Nobody is logged in: the user name goes empty.
  ASSERT_TRUE(body.contains("UserName"));
  EXPECT_EQ(body.value("UserName").toString(), QString());

  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->Title(), QStringLiteral("提示"));
  EXPECT_EQ(LastAlert()->Message(), QStringLiteral("您的反馈已提交成功"));
  EXPECT_EQ(LastAlert()->ButtonTitles(), QStringList{"确定"});
  EXPECT_EQ(Main().Depth(), 1);
  // The weak pointer checks that the form is released once the alert's button pops back to the
  // root.
  std::weak_ptr<FeedbackViewController> gone = feedback;
  // The test drops its own reference, so only the app could keep the form alive.
  feedback.reset();

  LastAlert()->TapButton(0);
  Settle();
  EXPECT_EQ(Main().Depth(), 0);
  EXPECT_TRUE(gone.expired());
}

TEST_F(FeedbackTest, ALoggedInUserSendsTheAccountAndTheStandInKeepsIt) {
  ASSERT_TRUE(LogIn());
  auto feedback = OpenFeedback();
  ChooseType(*feedback, 3);
  // Characters such as &, = and % reach the JSON body as typed.
  Write(*feedback, QStringLiteral("预约页面希望能显示排队人数 & 等候时间=10%"));
  Send(*feedback);

  ASSERT_EQ(Sent().size(), 1u);
  const QVariantMap body = Sent().front().JsonBody();
  EXPECT_EQ(body.value("UserName").toString(), QStringLiteral("13800138000"));
  EXPECT_EQ(body.value("FeedBackTypeId").toString(), QStringLiteral("4"));
  EXPECT_EQ(body.value("Content").toString(), QStringLiteral("预约页面希望能显示排队人数 & 等候时间=10%"));
  EXPECT_EQ(AlertMessages(), QStringList{"您的反馈已提交成功"});
}

TEST_F(FeedbackTest, RefusalsAndFailuresKeepTheForm) {
  struct Case {
    const char* name;
    std::function<void(platform::OfficeService&)> arrange;
    const char* alert;
  };
  // A refusal alerts the server's own message, a 500 alerts "服务器出错", and no network alerts
  // "无可用网络".
  const Case cases[] = {
      {"server refuses",
       [](platform::OfficeService& s) {
         s.Override(QString::fromLatin1(kAddPath), SimResponse::Json(Reply(false, QStringLiteral("提交过于频繁"))));
       },
       "提交过于频繁"},
      {"server error", [](platform::OfficeService& s) { s.Override(QString::fromLatin1(kAddPath), SimResponse::Text("oops", 500)); },
       "服务器出错"},
      {"no network", [](platform::OfficeService&) { platform::Reachability::SetOverride(-1); }, "无可用网络"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto feedback = OpenFeedback();
    ChooseType(*feedback, 0);
    Write(*feedback, QStringLiteral("意见"));
    // The failure is arranged after the form is filled, so only the send is affected.
    c.arrange(StandIn());

    Send(*feedback);

    EXPECT_EQ(AlertMessages(), QStringList{QString::fromUtf8(c.alert)});
    LastAlert()->TapButton(0);
    testing_support::ProcessEvents();
    // After the alert is dismissed the form stays on top, with the type and the text it had.
    EXPECT_EQ(Main().TopViewController(), feedback);
    EXPECT_EQ(feedback->FFeedTypeTextField->Text(), QStringLiteral("功能建议"));
    EXPECT_EQ(feedback->FFeedContentTextView->Text(), QStringLiteral("意见"));
    // Restores reachability, clears the add override and pops to the root, so the next case opens
    // a fresh form.
    platform::Reachability::SetOverride(2);
    StandIn().ClearOverride(QString::fromLatin1(kAddPath));
    Main().BackRootView(false);
    Settle();
  }
}

TEST_F(FeedbackTest, WithoutTheTypeListNothingCanBeChosen) {
  struct Case {
    const char* name;
    SimResponse answer;
    const char* message;  // short message
    const char* alert;
  };
  // A failed request shows a short message, a refusal shows an alert with the server's message,
  // and a reply without a list shows nothing.
  const Case cases[] = {
      {"request fails", SimResponse::Text("down", 500), "获取意见反馈类型出错", nullptr},
      {"server refuses", SimResponse::Json(Reply(false, QStringLiteral("暂停服务"))), nullptr, "暂停服务"},
      {"no list", SimResponse::Json(Reply(true, QString(), QVariant::fromValue(nullptr))), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIn().Override(QString::fromLatin1(kTypesPath), c.answer);
    auto feedback = OpenFeedback();
    EXPECT_EQ(LastMessage(), c.message ? QString::fromUtf8(c.message) : QString());
    EXPECT_EQ(AlertMessages(), c.alert ? QStringList{QString::fromUtf8(c.alert)} : QStringList());
    // Dismisses any alert, so the taps that follow reach the form.
    for (platform::AlertView* alert : platform::AlertView::VisibleAlerts()) alert->TapButton(0);

    platform::UserActions::Tap(ButtonTagged(*feedback, FeedbackViewController::kTypeButtonTag));
    // With no types, the type button builds no list, so no type can be chosen.
    EXPECT_EQ(feedback->FSelectPlateTypesTableView, nullptr);
    EXPECT_TRUE(feedback->FFeedTypeTextField->Text().isEmpty());
    Write(*feedback, QStringLiteral("意见"));
    platform::UserActions::Tap(ButtonTagged(*feedback, FeedbackViewController::kOKButtonTag));
    // Text alone is not enough: the type check still stops the send.
    EXPECT_EQ(LastMessage(), QStringLiteral("请选择意见反馈类型"));
    EXPECT_TRUE(Sent().empty());

    // Moves the clock past the short message before the next case reads LastMessage.
    testing_support::VirtualClock().Advance(2.5);
    Main().BackRootView(false);
    Settle();
  }
}

}  // namespace
