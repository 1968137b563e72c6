/*
 * Paints a button whose title, title colour, image and background image are stored per
 * ControlState; a state with no entry of its own uses the Normal one. State() picks the state from
 * the enabled, pressed and selected flags, and PaintFace draws the background, image and title for
 * that state. When the button has the keys, paintEvent also passes PaintFace to the keys mark so
 * it can redraw the face. Setters only store a value and schedule a repaint, and a click runs the
 * added actions in the order they were added.
 */
#include "platform/ui/Button.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/ui/Font.h"
#include "platform/ui/KeysMark.h"
#include "platform/ui/ViewTools.h"

namespace platform {

Button::Button(QWidget* parent) : QAbstractButton(parent) { Init(); }

Button::Button(const QRect& frame, QWidget* parent) : QAbstractButton(parent) {
  Init();
  setGeometry(frame);
}

void Button::Init() {
  MarkPaintsOwnBackground(this);
  // Buttons never take the keyboard away from a text field.
  setFocusPolicy(Qt::NoFocus);
  titleFont_ = SystemFont(15);
  // Normal starts white, so every state without a colour of its own draws its title white.
  titleColors_.insert(ControlState::Normal, Qt::white);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // An action may delete the button (a screen closing itself); work on a copy.
    const auto actions = actions_;
    for (const auto& action : actions) action();
  });
}

// A missing state falls back to Normal; if Normal is missing too, QMap::value returns a
// default-constructed T (an empty string, an invalid colour, a default Image).
template <class T>
T Button::ForState(const QMap<ControlState, T>& values, ControlState state) const {
  if (auto it = values.constFind(state); it != values.constEnd()) return *it;
  return values.value(ControlState::Normal);
}

void Button::SetTitle(const QString& title, ControlState state) {
  titles_.insert(state, title);
  update();
}

void Button::SetTitleColor(const QColor& color, ControlState state) {
  titleColors_.insert(state, color);
  update();
}

void Button::SetImage(const Image& image, ControlState state) {
  images_.insert(state, image);
  update();
}

void Button::SetBackgroundImage(const Image& image, ControlState state) {
  backgrounds_.insert(state, image);
  update();
}

QString Button::Title(ControlState state) const { return ForState(titles_, state); }
QColor Button::TitleColor(ControlState state) const { return ForState(titleColors_, state); }
Image Button::GetImage(ControlState state) const { return ForState(images_, state); }
Image Button::BackgroundImage(ControlState state) const { return ForState(backgrounds_, state); }

// The checks run in order of precedence: a disabled button reads Disabled even while pressed or
// selected, and a pressed selected button reads Highlighted.
ControlState Button::State() const {
  if (!isEnabled()) return ControlState::Disabled;
  if (isDown()) return ControlState::Highlighted;
  if (selected_) return ControlState::Selected;
  return ControlState::Normal;
}

void Button::SetTitleFont(const QFont& font) {
  titleFont_ = font;
  update();
}

void Button::SetContentAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void Button::SetSelected(bool selected) {
  selected_ = selected;
  update();
}

void Button::AddAction(std::function<void()> action) { actions_.push_back(std::move(action)); }

// Width is the image plus the unclipped title, and height is the taller of the image and one font
// line, each rounded to the nearest integer (20.0 + 43.6 = 63.6 gives 64); the contents margins
// are not added.
QSize Button::sizeHint() const {
  const QSizeF image = CurrentImage().Size();
  const QFontMetricsF metrics(titleFont_);
  const double textWidth = CurrentTitle().isEmpty() ? 0 : metrics.horizontalAdvance(CurrentTitle());
  return QSize(static_cast<int>(image.width() + textWidth + 0.5),
               static_cast<int>(std::max(image.height(), metrics.height()) + 0.5));
}

void Button::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintFace(painter);
  // Only an alert's or panel's buttons ever hold the keys: the one that does shows it.
  if (hasFocus()) PaintKeysMark(painter, this, [this](QPainter& face) { PaintFace(face); });
}

void Button::PaintFace(QPainter& painter) const {
  PaintViewBackground(painter, this);
  const ControlState state = State();
  const Image background = BackgroundImage(state);
  if (!background.IsNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The background is stretched over the whole widget, and its pixels are asked for at device
    // size: 100 x 40 at ratio 2 asks for 200 x 80.
    painter.drawImage(QRectF(rect()), background.PixelsFor(size() * devicePixelRatioF()));
  }
  const Image image = GetImage(state);
  const QString title = Title(state);
  // Content insets are the widget's contents margins.
  const QRectF area = contentsRect();
  const QFontMetricsF metrics(titleFont_);
  const QSizeF imageSize = image.IsNull() ? QSizeF(0, 0) : image.Size();
  // The title is capped to the width left beside the image, so a long title is elided instead of
  // running past the content area.
  const double textWidth = title.isEmpty() ? 0 : std::min<double>(metrics.horizontalAdvance(title), area.width() - imageSize.width());
  const double contentWidth = imageSize.width() + textWidth;
  // Content is centred by default; AlignLeft is tested first, so it wins when both horizontal
  // flags are set.
  double x = area.left() + (area.width() - contentWidth) / 2;
  if (alignment_ & Qt::AlignLeft) x = area.left();
  else if (alignment_ & Qt::AlignRight) x = area.right() + 1 - contentWidth;
  if (!image.IsNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(x, area.top() + (area.height() - imageSize.height()) / 2), imageSize), image.Pixels());
  }
  if (!title.isEmpty()) {
    painter.setFont(titleFont_);
    QColor color = ForState(titleColors_, state);
    // With no Highlighted colour of its own, a pressed title shows the fallback colour at half
    // opacity.
    if (state == ControlState::Highlighted && !titleColors_.contains(ControlState::Highlighted)) color.setAlphaF(0.5);
    painter.setPen(color);
    // The middle of a title that does not fit becomes an ellipsis, using the same width plus one
    // as the rectangle it is drawn in.
    const QString shown = metrics.elidedText(title, Qt::ElideMiddle, textWidth + 1);
    painter.drawText(QRectF(x + imageSize.width(), area.top(), textWidth + 1, area.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
  }
  // A pressed button that has a background but no title to dim gets a translucent black layer
  // (alpha 40 of 255) over the whole face.
  if (state == ControlState::Highlighted && title.isEmpty() && !background.IsNull()) {
    painter.fillRect(rect(), QColor(0, 0, 0, 40));
  }
}

}  // namespace platform
