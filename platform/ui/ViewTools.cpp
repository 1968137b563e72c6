/*
 * Gives any QWidget the platform's view attributes by storing them as dynamic Qt properties under
 * the "vo_" names below, so no subclass is needed and each getter falls back to a default when
 * nothing was set. Some setters apply the attribute at once through palette, opacity effect or
 * mouse transparency. Others only call update() and leave PaintViewBackground, called from a
 * view's own paint code, to draw the stored radius, border and colour. Subview helpers route
 * children into a scroll view's content and delay deletion by one event-loop turn, and they never
 * delete a view marked as a controller's root. IsCoveredByScreen weighs those controller views
 * stacked above a view.
 */
#include "platform/ui/ViewTools.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QVariant>

#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewBorder.h"

namespace platform {

namespace {

constexpr char kTag[] = "vo_tag";
constexpr char kBackground[] = "vo_background";
constexpr char kAlpha[] = "vo_alpha";
constexpr char kRadius[] = "vo_corner_radius";
constexpr char kBorderWidth[] = "vo_border_width";
constexpr char kBorderColor[] = "vo_border_color";
constexpr char kOwnBackground[] = "vo_paints_background";
constexpr char kInteractionOff[] = "vo_interaction_off";
constexpr char kController[] = "vo_controller_view";

// A ScrollView parent is replaced by its content view, so subviews added, listed or removed
// through these helpers live inside the scrolled content.
QWidget* ContentParent(QWidget* parent) {
  if (auto* scroll = dynamic_cast<ScrollView*>(parent)) return scroll->ContentView();
  return parent;
}

void ApplyInteraction(QWidget* view, bool off) {
  view->setAttribute(Qt::WA_TransparentForMouseEvents, off);
  // findChildren is recursive, so every descendant that exists now gets the flag; a child added
  // later gets it only through AddSubview.
  for (QWidget* child : view->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents, off);
}

}  // namespace

void SetTag(QWidget* view, int tag) { view->setProperty(kTag, tag); }

// A null view, or one never tagged, reads as 0, so ViewWithTag(root, 0) matches the first untagged
// view, usually root itself.
int Tag(const QWidget* view) { return view ? view->property(kTag).toInt() : 0; }

// Pre-order depth-first search: root first, then each child subtree in children() order.
QWidget* ViewWithTag(QWidget* root, int tag) {
  if (!root) return nullptr;
  if (Tag(root) == tag) return root;
  for (QObject* child : root->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget) continue;
    if (QWidget* found = ViewWithTag(widget, tag)) return found;
  }
  return nullptr;
}

void SetBackgroundColor(QWidget* view, const QColor& color) {
  view->setProperty(kBackground, color);
  // A view that paints itself reads kBackground in PaintViewBackground, so a repaint is enough;
  // its palette stays untouched.
  if (view->property(kOwnBackground).toBool()) {
    view->update();
    return;
  }
  QPalette palette = view->palette();
  palette.setColor(QPalette::Window, color);
  palette.setColor(QPalette::Base, color);
  view->setPalette(palette);
  // Autofill only for a visible colour, so a fully transparent one leaves what lies behind
  // showing.
  view->setAutoFillBackground(color.alpha() > 0);
}

QColor BackgroundColor(const QWidget* view) {
  const QVariant value = view->property(kBackground);
  return value.isValid() ? value.value<QColor>() : QColor(Qt::transparent);
}

void SetAlpha(QWidget* view, double alpha) {
  // Clamped before storing, so SetAlpha(v, 1.4) stores 1.0 and drops any effect.
  alpha = std::clamp(alpha, 0.0, 1.0);
  view->setProperty(kAlpha, alpha);
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
  if (alpha >= 1.0) {
    // Removing the effect lets Qt delete it, and a fully opaque view paints without one.
    if (effect) view->setGraphicsEffect(nullptr);
    return;
  }
  if (!effect) {
    // Made once with the view as parent, then reused for every later alpha below 1.
    effect = new QGraphicsOpacityEffect(view);
    view->setGraphicsEffect(effect);
  }
  effect->setOpacity(alpha);
}

double Alpha(const QWidget* view) {
  const QVariant value = view->property(kAlpha);
  return value.isValid() ? value.toDouble() : 1.0;
}

void SetCornerRadius(QWidget* view, double radius) {
  view->setProperty(kRadius, radius);
  view->update();
}

void SetBorder(QWidget* view, double width, const QColor& color) {
  view->setProperty(kBorderWidth, width);
  view->setProperty(kBorderColor, color);
  view->update();
}

QColor BorderColor(const QWidget* view) {
  const QVariant color = view->property(kBorderColor);
  return color.isValid() ? color.value<QColor>() : QColor(Qt::transparent);
}

// An unset width or radius reads as 0, which PaintViewBackground treats as none.
double BorderWidth(const QWidget* view) { return view->property(kBorderWidth).toDouble(); }

double CornerRadius(const QWidget* view) { return view->property(kRadius).toDouble(); }

void SetUserInteractionEnabled(QWidget* view, bool enabled) {
  view->setProperty(kInteractionOff, !enabled);
  ApplyInteraction(view, !enabled);
}

bool IsUserInteractionEnabled(const QWidget* view) { return !view->property(kInteractionOff).toBool(); }

void AddSubview(QWidget* parent, QWidget* child) {
  QWidget* target = ContentParent(parent);
  if (child->parentWidget() != target) child->setParent(target);
  // The stored flag of `parent` is checked, not the scroll content the child actually joins.
  if (!IsUserInteractionEnabled(parent)) ApplyInteraction(child, true);
  // raise() moves the child to the end of its siblings, which is the order IsCoveredByScreen reads
  // as "above".
  child->raise();
  child->show();
}

void RemoveFromSuperview(QWidget* view) {
  if (!view || !view->parentWidget()) return;
  view->hide();
  view->setParent(nullptr);
  if (IsControllerView(view)) return;
  // Code often removes a view and adds it elsewhere right away; only an orphan is deleted.
  QTimer::singleShot(0, view, [view] {
    if (!view->parentWidget()) view->deleteLater();
  });
}

void RemoveAllSubviews(QWidget* view) {
  // Subviews returns a list taken before the loop, so reparenting inside it does not change what
  // is iterated.
  for (QWidget* child : Subviews(ContentParent(view))) RemoveFromSuperview(child);
}

void SetAsideSubviews(QWidget* view, QWidget* keeper) {
  for (QWidget* child : Subviews(ContentParent(view))) {
    if (IsControllerView(child)) {
      RemoveFromSuperview(child);
      continue;
    }
    child->hide();
    // Reparented without show(): the keeper owns it and deletes it with itself.
    child->setParent(keeper);
  }
}

QList<QWidget*> Subviews(const QWidget* view) {
  QList<QWidget*> result;
  for (QObject* child : view->children()) {
    // Top-level windows parented to the view are not subviews.
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) result.append(widget);
  }
  return result;
}

bool IsDescendant(const QWidget* view, const QWidget* ancestor) {
  for (const QWidget* w = view; w; w = w->parentWidget()) {
    if (w == ancestor) return true;
  }
  return false;
}

bool IsInControl(const QWidget* view, const QWidget* within) {
  // `within` itself is never tested; with nullptr the walk goes up to the top-level widget.
  for (const QWidget* w = view; w && w != within; w = w->parentWidget()) {
    if (qobject_cast<const QAbstractButton*>(w) || dynamic_cast<const Responder*>(w)) return true;
  }
  return false;
}

void EndEditing(QWidget* view) {
  Responder* current = Responder::Current();
  if (current && IsDescendant(current->ResponderWidget(), view)) current->ResignFirstResponder();
}

void PaintViewBackground(QPainter& painter, const QWidget* view) {
  const QColor color = BackgroundColor(view);
  const double radius = CornerRadius(view);
  const double border = BorderWidth(view);
  // Nothing to draw: no visible fill and no border.
  if (color.alpha() == 0 && border <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, radius > 0);
  // Inset by half the border so the stroke, centred on the path, stays inside: border 2 on 100x40
  // gives (1,1,98,38), stroked out to 0..100.
  const QRectF rect = QRectF(view->rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  QPainterPath path;
  if (radius > 0) path.addRoundedRect(rect, radius, radius);
  else path.addRect(rect);
  if (color.alpha() > 0) painter.fillPath(path, color);
  if (border > 0) {
    painter.setPen(QPen(view->property(kBorderColor).value<QColor>(), border));
    painter.drawPath(path);
  }
  painter.restore();
}

void MarkPaintsOwnBackground(QWidget* view) { view->setProperty(kOwnBackground, true); }

void MarkControllerView(QWidget* view, bool owned) { view->setProperty(kController, owned); }

bool IsControllerView(const QWidget* view) { return view->property(kController).toBool(); }

bool IsCoveredByScreen(const QWidget* view) {
  const QWidget* window = view->window();
  // Rectangles in window coordinates, so views on different levels compare directly.
  const auto area = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
  QRect inSight = area(view);
  for (const QWidget* w = view; w != window; w = w->parentWidget()) {
    const QRect holder = area(w->parentWidget());
    const QRect cut = inSight & holder;
    // An empty intersection means an ancestor shows none of the view, for example after scrolling
    // past it; that ancestor's area stands in for it from then on.
    inSight = cut.isEmpty() ? holder : cut;
  }
  QRegion left(inSight);
  // For the view and each ancestor in turn, later siblings are subtracted; the walk stops early
  // once nothing is left.
  for (const QWidget* w = view; w != window && !left.isEmpty(); w = w->parentWidget()) {
    const QObjectList& siblings = w->parentWidget()->children();
    // Later siblings lie above.
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
      const auto* above = qobject_cast<const QWidget*>(siblings[i]);
      // Only shown controller views count as covering; ordinary overlapping widgets do not.
      if (above && !above->isWindow() && !above->isHidden() && IsControllerView(above)) left -= area(above);
    }
  }
  return left.isEmpty();
}

namespace {

bool SavePicture(const QImage& picture, const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  // The format the file's suffix names ("bmp", "jpg", ...), PNG for any other.
  QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
  // "shot.JPG" yields "jpg"; a name with no suffix, or an unknown one, falls back to "png".
  if (!QImageWriter::supportedImageFormats().contains(format)) format = "png";
  // A folder that mkpath could not make shows up here as a failed save.
  return picture.save(path, format.constData());
}

}  // namespace

bool SaveSnapshot(QWidget* view, const QString& path) {
  if (!view) return false;
  // grab() renders the widget and its children itself, so windows lying over it do not appear.
  return SavePicture(view->grab().toImage(), path);
}

bool SaveWindowPicture(QWidget* window, const QString& path) {
  if (!window) return false;
  // Any widget passed in stands for its top-level window.
  window = window->window();
  // Paints the window still owes (changes since its last paint) are done now.
  QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
  QImage picture;
  // Offscreen, the platform hands out a copy of what the window last painted; on a screen, other
  // windows may lie over it, so there the window is painted into the picture.
  if (QGuiApplication::platformName() == QLatin1String("offscreen") && window->isVisible()) {
    if (QScreen* screen = window->screen()) picture = screen->grabWindow(window->winId()).toImage();
  }
  // The grab is kept only at full device-pixel size, for example 640x1136 for a 320x568 window at
  // ratio 2; an empty picture, or one of another size, is replaced by painting the window.
  if (picture.size() != window->size() * window->devicePixelRatio()) picture = window->grab().toImage();
  return SavePicture(picture, path);
}

}  // namespace platform
