/*
 * Drives the settings screen inside the main screen test harness. Each test pushes
 * SetCenterViewController by name and reaches rows through its FTableView. Rows are scrolled into
 * view before they are read or tapped, so that a cell exists. The tests check the three sections
 * and their sizes, that each row pushes its screen from the expected nib, and the log-out alert.
 * On confirm, log-out clears the login, stops auto-login, and opens a login screen whose Back
 * returns to depth 0.
 */
#include <gtest/gtest.h>

#include <functional>

#include "account/login/ChangePasswordViewController.h"
#include "account/login/LoginViewController.h"
#include "news/FeedbackViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "shell/SetCenterViewController.h"
#include "shell/ShareViewController.h"
#include "store/UserTable.h"
#include "tests/support/MainScreenTest.h"

namespace {

using platform::IndexPath;

class SetCenterTest : public testing_support::MainScreenTest {
 protected:
  std::shared_ptr<SetCenterViewController> OpenSettings() {
    return Push<SetCenterViewController>(QStringLiteral("SetCenterViewController"));
  }
  // Taps a row where a finger would, scrolling it into view first.
  void TapRow(SetCenterViewController& settings, IndexPath path) {
    platform::TableView* table = settings.FTableView;
    table->ScrollToRow(path, platform::TableViewScrollPosition::None, false);
    platform::TableViewCell* cell = table->CellForRow(path);
    ASSERT_NE(cell, nullptr);
    platform::UserActions::Tap(cell);
    // Settle lets the tap's push or alert finish before the caller looks at the result.
    Settle();
  }
  static QString TitleOfRow(SetCenterViewController& settings, IndexPath path) {
    platform::TableViewCell* cell = settings.FTableView->CellForRow(path);
    // The row title is the label tagged 1. A cell that is not loaded yields an empty string
    // instead of a crash.
    return cell ? platform::ViewWithTag<platform::Label>(cell, 1)->Text() : QString();
  }
};

TEST_F(SetCenterTest, RowsComeFromTheResourceAndTheClosingSectionShowsCodeAndVersion) {
  auto settings = OpenSettings();
  EXPECT_EQ(Title(), QStringLiteral("设置中心"));
  platform::TableView* table = settings->FTableView;

  // The sections are: three action rows, the log-out row, and one closing row with the image and
  // version.
  ASSERT_EQ(table->NumberOfSections(), 3);
  EXPECT_EQ(table->NumberOfRowsInSection(0), 3);
  EXPECT_EQ(table->NumberOfRowsInSection(1), 1);
  EXPECT_EQ(table->NumberOfRowsInSection(2), 1);
  EXPECT_EQ(TitleOfRow(*settings, {0, 0}), QStringLiteral("修改密码"));
  EXPECT_EQ(TitleOfRow(*settings, {0, 1}), QStringLiteral("意见反馈"));
  EXPECT_EQ(TitleOfRow(*settings, {0, 2}), QStringLiteral("分享给好友"));
  EXPECT_EQ(TitleOfRow(*settings, {1, 0}), QStringLiteral("退出当前账号"));
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(table->CellForRow({0, 0}), 1)->TextColor(), QColor(0x4b, 0x58, 0x66));

  // Heights: headers 25 then 15; rows 46, the closing one 224.
  EXPECT_EQ(table->RectForHeaderInSection(0).height(), 25);
  EXPECT_EQ(table->RectForHeaderInSection(1).height(), 15);
  EXPECT_EQ(table->RectForHeaderInSection(2).height(), 15);
  EXPECT_EQ(table->RectForRow({0, 1}).height(), 46);
  EXPECT_EQ(table->RectForRow({2, 0}).height(), 224);

  // The closing row lies below the visible area, so it is scrolled into view before its cell can
  // be read.
  table->ScrollToRow({2, 0}, platform::TableViewScrollPosition::None, false);
  platform::TableViewCell* closing = table->CellForRow({2, 0});
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(closing->ReuseIdentifier(), QStringLiteral("SetCenterViewImageCell"));
  EXPECT_EQ(platform::ViewWithTag<platform::ImageView>(closing, 1)->ImageName(), QStringLiteral("二维码.png"));
  EXPECT_TRUE(platform::ViewWithTag<platform::ImageView>(closing, 1)->HasImage());
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(closing, 2)->Text(), QStringLiteral("2.2.0"));
  // The last entry of FSectionArray is the closing row's data, and its ID is kept as the string
  // "4".
  const QVariantMap row = settings->FSectionArray.last().toList().first().toMap();
  EXPECT_EQ(row.value("ID").toString(), QStringLiteral("4"));
}

TEST_F(SetCenterTest, EachRowOpensItsScreenFromItsNib) {
  ASSERT_TRUE(LogIn());
  struct Case {
    IndexPath row;
    const char* nib;
    std::function<bool(const std::shared_ptr<platform::ViewController>&)> isExpected;
  };
  const Case cases[] = {
      {{0, 0}, "ChangePasswordViewController_iPhone",
       [](const auto& c) { return std::dynamic_pointer_cast<ChangePasswordViewController>(c) != nullptr; }},
      {{0, 1}, "FeedbackViewController_iPhone",
       [](const auto& c) { return std::dynamic_pointer_cast<FeedbackViewController>(c) != nullptr; }},
      {{0, 2}, "ShareViewController_iPhone",
       [](const auto& c) { return std::dynamic_pointer_cast<ShareViewController>(c) != nullptr; }},
      // The QR code and version open the share screen too.
      {{2, 0}, "ShareViewController_iPhone",
       [](const auto& c) { return std::dynamic_pointer_cast<ShareViewController>(c) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nib);
    auto settings = OpenSettings();
    // Each case starts from settings alone on the stack, so the check of depth 2 below counts only
    // the pushed screen.
    ASSERT_EQ(Main().Depth(), 1);
    TapRow(*settings, c.row);
    // The tapped row must not stay selected after the push.
    EXPECT_FALSE(settings->FTableView->IndexPathForSelectedRow().has_value());
    ASSERT_EQ(Main().Depth(), 2);
    auto top = Main().TopViewController();
    EXPECT_TRUE(c.isExpected(top));
    EXPECT_EQ(top->NibName(), QString::fromLatin1(c.nib));
    // Waits for any loading overlay from the pushed screen to close before popping, so the next
    // case starts clean.
    testing_support::RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    Main().BackRootView(false);
    Settle();
  }
}

TEST_F(SetCenterTest, LogOutAsksFirstAndCancelLeavesEverythingAsItWas) {
  ASSERT_TRUE(LogIn());
  auto settings = OpenSettings();

  TapRow(*settings, {1, 0});
  platform::AlertView* question = LastAlert();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->Title(), QStringLiteral("提示"));
  EXPECT_EQ(question->Message(), QStringLiteral("您确定要退出当前账号吗？"));
  EXPECT_EQ(question->ButtonTitles(), (QStringList{"取消", "确定"}));
  EXPECT_EQ(Main().Depth(), 1);

  // Button 0 is 取消 in ButtonTitles. Tapping it must leave the login, the stack and the alerts as
  // they were.
  question->TapButton(0);
  Settle();
  EXPECT_TRUE(User().GetIsLogin());
  EXPECT_EQ(Main().TopViewController(), settings);
  EXPECT_EQ(Main().Depth(), 1);
  EXPECT_TRUE(platform::AlertView::VisibleAlerts().isEmpty());
}

TEST_F(SetCenterTest, LogOutConfirmedOpensTheLoginWhoseBackLeadsHome) {
  ASSERT_TRUE(LogIn());
  const QString account = User().AccountNumber.value_or(QString());
  ASSERT_FALSE(account.isEmpty());
  auto settings = OpenSettings();

  TapRow(*settings, {1, 0});
  ASSERT_NE(LastAlert(), nullptr);
  // Button 1 is 确定, the confirming choice.
  LastAlert()->TapButton(1);
  Settle();

  EXPECT_FALSE(User().GetIsLogin());
  EXPECT_FALSE(User().AccountNumber.has_value());
  // The stored row no longer logs in by itself at the next start.
  const auto rows = UserTable::SelectOneUserFromUserTableWithUserAccount(account);
  ASSERT_EQ(rows.size(), 1);
  // IsAutoLogin is read back as the string "0" from the stored user row.
  EXPECT_EQ(rows.first().value("IsAutoLogin").toString(), "0");
  ASSERT_TRUE(Top<LoginViewController>());
  // The login is pushed on top of settings with this flag set, so that Back goes all the way home.
  EXPECT_TRUE(Main().IsLoginViewNeedBackRootView);
  EXPECT_EQ(Main().Depth(), 2);

  Main().Back();
  Settle();
  // Back from the login empties the stack to depth 0 and clears the flag.
  EXPECT_EQ(Main().Depth(), 0);
  EXPECT_FALSE(Main().IsLoginViewNeedBackRootView);
}

}  // namespace
