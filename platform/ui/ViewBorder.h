#pragma once

#include <QColor>

class QWidget;

namespace platform {

// The border SetBorder and the corner radius SetCornerRadius gave a view (transparent and 0 when
// none): image views draw the border over their picture, a button's keys mark keeps inside both,
// tests read them.
QColor BorderColor(const QWidget* view);
double BorderWidth(const QWidget* view);
double CornerRadius(const QWidget* view);

}  // namespace platform
