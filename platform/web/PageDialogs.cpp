#include "platform/web/PageDialogs.h"

#include <QWidget>

#include "platform/core/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {

QString Fitted(const QString& message) {
  QString text = message.left(PageDialogs::kMessageLength);
  const QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.size() > PageDialogs::kMessageLines) text = lines.mid(0, PageDialogs::kMessageLines).join(QLatin1Char('\n'));
  return text.size() < message.size() ? text + QStringLiteral("…") : text;
}

}  // namespace

PageDialogs::~PageDialogs() { End(); }

bool PageDialogs::Show(bool confirm, const QUrl& origin, const QString& message, std::function<void(bool)> answer) {
  const QDateTime now = Clock::Now();
  const bool inRun = lastEnd_.isValid() && lastEnd_.msecsTo(now) <= qint64(kRunSeconds * 1000);
  inRun_ = inRun ? inRun_ + 1 : 1;
  if (inRun_ > kShownInARun) heldBack_ = true;
  if (heldBack_ || shown_ || !view_->isVisible() || IsCoveredByScreen(view_)) {
    lastEnd_ = now;
    return false;
  }
  const QStringList buttons = confirm ? QStringList{QStringLiteral("取消"), QStringLiteral("确定")}
                                      : QStringList{QStringLiteral("确定")};
  yesIndex_ = static_cast<int>(buttons.size()) - 1;
  answer_ = std::move(answer);
  shown_ = new AlertView(origin.host(), Fitted(message), this, buttons);
  shown_->Show();
  return true;
}

void PageDialogs::End() {
  if (AlertView* alert = shown_) {
    alert->SetDelegate(nullptr);
    alert->DismissWithClickedButtonIndex(0, false);
  }
  Answer(false);
}

void PageDialogs::DidDismissWithButtonIndex(AlertView* alert, int index) {
  if (alert == shown_) Answer(index == yesIndex_);
}

void PageDialogs::Answer(bool yes) {
  shown_ = nullptr;
  if (!answer_) return;
  lastEnd_ = Clock::Now();
  const auto answer = std::move(answer_);
  answer_ = nullptr;
  answer(yes);
}

}  // namespace platform
