/*
 * A table row whose text label, detail label and image view are made on first use inside a content
 * widget and placed by LayoutSubviews according to the style. The selection tint, accessory glyph
 * and separator are painted straight onto the cell in paintEvent. SetSelected either sets the tint
 * level at once or starts two timers: one lowers the level each frame, the other sets it to zero
 * after the fade. Setters call LayoutSubviews or update so that the geometry and painting follow
 * the new state.
 */
#include "platform/ui/TableViewCell.h"

#include <QPainter>

#include "platform/core/RunLoop.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"

namespace platform {

namespace {
// Length of the animated deselect fade; the per-frame step turns it into milliseconds.
constexpr double kDeselectSeconds = 0.3;
// Strip kept free at the right of the content view while an accessory shows; paintEvent draws the
// glyph inside it.
constexpr int kAccessoryWidth = 30;
}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, const QString& reuseIdentifier, QWidget* parent)
    : View(parent), reuseIdentifier_(reuseIdentifier), style_(style) {
  SetBackgroundColor(this, Qt::white);
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("CellContent"));
  resize(320, 44);
}

TableViewCell::~TableViewCell() {
  // Both timer callbacks use this, so a fade still running is stopped before the cell goes.
  fadeFrames_.Cancel();
  fadeEnd_.Cancel();
}

Label* TableViewCell::TextLabel() {
  if (!textLabel_) {
    textLabel_ = new Label(content_);
    textLabel_->SetFont(SystemFont(17));
    textLabel_->show();
    // Gives the new label its place for the current style straight away.
    LayoutSubviews();
  }
  return textLabel_;
}

Label* TableViewCell::DetailTextLabel() {
  if (!detailLabel_) {
    detailLabel_ = new Label(content_);
    // Subtitle's detail line is smaller so it fits the 16-pixel slot under the text.
    detailLabel_->SetFont(SystemFont(style_ == TableViewCellStyle::Subtitle ? 12 : 17));
    detailLabel_->SetTextColor(style_ == TableViewCellStyle::Value1 ? QColor(0x8e, 0x8e, 0x93) : Qt::black);
    if (style_ == TableViewCellStyle::Value1) detailLabel_->SetTextAlignment(Qt::AlignRight);
    detailLabel_->show();
    LayoutSubviews();
  }
  return detailLabel_;
}

ImageView* TableViewCell::GetImageView() {
  if (!imageView_) {
    imageView_ = new ImageView(content_);
    imageView_->SetContentMode(ContentMode::ScaleAspectFit);
    imageView_->show();
    LayoutSubviews();
  }
  return imageView_;
}

void TableViewCell::SetAccessoryType(TableViewCellAccessory accessory) {
  accessory_ = accessory;
  LayoutSubviews();
  update();
}

void TableViewCell::SetSelected(bool selected, bool animated) {
  selected_ = selected;
  // Stops any earlier fade, so it cannot overwrite the level set below.
  fadeFrames_.Cancel();
  fadeEnd_.Cancel();
  // Selecting, a change without animation, or the None style sets the level directly.
  if (selected || !animated || selectionStyle_ == TableViewCellSelectionStyle::None) {
    selectionLevel_ = selected ? 1.0 : 0.0;
    update();
    return;
  }
  // The highlight fades out; the row counts as deselected at once.
  const qint64 start = Clock::NowMSecs();
  fadeFrames_ = RunLoop::Every(1.0 / 60, Guard(this), [this, start] {
    // A linear fade, e.g. 150 ms in: 1 - 150/300 = 0.5; a late frame is clamped at 0.
    selectionLevel_ = std::max(0.0, 1 - (Clock::NowMSecs() - start) / (kDeselectSeconds * 1000));
    update();
  });
  // Ends the fade at exactly 0 whatever the frame timing, and stops the per-frame timer.
  fadeEnd_ = RunLoop::After(kDeselectSeconds, Guard(this), [this] {
    fadeFrames_.Cancel();
    selectionLevel_ = 0;
    update();
  });
}

void TableViewCell::SetSeparator(bool shown, int leftInset, const QColor& color) {
  separator_ = shown;
  separatorInset_ = leftInset;
  separatorColor_ = color;
  update();
}

void TableViewCell::LayoutSubviews() {
  const int accessory = accessory_ == TableViewCellAccessory::None ? 0 : kAccessoryWidth;
  content_->setGeometry(0, 0, width() - accessory, height());
  int x = 15;
  if (imageView_ && imageView_->HasImage()) {
    // Each side is capped at the row height on its own, e.g. a 60x30 image in a 44-high row gets
    // 44x30.
    const QSize size = imageView_->GetImage().Size().toSize().boundedTo(QSize(height(), height()));
    imageView_->setGeometry(x, (height() - size.height()) / 2, size.width(), size.height());
    x += size.width() + 15;
  }
  const int right = content_->width() - 15;
  // Clamped so a narrow cell gives labels zero width, not a negative one.
  const int width = std::max(0, right - x);
  switch (style_) {
    case TableViewCellStyle::Subtitle:
      // In a 44-high row the text takes y 2 to 24 and the detail takes y 24 to 40.
      if (textLabel_) textLabel_->setGeometry(x, height() / 2 - 20, width, 22);
      if (detailLabel_) detailLabel_->setGeometry(x, height() / 2 + 2, width, 16);
      break;
    case TableViewCellStyle::Value1:
    case TableViewCellStyle::Value2:
      if (textLabel_) textLabel_->setGeometry(x, 0, width / 2, height());
      // The detail gets the remainder, so an odd width of 201 splits as 100 and 101.
      if (detailLabel_) detailLabel_->setGeometry(x + width / 2, 0, width - width / 2, height());
      break;
    case TableViewCellStyle::Default:
      if (textLabel_) textLabel_->setGeometry(x, 0, width, height());
      break;
  }
}

void TableViewCell::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  LayoutSubviews();
}

void TableViewCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintViewBackground(painter, this);
  if (selectionLevel_ > 0 && selectionStyle_ != TableViewCellSelectionStyle::None) {
    QColor color = selectionStyle_ == TableViewCellSelectionStyle::Blue ? QColor(0, 122, 255) : QColor(217, 217, 217);
    // The tint's opacity follows the fade level.
    color.setAlphaF(selectionLevel_);
    painter.fillRect(rect(), color);
  }
  if (accessory_ != TableViewCellAccessory::None) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xc7, 0xc7, 0xcc), 2));
    // The glyph is centred 20 pixels from the right edge, inside the accessory strip.
    const int cx = width() - 20;
    const int cy = height() / 2;
    if (accessory_ == TableViewCellAccessory::DisclosureIndicator) {
      painter.drawPolyline(QPolygon({QPoint(cx - 3, cy - 6), QPoint(cx + 3, cy), QPoint(cx - 3, cy + 6)}));
    } else {
      painter.setPen(QPen(QColor(0, 122, 255), 2));
      painter.drawPolyline(QPolygon({QPoint(cx - 6, cy), QPoint(cx - 2, cy + 4), QPoint(cx + 6, cy - 5)}));
    }
  }
  // A 1-pixel line along the bottom, from the inset to the right edge.
  if (separator_) painter.fillRect(QRect(separatorInset_, height() - 1, width() - separatorInset_, 1), separatorColor_);
}

}  // namespace platform
