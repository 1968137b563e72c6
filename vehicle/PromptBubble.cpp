/*
 * Builds the prompt bubble from three children: a rounded orange background, a white centred label
 * laid over it, and a small arrow drawn at run time. SetPrompt refits all three to the width the
 * text needs on one line. StartCounterWithPromptTime shows the bubble and calls CounterTime once a
 * second until the count is used up. The timer is cancelled when a new count starts, when the
 * count reaches zero and when the bubble is destroyed.
 */
#include "vehicle/PromptBubble.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"

namespace {

constexpr int kArrowWidth = 12;
constexpr int kArrowHeight = 5;
constexpr int kTopInset = 4;
// Width bound handed to SizeThatFits, so the measured width is that of the text on a single line.
constexpr int kOneLine = 10000;
const char* const kBubbleColor = "#ff8a00";

// Draws an upward triangle, apex at the top centre, in a 24 by 10 image filled with the bubble
// colour. It is handed over with scale 2.0, twice the 12 by 5 size of the arrow view.
platform::Image Arrow() {
  QImage image(kArrowWidth * 2, kArrowHeight * 2, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.moveTo(0, image.height());
  path.lineTo(image.width() / 2.0, 0);
  path.lineTo(image.width(), image.height());
  path.closeSubpath();
  painter.fillPath(path, platform::ColorWithString(QString::fromLatin1(kBubbleColor)));
  return platform::Image::WithImage(image, 2.0);
}

}  // namespace

PromptBubble::PromptBubble(const QRect& frame, QWidget* parent) : View(frame, parent) {
  // The body starts kTopInset (4) down, and the 5-high arrow sits at y 0, so the arrow overlaps
  // the body by one point.
  const QRect body(0, kTopInset, frame.width(), frame.height() - kTopInset);
  FPromptImageView = new platform::ImageView(body, this);
  platform::SetBackgroundColor(FPromptImageView, platform::ColorWithString(QString::fromLatin1(kBubbleColor)));
  platform::SetCornerRadius(FPromptImageView, 4);
  FPromptLabel = new platform::Label(body, this);
  FPromptLabel->SetFont(platform::SystemFont(12));
  FPromptLabel->SetTextColor(Qt::white);
  FPromptLabel->SetTextAlignment(Qt::AlignCenter);
  // Measured as a wrapping label: its width is what one line of the text needs.
  FPromptLabel->SetNumberOfLines(0);
  // Arrow pinned 8 points in from the right edge: for a frame 200 wide, x = 200 - 12 - 8 = 180.
  FPromptArrowImageView = new platform::ImageView(
      QRect(frame.width() - kArrowWidth - 8, 0, kArrowWidth, kArrowHeight), this);
  FPromptArrowImageView->SetImage(Arrow());
}

PromptBubble::~PromptBubble() { FTimer.Cancel(); }

void PromptBubble::SetPrompt(const QString& text, int formWidth) {
  // Only a null string takes this path. An empty but non-null string goes on to be measured and
  // laid out.
  if (text.isNull()) {
    FPromptLabel->SetText(QString(""));
    return;
  }
  FPromptLabel->SetText(text);
  // Room for the text on one line, with a little air on both sides.
  const int width = FPromptLabel->SizeThatFits(kOneLine).width() + 12;
  setGeometry(formWidth - width - 30, y(), width, height());
  const QRect body(0, kTopInset, width, height());
  FPromptLabel->setGeometry(body);
  FPromptImageView->setGeometry(body);
  // The arrow keeps its size and is re-pinned 8 points from the new right edge.
  FPromptArrowImageView->setGeometry(width - FPromptArrowImageView->width() - 8, 0, FPromptArrowImageView->width(),
                                     FPromptArrowImageView->height());
}

void PromptBubble::StartCounterWithPromptTime(int count) {
  show();
  raise();
  FCounterInt = count;
  // Stops any running countdown first, so a repeated call restarts the count.
  FTimer.Cancel();
  FTimer = platform::RunLoop::Every(1.0, this, [this] { CounterTime(); });
}

void PromptBubble::CounterTime() {
  if (FCounterInt == 0) {
    FTimer.Cancel();
    hide();
    return;
  }
  --FCounterInt;
}

// True from the start of a countdown until the tick that finds 0 and hides the bubble.
bool PromptBubble::IsCounting() const { return FTimer.IsActive(); }
