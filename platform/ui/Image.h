#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

namespace platform {

// An image that remembers the resource name it was asked for, so code and tests can tell
// which picture a view shows. Sizes are in points: pixels divided by the scale ("@2x" files
// have scale 2).
class Image {
 public:
  Image() = default;

  // Looks the name up in the image folders of the resources: the name as given, then with
  // ".png", "@2x.png", ".jpg" and "@2x.jpg". A name that is not found still gives an image
  // that keeps the name (and has no pixels).
  static Image Named(const QString& name);
  static Image WithImage(const QImage& pixels, double scale = 1.0, const QString& name = QString());
  // A file on disk; "@2x" in the file name means scale 2.
  static Image WithFile(const QString& path);
  // Folders searched by Named(), in order (":/resources/images" and ":/resources" by default).
  static void AddSearchFolder(const QString& folder);

  const QString& Name() const { return name_; }
  const QImage& Pixels() const { return pixels_; }
  double Scale() const { return scale_; }
  bool IsNull() const { return pixels_.isNull(); }
  QSizeF Size() const;

  bool operator==(const Image& other) const { return name_ == other.name_ && pixels_ == other.pixels_; }

 private:
  QString name_;
  QImage pixels_;
  double scale_ = 1.0;
};

}  // namespace platform
