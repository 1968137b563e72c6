#include "platform/ui/Transition.h"

#include <QPainter>
#include <QWidget>
#include <cmath>
#include <memory>

#include "platform/core/RunLoop.h"

namespace platform {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Paints the old picture and the new one at a point of the transition; lets touches through.
// Between them the pictures cover the whole overlay, so the views beneath are not painted while
// it shows. They move by whole pixels, so where they meet neither leaves a gap to fill.
class TransitionOverlay : public QWidget {
 public:
  TransitionOverlay(QWidget* parent, QImage before, QImage after, TransitionType type, TransitionSubtype subtype)
      : QWidget(parent), before_(std::move(before)), after_(std::move(after)), type_(type), subtype_(subtype) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(parent->rect());
  }
  void SetProgress(double t) {
    progress_ = t;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const double t = progress_;
    const QRect whole = rect();
    QPoint direction;
    switch (subtype_) {
      case TransitionSubtype::FromRight: direction = QPoint(-whole.width(), 0); break;
      case TransitionSubtype::FromLeft: direction = QPoint(whole.width(), 0); break;
      case TransitionSubtype::FromTop: direction = QPoint(0, whole.height()); break;
      case TransitionSubtype::FromBottom: direction = QPoint(0, -whole.height()); break;
    }
    // How far the old picture has gone; the new one follows one whole picture behind it.
    const QPoint gone = (QPointF(direction) * t).toPoint();
    switch (type_) {
      case TransitionType::Fade:
        painter.drawImage(whole, before_);
        painter.setOpacity(t);
        painter.drawImage(whole, after_);
        break;
      case TransitionType::Push:
        painter.drawImage(whole.translated(gone), before_);
        painter.drawImage(whole.translated(gone - direction), after_);
        break;
      case TransitionType::MoveIn:
        painter.drawImage(whole, before_);
        painter.drawImage(whole.translated(gone - direction), after_);
        break;
      case TransitionType::Reveal:
        painter.drawImage(whole, after_);
        painter.drawImage(whole.translated(gone), before_);
        break;
    }
  }

 private:
  QImage before_;
  QImage after_;
  TransitionType type_;
  TransitionSubtype subtype_;
  double progress_ = 0;
};

}  // namespace

Transition::Transition(QWidget* view, TransitionType type, TransitionSubtype subtype, double seconds)
    : view_(view), type_(type), subtype_(subtype), seconds_(seconds) {
  if (view && view->isVisible()) before_ = view->grab().toImage();
}

void Transition::Run(std::function<void()> completion) {
  QPointer<TransitionOverlay> overlay;
  if (view_ && view_->isVisible() && !before_.isNull()) {
    const QImage after = view_->grab().toImage();
    overlay = new TransitionOverlay(view_, before_, after, type_, subtype_);
    overlay->raise();
    overlay->show();
  }
  auto frames = std::make_shared<Timer>();
  const qint64 start = Clock::NowMSecs();
  const double seconds = seconds_;
  if (overlay) {
    *frames = RunLoop::Every(kFrameSeconds, Guard(overlay.data()), [overlay, start, seconds] {
      const double t = std::clamp((Clock::NowMSecs() - start) / (seconds * 1000), 0.0, 1.0);
      overlay->SetProgress(1 - (1 - t) * (1 - t));
    });
  }
  RunLoop::After(seconds, Guard(), [overlay, frames, completion = std::move(completion)] {
    frames->Cancel();
    if (overlay) {
      overlay->hide();
      overlay->deleteLater();
    }
    if (completion) completion();
  });
}

}  // namespace platform
