#include "platform/ui/KeysMark.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

#include "platform/ui/ViewBorder.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {

// Widths in points.
constexpr double kRing = 2;
constexpr double kHairline = 1;
// Where black and white contrast equally with a colour: above it a dark mark shows better.
constexpr double kMidLuminance = 0.179;

// A view's rounded outline inside its border, shrunk by `inset`, in `button`'s coordinates.
QPainterPath Outline(const QWidget* view, const QWidget* button, double inset) {
  const double border = BorderWidth(view);
  const double in = border + inset;
  QRectF rect(button->mapFrom(view, QPointF(0, 0)), QSizeF(view->size()));
  rect.adjust(in, in, -in, -in);
  QPainterPath path;
  if (rect.isEmpty()) return path;
  // The border is stroked on a path half its width in, so its inner edge rounds that much less.
  const double radius = CornerRadius(view) - border / 2 - inset;
  if (radius > 0) {
    path.addRoundedRect(rect, radius, radius);
  } else {
    path.addRect(rect);
  }
  return path;
}

// Where the mark may go, shrunk by `inset`: the button inside its border, cut by every rounded
// box holding it (a square button in an alert's round corner).
QPainterPath Area(const QWidget* button, double inset) {
  QPainterPath area = Outline(button, button, inset);
  for (const QWidget* box = button->parentWidget(); box && !box->isWindow(); box = box->parentWidget()) {
    if (CornerRadius(box) > 0) area = area.intersected(Outline(box, button, inset));
  }
  return area;
}

QColor Over(const QColor& top, const QColor& below) {
  const double a = top.alphaF();
  return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a), top.greenF() * a + below.greenF() * (1 - a),
                          top.blueF() * a + below.blueF() * (1 - a));
}

// The colours of the views behind `view`, laid over each other down to the first opaque one.
QColor ColourBehind(const QWidget* view) {
  QList<QColor> layers;
  const QWidget* w = view->parentWidget();
  for (; w; w = w->parentWidget()) {
    QColor colour = BackgroundColor(w);
    if (colour.alpha() == 0 && w->autoFillBackground()) colour = w->palette().color(w->backgroundRole());
    if (colour.alpha() == 0) continue;
    layers.prepend(colour);
    if (colour.alpha() == 255) break;
  }
  QColor result = view->window()->palette().color(QPalette::Window);
  result.setAlpha(255);
  for (const QColor& layer : layers) result = Over(layer, result);
  return result;
}

// The mean colour of what shows under `ring`: the face over what lies behind it.
QColor UnderRing(const QWidget* button, const QPainterPath& ring, const std::function<void(QPainter&)>& paintFace) {
  QImage face(button->size(), QImage::Format_ARGB32_Premultiplied);
  face.fill(ColourBehind(button));
  {
    QPainter painter(&face);
    paintFace(painter);
  }
  QImage mask(button->size(), QImage::Format_Grayscale8);
  mask.fill(0);
  {
    QPainter painter(&mask);
    painter.fillPath(ring, Qt::white);
  }
  double red = 0, green = 0, blue = 0;
  int count = 0;
  for (int y = 0; y < face.height(); ++y) {
    const uchar* inRing = mask.constScanLine(y);
    const auto* pixels = reinterpret_cast<const QRgb*>(face.constScanLine(y));
    for (int x = 0; x < face.width(); ++x) {
      if (!inRing[x]) continue;
      red += qRed(pixels[x]);
      green += qGreen(pixels[x]);
      blue += qBlue(pixels[x]);
      ++count;
    }
  }
  if (count == 0) return ColourBehind(button);
  return QColor(qRound(red / count), qRound(green / count), qRound(blue / count));
}

double Luminance(const QColor& colour) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

}  // namespace

void PaintKeysMark(QPainter& painter, const QWidget* button, const std::function<void(QPainter&)>& paintFace) {
  const QPainterPath area = Area(button, 0);
  if (area.isEmpty()) return;
  const QPainterPath inside = Area(button, kRing);
  const QPainterPath ring = area.subtracted(inside);
  const QPainterPath hairline = inside.subtracted(Area(button, kRing + kHairline));
  // A dark mark darkens a light face; a light one lightens a dark face.
  const bool light = Luminance(UnderRing(button, ring, paintFace)) > kMidLuminance;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(area, light ? QColor(0, 0, 0, 14) : QColor(255, 255, 255, 24));
  painter.fillPath(ring, light ? QColor(0, 0, 0, 140) : QColor(255, 255, 255, 210));
  painter.fillPath(hairline, light ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 110));
  painter.restore();
}

}  // namespace platform
