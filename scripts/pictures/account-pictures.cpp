// Draws the account screens' pictures (run once; output committed under resources/files/images).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QFont>

// Every picture here starts from this: a 32-bit image with alpha, filled transparent unless a fill
// colour is passed. The identity samples pass an opaque grey.
static QImage Canvas(int w, int h, QColor fill = Qt::transparent) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(fill);
  return image;
}

// A 40 x 40 check box. Unticked it has a grey outline. Ticked it has an orange outline and an
// orange tick. The rectangle is inset by 3 so the 3-wide pen stays inside the image.
static void Box(const QString& file, bool ticked) {
  QImage image = Canvas(40, 40);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(ticked ? "#fe5000" : "#9fa0a0"), 3));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(3, 3, 34, 34), 5, 5);
  if (ticked) {
    p.setPen(QPen(QColor("#fe5000"), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(10, 21); path.lineTo(17, 28); path.lineTo(30, 12);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  image.save(file);
}

// A 44 x 44 round badge: green with a white tick when right is true, red with a white cross when
// it is false.
static void Mark(const QString& file, bool right) {
  QImage image = Canvas(44, 44);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(right ? "#3cb034" : "#e60012"));
  p.drawEllipse(QRectF(2, 2, 40, 40));
  p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (right) {
    QPainterPath path; path.moveTo(12, 23); path.lineTo(19, 30); path.lineTo(32, 14);
    p.setBrush(Qt::NoBrush); p.drawPath(path);
  } else {
    p.drawLine(14, 14, 30, 30); p.drawLine(30, 14, 14, 30);
  }
  image.save(file);
}

// A rounded outline the size of the whole picture. The rectangle is inset by 1 so that the 2-wide
// pen, centred on the edge, just fills the border. For 280 x 44 the stroke covers x 0 to 280 and y
// 0 to 44.
static void Frame(const QString& file, const char* colour, int w, int h) {
  QImage image = Canvas(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(colour), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 4, 4);
  image.save(file);
}

// A 40 x 24 orange chevron. When up is true its apex is at y 7 and it points up; otherwise its
// apex is at y 17 and it points down.
static void Fold(const QString& file, bool up) {
  QImage image = Canvas(40, 24);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor("#fe5000"), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath path;
  if (up) { path.moveTo(10, 16); path.lineTo(20, 7); path.lineTo(30, 16); }
  else { path.moveTo(10, 8); path.lineTo(20, 17); path.lineTo(30, 8); }
  p.drawPath(path);
  image.save(file);
}

// An invented identity card, drawn as a sample: no real name, number or place.
static void Sample(const QString& file, int kind) {
  // Unlike the other pictures, the samples are opaque and are saved as JPEG.
  QImage image = Canvas(640, 400, QColor("#dfe7ee"));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font("WenQuanYi Micro Hei");
  // kind 2 draws a figure holding a card. kind 0 draws the card's front, with text rows and a
  // photo box. Any other kind draws the back.
  if (kind == 2) {  // a person holding the card
    p.setBrush(QColor("#f1c9a5")); p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(250, 30, 140, 160));
    p.setBrush(QColor("#4a6c8c")); p.drawRoundedRect(QRectF(190, 200, 260, 200), 60, 60);
    p.setBrush(Qt::white); p.setPen(QPen(QColor("#8aa0b4"), 3));
    p.drawRoundedRect(QRectF(230, 230, 180, 112), 10, 10);
    p.setPen(QColor("#3e3a39")); font.setPixelSize(20); p.setFont(font);
    p.drawText(QRectF(230, 260, 180, 40), Qt::AlignCenter, QStringLiteral("证件正面"));
    font.setPixelSize(28); p.setFont(font); p.setPen(QColor("#fe5000"));
    p.drawText(QRectF(0, 350, 640, 40), Qt::AlignCenter, QStringLiteral("样图：手持证件，面部与证件清晰"));
  } else {
    p.setBrush(Qt::white); p.setPen(QPen(QColor("#8aa0b4"), 4));
    p.drawRoundedRect(QRectF(60, 40, 520, 320), 24, 24);
    p.setPen(QColor("#3e3a39"));
    font.setPixelSize(26); p.setFont(font);
    if (kind == 0) {
      p.drawText(QPointF(100, 110), QStringLiteral("姓名  样例"));
      p.drawText(QPointF(100, 160), QStringLiteral("性别  男    民族  汉"));
      p.drawText(QPointF(100, 210), QStringLiteral("住址  Tirranel Veskor"));
      p.drawText(QPointF(100, 320), QStringLiteral("证件号码  000000000000000000"));
      p.setBrush(QColor("#c8d3dd")); p.setPen(Qt::NoPen);
      p.drawRoundedRect(QRectF(420, 80, 120, 150), 8, 8);
    } else {
      font.setPixelSize(34); p.setFont(font);
      p.drawText(QRectF(60, 110, 520, 60), Qt::AlignCenter, QStringLiteral("居民身份证（样图）"));
      font.setPixelSize(24); p.setFont(font);
      p.drawText(QPointF(120, 260), QStringLiteral("签发机关  Veskor 样例"));
      p.drawText(QPointF(120, 310), QStringLiteral("有效期限  2020.01.01-2040.01.01"));
    }
    // Both card sides get the same bottom caption, placed below the card, which ends at y 360.
    font.setPixelSize(28); p.setFont(font); p.setPen(QColor("#fe5000"));
    p.drawText(QRectF(0, 362, 640, 36), Qt::AlignCenter, QStringLiteral("样图：四角完整，文字清晰"));
  }
  // Saved as JPEG at quality 85, whatever suffix the name has.
  image.save(file, "JPG", 85);
}

int main(int argc, char** argv) {
  // A QGuiApplication must exist before QFont and QPainter can draw text.
  QGuiApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  // The file names are the ones the screens load, and they are written to the first argument's
  // directory or to the current one. The open picture gets the down chevron and the fold picture
  // the up one.
  Box(out + "/check-box-1.png", false);
  Box(out + "/check-box-2.png", true);
  Mark(out + "/right.png", true);
  Mark(out + "/photo_wrong.png", false);
  Frame(out + "/text-area-2.png", "#e60012", 280, 44);
  Frame(out + "/text-area-3.png", "#3cb034", 280, 44);
  Frame(out + "/绑定审核-地址栏-红色.png", "#e60012", 280, 70);
  Frame(out + "/绑定审核-地址栏-绿色.png", "#3cb034", 280, 70);
  Fold(out + "/业务办理-按钮背景-点击展开.png", false);
  Fold(out + "/业务办理-按钮背景-点击折叠.png", true);
  Sample(out + "/拍照样图-身份证正面.jpg", 0);
  Sample(out + "/拍照样图-身份证背面.jpg", 1);
  Sample(out + "/拍照样图-手持身份证.jpg", 2);
  return 0;
}
