#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <memory>

#include "platform/ui/AnnotationView.h"

// A station's marker with its name in a box beside the pin (icon type 2), or the my-position
// marker with a text box above it (any other type). Everything is built at construction.
class TTCustomAnnotationViewMK : public platform::AnnotationView {
 public:
  static constexpr int kStationIcon = 2;
  static constexpr double kTextLineWidth = 90;
  static constexpr double kLineHeight = 12;

  // The name box of a station marker for a text of the given width.
  struct NameBox {
    int lines = 0;
    double textHeight = 0;
    double boxHeight = 0;
    double bodyWidth = 0;
    double labelWidth = 0;
  };
  static NameBox NameBoxFor(double textWidth);

  TTCustomAnnotationViewMK(std::shared_ptr<platform::PointAnnotation> annotation, const QString& reuseIdentifier,
                           const QString& title, int iconType);

  // The size the text takes, word-wrapped in a box 320 wide and 2000 high; zero for no text.
  static QSizeF getsize(const QString& text, const QFont& font, int lineBreakMode);

 private:
  void BuildStationMarker(const QString& title);
  void BuildMyPositionMarker(const QString& title);
};
