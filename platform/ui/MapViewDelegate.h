#pragma once

#include <QGeoCoordinate>
#include <memory>

#include "platform/ui/OverlayView.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class AnnotationView;
class MapView;
class Overlay;
class PointAnnotation;

// What a map asks of its page and tells it; every method is optional.
class MapViewDelegate : public DelegateBase {
 public:
  // The view of a marker (the map takes it), or nullptr: the marker is not drawn.
  virtual AnnotationView* ViewForAnnotation(MapView* map, const std::shared_ptr<PointAnnotation>& annotation) {
    return nullptr;
  }
  // How to draw an overlay, or nullptr: it is not drawn.
  virtual std::unique_ptr<OverlayView> ViewForOverlay(MapView* map, const std::shared_ptr<Overlay>& overlay) {
    return nullptr;
  }
  virtual void DidSelectAnnotationView(MapView* map, AnnotationView* view) {}
  virtual void DidDeselectAnnotationView(MapView* map, AnnotationView* view) {}
  virtual void RegionDidChange(MapView* map, bool animated) {}
  virtual void DidUpdateUserLocation(MapView* map, const QGeoCoordinate& coordinate) {}
};

}  // namespace platform
