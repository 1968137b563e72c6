/*
 * Builds map marker views in two styles, chosen by the icon type passed to the constructor. The
 * station style is a pin with a name box to its right. The my-position style is a marker with a
 * text box straddling its top. Each view is sized from its image's pixel size, scaled down to one
 * quarter for stations and one half for my position. Accessory views carry the name box or text
 * box. NameBoxFor turns the measured title width into line count, label size and box size.
 */
#include "reservation/TTCustomAnnotationViewMK.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"

namespace {

const char kHeadOffice[] = "车管所本部";
const char kHeadOfficeMarker[] = "网点地图-总部标记.png";
const char kStationMarker[] = "网点_选择网点_网点坐标图标.png";
const char kNameBoxLeft[] = "网点_选择网点_网点名称文本框01.png";
const char kNameBoxBody[] = "网点_选择网点_网点名称文本框02.png";
const char kMyPosition[] = "网点_自驾路线_我的位置.png";
const char kMyPositionBox[] = "网点_自驾路线_我的位置文本框.png";

platform::Label* WhiteLabel(const QRect& frame, const QString& text, Qt::Alignment alignment, QWidget* parent) {
  auto* label = new platform::Label(frame, parent);
  label->SetText(text);
  label->SetTextColor(Qt::white);
  label->SetFont(platform::SystemFont(10));
  label->SetTextAlignment(alignment);
  return label;
}

}  // namespace

// The line count is the whole number of kTextLineWidth widths, plus one when the integer part of
// the width leaves a remainder. A title two and a half lines wide therefore takes 3 lines.
TTCustomAnnotationViewMK::NameBox TTCustomAnnotationViewMK::NameBoxFor(double textWidth) {
  NameBox box;
  const int whole = static_cast<int>(textWidth);
  box.lines = static_cast<int>(textWidth / kTextLineWidth) + (whole % static_cast<int>(kTextLineWidth) > 0 ? 1 : 0);
  box.textHeight = kLineHeight * box.lines;
  // The box adds 5 points of padding above and below the text, matching the label's top of 5
  // inside the body.
  box.boxHeight = box.textHeight + 10;
  // The label is never wider than one line. The body image is 10 points wider than the label.
  box.labelWidth = std::min(textWidth, kTextLineWidth);
  box.bodyWidth = box.labelWidth + 10;
  return box;
}

TTCustomAnnotationViewMK::TTCustomAnnotationViewMK(std::shared_ptr<platform::PointAnnotation> annotation,
                                                   const QString& reuseIdentifier, const QString& title, int iconType)
    : platform::AnnotationView(std::move(annotation), reuseIdentifier) {
  platform::SetBackgroundColor(this, Qt::transparent);
  if (iconType == kStationIcon) BuildStationMarker(title);
  else BuildMyPositionMarker(title);
}

QSizeF TTCustomAnnotationViewMK::getsize(const QString& text, const QFont& font, int) {
  // An empty title measures 0 by 0. Other titles are measured at a 320-point wrap width and
  // clamped to 320 by 2000; the third parameter is ignored.
  if (text.isEmpty()) return QSizeF(0, 0);
  const QSizeF size = platform::TextSize(text, font, 320);
  return QSizeF(std::min(size.width(), 320.0), std::min(size.height(), 2000.0));
}

void TTCustomAnnotationViewMK::BuildStationMarker(const QString& title) {
  const platform::Image marker =
      platform::Image::Named(QString::fromUtf8(title == QString::fromUtf8(kHeadOffice) ? kHeadOfficeMarker : kStationMarker));
  SetImage(marker);
  const double W = marker.Size().width();
  const double H = marker.Size().height();
  // The view shows the marker at a quarter of its image size. Shifting the centre up by H / 8,
  // half of the shown height, puts the marker's bottom edge on the coordinate.
  setGeometry(0, 0, static_cast<int>(W / 4), static_cast<int>(H / 4));
  SetCenterOffset(QPointF(0, -H / 8));

  const double w = getsize(title, platform::SystemFont(10), 0).width();
  const NameBox box = NameBoxFor(w);
  const int h2 = static_cast<int>(box.boxHeight / 2);
  const platform::Image left = platform::Image::Named(QString::fromUtf8(kNameBoxLeft));
  const double cw = left.Size().width();
  // The name box is centred vertically on the view's bottom edge, which sits at H / 4.
  const int top = static_cast<int>(H / 4) - h2;

  // The left cap starts at W / 8, the marker's horizontal middle, and the body starts right after
  // the cap's quarter-scale width.
  auto* leftView = new platform::ImageView(
      QRect(static_cast<int>(W / 8), top, static_cast<int>(cw / 4), static_cast<int>(box.boxHeight)));
  leftView->SetImage(left);
  AddAccessoryView(leftView);

  auto* body = new platform::ImageView(QRect(static_cast<int>(cw / 4 + W / 8), top, static_cast<int>(box.bodyWidth),
                                             static_cast<int>(box.boxHeight)));
  body->SetImage(platform::Image::Named(QString::fromUtf8(kNameBoxBody)));
  platform::Label* label = WhiteLabel(
      QRect(0, 5, static_cast<int>(box.labelWidth), static_cast<int>(box.textHeight)), title, Qt::AlignLeft, body);
  // With no line limit, a title longer than one line wraps inside the label's NameBoxFor height.
  label->SetNumberOfLines(0);
  AddAccessoryView(body);
}

void TTCustomAnnotationViewMK::BuildMyPositionMarker(const QString& title) {
  const platform::Image marker = platform::Image::Named(QString::fromUtf8(kMyPosition));
  SetImage(marker);
  const double W = marker.Size().width();
  const double H = marker.Size().height();
  // This marker is shown at half its image size. Moving the centre up by H / 4 sets its bottom
  // edge on the coordinate.
  setGeometry(0, 0, static_cast<int>(W / 2), static_cast<int>(H / 2));
  SetCenterOffset(QPointF(0, -H / 4));

  const platform::Image boxImage = platform::Image::Named(QString::fromUtf8(kMyPositionBox));
  const double bw = boxImage.Size().width();
  const double bh = boxImage.Size().height();
  // The box is shown at half scale, with its top at -bh / 4, so half of its height rises above the
  // view.
  auto* box = new platform::ImageView(QRect(0, static_cast<int>(-bh / 4), static_cast<int>(bw / 2), static_cast<int>(bh / 2)));
  box->SetImage(boxImage);
  // The text is inset 5 points from the box's left edge and centred horizontally over the rest of
  // the box.
  WhiteLabel(QRect(5, 0, static_cast<int>(bw / 2 - 5), static_cast<int>(bh / 2)), title, Qt::AlignHCenter, box);
  AddAccessoryView(box);
}
