// Draws the materials page's pictures into resources/files/images: the document samples, the
// camera box, the small buttons and the dashed separator. Run by hand when a picture changes:
//   g++ -std=c++20 -fPIC business-photo-pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o pictures
//   QT_QPA_PLATFORM=offscreen ./pictures <resources/files/images>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

// Picks the layout that Sample draws for a document.
enum class Kind { Card, Sheet, Plate, Vehicle, Portrait };

QFont Font(int pixels, bool bold = false) {
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Draws the sample mark rotated 18 degrees anticlockwise about (300, 230). save and restore stop
// the rotation, pen and font from reaching any later drawing.
void Stamp(QPainter& p) {
  p.save();
  p.setPen(QColor(220, 60, 60, 190));
  p.setFont(Font(64, true));
  p.translate(300, 230);
  p.rotate(-18);
  p.drawText(QRectF(-150, -45, 300, 90), Qt::AlignCenter, QStringLiteral("样图"));
  p.restore();
}

// Draws count round-capped rows, gap apart. Each row's right end is pulled in by 0, 40 or 80 in
// turn. For example, with right at 370 the ends fall at 370, 330, 290, 370 and 330.
void Lines(QPainter& p, const QColor& ink, double left, double top, double right, int count, double gap) {
  p.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < count; ++i) p.drawLine(QPointF(left, top + i * gap), QPointF(right - (i % 3) * 40, top + i * gap));
}

// A grey photo box with a head and shoulders scaled to the box. For the card's 120 x 150 box at
// (410, 130), the head is 48 x 54 at (446, 152.5) and the shoulders are 84 x 60 at (428, 220).
void Person(QPainter& p, const QRectF& box) {
  p.setBrush(QColor("#c9d3dc"));
  p.setPen(QPen(QColor("#8a98a6"), 2));
  p.drawRect(box);
  p.setBrush(QColor("#8a98a6"));
  p.setPen(Qt::NoPen);
  const double w = box.width();
  p.drawEllipse(QRectF(box.x() + w * 0.3, box.y() + box.height() * 0.15, w * 0.4, w * 0.45));
  p.drawRoundedRect(QRectF(box.x() + w * 0.15, box.y() + box.height() * 0.6, w * 0.7, box.height() * 0.4), 25, 25);
}

// A document sample: the document drawn in its kind's shape with its name, "样图" stamped.
void Sample(const QString& dir, const QString& name, const QString& title, const QColor& tint, Kind kind) {
  QImage image(600, 400, QImage::Format_RGB32);
  image.fill(QColor("#eef1f4"));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Titles and rows use the tint darkened by a factor of 150. The Sheet layout replaces the row
  // colour with a fixed grey.
  const QColor ink = tint.darker(150);
  switch (kind) {
    case Kind::Card:
      p.setPen(QPen(tint.darker(130), 3));
      p.setBrush(tint.lighter(170));
      p.drawRoundedRect(QRectF(40, 40, 520, 320), 22, 22);
      p.setPen(ink);
      p.setFont(Font(32, true));
      p.drawText(QRectF(40, 55, 520, 50), Qt::AlignCenter, title);
      Person(p, QRectF(410, 130, 120, 150));
      Lines(p, ink, 80, 140, 370, 5, 42);
      break;
    case Kind::Sheet:
      p.setPen(QPen(QColor("#b8c0c8"), 2));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(120, 20, 360, 360));
      p.setPen(ink);
      // Titles longer than 12 UTF-16 units drop from 26 to 20 pixels. All sheet titles word-wrap
      // inside the 340-wide, 60-high box.
      p.setFont(Font(title.size() > 12 ? 20 : 26, true));
      p.drawText(QRectF(130, 35, 340, 60), Qt::AlignCenter | Qt::TextWordWrap, title);
      Lines(p, QColor("#aab4be"), 150, 120, 450, 6, 36);
      p.setPen(QPen(QColor(210, 40, 40, 170), 5));
      p.setBrush(Qt::NoBrush);
      // A translucent red ring near the sheet's lower right, drawn with no fill.
      p.drawEllipse(QRectF(360, 300, 70, 70));
      break;
    case Kind::Plate:
      p.setPen(QPen(QColor("#e6e6e6"), 8));
      p.setBrush(tint);
      p.drawRoundedRect(QRectF(60, 120, 480, 150), 16, 16);
      p.setPen(Qt::white);
      p.setFont(Font(84, true));
      // Every plate sample shows the same fixed plate text. The tint fills the plate, and the
      // title sits above it.
      p.drawText(QRectF(60, 120, 480, 150), Qt::AlignCenter, QStringLiteral("苏A·12345"));
      p.setPen(ink);
      p.setFont(Font(28, true));
      p.drawText(QRectF(0, 30, 600, 50), Qt::AlignCenter, title);
      break;
    // The braces give the path its own scope. Without them, the jump to the next case label would
    // cross its initialisation.
    case Kind::Vehicle: {
      p.setPen(ink);
      p.setFont(Font(28, true));
      p.drawText(QRectF(0, 20, 600, 50), Qt::AlignCenter, title);
      p.setPen(QPen(ink, 4));
      p.setBrush(tint.lighter(140));
      QPainterPath body;
      // A closed side outline that runs from the bottom left, up over the roof, down to the bottom
      // right. closeSubpath then draws the bottom edge.
      body.moveTo(90, 260);
      body.lineTo(110, 200);
      body.lineTo(200, 190);
      body.lineTo(250, 130);
      body.lineTo(390, 130);
      body.lineTo(450, 190);
      body.lineTo(510, 205);
      body.lineTo(515, 260);
      body.closeSubpath();
      p.drawPath(body);
      p.setBrush(QColor("#4b5866"));
      p.drawEllipse(QRectF(150, 230, 70, 70));
      p.drawEllipse(QRectF(390, 230, 70, 70));
      break;
    }
    case Kind::Portrait:
      // The portrait's white field, with the person box 20 inside it on each side.
      p.fillRect(QRectF(200, 40, 200, 280), Qt::white);
      Person(p, QRectF(220, 60, 160, 240));
      p.setPen(ink);
      p.setFont(Font(26, true));
      p.drawText(QRectF(0, 335, 600, 50), Qt::AlignCenter, title);
      break;
  }
  // The stamp is drawn last, so it lies over every layout.
  Stamp(p);
  p.end();
  // A name ending in upper-case .JPG gets the JPEG format named explicitly. Other names let Qt
  // pick the format from the suffix. Quality 85 applies in both cases.
  const bool upper = name.endsWith(QStringLiteral(".JPG"));
  image.save(dir + QLatin1Char('/') + name, upper ? "JPG" : nullptr, 85);
}

// A small outlined button with its caption, at twice the point size.
void SmallButton(const QString& dir, const QString& name, const QString& text, const QColor& colour, int width, int height) {
  // Sizes are given in points and doubled for the image. An 80 x 26 button becomes a 160 x 52
  // picture saved with the @2x suffix.
  QImage image(width * 2, height * 2, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 2));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(1, 1, width * 2 - 2, height * 2 - 2), 8, 8);
  p.setPen(colour);
  p.setFont(Font(26));
  p.drawText(QRectF(0, 0, width * 2, height * 2), Qt::AlignCenter, text);
  p.end();
  image.save(dir + QLatin1Char('/') + name + QStringLiteral("@2x.png"));
}

// The empty photo box: a dashed frame with a camera and "点击拍照".
void CameraBox(const QString& dir) {
  // A 400 x 260 picture with a 3-wide dashed frame. The camera is a body, a top bump and a lens,
  // drawn as a background-coloured disc around a smaller grey one.
  QImage image(400, 260, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor("#f5f7f9"));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor grey("#9fa8b2");
  p.setPen(QPen(grey, 3, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(3, 3, 394, 254), 12, 12);
  p.setPen(Qt::NoPen);
  p.setBrush(grey);
  p.drawRoundedRect(QRectF(150, 70, 100, 70), 12, 12);
  p.drawRoundedRect(QRectF(178, 58, 44, 20), 6, 6);
  p.setBrush(QColor("#f5f7f9"));
  p.drawEllipse(QPointF(200, 105), 24, 24);
  p.setBrush(grey);
  p.drawEllipse(QPointF(200, 105), 15, 15);
  p.setPen(QColor("#808a94"));
  p.setFont(Font(30));
  p.drawText(QRectF(0, 160, 400, 50), Qt::AlignCenter, QStringLiteral("点击拍照"));
  p.end();
  image.save(dir + QStringLiteral("/业务办理-拍照框@2x.png"));
}

// The dashed line between two photos, 259 x 1 points.
void Separator(const QString& dir) {
  // One pixel high. Each 6-pixel period has 4 coloured pixels and 2 left transparent: x 0 to 3 are
  // drawn and 4 to 5 are skipped.
  QImage image(259, 1, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  for (int x = 0; x < 259; ++x) {
    if (x % 6 < 4) image.setPixelColor(x, 0, QColor("#c8ced4"));
  }
  image.save(dir + QStringLiteral("/拍照字段分割虚线.png"));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  // One sample per row: the file name, title, tint and layout. The text fields are UTF-8 literals,
  // converted when Sample is called.
  struct Row {
    const char* file;
    const char* title;
    const char* tint;
    Kind kind;
  };
  const Row samples[] = {
      {"业务办理样图-身份证正面.jpg", "居民身份证", "#9dbfe0", Kind::Card},
      {"业务办理样图-身份证背面.jpg", "中华人民共和国 居民身份证", "#9dbfe0", Kind::Sheet},
      {"业务办理样图-行驶证正本、副本正面.jpg", "机动车行驶证 正页 副页", "#9cc99a", Kind::Card},
      {"业务办理样图-行驶证正本背面.jpg", "机动车行驶证 正页背面", "#9cc99a", Kind::Sheet},
      {"业务办理样图-保险单.jpg", "机动车交通事故责任强制保险单", "#e0b77f", Kind::Sheet},
      {"业务办理样图-单位组织机构代码证.jpg", "组织机构代码证", "#a9a3d9", Kind::Sheet},
      {"业务办理样图-居住证正面.jpg", "居住证", "#8fc9c4", Kind::Card},
      {"业务办理样图-居住证背面.jpg", "居住证 背面", "#8fc9c4", Kind::Sheet},
      {"业务办理样图-机动车照片.jpg", "机动车 左前方45度", "#9dbfe0", Kind::Vehicle},
      {"业务办理样图-驾驶证遗失（损毁）声明.jpg", "驾驶证遗失（损毁）声明", "#c7a27c", Kind::Sheet},
      {"业务办理样图-注销声明.jpg", "注销声明", "#c7a27c", Kind::Sheet},
      {"业务办理样图-业务同意书.jpg", "业务同意书", "#c7a27c", Kind::Sheet},
      {"业务办理样图-一寸白底近期彩照.jpg", "一寸白底近期彩照", "#7f9fc7", Kind::Portrait},
      {"业务办理样图-医院证明.JPG", "县级以上医院体检证明", "#8fc9a0", Kind::Sheet},
      {"业务办理样图-机动车销售发票.jpg", "机动车销售统一发票", "#d99fb8", Kind::Sheet},
      {"业务办理样图-合格证.jpg", "机动车整车出厂合格证", "#a9c0d9", Kind::Sheet},
      {"业务办理样图-加盖单位公章的委托书.jpg", "委托书（加盖单位公章）", "#c7a27c", Kind::Sheet},
      {"业务办理样图-自愿办理业务声明.jpg", "自愿办理业务声明", "#c7a27c", Kind::Sheet},
      // "&" as the resources keep it.
      {"业务办理样图-机动车行驶证遗失%26损毁声明.jpg", "行驶证遗失（损毁）声明", "#c7a27c", Kind::Sheet},
      {"业务办理样图-当地机动车加油发票或者机动车过路费发票.jpg", "加油发票 / 过路费发票", "#d9c39f", Kind::Sheet},
      {"业务办理样图-驾驶证正本.jpg", "机动车驾驶证 正本", "#b5b1d9", Kind::Card},
      {"业务办理样图-驾驶证副本.jpg", "机动车驾驶证 副本", "#b5b1d9", Kind::Sheet},
      {"业务办理样图-号牌（前牌）.jpg", "号牌（前牌）", "#2f63b5", Kind::Plate},
      {"业务办理样图-号牌（后牌）.jpg", "号牌（后牌）", "#2f63b5", Kind::Plate},
      {"业务办理样图-机动车号牌遗失（损毁）声明.jpg", "机动车号牌遗失（损毁）声明", "#c7a27c", Kind::Sheet},
      {"业务办理样图-机动车驾驶证自愿降级声明.jpg", "驾驶证自愿降级声明", "#c7a27c", Kind::Sheet},
      {"业务办理样图-车船税.jpg", "车船税完税证明", "#d99fb8", Kind::Sheet},
  };
  // Samples are drawn in table order, and each replaces any existing file of the same name.
  for (const Row& row : samples)
    Sample(dir, QString::fromUtf8(row.file), QString::fromUtf8(row.title), QColor(row.tint), row.kind);
  CameraBox(dir);
  // Widths and heights are given in points; SmallButton doubles them for the image.
  SmallButton(dir, QStringLiteral("业务办理-按钮-查看样图"), QStringLiteral("查看样图"), QColor("#3ca3f7"), 80, 26);
  SmallButton(dir, QStringLiteral("业务办理-按钮-放大"), QStringLiteral("放大"), QColor("#fe5000"), 72, 30);
  SmallButton(dir, QStringLiteral("业务办理-按钮-重拍"), QStringLiteral("重拍"), QColor("#fe5000"), 72, 30);
  Separator(dir);
  return 0;
}
