#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

class QTextLayout;

namespace platform {

// One point is one device-independent pixel of the window, so point sizes become pixel sizes.
QFont SystemFont(double points);
QFont BoldSystemFont(double points);

// The size a text needs when wrapped at `width` points (0 or less: no wrapping), with extra
// `lineSpacing` between lines and at most `maxLines` lines (0: no limit).
QSizeF TextSize(const QString& text, const QFont& font, double width, double lineSpacing = 0, int maxLines = 0);

// Lays out an already filled layout the way labels draw it; returns the size used. Shared by
// measuring and drawing so that both always agree.
QSizeF LayoutText(QTextLayout& layout, double width, double lineSpacing, int maxLines);
// Text as the layout engine wants it (line feeds become line separators).
QString TextForLayout(const QString& text);

}  // namespace platform
