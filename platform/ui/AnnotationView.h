#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <memory>

#include "platform/ui/ImageView.h"

namespace platform {

class PointAnnotation;

// The view of one marker on a map. Its frame is centred on the marked point, moved by the centre
// offset. Setting an image sizes the frame to it; the image fills the frame.
//
// A marker may show parts beyond its frame (a name box beside a pin): those are accessory views,
// placed relative to the frame's origin and moved, shown and hidden with the marker. Like
// anything outside the frame on the phone, they take no touches.
class AnnotationView : public ImageView {
 public:
  AnnotationView(std::shared_ptr<PointAnnotation> annotation, const QString& reuseIdentifier);
  ~AnnotationView() override;

  void SetImage(const Image& image);
  const std::shared_ptr<PointAnnotation>& Annotation() const { return annotation_; }
  void SetAnnotation(std::shared_ptr<PointAnnotation> annotation) { annotation_ = std::move(annotation); }
  const QString& ReuseIdentifier() const { return reuseIdentifier_; }
  void SetCenterOffset(const QPointF& offset) { centerOffset_ = offset; }
  const QPointF& CenterOffset() const { return centerOffset_; }
  void SetCanShowCallout(bool can) { canShowCallout_ = can; }
  bool CanShowCallout() const { return canShowCallout_; }
  // A disabled marker cannot be selected.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  void SetDraggable(bool draggable) { draggable_ = draggable; }
  bool IsDraggable() const { return draggable_; }
  bool IsSelected() const { return selected_; }
  void SetNeedsDisplay() { update(); }

  // `view`'s frame is taken relative to this marker's frame origin; the marker owns it.
  void AddAccessoryView(QWidget* view);
  QList<QWidget*> AccessoryViews() const;
  // What the marker covers with its accessories, relative to its frame's origin.
  QRect Extent() const;
  // The map places the marker with its accessories.
  void PlaceAt(const QPoint& origin, QWidget* layer);
  void SetShown(bool shown);
  void SetSelected(bool selected) { selected_ = selected; }

 private:
  struct Accessory {
    QPointer<QWidget> view;
    QRect frame;
  };

  std::shared_ptr<PointAnnotation> annotation_;
  QString reuseIdentifier_;
  QPointF centerOffset_;
  bool canShowCallout_ = false;
  bool enabled_ = true;
  bool draggable_ = false;
  bool selected_ = false;
  QList<Accessory> accessories_;
};

}  // namespace platform
