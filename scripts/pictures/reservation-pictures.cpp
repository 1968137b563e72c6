// Draws the calendar, outlet and reservation pictures (run once; output committed under
// resources/files/images): day backgrounds, month arrows, the full mark, title-bar icons, the
// default outlet logo and the slot list's separator.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// Output folder that Save puts before every name; main sets it before any picture is drawn.
QString folder;

QImage Canvas(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  // A transparent start means every pixel left unpainted stays see-through in the saved PNG.
  image.fill(Qt::transparent);
  return image;
}

void Save(const QImage& image, const QString& name) { image.save(folder + "/" + name); }

// A day background, 72 x 72 pixels (36 points).
void Day(const QString& name, const QColor& fill, const QColor& ring, bool underline, const QColor& lineColour) {
  QImage image = Canvas(72, 72);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The circle is skipped when both fill and ring are fully transparent, as for the underline-only
  // day; a ring with zero alpha becomes no pen, so only the fill shows.
  if (fill.alpha() > 0 || ring.alpha() > 0) {
    p.setBrush(fill);
    p.setPen(ring.alpha() > 0 ? QPen(ring, 3) : Qt::NoPen);
    p.drawEllipse(QRectF(6, 6, 60, 60));
  }
  if (underline) {
    // The underline runs 28 pixels, from x 22 to 50 at y 58, inside the circle, which spans 6 to
    // 66.
    p.setPen(QPen(lineColour, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 58), QPointF(50, 58));
  }
  Save(image, name);
}

void Arrow(const QString& name, bool left, const QColor& colour) {
  QImage image = Canvas(100, 70);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // d mirrors the chevron about x 50. Left (d = 1) puts both ends at x 58 and the tip at x 42, so
  // it points left; d = -1 puts the ends at 42 and the tip at 58.
  const double x = 50, d = left ? 1 : -1;
  p.drawPolyline(QPolygonF{QPointF(x + 8 * d, 22), QPointF(x - 8 * d, 35), QPointF(x + 8 * d, 48)});
  Save(image, name);
}

void FullMark() {
  // A red 28-pixel disc with one white character centred over it, saved under a fixed name.
  QImage image = Canvas(30, 30);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor("#F0504A"));
  p.drawEllipse(QRectF(1, 1, 28, 28));
  QFont font("WenQuanYi Micro Hei");
  font.setPixelSize(18);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 30, 30), Qt::AlignCenter, QStringLiteral("满"));
  Save(image, QStringLiteral("日期-已满@2x.png"));
}

// Title-bar icons, 52 x 52 pixels: a folded map, or a list.
void MapIcon() {
  QImage image = Canvas(52, 52);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The outline is three panels; the two lines drawn next, at x 18 and x 34, mark the folds.
  p.drawPolygon(QPolygonF{QPointF(6, 14), QPointF(18, 9), QPointF(34, 15), QPointF(46, 10), QPointF(46, 40), QPointF(34, 45),
                          QPointF(18, 39), QPointF(6, 44)});
  p.drawLine(QPointF(18, 9), QPointF(18, 39));
  p.drawLine(QPointF(34, 15), QPointF(34, 45));
  Save(image, QStringLiteral("办事指南-网点导航-标题栏站点地图图标@2x.png"));
}

void ListIcon() {
  QImage image = Canvas(52, 52);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
  // Three rows 12 pixels apart, each a dot at x 9 and a line from x 17 to 44; with the round cap,
  // the single point shows as a dot.
  for (int y : {14, 26, 38}) {
    p.drawPoint(QPointF(9, y));
    p.drawLine(QPointF(17, y), QPointF(44, y));
  }
  Save(image, QStringLiteral("办事指南-网点导航-标题栏站点列表图标@2x.png"));
}

void DefaultLogo() {
  QImage image = Canvas(100, 100);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor("#3CA3F7"));
  p.drawRoundedRect(QRectF(4, 4, 92, 92), 18, 18);
  p.setBrush(Qt::white);
  QPainterPath pin;
  pin.addEllipse(QRectF(32, 20, 36, 36));
  // The triangle under the circle meets at the tip (50, 80). simplified() merges the overlapping
  // circle and triangle into one outline, so the overlap is not left unfilled by the path's
  // odd-even rule.
  pin.moveTo(36, 46);
  pin.lineTo(50, 80);
  pin.lineTo(64, 46);
  p.drawPath(pin.simplified());
  p.setBrush(QColor("#3CA3F7"));
  // A blue disc of 16 pixels at (50, 38), the white circle's centre, cuts the hole in the pin.
  p.drawEllipse(QRectF(42, 30, 16, 16));
  Save(image, QStringLiteral("办事指南默认LOGO@2x.png"));
}

void Separator() {
  // The separator is a plain 536 x 2 fill, so no painter is needed.
  QImage image(536, 2, QImage::Format_ARGB32);
  image.fill(QColor("#E0E0E0"));
  Save(image, QStringLiteral("办事指南-网点导航-预约页-时间列表分隔线@2x.png"));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Without an argument, pictures go to resources/files/images relative to the working directory.
  folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/files/images");
  // none is fully transparent, and Day reads it as no fill, no ring or no underline colour.
  const QColor blue("#158AFF"), navy("#0B318F"), pale("#DCE6F7"), none(Qt::transparent);
  Day(QStringLiteral("日期-蓝色@2x.png"), blue, none, false, none);
  Day(QStringLiteral("日期-蓝色-下划线@2x.png"), blue, none, true, Qt::white);
  Day(QStringLiteral("日期-画线@2x.png"), none, none, true, blue);
  Day(QStringLiteral("周末查询-月历盘-日期背景-周末@2x.png"), pale, none, false, none);
  Day(QStringLiteral("周末查询-月历盘-日期背景-周末+今天@2x.png"), pale, navy, false, none);
  Day(QStringLiteral("周末查询-月历盘-日期背景-周末选中状态@2x.png"), navy, none, false, none);
  Day(QStringLiteral("周末查询-月历盘-日期背景-周末+今天_选中状态@2x.png"), navy, none, true, Qt::white);
  Day(QStringLiteral("周末查询-月历盘-日期背景-今天@2x.png"), none, QColor("#9BADD2"), false, none);
  Arrow(QStringLiteral("日期选择箭头@2x.png"), true, blue);
  Arrow(QStringLiteral("日期选择箭头2@2x.png"), false, blue);
  Arrow(QStringLiteral("周末查询-日期对话框-上一月@2x.png"), true, navy);
  Arrow(QStringLiteral("周末查询-日期对话框-下一月@2x.png"), false, navy);
  FullMark();
  MapIcon();
  ListIcon();
  DefaultLogo();
  Separator();
  return 0;
}
