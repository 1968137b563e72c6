/*
 * A map marker view that carries accessory widgets outside its own frame. Each accessory is kept
 * as a QPointer with a frame relative to the marker's origin. PlaceAt reparents the marker and
 * each accessory into the given layer and offsets the accessory frames by the marker's origin.
 * SetShown toggles them together, and the destructor deletes any accessory still alive.
 */
#include "platform/ui/AnnotationView.h"

#include "platform/ui/PointAnnotation.h"

namespace platform {

AnnotationView::AnnotationView(std::shared_ptr<PointAnnotation> annotation, const QString& reuseIdentifier)
    : annotation_(std::move(annotation)), reuseIdentifier_(reuseIdentifier) {
  // The map takes the touches and finds the marker under the finger itself.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

AnnotationView::~AnnotationView() {
  // An accessory deleted elsewhere leaves a null QPointer, and deleting null does nothing.
  for (const Accessory& accessory : accessories_) delete accessory.view.data();
}

void AnnotationView::SetImage(const Image& image) {
  ImageView::SetImage(image);
  SizeToFit();
}

void AnnotationView::AddAccessoryView(QWidget* view) {
  if (!view) return;
  // The frame is recorded now; PlaceAt later places the accessory from this record, not from the
  // view's current geometry.
  accessories_.append({view, view->geometry()});
  view->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The flag goes to every descendant too, so nothing in the accessory takes a touch.
  for (QWidget* child : view->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The accessory sits beside the marker in its parent, or under the marker itself until PlaceAt
  // moves it to a layer.
  view->setParent(parentWidget() ? parentWidget() : this);
  // It is visible only if the marker already has a parent and is visible.
  view->setVisible(parentWidget() && isVisible());
}

QList<QWidget*> AnnotationView::AccessoryViews() const {
  QList<QWidget*> views;
  for (const Accessory& accessory : accessories_) {
    if (accessory.view) views << accessory.view.data();
  }
  return views;
}

QRect AnnotationView::Extent() const {
  QRect extent(QPoint(0, 0), size());
  for (const Accessory& accessory : accessories_) {
    // For example, a 20×30 marker with an accessory at (25, 0, 60, 20) covers (0, 0, 85, 30).
    if (accessory.view) extent |= accessory.frame;
  }
  return extent;
}

void AnnotationView::PlaceAt(const QPoint& origin, QWidget* layer) {
  // Reparenting happens only on a layer change; in Qt it also hides the widget, which SetShown
  // then restores.
  if (parentWidget() != layer) setParent(layer);
  move(origin);
  // Raising the marker and then each accessory keeps them above the siblings already in the layer.
  raise();
  for (const Accessory& accessory : accessories_) {
    if (!accessory.view) continue;
    if (accessory.view->parentWidget() != layer) accessory.view->setParent(layer);
    accessory.view->setGeometry(accessory.frame.translated(origin));
    accessory.view->raise();
  }
}

void AnnotationView::SetShown(bool shown) {
  setVisible(shown);
  for (const Accessory& accessory : accessories_) {
    if (accessory.view) accessory.view->setVisible(shown);
  }
}

}  // namespace platform
