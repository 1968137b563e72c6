#pragma once

#include "platform/ui/OverlayView.h"

namespace platform {

// Draws a polyline with the stroke colour and line width (a line has no inside to fill).
class PolylineView : public OverlayView {
 public:
  void Draw(QPainter& painter, const MapView& map, const Overlay& overlay) const override;
};

}  // namespace platform
