#pragma once

#include <QColor>

class QWidget;

namespace platform {

// The border SetBorder gave a view (transparent and 0 when none): image views draw it over their
// picture, tests read it.
QColor BorderColor(const QWidget* view);
double BorderWidth(const QWidget* view);

}  // namespace platform
