#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QScrollBar>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/ShadedPanel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTaps.h"

namespace {

using namespace platform;

// Three rows of text; the row chosen is kept.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  int NumberOfRowsInSection(TableView*, int) override { return 3; }
  TableViewCell* CellForRow(TableView*, IndexPath path) override {
    auto* cell = new TableViewCell(TableViewCellStyle::Default, QStringLiteral("Row"));
    cell->TextLabel()->SetText(QStringLiteral("第%1行").arg(path.row + 1));
    return cell;
  }
  void DidSelectRow(TableView*, IndexPath path) override { chosen << path.row; }
  QList<int> chosen;
};

// A panel as a desktop dialog holds the keys: a field of its own, a list, a page to scroll, then
// 取消 and 确定, over a screen whose own field is being typed in.
class PanelKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    window_.MakeKeyAndVisible();
    beneath_ = new TextField(QRect(10, 20, 200, 30), &window_);
    beneath_->show();
    window_.activateWindow();
    testing_support::TapInWindow(beneath_);
    UserActions::TypeOnKeyboard(&window_, "A");
  }

  // Shows the panel over its shade, holding the keys as it comes up.
  void Show(bool named = true) {
    panel_ = new View(QRect(0, 0, 280, 400));
    SetBackgroundColor(panel_, Qt::white);
    field_ = new TextField(QRect(10, 10, 260, 30), panel_);
    list_ = new TableView(QRect(10, 50, 260, 132), TableViewStyle::Plain, panel_);
    list_->SetDataSource(&rows_);
    list_->SetDelegate(&rows_);
    list_->ReloadData();
    page_ = new TextView(QRect(10, 190, 260, 120), panel_);
    page_->SetEditable(false);
    page_->SetText(QStringLiteral("办理须知\n").repeated(60));
    cancel_ = new Button(QRect(10, 340, 125, 40), panel_);
    cancel_->SetTitle(QStringLiteral("取消"));
    ok_ = new Button(QRect(145, 340, 125, 40), panel_);
    ok_->SetTitle(QStringLiteral("确定"));
    for (Button* button : {cancel_, ok_}) {
      button->AddAction([this, button] {
        answered_ << button->Title();
        RemoveFromSuperview(panel_);
        RemoveFromSuperview(shade_);
      });
    }
    if (named) ModalKeys::Hold(panel_, {cancel_, ok_}, cancel_)->SetStops({field_, list_, page_});
    shade_ = ShowOverShade(&window_, panel_, Qt::darkGray);
    testing_support::ProcessEvents();
  }

  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    UserActions::PressOnKeyboard(&window_, key, modifiers);
    testing_support::ProcessEvents();
  }
  QWidget* Keys() const { return window_.focusWidget(); }

  Window window_;
  Rows rows_;
  QPointer<TextField> beneath_;
  QPointer<QWidget> panel_, shade_;
  QPointer<TextField> field_;
  QPointer<TableView> list_;
  QPointer<TextView> page_;
  QPointer<Button> cancel_, ok_;
  QStringList answered_;
};

// Tab and Shift+Tab go round its field, list and page, then its buttons, and never leave it; the
// keys start on 取消.
TEST_F(PanelKeysTest, TabGoesRoundItsOwnStopsThenItsButtons) {
  Show();
  EXPECT_EQ(shade_->geometry(), window_.rect());
  EXPECT_EQ(panel_->geometry().center(), window_.rect().center());
  EXPECT_EQ(Keys(), cancel_.data());
  const std::vector<QWidget*> forward{ok_, field_, list_, page_, cancel_, ok_};
  for (QWidget* stop : forward) {
    Press(Qt::Key_Tab);
    EXPECT_EQ(Keys(), stop);
  }
  const std::vector<QWidget*> back{cancel_, page_, list_, field_, ok_};
  for (QWidget* stop : back) {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Keys(), stop);
  }
  EXPECT_EQ(beneath_->Text(), "A");
  EXPECT_TRUE(answered_.isEmpty());

  // A stop that is hidden or out of a finger's reach is passed over.
  list_->hide();
  SetUserInteractionEnabled(page_, false);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Keys(), field_.data());
  Press(Qt::Key_Tab);
  EXPECT_EQ(Keys(), cancel_.data());
}

// The field of its own takes what a field takes: letters, Backspace, a paste; its Return presses
// no button. Escape answers as 取消, and the field being typed in beneath has the keys back.
TEST_F(PanelKeysTest, ItsFieldTakesTypingAndEscapeRefuses) {
  Show();
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  ASSERT_EQ(Keys(), field_.data());
  EXPECT_TRUE(field_->IsFirstResponder());
  UserActions::TypeOnKeyboard(&window_, "SF12x");
  Press(Qt::Key_Backspace);
  QGuiApplication::clipboard()->setText(QStringLiteral("345"));
  Press(Qt::Key_V, Qt::ControlModifier);
  Press(Qt::Key_Return);
  EXPECT_EQ(field_->Text(), "SF12345");
  EXPECT_TRUE(answered_.isEmpty());
  EXPECT_TRUE(panel_->isVisible());

  Press(Qt::Key_Escape);
  EXPECT_EQ(answered_, QStringList{"取消"});
  EXPECT_FALSE(field_ && field_->IsFirstResponder());
  EXPECT_TRUE(beneath_->IsFirstResponder());
  UserActions::TypeOnKeyboard(&window_, "7");
  EXPECT_EQ(beneath_->Text(), "A7");
}

// Its list shows where the keys are and moves by the arrows; Return chooses the row as a tap does.
// Its page scrolls by the arrows and the page keys. Neither answers the panel.
TEST_F(PanelKeysTest, ItsListChoosesAndItsPageScrollsByKeys) {
  Show();
  Press(Qt::Key_Backtab, Qt::ShiftModifier);  // the page
  Press(Qt::Key_Backtab, Qt::ShiftModifier);  // the list
  ASSERT_EQ(Keys(), list_.data());
  EXPECT_EQ(list_->IndexPathForSelectedRow(), (IndexPath{0, 0}));
  for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_Down})
    Press(key);
  EXPECT_EQ(list_->IndexPathForSelectedRow(), (IndexPath{0, 1}));
  EXPECT_TRUE(rows_.chosen.isEmpty());
  Press(Qt::Key_Return);
  Press(Qt::Key_Space);
  EXPECT_EQ(rows_.chosen, (QList<int>{1, 1}));

  Press(Qt::Key_Tab);
  ASSERT_EQ(Keys(), page_.data());
  QScrollBar* bar = page_->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  Press(Qt::Key_Down);
  const int stepped = bar->value();
  EXPECT_GT(stepped, 0);
  Press(Qt::Key_PageDown);
  EXPECT_GT(bar->value(), stepped);
  Press(Qt::Key_End);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_TRUE(answered_.isEmpty());
  EXPECT_EQ(beneath_->Text(), "A");

  // Back on a button, Return presses it.
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Return);
  EXPECT_EQ(answered_, QStringList{"确定"});
  EXPECT_TRUE(beneath_->IsFirstResponder());
}

// A panel that named none of its buttons still answers by the keys: it is held by being shown over
// its shade, and its buttons are the ones it shows.
TEST_F(PanelKeysTest, APanelShownOverItsShadeHoldsTheKeysWithoutBeingTold) {
  Show(false);
  ASSERT_NE(ModalKeys::Of(panel_), nullptr);
  EXPECT_EQ(Keys(), cancel_.data());
  UserActions::TypeOnKeyboard(&window_, "zz");
  Press(Qt::Key_Tab);
  EXPECT_EQ(Keys(), ok_.data());
  Press(Qt::Key_Return);
  EXPECT_EQ(answered_, QStringList{"确定"});
  EXPECT_EQ(beneath_->Text(), "A");
}

}  // namespace
