/*
 * Drives the business selection flow through the main screen, answered by StandIn(): the class
 * list, a class's types, a type's terms, and the configuration and submission that follow. The
 * fixture's openers chain: OpenTerms calls OpenTypes, which calls OpenClasses. Each one pushes or
 * taps, then waits for every loading overlay to clear, then returns the top controller of the
 * expected class, or null if the flow stopped elsewhere. TermsWithTelephoneLinks has to run before
 * the terms are opened, because it replaces the agreement response and installs a system that
 * cannot place calls. TearDown releases the BusinessControlCenter singleton, so no test starts
 * with another test's business in progress.
 */
#include <QTextBrowser>

#include "business/BusinessControlCenter.h"
#include "shell/BusinessMessageView.h"
#include "business/BusinessNotesViewController.h"
#include "business/BusinessProcessTypeViewController.h"
#include "business/BusinessProcessViewController.h"
#include "business/DataEditorMainViewController.h"
#include "fields/PlateNumberEidtView.h"
#include "platform/services/RecordingSystem.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "shell/ScreenDirectory.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/PageTaps.h"
#include "tests/support/TabWalk.h"
#include "tests/support/TelephoneLinks.h"
#include "tests/support/WindowTaps.h"

namespace testing_support {
namespace {

// Fixture over MainScreenTest whose helpers walk the business pages and read back cells, notices
// and logged requests.
class BusinessSelectionTest : public MainScreenTest {
 protected:
  // The control centre is released before the base teardown, so a business begun in one test is
  // not found by BusinessControlCenter::Current() in the next.
  void TearDown() override {
    BusinessControlCenter::BusinessControlCenterdealloc();
    MainScreenTest::TearDown();
  }
  // The home tile opens the class page by name.
  std::shared_ptr<BusinessProcessViewController> OpenClasses() {
    // The class list fills from a GetType request, so the page is only read after Settle and after
    // the loading overlays have gone. Top returns null if some other page ended up on top.
    Main().PushViewController(ScreenDirectory::Shared().Make(QStringLiteral("BusinessProcessViewController")));
    Settle();
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    return Top<BusinessProcessViewController>();
  }
  // ProcessEvents runs first so that a pending reload reaches the table before a cell is asked
  // for. Rows are always in section 0.
  static platform::TableViewCell* Cell(BusinessTypeListViewController* page, int row) {
    ProcessEvents();
    return page->FTableView()->CellForRow({0, row});
  }
  // Reads the name label by its tag inside the cell. The tests compare it with kBlue for the
  // highlighted row and kGrey for the others.
  static QColor NameColor(BusinessTypeListViewController* page, int row) {
    return platform::ViewWithTag<platform::Label>(Cell(page, row), BusinessTypeListViewController::kNameTag)->TextColor();
  }
  // The terms carry telephone links, on a device that cannot call: what a tap would call is recorded.
  platform::RecordingSystem& TermsWithTelephoneLinks() {
    // Every later GetAgreement request gets this reply, whatever agreementId it carries: a
    // successful result whose content is a paragraph followed by the shared telephone link markup.
    StandIn().Override(QStringLiteral("/api/BusinessApi/GetAgreement"),
                       platform::SimResponse::Json(QVariantMap{
                           {"IsSuccess", true},
                           {"Message", QString()},
                           {"Data", QVariantMap{{"Content", QStringLiteral("<p>咨询电话：</p>") + TelephoneLinksHtml()}}}}));
    // The recording system replaces the platform one. Because it reports that it cannot call, a
    // tapped tel: link takes the alert path instead of opening a URL, and the caller checks that
    // through the returned reference.
    auto& system = platform::RecordingSystem::InstallNew();
    system.SetCanCall(false);
    return system;
  }
  // Without a login, the tap brings up the login prompt and no type page, so Top gives null here.
  std::shared_ptr<BusinessProcessTypeViewController> OpenTypes(int classRow) {
    auto classes = OpenClasses();
    platform::UserActions::Tap(Cell(classes.get(), classRow));
    Settle();
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    return Top<BusinessProcessTypeViewController>();
  }
  // The terms of the first type of a class, loaded.
  std::shared_ptr<BusinessNotesViewController> OpenTerms(int classRow) {
    auto types = OpenTypes(classRow);
    // Returning null early lets the caller's ASSERT_TRUE report the failure, where tapping a cell
    // of a missing page would crash.
    if (!types) return nullptr;
    platform::UserActions::Tap(Cell(types.get(), 0));
    Settle();
    RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
    auto notes = Top<BusinessNotesViewController>();
    // The web view loads its content after the page appears, so links and text can only be read
    // after IsLoading turns false.
    if (notes) RunUntil([&] { return !notes->FWebView()->IsLoading(); });
    return notes;
  }
  // Searches every descendant of the main view and keeps only visible message boxes, so a box
  // already dismissed but still alive is not counted.
  QList<BusinessMessageView*> Notices() {
    QList<BusinessMessageView*> shown;
    for (QWidget* view : Main().View()->findChildren<QWidget*>())
      if (auto* box = dynamic_cast<BusinessMessageView*>(view); box && box->isVisible()) shown << box;
    return shown;
  }
  // Walks the log from its newest entry and compares paths without regard to case, so the most
  // recent matching request wins. The returned pointer points into the log; it is null when
  // nothing matches and must not be kept past a ClearLog.
  const platform::SimRequest* LastRequest(const QString& path) {
    const auto& log = StandIn().RequestLog();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->path.compare(path, Qt::CaseInsensitive) == 0) return &*it;
    return nullptr;
  }
};

// Name colours of a highlighted row (kBlue) and an ordinary row (kGrey), compared exactly.
const QColor kBlue(0x3c, 0xa3, 0xf7);
const QColor kGrey(0x4b, 0x58, 0x66);

TEST_F(BusinessSelectionTest, ClassesShowWithTheFirstHighlightedAndAskForALogin) {
  auto classes = OpenClasses();
  ASSERT_TRUE(classes);
  EXPECT_EQ(Title(), "业务办理");
  // The top-level list asks GetType with Code "0". Its first row starts out highlighted.
  EXPECT_EQ(LastRequest("/api/BusinessApi/GetType")->Query("Code"), "0");
  ASSERT_EQ(classes->Rows().size(), 2);
  EXPECT_EQ(NameColor(classes.get(), 0), kBlue);
  EXPECT_EQ(NameColor(classes.get(), 1), kGrey);
  // Nobody logged in: the login prompt, and no type page.
  platform::UserActions::Tap(Cell(classes.get(), 1));
  Settle();
  // The tap was refused for want of a login: the class page stays on top and the highlight stays
  // on row 0.
  EXPECT_EQ(Main().FcurrentTBoxType, 2);
  EXPECT_EQ(Top<BusinessProcessViewController>(), classes);
  EXPECT_EQ(NameColor(classes.get(), 0), kBlue);
}

TEST_F(BusinessSelectionTest, AClassOpensItsNumberedTypesAndATypeWithTermsOpensThem) {
  ASSERT_TRUE(LogIn());
  auto types = OpenTypes(1);
  ASSERT_TRUE(types);
  EXPECT_EQ(Title(), "驾驶证业务");
  // Class row 1 asks its types with Code "JSZ". No type is selected yet (FLastIndexInteger is -1),
  // so every name starts grey.
  EXPECT_EQ(LastRequest("/api/BusinessApi/GetType")->Query("Code"), "JSZ");
  EXPECT_EQ(types->FLastIndexInteger(), -1);
  EXPECT_EQ(NameColor(types.get(), 0), kGrey);
  // The number label counts from one, so row 2 shows "3".
  EXPECT_EQ(platform::ViewWithTag<platform::Label>(Cell(types.get(), 2), BusinessProcessTypeViewController::kNumberTag)->Text(), "3");
  WriteScreenshot(QStringLiteral("business-types"));
  ASSERT_TRUE(BusinessControlCenter::Current());

  platform::UserActions::Tap(Cell(types.get(), 0));
  // Highlight, business ID and title are set by the tap itself, before Settle lets the terms page
  // load.
  EXPECT_EQ(NameColor(types.get(), 0), kBlue);
  EXPECT_EQ(BusinessControlCenter::Current()->FBusinessID, "201");
  EXPECT_EQ(BusinessControlCenter::Current()->FBusinessTitle, "驾驶证期满换证");
  Settle();
  RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
  auto notes = Top<BusinessNotesViewController>();
  ASSERT_TRUE(notes);
  EXPECT_EQ(Title(), "驾驶证期满换证");
  EXPECT_EQ(LastRequest("/api/BusinessApi/GetAgreement")->Query("agreementId"), "21");
  RunUntil([&] { return !notes->FWebView()->IsLoading(); });
  EXPECT_TRUE(notes->FWebView()->PlainText().contains("如实填写"));
  // The terms' web view carries the scroll indicator tag as its view tag.
  EXPECT_EQ(platform::Tag(notes->FWebView()), BusinessNotesViewController::kScrollIndicatorTag);

  // Next without the agree box: a message, nothing asked of the server.
  const size_t before = StandIn().RequestLog().size();
  platform::UserActions::Tap(notes->FNextButton());
  EXPECT_EQ(LastMessage(), "需同意条款才能下一步");
  EXPECT_EQ(StandIn().RequestLog().size(), before);
  platform::UserActions::Tap(notes->AgreeBoxButton());
  // The agree box's image switches to the checked one; only after that does Next ask GetConfig
  // with the type and the logged-in user's name.
  EXPECT_EQ(notes->FAgreeImageView()->ImageName(), "check-box-2.png");
  platform::UserActions::Tap(notes->FNextButton());
  RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
  const platform::SimRequest* config = LastRequest("/api/BusinessApi/GetConfig");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->Query("typeId"), "201");
  EXPECT_EQ(config->Query("userName"), "13800138000");
  // The configuration for type 201 gives the centre two pages.
  EXPECT_EQ(BusinessControlCenter::Current()->Pages().size(), 2);
}

// A telephone number in the terms goes the way of the app's own call buttons: on a device that
// cannot call, the citizen reads the number to dial on a phone, exactly as the terms write it,
// whether as the address's path ("tel:...") or as its host ("tel://...").
TEST_F(BusinessSelectionTest, ATelephoneLinkInTheTermsTheDeviceCannotCallShowsTheNumberAsWritten) {
  ASSERT_TRUE(LogIn());
  auto& system = TermsWithTelephoneLinks();
  auto notes = OpenTerms(1);
  ASSERT_TRUE(notes);

  // Every link in the shared table goes through the same path. SCOPED_TRACE names the href when an
  // expectation fails.
  for (int i = 0; i < kTelephoneLinkCount; ++i) {
    SCOPED_TRACE(kTelephoneLinks[i].href);
    ASSERT_TRUE(TapPageText(*notes->FWebView(), TelephoneLinkText(i)));
    Settle();
    EXPECT_TRUE(system.OpenedUrls().isEmpty());
    // Exactly one alert is expected, whose text ends with the number spelled as the table gives
    // it, and no URL is opened.
    EXPECT_EQ(AlertMessages(), QStringList{QStringLiteral("当前设备不能拨打电话，请用手机拨打") + QString::fromUtf8(kTelephoneLinks[i].number)});
    if (i == 0) WriteScreenshot(QStringLiteral("business-terms-cannot-call"));
    ASSERT_NE(LastAlert(), nullptr);
    // Dismissing through button 0 leaves no alert behind, so the next link starts from an empty
    // alert list.
    TapInWindow(LastAlert()->ButtonAt(0));
    Settle();
  }
}

// The form the terms lead to covers them: a link of the terms that held the keys as the citizen
// went on takes none, Tab goes round the form's stops past its last one and never into the
// terms' links, and Return then calls no number of theirs.
TEST_F(BusinessSelectionTest, TabGoesRoundTheFormAndNeverIntoTheTermsItCovers) {
  ASSERT_TRUE(LogIn());
  auto& system = TermsWithTelephoneLinks();
  auto notes = OpenTerms(0);  // 补领机动车号牌
  ASSERT_TRUE(notes);
  QWidget* window = notes->View()->window();
  // Key presses reach the focus widget of the active window, so the window is activated first.
  window->activateWindow();
  // The first Tab gives the terms the keys, the second picks their first link.
  platform::UserActions::PressOnKeyboard(window, Qt::Key_Tab);
  platform::UserActions::PressOnKeyboard(window, Qt::Key_Tab);
  // A selection in the text browser is how the focused link shows, so the assertion checks that a
  // link holds the keys before the form covers it.
  ASSERT_TRUE(notes->FWebView()->TextBrowser()->textCursor().hasSelection()) << "no link holds the keys";
  ASSERT_EQ(window->focusWidget(), notes->FWebView()->TextBrowser());
  platform::UserActions::Tap(notes->AgreeBoxButton());
  platform::UserActions::Tap(notes->FNextButton());
  Settle();
  RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
  Settle();
  auto form = Top<DataEditorMainViewController>();
  ASSERT_TRUE(form);
  while (!Notices().isEmpty()) platform::UserActions::Tap(Notices().last()->OkButton());
  // Return on the form must not activate the covered link; joining the alert messages shows any
  // that did appear in the failure output.
  platform::UserActions::PressOnKeyboard(window, Qt::Key_Return);
  Settle();
  EXPECT_EQ(AlertMessages().join(' ').toStdString(), "");
  PlateNumberEidtView* plate = nullptr;
  // Keeps the first plate field the form holds; the later casts are skipped once one is found.
  for (DataEditorItemView* field : form->Fields())
    if (!plate) plate = dynamic_cast<PlateNumberEidtView*>(field);
  ASSERT_TRUE(plate);
  TapInPage(plate->FPlateNumberTextField());
  ASSERT_TRUE(plate->FPlateNumberTextField()->hasFocus());

  // Four stops are expected, and Tab must cycle through them only, never reaching the terms' text
  // browser.
  ExpectTabGoesRoundOnly(form->View(), 4);
  WriteScreenshot(QStringLiteral("business-form-tab-round"));
  platform::UserActions::PressOnKeyboard(window, Qt::Key_Return);
  Settle();

  EXPECT_EQ(AlertMessages().join(' ').toStdString(), "");
  EXPECT_TRUE(system.OpenedUrls().isEmpty());
  // The form is still on top, so Return neither called a number nor left the page.
  EXPECT_EQ(Top<DataEditorMainViewController>(), form);
}

// An alert over the terms takes the keys their link held: Return, Space, Escape and Tab answer it
// with the button the keys are on (取消 first among two), and the link beneath is never called; a
// link tapped, then Return twice, gives one alert.
TEST_F(BusinessSelectionTest, AnAlertOverTheTermsTakesTheKeysTheirLinkHeld) {
  ASSERT_TRUE(LogIn());
  auto& system = TermsWithTelephoneLinks();
  auto notes = OpenTerms(1);
  ASSERT_TRUE(notes);
  QWidget* window = notes->View()->window();
  window->activateWindow();
  ProcessEvents();
  // Each key is followed by Settle so that any alert it raised or answered is settled before the
  // next check.
  const auto press = [this, window](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    platform::UserActions::PressOnKeyboard(window, key, modifiers);
    Settle();
  };

  ASSERT_TRUE(TapPageText(*notes->FWebView(), TelephoneLinkText(0)));
  Settle();
  ASSERT_EQ(AlertMessages().size(), 1);
  press(Qt::Key_Return);
  EXPECT_TRUE(AlertMessages().isEmpty());
  press(Qt::Key_Return);
  // The first Return answered the alert. If the second reached the link still holding the keys, a
  // new alert would appear.
  EXPECT_EQ(AlertMessages(), QStringList()) << "the link beneath was called again";

  // Records the index of each answered button so that a case can check exactly one answer and
  // which one it was.
  class Answers : public platform::AlertViewDelegate {
   public:
    void ClickedButtonAtIndex(platform::AlertView*, int index) override { answered.push_back(index); }
    std::vector<int> answered;
  };
  // Each case gives the buttons in order, the keys pressed, and the index that should be answered.
  // For example, with buttons {"取消","确定"} Return answers 0, while Tab then Return moves the keys
  // to 确定 and answers 1. With {"确定","取消"} a Backtab reaches 确定 just as Tab does, since with two
  // buttons both lead to the other one.
  const struct {
    QStringList buttons;
    std::vector<int> keys;  // Qt::Key_Backtab comes with Shift
    int answered;
  } cases[] = {
      {{"确定"}, {Qt::Key_Return}, 0},
      {{"确定"}, {Qt::Key_Escape}, 0},
      {{"确定"}, {Qt::Key_Tab, Qt::Key_Space}, 0},
      {{"取消", "确定"}, {Qt::Key_Return}, 0},
      {{"取消", "确定"}, {Qt::Key_Space}, 0},
      {{"取消", "确定"}, {Qt::Key_Tab, Qt::Key_Return}, 1},
      {{"确定", "取消"}, {Qt::Key_Return}, 1},
      {{"确定", "取消"}, {Qt::Key_Escape}, 1},
      {{"确定", "取消"}, {Qt::Key_Tab, Qt::Key_Return}, 0},
      {{"确定", "取消"}, {Qt::Key_Backtab, Qt::Key_Return}, 0},
  };
  // The alerts keep a pointer to this delegate, so it is declared outside the loop and lives past
  // every alert.
  Answers answers;  // outlives every alert
  for (const auto& c : cases) {
    SCOPED_TRACE((c.buttons.join('/') + QStringLiteral(" key ") + QString::number(c.keys.front())).toStdString());
    // The first Tab gives the terms the keys, the second picks their first link.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_TRUE(notes->FWebView()->TextBrowser()->textCursor().hasSelection()) << "no link holds the keys";
    answers.answered.clear();
    (new platform::AlertView(QStringLiteral("提示"), QStringLiteral("您确定要拨打95518么？"), &answers, c.buttons))->Show();
    for (int key : c.keys) press(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    // Exactly one answer, with the expected index. Two would mean a key was handled twice.
    EXPECT_EQ(answers.answered, std::vector<int>{c.answered});
    EXPECT_EQ(AlertMessages(), QStringList()) << "the link beneath was called";
  }
  EXPECT_TRUE(system.OpenedUrls().isEmpty());
}

TEST_F(BusinessSelectionTest, TermsLinksOpenOutsideTheApp) {
  // Built directly by its interface name rather than through the flow; View() loads the page so
  // that FWebView exists.
  auto notes = std::make_shared<BusinessNotesViewController>(QStringLiteral("BusinessNotesViewController_iPhone"));
  notes->View();
  auto& system = platform::RecordingSystem::InstallNew();
  // A clicked link is refused in the page (false) and handed to the system instead, which records
  // one opened URL. A navigation that is not a click, such as about:blank, loads in place.
  EXPECT_FALSE(notes->webView(notes->FWebView(), QUrl("https://example.org/terms"), platform::WebNavigationType::LinkClicked));
  EXPECT_EQ(system.OpenedUrls().size(), 1);
  EXPECT_TRUE(notes->webView(notes->FWebView(), QUrl("about:blank"), platform::WebNavigationType::Other));
}

TEST_F(BusinessSelectionTest, AOnePageBusinessIsSubmittedAndTheNoticeLeadsHome) {
  ASSERT_TRUE(LogIn());
  auto centre = BusinessControlCenter::GetBusinessControlCenter();
  // Nothing is sent before a configuration has arrived.
  const size_t before = StandIn().RequestLog().size();
  // With no configuration yet there is no page to move on from, so the request log must not grow.
  centre->StarGetNextBusinessConfig({{"HolderName", "张伟"}}, 1);
  EXPECT_EQ(StandIn().RequestLog().size(), before);

  centre->FBusinessID = QStringLiteral("203");
  centre->SetBusinessTitle(QStringLiteral("驾驶人联系方式变更备案"));
  centre->StarGetBusinessConfig();
  RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
  ASSERT_EQ(centre->Pages().size(), 1);
  // A configuration of one page marks it as the last, so the next call posts the business instead
  // of asking for another page.
  EXPECT_TRUE(centre->FisLastView);
  centre->StarGetNextBusinessConfig({{"HolderName", "张伟"}, {"HolderNumber", "99010519491231004X"},
                                     {"NewRecordTelephone", "13911112222"}},
                                    1);
  RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
  const platform::SimRequest* post = LastRequest("/api/BusinessApi/PostBusiness");
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->Query("typeId"), "203");
  // Without a plate number the plateNumber query pair is left out altogether, not sent empty.
  EXPECT_FALSE(post->HasQuery("plateNumber"));  // no plate: the pair is left out
  ASSERT_NE(post->Part("Url"), nullptr);
  // Parts the form never filled still go out with fixed values: "@" for Url, "0" for Isinsurance,
  // empty for TravelTaxImg and nature "1".
  EXPECT_EQ(post->Part("Url")->body.trimmed(), "@");
  EXPECT_EQ(post->Part("Isinsurance")->body.trimmed(), "0");
  EXPECT_EQ(post->Part("TravelTaxImg")->body.trimmed(), "");
  EXPECT_EQ(post->Part("HolderNatureId")->body.trimmed(), "1");
  ASSERT_EQ(Notices().size(), 1);
  WriteScreenshot(QStringLiteral("business-notice"));
  platform::UserActions::Tap(Notices().first()->OkButton());
  Settle();
  EXPECT_TRUE(Notices().isEmpty());
  // Home, then the personal centre on top of it.
  ASSERT_EQ(Main().Depth(), 1);
  // An instance from the screen directory supplies the class to compare with, so the test does not
  // depend on the personal page's header.
  const auto personal = ScreenDirectory::Shared().Make(QStringLiteral("PersonalViewController"));
  ASSERT_TRUE(personal);
  EXPECT_EQ(typeid(*Main().TopViewController()), typeid(*personal));
}

TEST_F(BusinessSelectionTest, ABusinessNotYetOpenedSaysSo) {
  ASSERT_TRUE(LogIn());
  auto centre = BusinessControlCenter::GetBusinessControlCenter();
  centre->FBusinessID = QStringLiteral("999");
  // ID 999 has no configuration. The refusal shows as an alert and the centre is left with no
  // pages.
  centre->StarGetBusinessConfig();
  RunUntil([] { return platform::LoadingOverlay::VisibleOverlays().isEmpty(); });
  EXPECT_TRUE(AlertMessages().contains("该项业务尚未启用"));
  EXPECT_TRUE(centre->Pages().isEmpty());
}

}  // namespace
}  // namespace testing_support
