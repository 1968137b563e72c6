/*
 * The base view's painting: every View marks at construction that it paints its own background,
 * then draws it through ViewTools.
 */
#include "platform/ui/View.h"

#include <QPainter>

#include "platform/ui/ViewTools.h"

namespace platform {

View::View(QWidget* parent) : QWidget(parent) { MarkPaintsOwnBackground(this); }

// The frame is applied after the delegated constructor has set the background mark.
View::View(const QRect& frame, QWidget* parent) : View(parent) { setGeometry(frame); }

void View::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintViewBackground(painter, this);
}

}  // namespace platform
