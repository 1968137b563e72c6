#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace platform {

// What every view of the phone platform has, for any QWidget: a tag, a background colour
// (with alpha), alpha, corner radius and border, and the subview operations.

void SetTag(QWidget* view, int tag);
int Tag(const QWidget* view);  // 0 when none was set
// The view itself when it carries the tag, else the first descendant that does, searching
// depth-first in subview order.
QWidget* ViewWithTag(QWidget* root, int tag);
template <class T>
T* ViewWithTag(QWidget* root, int tag) {
  return dynamic_cast<T*>(ViewWithTag(root, tag));
}

void SetBackgroundColor(QWidget* view, const QColor& color);
QColor BackgroundColor(const QWidget* view);  // transparent when none was set
void SetAlpha(QWidget* view, double alpha);
double Alpha(const QWidget* view);
void SetCornerRadius(QWidget* view, double radius);
void SetBorder(QWidget* view, double width, const QColor& color);
// Off: touches pass through the view and its subviews to what lies behind.
void SetUserInteractionEnabled(QWidget* view, bool enabled);
bool IsUserInteractionEnabled(const QWidget* view);

// Adds `child` on top of `parent`'s subviews and shows it (a scroll view takes it into its
// content). The parent owns the child from then on.
void AddSubview(QWidget* parent, QWidget* child);
// Takes the view out of its parent. A view nobody claims again in the same turn of the event
// loop is deleted; a view controller's root view is left to its controller.
void RemoveFromSuperview(QWidget* view);
// Removes every subview.
void RemoveAllSubviews(QWidget* view);
// Removes every subview, handing each to `keeper` (hidden) instead of deleting it: it goes with
// the keeper. A controller's root view among them is left to its controller.
void SetAsideSubviews(QWidget* view, QWidget* keeper);
QList<QWidget*> Subviews(const QWidget* view);
// Whether `view` is `ancestor` or lies inside it.
bool IsDescendant(const QWidget* view, const QWidget* ancestor);
// Ends editing of the first responder when it lies inside `view` (the keyboard goes away).
void EndEditing(QWidget* view);
// Whether `view` is, or lies inside, a control that takes its own taps (a button, a text field
// or a text view), looking no further out than `within`. A page's tap that puts the keyboard
// away leaves such touches alone, or the control would lose them.
bool IsInControl(const QWidget* view, const QWidget* within = nullptr);

// Paints the background colour, corner radius and border of a platform view.
void PaintViewBackground(QPainter& painter, const QWidget* view);
// Platform views paint their own background; others get it through their palette.
void MarkPaintsOwnBackground(QWidget* view);
// A controller's root view belongs to its controller: RemoveFromSuperview never deletes it.
void MarkControllerView(QWidget* view, bool owned);
// Whether `view` is a controller's root view: where a screen begins.
bool IsControllerView(const QWidget* view);
// Whether screens stacked over `view` (over it or over a view holding it) hide all of its part
// in sight. Where a container shows none of it (a scroll view scrolled past it), the container's
// part stands for it: it is brought into sight there when it takes the focus.
bool IsCoveredByScreen(const QWidget* view);

// Writes a picture of the view (with everything inside it), making the folder as needed: in the
// format the file's suffix names ("bmp", ...), as PNG when it names none.
bool SaveSnapshot(QWidget* view, const QString& path);
// The same for what a window shows: the paints it still owes done, then, offscreen, a copy of
// the picture it painted (no second painting of it); on a screen, the window painted anew.
bool SaveWindowPicture(QWidget* window, const QString& path);

}  // namespace platform
