#pragma once

#include <QColor>
#include <memory>

class QPainter;

namespace platform {

class MapView;
class Overlay;

// How a map draws one overlay: made by the map's delegate, owned by the map, drawn with the
// map's projection.
class OverlayView {
 public:
  virtual ~OverlayView() = default;
  virtual void Draw(QPainter& painter, const MapView& map, const Overlay& overlay) const = 0;

  void SetFillColor(const QColor& color) { fill_ = color; }
  const QColor& FillColor() const { return fill_; }
  void SetStrokeColor(const QColor& color) { stroke_ = color; }
  const QColor& StrokeColor() const { return stroke_; }
  void SetLineWidth(double width) { lineWidth_ = width; }
  double LineWidth() const { return lineWidth_; }

 private:
  QColor fill_ = Qt::transparent;
  QColor stroke_ = Qt::black;
  double lineWidth_ = 1;
};

}  // namespace platform
