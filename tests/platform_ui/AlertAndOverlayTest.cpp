/*
 * Drives the modal UI pieces through taps and keys on a shown Window. AlertView and ActionSheet
 * report taps to their delegates, leave the VisibleAlerts/VisibleSheets lists, hold the keyboard
 * while up and then hand it back, and lay out text of any length inside the window. Toast,
 * LoadingOverlay and BadgeView are checked for placement and, with the VirtualClock, for timing.
 * The fixture makes its window key before each test and shares an AlertRecorder, and the tests
 * read the delegate traffic from the recorder's vectors.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <vector>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/Window.h"
#include "tests/support/WindowTaps.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using testing_support::VirtualClock;

namespace {

// Logs delegate calls from both alerts and sheets. Alert entries pair the alert's Tag with the
// button index, so alerts can be told apart; sheet entries hold only the index.
class AlertRecorder : public AlertViewDelegate, public ActionSheetDelegate {
 public:
  void ClickedButtonAtIndex(AlertView* alert, int index) override {
    clicked.push_back({Tag(alert), index});
    stillListed = AlertView::VisibleAlerts().contains(alert);
  }
  void DidDismissWithButtonIndex(AlertView* alert, int index) override { dismissed.push_back({Tag(alert), index}); }
  void ClickedButtonAtIndex(ActionSheet*, int index) override { sheetClicked.push_back(index); }

  std::vector<std::pair<int, int>> clicked;
  std::vector<std::pair<int, int>> dismissed;
  std::vector<int> sheetClicked;
  // Set on each click from whether the alert was still in VisibleAlerts at that moment; this
  // checks that the click comes before removal. Only the latest click counts.
  bool stillListed = false;
};

// A field's delegate counting the Returns that reach it (a form's submit).
class ReturnCounter : public TextFieldDelegate {
 public:
  // The tests only read count and expect it to stay 0, because a Return pressed while an alert is
  // up must not reach the field.
  bool ShouldReturn(TextField*) override {
    ++count;
    return true;
  }
  int count = 0;
};

class AlertAndOverlayTest : public testing::Test {
 protected:
  // Each test needs a key window; the first test expects Show to parent the alert to this window.
  void SetUp() override { window_.MakeKeyAndVisible(); }
  Window window_;
  AlertRecorder recorder_;
};

// Tapping button 1 must report the click while the alert is still listed, then report the
// dismissal with the same index, then leave the alert out of VisibleAlerts.
TEST_F(AlertAndOverlayTest, AlertTappedAtIndexOneReachesItsDelegate) {
  auto* alert = new AlertView("提示", "您确定要退出当前账号吗？", &recorder_, {"取消", "确定"});
  SetTag(alert, 30011);
  alert->Show();

  const auto visible = AlertView::VisibleAlerts();
  ASSERT_EQ(visible.size(), 1);
  EXPECT_EQ(visible[0]->Title(), "提示");
  EXPECT_EQ(visible[0]->Message(), "您确定要退出当前账号吗？");
  EXPECT_EQ(visible[0]->ButtonTitles(), (QStringList{"取消", "确定"}));
  EXPECT_EQ(visible[0]->parentWidget(), &window_);

  // The alert is deleted later, not at once, so the QPointer goes null only after the posted
  // DeferredDelete events are sent.
  QPointer<AlertView> watched = alert;
  UserActions::Tap(visible[0]->ButtonAt(1));

  EXPECT_EQ(recorder_.clicked, (std::vector<std::pair<int, int>>{{30011, 1}}));
  EXPECT_TRUE(recorder_.stillListed);  // told while it is still up
  EXPECT_EQ(recorder_.dismissed, (std::vector<std::pair<int, int>>{{30011, 1}}));
  EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

// Dismissing from code reports a dismissal but no click. It removes only that alert and keeps the
// others listed in order.
TEST_F(AlertAndOverlayTest, DismissByCodeDoesNotCountAsATap) {
  auto* first = new AlertView("", "账号不存在！", &recorder_, {"确定"});
  auto* second = new AlertView("提示", "网络错误", nullptr, {"确定"});
  first->Show();
  second->Show();
  EXPECT_EQ(AlertView::VisibleAlerts(), (QList<AlertView*>{first, second}));

  first->DismissWithClickedButtonIndex(0, true);

  EXPECT_TRUE(recorder_.clicked.empty());
  EXPECT_EQ(recorder_.dismissed.size(), 1u);
  EXPECT_EQ(AlertView::VisibleAlerts(), (QList<AlertView*>{second}));
  // The second alert has no delegate, so its button must still dismiss it with nobody to tell.
  second->TapButton(0);
  EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
}

// With an empty destructive title, the sheet lists the other titles first and the cancel title
// last. That gives cancel index 2 and the destructive button -1, and a tap reports its index in
// this combined order.
TEST_F(AlertAndOverlayTest, ActionSheetOrdersDestructiveOthersCancel) {
  auto* sheet = new ActionSheet("", &recorder_, "取消", "", {"拍照", "从相册选择"});
  sheet->ShowInView(&window_);
  ASSERT_EQ(ActionSheet::VisibleSheets().size(), 1);
  EXPECT_EQ(sheet->ButtonTitles(), (QStringList{"拍照", "从相册选择", "取消"}));
  EXPECT_EQ(sheet->CancelButtonIndex(), 2);
  EXPECT_EQ(sheet->DestructiveButtonIndex(), -1);

  UserActions::Tap(sheet->ButtonAt(1));

  EXPECT_EQ(recorder_.sheetClicked, (std::vector<int>{1}));
  EXPECT_TRUE(ActionSheet::VisibleSheets().isEmpty());
}

// An alert or sheet holds the keys while it shows: they start on 取消 among two or more buttons,
// wherever it stands, Tab and Shift+Tab go round the buttons, Return and Space press the one
// holding the keys, Escape answers as 取消 (or as the only button). The field being typed in
// beneath hears none of it, and has the keys back once the alert has gone.
TEST_F(AlertAndOverlayTest, AnAlertHoldsTheKeysAndGivesThemBack) {
  struct Key {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  };
  const Key enter{Qt::Key_Return}, space{Qt::Key_Space}, escape{Qt::Key_Escape}, tab{Qt::Key_Tab},
      backtab{Qt::Key_Backtab, Qt::ShiftModifier};
  // Each row shows one alert or sheet, presses its keys in order and lists the indices the
  // delegate hears. For {"确定","取消"} the keys start on 取消 (1): Tab wraps to 0, and two Shift+Tabs
  // go 1 to 0 to 1. A sheet is built with the last title as cancel, so it starts on index 2, and
  // two Shift+Tabs from there reach 0.
  const struct {
    QStringList buttons;  // a sheet's: the last is its cancel button
    bool sheet;
    std::vector<Key> keys;
    std::vector<int> answered;
  } cases[] = {
      {{"确定"}, false, {enter}, {0}},
      {{"确定"}, false, {space}, {0}},
      {{"确定"}, false, {escape}, {0}},
      {{"确定"}, false, {tab, enter}, {0}},
      {{"取消", "确定"}, false, {enter}, {0}},
      {{"取消", "确定"}, false, {space}, {0}},
      {{"取消", "确定"}, false, {escape}, {0}},
      {{"取消", "确定"}, false, {tab, enter}, {1}},
      {{"确定", "取消"}, false, {enter}, {1}},
      {{"确定", "取消"}, false, {space}, {1}},
      {{"确定", "取消"}, false, {escape}, {1}},
      {{"确定", "取消"}, false, {tab, enter}, {0}},
      {{"确定", "取消"}, false, {backtab, backtab, enter}, {1}},
      // No 取消 among two: Escape answers nothing; the keys start on the first.
      {{"重试", "返回"}, false, {escape, enter}, {0}},
      {{"拍照", "从相册选择", "取消"}, true, {enter}, {2}},
      {{"拍照", "从相册选择", "取消"}, true, {escape}, {2}},
      {{"拍照", "从相册选择", "取消"}, true, {tab, enter}, {0}},
      {{"拍照", "从相册选择", "取消"}, true, {backtab, backtab, space}, {0}},
  };
  ReturnCounter returns;
  auto* field = new TextField(QRect(10, 100, 200, 30), &window_);
  field->SetDelegate(&returns);
  field->show();
  window_.activateWindow();
  testing_support::ProcessEvents();
  // Each round taps the field and types "A", so a field is typing beneath the modal. After the
  // keys, the field must still read "A", have heard no Return, and keep first responder. It must
  // then take "7", which proves it has the keys back. EndEditing and clearing the text reset it
  // for the next round.
  for (const auto& c : cases) {
    // Titles, key count and first key code together tell the rows apart, since many rows share the
    // same titles.
    SCOPED_TRACE((c.buttons.join('/') + QString::number(c.keys.size()) + QString::number(c.keys.front().key)).toStdString());
    testing_support::TapInWindow(field);
    UserActions::TypeOnKeyboard(&window_, "A");
    recorder_.clicked.clear();
    recorder_.sheetClicked.clear();
    if (c.sheet) {
      (new ActionSheet("", &recorder_, c.buttons.back(), "", c.buttons.mid(0, c.buttons.size() - 1)))->ShowInView(&window_);
    } else {
      (new AlertView("提示", "", &recorder_, c.buttons))->Show();
    }

    for (const Key& key : c.keys) UserActions::PressOnKeyboard(&window_, key.key, key.modifiers);

    // Sheets fill sheetClicked and alerts fill clicked, each after the clears above, so joining
    // the two gives just this round's indices.
    std::vector<int> answered = c.sheet ? recorder_.sheetClicked : std::vector<int>{};
    for (const auto& [tag, index] : recorder_.clicked) answered.push_back(index);
    EXPECT_EQ(answered, c.answered);
    EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
    EXPECT_TRUE(ActionSheet::VisibleSheets().isEmpty());
    EXPECT_EQ(returns.count, 0);
    EXPECT_EQ(field->Text(), "A");
    EXPECT_TRUE(field->IsFirstResponder());
    UserActions::TypeOnKeyboard(&window_, "7");
    EXPECT_EQ(field->Text(), "A7") << "the keys did not come back to the field";
    EndEditing(&window_);
    field->SetText(QString());
  }
}

// Keys put beneath an alert by code after it came up go to the alert all the same, and to the
// field typing once it has gone; with nothing typing beneath, they go nowhere then.
TEST_F(AlertAndOverlayTest, AnAlertTakesTheKeysBackFromBeneathAndLeavesThemNowhere) {
  // The field becomes first responder after the alert is up, yet the alert still takes its keys.
  // "B" never lands, and Return presses the alert's 取消 at index 1, with tag 0 because none was
  // set. Once the alert is gone, "C" reaches the field.
  ReturnCounter returns;
  auto* field = new TextField(QRect(10, 100, 200, 30), &window_);
  field->SetDelegate(&returns);
  auto* reading = new View(QRect(10, 200, 200, 30), &window_);
  reading->setFocusPolicy(Qt::StrongFocus);
  field->show();
  reading->show();
  window_.activateWindow();
  testing_support::ProcessEvents();
  // A plain focusable View holds focus when each alert comes up. In the second part nothing is
  // typing beneath, so no widget has focus once the alert closes.
  reading->setFocus();
  (new AlertView("提示", "", &recorder_, {"确定", "取消"}))->Show();
  field->BecomeFirstResponder();
  UserActions::TypeOnKeyboard(&window_, "B");
  UserActions::PressOnKeyboard(&window_, Qt::Key_Return);
  EXPECT_EQ(recorder_.clicked, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_EQ(field->Text(), "");
  EXPECT_EQ(returns.count, 0);
  UserActions::TypeOnKeyboard(&window_, "C");
  EXPECT_EQ(field->Text(), "C") << "the keys went elsewhere than to the field typing when the alert went";
  EndEditing(&window_);

  reading->setFocus();
  (new AlertView("提示", "", &recorder_, {"确定"}))->Show();
  UserActions::PressOnKeyboard(&window_, Qt::Key_Return);
  EXPECT_EQ(window_.focusWidget(), nullptr);
}

// However long its title or message, and whatever line breaks they hold, an alert stays in the
// window: its box inside, every button whole, answering a tap where it shows; a text cut to fit
// keeps a line in sight. A short one is laid out whole, and two buttons stand side by side only
// where both titles fit their halves.
TEST_F(AlertAndOverlayTest, AnAlertOfAnyLengthKeepsItsBoxAndButtonsInTheWindow) {
  // Each line break kind is tried three ways, 100 times over: alone, between lines, and in both
  // the title and the message. The three plain texts come on top of these. Every text is shown
  // with all four button sets.
  const std::pair<const char*, QString> lineBreaks[] = {
      {"U+2028", QString(QChar(0x2028))}, {"U+2029", QString(QChar(0x2029))}, {"U+0085", QString(QChar(0x0085))},
      {"CR", QStringLiteral("\r")},      {"CR LF", QStringLiteral("\r\n")},  {"LF", QStringLiteral("\n")}};
  struct Texts {
    QString name;
    QString title;
    QString message;
  };
  QList<Texts> texts{{"short", "提示", "您确定要退出当前账号吗？"},
                     {"a very long title", QStringLiteral("车辆年检预约提醒").repeated(60), "您确定要退出当前账号吗？"},
                     {"a very long title and message", QStringLiteral("车辆年检预约提醒").repeated(60),
                      QStringLiteral("请核对您的车辆信息").repeated(120)}};
  for (const auto& [breakName, lineBreak] : lineBreaks) {
    const QString name = QString::fromUtf8(breakName);
    texts.append({name + " alone", "提示", lineBreak.repeated(100)});
    texts.append({name + " between lines", "提示", (QStringLiteral("请核对您的车辆信息") + lineBreak).repeated(100)});
    texts.append({name + " in the title and message", (QStringLiteral("提示") + lineBreak).repeated(100),
                  (QStringLiteral("第一行") + lineBreak).repeated(100)});
  }
  const QList<QStringList> buttonSets{{"确定"}, {"取消", "确定"}, {"确定", "不再显示此网页的对话框"},
                                      {"取消", "确定", "不再显示此网页的对话框"}};
  // Finds the title and message labels by object name; a missing one yields null, which the ASSERT
  // below reports.
  const auto label = [](const AlertView* alert, const char* name) {
    return dynamic_cast<Label*>(alert->findChild<QWidget*>(QLatin1String(name)));
  };
  for (const Texts& t : texts) {
    for (const QStringList& buttons : buttonSets) {
      SCOPED_TRACE((t.name + " / " + buttons.join('/')).toStdString());
      auto* alert = new AlertView(t.title, t.message, &recorder_, buttons);
      alert->Show();
      // The alert covers the whole window; BoxFrame is the visible box within it.
      EXPECT_EQ(alert->geometry(), window_.rect());
      EXPECT_TRUE(alert->rect().contains(alert->BoxFrame())) << alert->BoxFrame().top() << "+" << alert->BoxFrame().height();
      // Only {"取消","确定"} expects side-by-side halves. The other sets, including the two-button
      // pair with the long title, expect full-width buttons.
      const bool sideBySide = buttons == QStringList{"取消", "确定"};
      for (int i = 0; i < buttons.size(); ++i) {
        const Button* button = alert->ButtonAt(i);
        EXPECT_TRUE(testing_support::ShownWhole(button)) << i;
        EXPECT_EQ(button->width(), sideBySide ? alert->BoxFrame().width() / 2 : alert->BoxFrame().width()) << i;
        // The title's width in its own font must fit the button, so no title is clipped.
        EXPECT_LE(QFontMetricsF(button->TitleFont()).horizontalAdvance(button->Title()), button->width()) << i;
      }
      for (const char* name : {"AlertTitle", "AlertMessage"}) {
        const Label* text = label(alert, name);
        ASSERT_NE(text, nullptr) << name;
        // The labels' geometry is checked in box coordinates, so it is compared with a rect at the
        // origin of the box's size.
        EXPECT_TRUE(QRect(QPoint(), alert->BoxFrame().size()).contains(text->geometry())) << name;
        // Even a text cut to fit must show at least one full line's height.
        EXPECT_GE(text->height(), QFontMetricsF(text->Font()).height()) << name << ": not a line of it in sight";
        // A short text must get exactly the height its label needs at that width, so nothing is
        // cut.
        if (t.name == "short") EXPECT_EQ(text->height(), text->SizeThatFits(text->width()).height()) << name;
      }
      // Screenshots are taken only for multi-button alerts of two texts; a name over 20 characters
      // marks the long one.
      if (buttons.size() > 1 && (t.name == "a very long title and message" || t.name == "U+2028 between lines"))
        testing_support::WriteScreenshot(QStringLiteral("alert-%1-%2-buttons").arg(t.name.size() > 20 ? "long" : "u2028").arg(buttons.size()), &window_);
      recorder_.clicked.clear();
      // The last button is tapped through the window rather than directly, which checks that it
      // answers where it is drawn; the alert has tag 0.
      const int last = static_cast<int>(buttons.size()) - 1;
      testing_support::TapInWindow(alert->ButtonAt(last));
      EXPECT_EQ(recorder_.clicked, (std::vector<std::pair<int, int>>{{0, last}}));
      EXPECT_TRUE(AlertView::VisibleAlerts().isEmpty());
    }
  }
}

// Toast::Show returns the text-mode ProgressHud it puts in the key window. With 2 seconds it is
// still listed at 1.9s (0.3 + 1.6) and gone at 2.0. After 0.3s more and a flush of deferred
// deletes, the hud object itself is gone.
TEST_F(AlertAndOverlayTest, ToastIsGoneAfterItsSecondsOnTheManualClock) {
  QPointer<ProgressHud> hud = Toast::Show("您输入的手机号不是11位", 2);
  ASSERT_FALSE(hud.isNull());
  EXPECT_EQ(Toast::VisibleMessages(), (QStringList{"您输入的手机号不是11位"}));
  EXPECT_EQ(hud->parentWidget(), &window_);
  EXPECT_EQ(hud->DetailsLabelText(), "您输入的手机号不是11位");
  EXPECT_EQ(hud->Mode(), ProgressHudMode::Text);
  // Position is read 0.3s in; the expected centre is 568 / 2 - 20 = 264.
  VirtualClock().Advance(0.3);
  // 20 points above the middle of the window.
  EXPECT_NEAR(hud->BoxFrame().center().y(), 568 / 2 - 20, 1);

  VirtualClock().Advance(1.6);
  EXPECT_EQ(Toast::VisibleMessages().size(), 1);
  VirtualClock().Advance(0.1);
  EXPECT_TRUE(Toast::VisibleMessages().isEmpty());
  VirtualClock().Advance(0.3);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(hud.isNull());
}

// Two overlays can be up at once, and both are listed.
TEST_F(AlertAndOverlayTest, LoadingOverlayPlacesItsSpinnerByTitle) {
  auto* titled = new LoadingOverlay("提示", "正在请求数据...");
  auto* untitled = new LoadingOverlay("", "正在请求数据...");
  titled->ShowIn(&window_);
  untitled->ShowIn(&window_);
  EXPECT_EQ(LoadingOverlay::VisibleOverlays().size(), 2);

  // Gap from spinner top to box bottom: 88 with a title, 80 without.
  const int titledGap = titled->BoxFrame().height() - titled->Spinner()->y();
  const int untitledGap = untitled->BoxFrame().height() - untitled->Spinner()->y();
  EXPECT_EQ(titledGap, 88);
  EXPECT_EQ(untitledGap, 80);
  EXPECT_EQ(titled->Spinner()->geometry().topLeft().x(), 120);
  EXPECT_EQ(titled->Spinner()->size(), QSize(37, 37));
  EXPECT_TRUE(titled->Spinner()->IsAnimating());

  // A second Dismiss must leave the list as the first one did, with only the untitled overlay
  // left.
  titled->Dismiss();
  titled->Dismiss();
  EXPECT_EQ(LoadingOverlay::VisibleOverlays(), (QList<LoadingOverlay*>{untitled}));
  untitled->Dismiss();
}

// The badge is a child of the view it marks.
TEST_F(AlertAndOverlayTest, BadgeSitsOnTheCornerOfItsView) {
  auto* icon = new View(QRect(100, 100, 60, 40), &window_);
  icon->show();
  auto* badge = new BadgeView(icon);
  badge->SetText("3");

  EXPECT_EQ(badge->Text(), "3");
  EXPECT_EQ(badge->parentWidget(), icon);
  // By default it centres on the top-right corner: for a 60-wide view that is (59, 0), and after
  // the resize it follows to (79, 0).
  EXPECT_EQ(badge->geometry().center(), QPoint(59, 0));
  icon->resize(80, 40);
  EXPECT_EQ(badge->geometry().center(), QPoint(79, 0));
  badge->SetAlignment(BadgeAlignment::Center);
  badge->SetPositionAdjustment(QPoint(80, 0));
  // Centre alignment on the 80×40 view gives (39, 19), and the (80, 0) adjustment moves it to
  // (119, 19).
  EXPECT_EQ(badge->geometry().center(), QPoint(119, 19));
}

}  // namespace
