#include "reservation/CheckCode.h"

#include <QRandomGenerator>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"

namespace {

constexpr int kLength = 5;

QColor RandomColour(const CheckCode::Uniform& uniform, double alpha) {
  QColor colour;
  colour.setRgbF(uniform(100) / 100.0, uniform(100) / 100.0, uniform(100) / 100.0, alpha);
  return colour;
}

// 48 + 0..74 covers "0" to "z"; the signs between the digits and the letters are drawn again.
QChar Character(const CheckCode::Uniform& uniform) {
  for (;;) {
    const int code = uniform(75) + 48;
    if ((code >= 58 && code <= 64) || (code >= 91 && code <= 96)) continue;
    return QChar(code);
  }
}

}  // namespace

CheckCode::Uniform CheckCode::SystemRandom() {
  return [](int bound) { return bound > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(bound)) : 0; };
}

QString CheckCode::Draw(platform::Label* label, const Uniform& uniform) {
  platform::RemoveAllSubviews(label);
  platform::SetBackgroundColor(label, RandomColour(uniform, 0.2));
  QString code;
  for (int i = 0; i < kLength; ++i) code += Character(uniform);
  // Each character's label is as large as the character in the font it is drawn in, and is put
  // at random only where it still fits whole: inside its fifth of the box and above its bottom.
  const QFont font = platform::SystemFont(16);
  const double w = label->width(), h = label->height();
  for (int i = 0; i < kLength; ++i) {
    const QString text = code.mid(i, 1);
    const QSizeF size = platform::TextSize(text, font, 1000);
    const int r1 = uniform(std::max(1, static_cast<int>(w / kLength - size.width())));
    const int r2 = uniform(std::max(1, static_cast<int>(h - size.height())));
    auto* character = new platform::Label(QRect(static_cast<int>(r1 + i * w / kLength), r2, static_cast<int>(std::ceil(size.width())),
                                                static_cast<int>(std::ceil(size.height()))),
                                          label);
    platform::SetBackgroundColor(character, Qt::transparent);
    character->SetFont(font);
    character->SetText(text);
    character->SetTextColor(RandomColour(uniform, 1));
    character->show();
  }
  return code;
}
