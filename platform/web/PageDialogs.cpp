/*
 * Shows a page's alerts and confirms one at a time as AlertViews delegated here. Show builds the
 * buttons and keeps the callback; a dismissal returns through DidDismissWithButtonIndex, while End
 * answers as refused without waiting; both finish in Answer, which frees the slot for the next
 * Show.
 */
#include "platform/web/PageDialogs.h"

#include <QRegularExpression>
#include <QWidget>

#include "platform/ui/AlertView.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {

// Every break a page's text may hold starts a line, as the page sees it; shown as "\n".
QString Fitted(const QString& message) {
  // The CRLF pair comes first so that it splits once, not twice.
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\n\r\\x{0085}\\x{2028}\\x{2029}]"));
  const QString text = message.left(PageDialogs::kMessageLength);
  QStringList lines = text.split(lineBreak);
  // Example: 300 characters keep their first 200 and end in "…"; ten lines keep eight, also with
  // "…".
  bool cut = text.size() < message.size();
  if (lines.size() > PageDialogs::kMessageLines) {
    lines = lines.mid(0, PageDialogs::kMessageLines);
    cut = true;
  }
  const QString shown = lines.join(QLatin1Char('\n'));
  return cut ? shown + QStringLiteral("…") : shown;
}

}  // namespace

PageDialogs::~PageDialogs() { End(); }

bool PageDialogs::Show(bool confirm, const QUrl& origin, const QString& message, std::function<void(bool)> answer) {
  if (stopped_ || shown_ || !view_->isVisible() || IsCoveredByScreen(view_)) return false;
  QStringList buttons = confirm ? QStringList{QStringLiteral("取消"), QStringLiteral("确定")}
                                : QStringList{QStringLiteral("确定")};
  // Yes is the last button: index 1 for a confirm, 0 for an alert; a stop button goes after it.
  yesIndex_ = static_cast<int>(buttons.size()) - 1;
  const bool offersStop = ++shownForPage_ >= kStopOfferedFrom;
  stopIndex_ = offersStop ? static_cast<int>(buttons.size()) : -1;
  if (offersStop) buttons << QString::fromUtf8(kStopTitle);
  answer_ = std::move(answer);
  AlertView* alert = new AlertView(origin.host(), Fitted(message), this, buttons);
  shown_ = alert;
  alert->Show();
  // An alert has no "取消": its "确定" refuses the stop, so the keys start there and Escape reads.
  if (offersStop && !confirm) {
    if (ModalKeys* keys = ModalKeys::Of(alert)) {
      keys->SetButtons({alert->ButtonAt(0), alert->ButtonAt(stopIndex_)}, alert->ButtonAt(0));
      keys->StartOver();
    }
  }
  return true;
}

void PageDialogs::End() {
  if (AlertView* alert = shown_) {
    // Detached first, so the dismissal does not answer through the delegate; Answer below answers
    // once, as refused.
    alert->SetDelegate(nullptr);
    alert->DismissWithClickedButtonIndex(0, false);
  }
  Answer(false);
}

void PageDialogs::OpenedAnew() {
  shownForPage_ = 0;
  stopped_ = false;
}

void PageDialogs::DidDismissWithButtonIndex(AlertView* alert, int index) {
  if (alert != shown_) return;
  if (index == stopIndex_) stopped_ = true;
  Answer(index == yesIndex_);
}

void PageDialogs::Answer(bool yes) {
  shown_ = nullptr;
  if (!answer_) return;
  // Taken out before the call, so an answer that shows a new dialog keeps that dialog's callback.
  const auto answer = std::move(answer_);
  answer_ = nullptr;
  answer(yes);
}

}  // namespace platform
