// Draws the licence and vehicle binding pictures (run once; output committed under
// resources/files/images): the add-vehicle button, the licence sample pictures and the audit
// frames of the correction pages' choices and plate box.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

// A 520 x 80 orange button. A white plus, made from two crossed 6-wide lines, is centred on (146,
// 40), with the caption to its right.
static void AddButton(const QString& file) {
  QImage image(520, 80, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor("#fe5000"));
  p.drawRoundedRect(QRectF(2, 2, 516, 76), 10, 10);
  p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(130, 40, 162, 40);
  p.drawLine(146, 24, 146, 56);
  QFont font("WenQuanYi Micro Hei");
  font.setPixelSize(34);
  p.setFont(font);
  p.drawText(QRectF(180, 0, 260, 80), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("绑定机动车"));
  image.save(file);
}

// An invented licence page, drawn as a sample: no real name, number or place.
static void Licence(const QString& file, const QString& heading, const QStringList& lines, bool car) {
  // An opaque 640 x 400 picture: a pale card inset by 60 and 40, with the heading in the card's
  // top band.
  QImage image(640, 400, QImage::Format_RGB32);
  image.fill(QColor("#dfe7ee"));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor("#f4f1e6"));
  p.setPen(QPen(QColor("#8aa0b4"), 4));
  p.drawRoundedRect(QRectF(60, 40, 520, 320), 18, 18);
  QFont font("WenQuanYi Micro Hei");
  font.setPixelSize(30);
  p.setFont(font);
  p.setPen(QColor("#3e3a39"));
  p.drawText(QRectF(60, 55, 520, 44), Qt::AlignCenter, heading);
  font.setPixelSize(22);
  p.setFont(font);
  // Each line is drawn from its baseline, 40 apart. For the four-line licence the baselines are at
  // y 140, 180, 220 and 260.
  int y = 140;
  for (const QString& line : lines) {
    p.drawText(QPointF(100, y), line);
    y += 40;
  }
  // car adds a simple vehicle on the card's right: a body, a cabin and two wheels.
  if (car) {
    p.setBrush(QColor("#4a6c8c"));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(390, 200, 150, 50), 14, 14);
    p.drawRoundedRect(QRectF(420, 175, 90, 40), 12, 12);
    p.setBrush(QColor("#3e3a39"));
    p.drawEllipse(QRectF(405, 235, 30, 30));
    p.drawEllipse(QRectF(495, 235, 30, 30));
  }
  font.setPixelSize(28);
  p.setFont(font);
  p.setPen(QColor("#fe5000"));
  p.drawText(QRectF(0, 362, 640, 36), Qt::AlignCenter, QStringLiteral("样图：四角完整，文字清晰"));
  image.save(file, "JPG", 85);
}

// An audit frame: green for accepted, red for rejected; stretched over the field it marks.
static void AuditFrame(const QString& file, const char* colour, int w, int h) {
  // The picture stays transparent outside the 2-wide outline, which is inset by 1 so the pen stays
  // inside the image.
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(colour), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 4, 4);
  image.save(file);
}

int main(int argc, char** argv) {
  // A QGuiApplication must exist before fonts can be used for drawing text.
  QGuiApplication app(argc, argv);
  // The output directory is the first argument, or the current directory when none is given.
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  AddButton(out + "/bind-vhiecle-btn.png");
  Licence(out + "/注册绑定-行驶证拍照样图2.jpg", QStringLiteral("机动车行驶证（样图）"),
          {QStringLiteral("号牌号码  宁A00000"), QStringLiteral("车辆类型  小型汽车"), QStringLiteral("所有人  样例"),
           QStringLiteral("住址  Tirranel Veskor")},
          false);
  Licence(out + "/注册绑定-行驶证拍照样图.jpg", QStringLiteral("行驶证副页（样图）"),
          {QStringLiteral("号牌号码  宁A00000"), QStringLiteral("检验记录  样例")}, true);
  Licence(out + "/注册绑定-驾驶证拍照样图.jpg", QStringLiteral("机动车驾驶证（样图）"),
          {QStringLiteral("证号  000000000000000000"), QStringLiteral("姓名  样例"), QStringLiteral("准驾车型  C1"),
           QStringLiteral("有效起始日期  2020-01-01")},
          false);
  // The two choice frames and the two plate-box frames share one size, 200 x 44, and differ only
  // in colour.
  AuditFrame(out + "/sellection-right.png", "#3cb034", 200, 44);
  AuditFrame(out + "/sellection-wrong.png", "#e60012", 200, 44);
  AuditFrame(out + "/绑定审核-车牌号文本框yes.png", "#3cb034", 200, 44);
  AuditFrame(out + "/绑定审核-车牌号文本框no.png", "#e60012", 200, 44);
  return 0;
}
