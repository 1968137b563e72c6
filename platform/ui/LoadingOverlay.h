#pragma once

#include <QList>

#include "platform/ui/View.h"

namespace platform {

class ActivityIndicator;

// "Please wait": a modal box with a title, a message and a spinner, laid over a view until
// dismissed. The spinner stands at x 120 of the box, 37 x 37, its top 80 points above the
// box's bottom, 8 more when there is a title.
class LoadingOverlay : public View {
 public:
  LoadingOverlay(const QString& title, const QString& message);

  // Covers `view` (it owns the overlay from then on).
  void ShowIn(QWidget* view);
  // Goes away and deletes itself; harmless twice.
  void Dismiss();

  const QString& Title() const { return title_; }
  const QString& Message() const { return message_; }
  ActivityIndicator* Spinner() const { return spinner_; }
  QRect BoxFrame() const;

  static QList<LoadingOverlay*> VisibleOverlays();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Layout();

  QString title_;
  QString message_;
  QWidget* box_ = nullptr;
  ActivityIndicator* spinner_ = nullptr;
  bool dismissed_ = false;
};

}  // namespace platform
