/*
 * Strokes a Polyline overlay through the map's screen points for its coordinates, with round caps
 * and joins and no fill.
 */
#include "platform/ui/PolylineView.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include "platform/ui/MapView.h"
#include "platform/ui/Polyline.h"

namespace platform {

void PolylineView::Draw(QPainter& painter, const MapView& map, const Overlay& overlay) const {
  const auto* line = dynamic_cast<const Polyline*>(&overlay);
  // Any other overlay, or a line of fewer than two points, draws nothing.
  if (!line || line->Points().size() < 2) return;
  QPolygonF polygon;
  for (const QGeoCoordinate& point : line->Points()) polygon << map.PointForCoordinate(point);
  QPen pen(StrokeColor(), LineWidth());
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(polygon);
}

}  // namespace platform
