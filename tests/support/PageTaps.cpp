/*
 * Drives web and text pages the way a finger would. WaitUntilPageDrawn asks the page by script,
 * one question at a time, until two animation frames have passed. TapPageElement waits on that,
 * then asks the page where the element's middle lies, gives the keys to the first widget up from
 * that point that takes click focus, and taps there. TapPageText finds the text in the document
 * and taps just inside its first character. Each step returns false when the page gives no answer
 * within the limit it waits, or when the point falls outside what is shown.
 */
#include "tests/support/PageTaps.h"

#include <QPoint>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "platform/ui/UserActions.h"
#include "platform/web/BrowserView.h"
#include "platform/web/HtmlView.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTaps.h"

namespace testing_support {

bool WaitUntilPageDrawn(platform::BrowserView& view) {
  if (!view.EngineView()) return false;
  // Two frames from the first question: the one under way may have begun before the page was there.
  const QString script = QStringLiteral(
      "if (window.testsSawFrames === undefined) { window.testsSawFrames = false;"
      " requestAnimationFrame(function () { requestAnimationFrame(function () { window.testsSawFrames = true; }); }); }"
      "window.testsSawFrames");
  auto drawn = std::make_shared<bool>(false);
  // Allows only one script to be pending, so each pump does not queue another question. The
  // callback holds both flags by value, so they stay valid if an answer arrives after this
  // returns.
  auto asking = std::make_shared<bool>(false);
  return PumpRealEventsUntil(
      [&] {
        if (!*drawn && !*asking) {
          *asking = true;
          view.EvaluateScript(script, platform::Guard(asking), [drawn, asking](const QVariant& value) {
            *drawn = value.toBool();
            *asking = false;
          });
        }
        return *drawn;
      },
      60);
}

bool TapPageElement(platform::BrowserView& view, const QString& elementId) {
  if (!WaitUntilPageDrawn(view)) return false;
  auto answer = std::make_shared<QVariant>();
  auto answered = std::make_shared<bool>(false);
  const QString script = QStringLiteral(
                             "(function () { var e = document.getElementById('%1'); if (!e) return [];"
                             " var r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                             .arg(elementId);
  view.EvaluateScript(script, platform::Guard(answered), [answer, answered](const QVariant& value) {
    *answer = value;
    *answered = true;
  });
  if (!PumpRealEventsUntil([answered] { return *answered; }, 60)) return false;
  const QVariantList middle = answer->toList();
  // An element that is not found comes back as an empty array, which fails here.
  if (middle.size() != 2) return false;
  const QPoint at(qRound(middle[0].toDouble()), qRound(middle[1].toDouble()));
  // A middle that lies outside the view, such as one scrolled away, is not tapped.
  if (!view.EngineView()->rect().contains(at)) return false;
  // A finger's press gives the page the keys, as Qt does for presses from the system only.
  for (QWidget* hit = platform::UserActions::ViewAt(view.EngineView(), at); hit; hit = hit->parentWidget()) {
    if (hit->focusPolicy() & Qt::ClickFocus) {
      hit->setFocus(Qt::MouseFocusReason);
      break;
    }
  }
  platform::UserActions::Tap(view.EngineView(), at);
  return true;
}

bool TapPageText(platform::HtmlView& view, const QString& shown) {
  QTextBrowser* text = view.TextBrowser();
  const QTextCursor found = text->document()->find(shown);
  if (found.isNull()) return false;
  QTextCursor inside(text->document());
  // One past the match's start, so the cursor's rectangle falls inside the text rather than before
  // it. For a match at 10, it is taken at 11.
  inside.setPosition(found.selectionStart() + 1);
  const QPoint at = text->cursorRect(inside).center();
  if (!ShownPart(text->viewport()).contains(at)) return false;
  TapInWindow(text->viewport(), at);
  return true;
}

}  // namespace testing_support
