// Draws the pictures of the vehicle applications (document samples, the step buttons and the
// section toggle) into resources/files/images; the identity-card samples are the personal
// information's. Run by hand when a picture changes:
//   DrawApplicationPictures <resources/files/images>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

QFont Font(int pixels, bool bold = false) {
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A document sample: a card with a title band, a photo box and text lines, "样图" stamped.
void Sample(const QString& dir, const QString& name, const QString& title, const QColor& tint, bool photo) {
  QImage image(600, 380, QImage::Format_RGB32);
  image.fill(QColor("#eef1f4"));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QRectF card(30, 30, 540, 320);
  p.setPen(QPen(tint.darker(130), 3));
  p.setBrush(tint.lighter(170));
  p.drawRoundedRect(card, 18, 18);
  p.setPen(tint.darker(160));
  p.setFont(Font(34, true));
  p.drawText(QRectF(30, 45, 540, 50), Qt::AlignCenter, title);
  if (photo) {
    p.setBrush(QColor("#c9d3dc"));
    p.setPen(QPen(QColor("#8a98a6"), 2));
    p.drawRect(QRectF(410, 120, 130, 160));
    p.setBrush(QColor("#8a98a6"));
    p.drawEllipse(QRectF(450, 145, 50, 55));
    p.drawRoundedRect(QRectF(430, 210, 90, 60), 25, 25);
  }
  p.setPen(QPen(tint.darker(140), 6, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 5; ++i) p.drawLine(QPointF(70, 130 + i * 40), QPointF(photo ? 370 : 530 - i * 30, 130 + i * 40));
  p.setPen(QColor(220, 60, 60, 200));
  p.setFont(Font(60, true));
  p.translate(300, 220);
  p.rotate(-18);
  p.drawText(QRectF(-150, -45, 300, 90), Qt::AlignCenter, QStringLiteral("样图"));
  p.end();
  image.save(dir + QLatin1Char('/') + name);
}

// A wide rounded button with its caption, at twice the point size.
void Button(const QString& dir, const QString& name, const QString& text, const QColor& colour) {
  QImage image(560, 80, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(2, 2, 556, 76), 12, 12);
  p.setPen(Qt::white);
  p.setFont(Font(32, true));
  p.drawText(QRectF(0, 0, 560, 80), Qt::AlignCenter, text);
  p.end();
  image.save(dir + QLatin1Char('/') + name + QStringLiteral("@2x.png"));
}

// The section toggle: a light bar with a chevron pointing down (open) or up (fold).
void Toggle(const QString& dir, const QString& name, bool down) {
  QImage image(600, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor("#f2f5f8"));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor("#d5dce3"), 2));
  p.drawLine(0, 1, 600, 1);
  p.drawLine(0, 59, 600, 59);
  p.setPen(QPen(QColor("#3ca3f7"), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath chevron;
  const double y = down ? 24 : 36;
  const double tip = down ? 38 : 22;
  chevron.moveTo(540, y);
  chevron.lineTo(556, tip);
  chevron.lineTo(572, y);
  p.drawPath(chevron);
  p.end();
  image.save(dir + QLatin1Char('/') + name + QStringLiteral("@2x.png"));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  Sample(dir, QStringLiteral("拍照样图_行驶证_副本.jpg"), QStringLiteral("机动车行驶证 副页"), QColor("#9cc99a"), false);
  Sample(dir, QStringLiteral("拍照样图_行驶证_正本.jpg"), QStringLiteral("机动车行驶证 正页"), QColor("#9cc99a"), true);
  Sample(dir, QStringLiteral("拍照样图_交强险.jpg"), QStringLiteral("交强险保险单"), QColor("#e0b77f"), false);
  Sample(dir, QStringLiteral("拍照样图_车船税.jpg"), QStringLiteral("车船税完税证明"), QColor("#d99fb8"), false);
  Sample(dir, QStringLiteral("拍照样图_机构代码证.png"), QStringLiteral("组织机构代码证"), QColor("#a9a3d9"), false);
  Button(dir, QStringLiteral("业务办理-按钮-提交"), QStringLiteral("提交"), QColor("#f28c28"));
  Button(dir, QStringLiteral("业务办理-按钮-下一步"), QStringLiteral("下一步"), QColor("#3ca3f7"));
  Toggle(dir, QStringLiteral("业务办理-按钮背景-点击展开"), true);
  Toggle(dir, QStringLiteral("业务办理-按钮背景-点击折叠"), false);
  return 0;
}
