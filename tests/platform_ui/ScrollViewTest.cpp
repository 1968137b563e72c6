#include <gtest/gtest.h>

#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QGeoCoordinate>
#include <QScrollBar>
#include <QTextBrowser>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UserActions.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewTools.h"
#include "platform/ui/Window.h"
#include "platform/web/HtmlView.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTaps.h"

using namespace platform;
using testing_support::VirtualClock;

namespace {

class RecordingScrollDelegate : public ScrollViewDelegate {
 public:
  void DidScroll(ScrollView*) override { ++scrolls; }
  void WillBeginDragging(ScrollView*) override { events.push_back("willBeginDragging"); }
  void DidEndDragging(ScrollView* view, bool willDecelerate) override {
    events.push_back(willDecelerate ? "endDragging:decelerate" : "endDragging:stop");
    offsetAtDragEnd = view->ContentOffset();
  }
  void DidEndDecelerating(ScrollView* view) override {
    events.push_back("endDecelerating");
    page = view->CurrentPage();
  }
  void DidEndScrollingAnimation(ScrollView*) override { events.push_back("endScrollingAnimation"); }
  QWidget* ViewForZooming(ScrollView*) override { return zoomView; }
  void DidZoom(ScrollView*) override { ++zooms; }

  int scrolls = 0;
  int zooms = 0;
  int page = -1;
  QPoint offsetAtDragEnd;
  QWidget* zoomView = nullptr;
  std::vector<std::string> events;
};

TEST(ScrollViewTest, PagingViewLandsOnPageTwoAfterTheFingerLeaves) {
  ScrollView scroll(QRect(0, 0, 320, 480));
  RecordingScrollDelegate delegate;
  scroll.SetDelegate(&delegate);
  scroll.SetPagingEnabled(true);
  scroll.SetContentSize(QSize(320 * 3, 480));
  for (int i = 0; i < 3; ++i) AddSubview(&scroll, new ImageView(QRect(320 * i, 0, 320, 480)));
  scroll.SetContentOffset(QPoint(320, 0));

  // A slow drag 60 % of the way to the next page.
  UserActions::Drag(&scroll, QPoint(250, 200), QPoint(58, 200), 24, 40);

  EXPECT_EQ(delegate.offsetAtDragEnd, QPoint(512, 0));
  EXPECT_EQ(delegate.events, (std::vector<std::string>{"willBeginDragging", "endDragging:decelerate"}));
  EXPECT_TRUE(scroll.IsDecelerating());
  VirtualClock().Advance(0.3);
  EXPECT_EQ(scroll.ContentOffset(), QPoint(640, 0));
  EXPECT_EQ(delegate.events.back(), "endDecelerating");
  EXPECT_EQ(delegate.page, 2);
  EXPECT_FALSE(scroll.IsDecelerating());
}

TEST(ScrollViewTest, ShortSlowDragReturnsToItsPage) {
  ScrollView scroll(QRect(0, 0, 320, 480));
  RecordingScrollDelegate delegate;
  scroll.SetDelegate(&delegate);
  scroll.SetPagingEnabled(true);
  scroll.SetContentSize(QSize(320 * 3, 480));

  UserActions::Drag(&scroll, QPoint(200, 200), QPoint(100, 200), 10, 50);
  VirtualClock().Advance(0.3);

  EXPECT_EQ(scroll.ContentOffset(), QPoint(0, 0));
  EXPECT_EQ(delegate.page, 0);
}

TEST(ScrollViewTest, DragPastTheEndIsReportedThenBouncesBack) {
  ScrollView scroll(QRect(0, 0, 320, 400));
  RecordingScrollDelegate delegate;
  scroll.SetDelegate(&delegate);
  scroll.SetContentSize(QSize(320, 600));
  scroll.SetContentOffset(QPoint(0, 200));

  UserActions::Drag(&scroll, QPoint(160, 300), QPoint(160, 259), 10, 50);

  // The view's height minus (content height minus offset) is how far past the end it went.
  EXPECT_EQ(scroll.height() - (600 - delegate.offsetAtDragEnd.y()), 41);
  EXPECT_EQ(delegate.events.back(), "endDragging:decelerate");
  VirtualClock().Advance(0.3);
  EXPECT_EQ(scroll.ContentOffset(), QPoint(0, 200));
  EXPECT_EQ(delegate.events.back(), "endDecelerating");
}

TEST(ScrollViewTest, ContentOffsetAnimatedOrNot) {
  ScrollView scroll(QRect(0, 0, 320, 400));
  RecordingScrollDelegate delegate;
  scroll.SetDelegate(&delegate);
  scroll.SetContentSize(QSize(320, 1000));

  scroll.SetContentOffset(QPoint(0, 100));
  EXPECT_EQ(scroll.ContentOffset(), QPoint(0, 100));
  EXPECT_TRUE(delegate.events.empty());

  scroll.SetContentOffset(QPoint(0, 500), true);
  EXPECT_EQ(scroll.ContentOffset(), QPoint(0, 100));
  VirtualClock().Advance(0.15);
  EXPECT_GT(scroll.ContentOffset().y(), 100);
  EXPECT_LT(scroll.ContentOffset().y(), 500);
  VirtualClock().Advance(0.15);
  EXPECT_EQ(scroll.ContentOffset(), QPoint(0, 500));
  EXPECT_EQ(delegate.events, (std::vector<std::string>{"endScrollingAnimation"}));
  EXPECT_GT(delegate.scrolls, 2);
}

TEST(ScrollViewTest, ZoomStaysBetweenMinimumAndMaximum) {
  ScrollView scroll(QRect(0, 0, 320, 480));
  RecordingScrollDelegate delegate;
  auto* photo = new ImageView(QRect(0, 0, 3000, 2000));
  AddSubview(&scroll, photo);
  delegate.zoomView = photo;
  scroll.SetDelegate(&delegate);
  scroll.SetContentSize(QSize(3000, 2000));
  const double fit = 320.0 / 3000;
  scroll.SetMinimumZoomScale(fit);
  scroll.SetMaximumZoomScale(2);

  scroll.SetZoomScale(fit);
  EXPECT_DOUBLE_EQ(scroll.ZoomScale(), fit);
  EXPECT_EQ(photo->size(), QSize(320, 213));
  EXPECT_EQ(scroll.ContentSize(), QSize(320, 213));

  scroll.SetZoomScale(5);
  EXPECT_DOUBLE_EQ(scroll.ZoomScale(), 2);
  EXPECT_EQ(photo->size(), QSize(6000, 4000));
  scroll.SetZoomScale(0.01);
  EXPECT_DOUBLE_EQ(scroll.ZoomScale(), fit);
  EXPECT_EQ(delegate.zooms, 3);
}

// A page filling its window and longer than it, as a long form is.
ScrollView* LongPageIn(Window& window) {
  auto* page = new ScrollView(QRect(0, 0, 320, 568), &window);
  page->SetContentSize(QSize(320, 1500));
  return page;
}

// What a finger comes down on in a page: the view, the point of it (known once the window
// shows), and how often it acted on a tap (a click, a tapped picture, a followed link, a
// selected row); none for a view that does nothing on a tap.
struct Start {
  QWidget* view;
  std::function<QPoint()> at;
  std::function<int()> acted;
};

std::function<QPoint()> Centre(QWidget* view) {
  return [view] { return view->rect().center(); };
}

std::function<int()> Counter(std::shared_ptr<int> count) {
  return [count] { return *count; };
}

Start ButtonStart(QWidget* content) {
  auto* button = new Button(QRect(20, 200, 280, 120), content);
  button->SetTitle(QStringLiteral("点击拍照"));
  auto clicks = std::make_shared<int>(0);
  button->AddAction([clicks] { ++*clicks; });
  return {button, Centre(button), Counter(clicks)};
}

Start TappablePictureStart(QWidget* content) {
  auto* picture = new ImageView(QRect(20, 200, 280, 120), content);
  auto taps = std::make_shared<int>(0);
  new TapGestureRecognizer(picture, [taps](GestureRecognizer*) { ++*taps; });
  return {picture, Centre(picture), Counter(taps)};
}

Start LabelStart(QWidget* content) {
  auto* label = new Label(QRect(20, 200, 280, 120), content);
  label->SetText(QStringLiteral("所需材料"));
  return {label, Centre(label), nullptr};
}

// Materials text, with its own scrolling off as a result page lays it into its page, or on as a
// terms page shows it; a tap on its link is reported to the page. It fits its view.
class MaterialsText : public HtmlView, public WebViewDelegate {
 public:
  MaterialsText(QWidget* parent, bool scrollEnabled) : HtmlView(parent) {
    setGeometry(20, 200, 280, 120);
    SetScrollEnabled(scrollEnabled);
    SetDelegate(this);
    LoadHTMLString(QStringLiteral("<p style=\"font-size:40px\"><a href=\"https://office.invalid/list\">材料清单材料清单</a></p>"));
    testing_support::RunUntil([this] { return !IsLoading(); });
    EXPECT_EQ(TextBrowser()->verticalScrollBar()->maximum(), 0);
  }
  bool webView(WebView*, const QUrl&, WebNavigationType type) override {
    if (type == WebNavigationType::LinkClicked) ++links;
    return type != WebNavigationType::LinkClicked;
  }
  // A point on the link.
  QPoint OnLink() const {
    const QPoint at(40, 30);
    EXPECT_FALSE(TextBrowser()->anchorAt(at).isEmpty()) << "the finger must come down on the link";
    return TextBrowser()->viewport()->mapTo(this, at);
  }
  int links = 0;
};

Start MaterialsTextStart(QWidget* content, bool scrollEnabled) {
  auto* text = new MaterialsText(content, scrollEnabled);
  return {text, [text] { return text->OnLink(); }, [text] { return text->links; }};
}

Start ShortReadOnlyTextStart(QWidget* content) {
  auto* text = new TextView(QRect(20, 200, 280, 120), content);
  text->SetText(QStringLiteral("所需材料"));
  text->SetEditable(false);
  return {text, Centre(text), nullptr};
}

// A table sized to its rows with its scrolling off; each row may hold a button.
class Rows : public TableView, public TableViewDataSource, public TableViewDelegate {
 public:
  Rows(QWidget* content, bool rowButtons, int rows = 2)
      : TableView(QRect(20, 200, 280, 120), TableViewStyle::Plain, content), rowButtons_(rowButtons), rows_(rows) {
    SetScrollEnabled(false);
    SetDataSource(this);
    SetDelegate(this);
    ReloadData();
  }
  int NumberOfRowsInSection(TableView*, int) override { return rows_; }
  int HeightForRow(TableView*, IndexPath) override { return 60; }
  TableViewCell* CellForRow(TableView*, IndexPath) override {
    auto* cell = new TableViewCell(TableViewCellStyle::Default, QStringLiteral("row"));
    cell->TextLabel()->SetText(QStringLiteral("网点"));
    if (rowButtons_) {
      auto* button = new Button(QRect(0, 0, 280, 60), cell->ContentView());
      button->AddAction([this] { ++acted; });
    }
    return cell;
  }
  void DidSelectRow(TableView*, IndexPath) override { ++acted; }
  void DidScroll(ScrollView*) override { ++scrolled; }
  int acted = 0;
  int scrolled = 0;

 private:
  bool rowButtons_;
  int rows_;
};

Start RowStart(QWidget* content, bool rowButtons) {
  auto* rows = new Rows(content, rowButtons);
  return {rows, [] { return QPoint(140, 30); }, [rows] { return rows->acted; }};
}

// However a drag starts on the content, it moves the page and taps nothing, nor does a short
// swipe; a tap there still acts. The finger goes through the window, so it lands on whatever
// shows there.
TEST(ScrollViewTest, ADragMovesThePageWhateverItStartsOnAndNeverTaps) {
  const struct {
    const char* name;
    std::function<Start(QWidget*)> make;
  } cases[] = {
      {"button", ButtonStart},
      {"picture with a tap recognizer", TappablePictureStart},
      {"label", LabelStart},
      {"text of a web view that does not scroll", [](QWidget* content) { return MaterialsTextStart(content, false); }},
      {"short text of a web view that scrolls on its own", [](QWidget* content) { return MaterialsTextStart(content, true); }},
      {"short read-only text view", ShortReadOnlyTextStart},
      {"button in a row of a table that does not scroll", [](QWidget* content) { return RowStart(content, true); }},
      {"row of a table that does not scroll", [](QWidget* content) { return RowStart(content, false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window window;
    ScrollView* page = LongPageIn(window);
    const Start start = c.make(page->ContentView());
    window.MakeKeyAndVisible();
    const auto acted = [&] { return start.acted ? start.acted() : 0; };
    const QPoint at = start.at();

    testing_support::DragInWindow(start.view, at, at - QPoint(0, 150));
    EXPECT_EQ(page->ContentOffset(), QPoint(0, 150));
    VirtualClock().Advance(1);
    EXPECT_EQ(acted(), 0);
    for (auto* button : start.view->findChildren<QAbstractButton*>()) {
      EXPECT_FALSE(button->isDown());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(start.view)) {
      EXPECT_FALSE(button->isDown());
    }

    testing_support::DragInWindow(start.view, at, at + QPoint(12, 0), 3);
    VirtualClock().Advance(1);
    EXPECT_EQ(acted(), 0);

    if (!start.acted) continue;
    testing_support::TapInWindow(start.view, at);
    EXPECT_EQ(acted(), 1);
  }
}

// Views that move with the finger themselves keep a drag that starts on them: the page stays.
TEST(ScrollViewTest, ViewsThatMoveWithTheFingerKeepTheirDrags) {
  const QString text = QStringLiteral("Veskor Tirranel ").repeated(12);
  const struct {
    const char* name;
    std::function<std::function<bool()>(QWidget*)> make;  // the view's own answer to the drag
  } cases[] = {
      {"text field being typed in",
       [&](QWidget* content) -> std::function<bool()> {
         auto* field = new TextField(QRect(20, 200, 280, 120), content);
         field->SetText(text);
         field->setCursorPosition(0);
         field->BecomeFirstResponder();
         return [field] { return field->IsFirstResponder() && field->hasSelectedText(); };
       }},
      {"text view being typed in",
       [&](QWidget* content) -> std::function<bool()> {
         auto* view = new TextView(QRect(20, 200, 280, 120), content);
         view->SetText(text);
         view->BecomeFirstResponder();
         return [view] { return view->IsFirstResponder() && view->textCursor().hasSelection(); };
       }},
      {"map",
       [](QWidget* content) -> std::function<bool()> {
         auto* map = new MapView(QRect(20, 200, 280, 120), content);
         map->SetRegion({QGeoCoordinate(30.58, -149.93), 0.05, 0.05}, false);
         return [map] { return map->Region().center.latitude() < 30.57; };
       }},
      {"scroll view inside that scrolls",
       [](QWidget* content) -> std::function<bool()> {
         auto* inner = new ScrollView(QRect(20, 200, 280, 120), content);
         inner->SetContentSize(QSize(280, 600));
         new Button(QRect(0, 0, 280, 600), inner->ContentView());
         return [inner] { return inner->ContentOffset().y() > 0; };
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window window;
    ScrollView* page = LongPageIn(window);
    const auto usedTheDrag = c.make(page->ContentView());
    window.MakeKeyAndVisible();

    UserActions::Drag(&window, QPoint(160, 300), QPoint(60, 220), 10, 40);
    VirtualClock().Advance(1);
    EXPECT_EQ(page->ContentOffset(), QPoint(0, 0));
    EXPECT_TRUE(usedTheDrag());
    EndEditing(&window);
  }
}

// Read-only text holding more than it shows follows a drag that starts on it, as on a phone: the
// text under the finger as it comes down is under it as it lifts (plain text scrolls by lines, so
// the finger rests on the middle of one), across too where the text is wider than its view.
// Nothing is selected and the page around stays.
TEST(ScrollViewTest, ReadOnlyTextHoldingMoreThanItShowsFollowsTheFinger) {
  struct Text {
    QAbstractScrollArea* area;
    std::function<int(const QPoint&)> positionAt;  // in the viewport
    std::function<QPoint(int)> middleOfLine;       // where a finger rests on the line of a position
    std::function<bool()> selected;
  };
  const auto read = [](auto* text) {
    return Text{text, [text](const QPoint& at) { return text->cursorForPosition(at).position(); },
                [text](int position) {
                  QTextCursor cursor(text->document());
                  cursor.setPosition(position);
                  return text->cursorRect(cursor).center();
                },
                [text] { return text->textCursor().hasSelection(); }};
  };
  QString lines;
  for (int i = 1; i <= 40; ++i) lines += QStringLiteral("第%1行 Veskor Tirranel\n").arg(i);
  const auto page = [](const QString& html) {
    return [html](QWidget* content) {
      auto* view = new HtmlView(content);
      view->setGeometry(20, 200, 280, 120);
      view->LoadHTMLString(html);
      testing_support::RunUntil([view] { return !view->IsLoading(); });
      return view->TextBrowser();
    };
  };
  const struct {
    const char* name;
    std::function<Text(QWidget*)> make;
    QPoint move;
  } cases[] = {
      {"read-only text view",
       [&](QWidget* content) {
         auto* view = new TextView(QRect(20, 200, 280, 120), content);
         view->SetText(lines);
         view->SetEditable(false);
         return read(view);
       },
       QPoint(0, -80)},
      {"web page",
       [&](QWidget* content) {
         return read(page(QStringLiteral("<p>%1</p>").arg(QString(lines).replace(QStringLiteral("\n"), QStringLiteral("<br>"))))(content));
       },
       QPoint(0, -80)},
      {"web page wider than its view",
       [&](QWidget* content) {
         const QString wide = QString(lines).replace(QStringLiteral("\n"), QStringLiteral(" Veskor Tirranel Veskor Tirranel\n"));
         return read(page(QStringLiteral("<pre>%1</pre>").arg(wide))(content));
       },
       QPoint(-60, -80)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window window;
    ScrollView* outer = LongPageIn(window);
    const Text text = c.make(outer->ContentView());
    window.MakeKeyAndVisible();
    testing_support::ProcessEvents();
    QWidget* viewport = text.area->viewport();
    const QPoint at = text.middleOfLine(text.positionAt(QPoint(140, 100)));
    const int under = text.positionAt(at);

    testing_support::DragInWindow(viewport, at, at + c.move, 6);
    VirtualClock().Advance(1);
    EXPECT_EQ(text.positionAt(at + c.move), under);
    EXPECT_GT(text.area->verticalScrollBar()->value(), 0);
    EXPECT_EQ(text.area->horizontalScrollBar()->value() > 0, c.move.x() != 0);
    EXPECT_FALSE(text.selected());
    EXPECT_EQ(outer->ContentOffset(), QPoint(0, 0));

    // And back again, past the start: the text stops at its start, the page still stays.
    testing_support::DragInWindow(viewport, at + c.move, at - c.move, 6);
    VirtualClock().Advance(1);
    EXPECT_EQ(text.area->verticalScrollBar()->value(), 0);
    EXPECT_EQ(text.area->horizontalScrollBar()->value(), 0);
    EXPECT_FALSE(text.selected());
    EXPECT_EQ(outer->ContentOffset(), QPoint(0, 0));

    // The scroll bar, where a mouse finds it, still drags as a bar: the text goes the other way.
    QScrollBar* bar = text.area->verticalScrollBar();
    ASSERT_TRUE(testing_support::ShownWhole(bar));
    const QPoint handle(bar->width() / 2, 20);
    testing_support::DragInWindow(bar, handle, handle + QPoint(0, 30), 6);
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(outer->ContentOffset(), QPoint(0, 0));
  }
}

// A field nobody types in is part of the page: a drag from it moves the page all the way and
// leaves the field as it was (no editing, no cursor moved, nothing selected), also while another
// field is typed in, which stays so. A tap on it starts typing there, the cursor where it lands.
TEST(ScrollViewTest, ADragFromAFieldNobodyTypesInMovesThePageAndLeavesTheFieldAlone) {
  struct Field {
    QWidget* view;
    Responder* responder;
    std::function<bool()> selected;
    std::function<int()> cursor;
    std::function<int(const QPoint&)> cursorAt;
  };
  const QString text = QStringLiteral("Veskor Tirranel ").repeated(12);
  const auto textField = [&](QWidget* content) {
    auto* field = new TextField(QRect(20, 200, 280, 120), content);
    field->SetText(text);
    field->setCursorPosition(0);
    return Field{field, field, [field] { return field->hasSelectedText(); }, [field] { return field->cursorPosition(); },
                 [field](const QPoint& at) { return field->cursorPositionAt(at); }};
  };
  const auto textViewHolding = [](const QString& shown) {
    return [shown](QWidget* content) {
      auto* view = new TextView(QRect(20, 200, 280, 120), content);
      view->SetText(shown);
      return Field{view, view, [view] { return view->textCursor().hasSelection(); },
                   [view] { return view->textCursor().position(); },
                   [view](const QPoint& at) { return view->cursorForPosition(view->viewport()->mapFrom(view, at)).position(); }};
    };
  };
  const struct {
    const char* name;
    std::function<Field(QWidget*)> make;
    bool anotherTypedIn;
  } cases[] = {
      {"text field", textField, false},
      {"text view", textViewHolding(text), false},
      // Its text scrolls, but only while it is typed in.
      {"text view holding more than it shows", textViewHolding(text.repeated(6)), false},
      {"text field while another is typed in", textField, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window window;
    ScrollView* page = LongPageIn(window);
    auto* typing = new TextField(QRect(20, 40, 280, 40), page->ContentView());
    const Field field = c.make(page->ContentView());
    window.MakeKeyAndVisible();
    if (c.anotherTypedIn) {
      ASSERT_TRUE(typing->BecomeFirstResponder());
    }
    const int cursor = field.cursor();
    const QPoint at(140, 60);

    testing_support::DragInWindow(field.view, at, at + QPoint(-40, -150));
    VirtualClock().Advance(1);
    EXPECT_EQ(page->ContentOffset(), QPoint(0, 150));
    EXPECT_FALSE(field.responder->IsFirstResponder());
    EXPECT_NE(window.focusWidget(), field.view);
    EXPECT_FALSE(field.selected());
    EXPECT_EQ(field.cursor(), cursor);
    EXPECT_EQ(typing->IsFirstResponder(), c.anotherTypedIn);
    EXPECT_EQ(Keyboard::IsVisible(), c.anotherTypedIn);

    testing_support::DragInWindow(field.view, at, at + QPoint(12, 0), 3);
    VirtualClock().Advance(1);
    EXPECT_FALSE(field.responder->IsFirstResponder());
    EXPECT_FALSE(field.selected());
    EXPECT_EQ(field.cursor(), cursor);

    testing_support::TapInWindow(field.view, at);
    EXPECT_TRUE(field.responder->IsFirstResponder());
    EXPECT_FALSE(typing->IsFirstResponder());
    EXPECT_TRUE(Keyboard::IsVisible());
    EXPECT_EQ(field.cursor(), field.cursorAt(at));
    EXPECT_NE(field.cursor(), cursor);
    EndEditing(&window);
  }
}

// A screen stacked in another screen's scroll view, as the main screen pushes one over a screen
// whose root view is a table: whatever the finger does on the screen above, the table under it
// neither moves nor selects a row. What scrolls in the screen above still moves.
TEST(ScrollViewTest, AScreenStackedInAScrollViewKeepsItsTouchesToItself) {
  Window window;
  auto under = std::make_shared<ViewController>();
  auto* table = new Rows(nullptr, false, 20);
  table->setGeometry(0, 0, 320, 568);
  table->SetScrollEnabled(true);
  under->SetView(table);
  AddSubview(&window, table);
  window.MakeKeyAndVisible();
  testing_support::ProcessEvents();
  ASSERT_FALSE(table->VisibleCells().isEmpty());
  auto over = std::make_shared<ViewController>();
  QWidget* screen = over->View();
  auto clicks = std::make_shared<int>(0);
  auto* button = new Button(QRect(20, 20, 280, 40), screen);
  button->AddAction([clicks] { ++*clicks; });
  auto* label = new Label(QRect(20, 80, 280, 40), screen);
  label->SetText(QStringLiteral("我已阅读并同意以上条款"));
  auto* fixedRows = new Rows(screen, false);  // its scrolling off, at (20, 200)
  auto* inner = new ScrollView(QRect(20, 340, 280, 120), screen);
  inner->SetContentSize(QSize(280, 600));
  auto* innerText = new Label(QRect(0, 0, 280, 600), inner->ContentView());
  AddSubview(table, screen);

  const struct {
    const char* name;
    QWidget* view;
    QPoint at;
  } starts[] = {
      {"button", button, QPoint(140, 20)},
      {"label", label, QPoint(140, 20)},
      {"table of the screen whose scrolling is off", fixedRows, QPoint(140, 30)},
      {"the screen's own background", screen, QPoint(160, 520)},
      {"text in a scroll view of the screen", innerText, QPoint(140, 60)},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.name);
    const int scrolled = table->scrolled;
    const bool scrolls = start.view == innerText;
    testing_support::DragInWindow(start.view, start.at, start.at - QPoint(0, 60), 6);
    EXPECT_EQ(table->scrolled, scrolled);
    EXPECT_EQ(table->ContentOffset(), QPoint(0, 0));
    EXPECT_EQ(inner->ContentOffset().y() > 0, scrolls);
    VirtualClock().Advance(1);
    inner->SetContentOffset(QPoint(0, 0));

    testing_support::TapInWindow(start.view, start.at);
    EXPECT_EQ(table->acted, 0);
    QWheelEvent wheel(QPointF(start.at), QPointF(start.view->mapToGlobal(start.at)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(start.view, &wheel);
    EXPECT_EQ(table->ContentOffset(), QPoint(0, 0));
  }
  EXPECT_EQ(*clicks, 1);
  EXPECT_EQ(fixedRows->acted, 1);
}

TEST(PageControlTest, TapsMoveOnePageAndReport) {
  PageControl dots(QRect(0, 0, 150, 20));
  dots.SetNumberOfPages(10);
  int changes = 0;
  dots.SetValueChangedAction([&] { ++changes; });

  UserActions::Tap(&dots, QPoint(140, 10));
  UserActions::Tap(&dots, QPoint(140, 10));
  UserActions::Tap(&dots, QPoint(10, 10));
  EXPECT_EQ(dots.CurrentPage(), 1);
  EXPECT_EQ(changes, 3);

  dots.SetCurrentPage(42);
  EXPECT_EQ(dots.CurrentPage(), 9);
  dots.SetNumberOfPages(1);
  dots.SetHidesForSinglePage(true);
  EXPECT_TRUE(dots.isHidden());
}

}  // namespace
