// Draws the pictures of the business list, details and payment pages (run once; output
// committed under resources/files/images): the filter buttons, the main action buttons of the
// details page and the fee terms' check box.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

// Draws a 280 x 60 rounded rectangle with a 2-pixel blue outline. It is inset by 1 pixel so the
// stroke, centred on the edge, stays inside the canvas. Selected fills it blue, otherwise white.
static void Filter(const QString& file, bool selected) {
  QImage image(280, 60, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor("#3CA3F7"), 2));
  p.setBrush(selected ? QColor("#3CA3F7") : QColor(Qt::white));
  p.drawRoundedRect(QRectF(1, 1, 278, 58), 8, 8);
  image.save(file);
}

// With no pen, the rounded shape fills the whole 560 x 80 canvas in the given colour, and the
// title is centred on it in white at 32 pixels.
static void MainButton(const QString& file, const QString& title, const QColor& colour) {
  QImage image(560, 80, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(0, 0, 560, 80), 8, 8);
  // Font lookup and text drawing need the QGuiApplication that main creates before any picture is
  // drawn.
  QFont font("WenQuanYi Micro Hei");
  font.setPixelSize(32);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 560, 80), Qt::AlignCenter, title);
  image.save(file);
}

static void CheckBox(const QString& file, bool ticked) {
  // The 32-pixel box is inset by 2 so its 3-pixel outline fits inside 36 x 36.
  QImage image(36, 36, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor("#3CA3F7"), 3));
  p.setBrush(ticked ? QColor("#3CA3F7") : QColor(Qt::white));
  p.drawRoundedRect(QRectF(2, 2, 32, 32), 4, 4);
  // The white round-capped tick is drawn only over the filled, ticked box.
  if (ticked) {
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(9, 18), QPointF(15, 25), QPointF(27, 11)}));
  }
  image.save(file);
}

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // The first argument names the output folder, else the current directory; each call below writes
  // one PNG there.
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  Filter(dir + "/选择按钮-蓝色@2x.png", true);
  Filter(dir + "/选择按钮-白色@2x.png", false);
  MainButton(dir + "/主按钮-支付@2x.png", QStringLiteral("立即支付"), QColor("#E95513"));
  MainButton(dir + "/主按钮-前往修改@2x.png", QStringLiteral("前往修改"), QColor("#E95513"));
  MainButton(dir + "/主按钮-延期办理@2x.png", QStringLiteral("延期办理"), QColor("#3CA3F7"));
  MainButton(dir + "/主按钮-申请退款@2x.png", QStringLiteral("申请退款"), QColor("#3CA3F7"));
  CheckBox(dir + "/勾选框-已选@2x.png", true);
  CheckBox(dir + "/勾选框-未选@2x.png", false);
  return 0;
}
