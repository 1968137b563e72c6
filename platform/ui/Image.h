#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

namespace platform {

// An image that remembers the resource name it was asked for, so code and tests can tell
// which picture a view shows. Sizes are in points: pixels divided by the scale ("@2x" files
// have scale 2). A picture from a file is read when it is first drawn, at the size it is drawn
// (only its header before), so screens full of pictures cost nothing until they show, and its
// pixels are let go when no copy that drew it is left.
class Image {
 public:
  Image() = default;

  // Looks the name up in the image folders of the resources: the name as given, then with
  // ".png", "@2x.png", ".jpg" and "@2x.jpg". A name that is not found still gives an image
  // that keeps the name (and has no pixels). When the file found is a "@2x" one and the same
  // folder holds the picture at scale 1 too (the name without "@2x", as PNG or JPEG), a draw
  // that the smaller file covers is read from that one: a screen of scale 1 then decodes a
  // quarter of the pixels. Found the other way round (the scale-1 file first), the "@2x" one is
  // the picture all the same.
  static Image Named(const QString& name);
  static Image WithImage(const QImage& pixels, double scale = 1.0, const QString& name = QString());
  // A file on disk; "@2x" in the file name means scale 2. Name() is the file's name, or `name`.
  static Image WithFile(const QString& path);
  static Image WithFile(const QString& path, const QString& name);
  // Folders searched by Named(), in order (":/resources/images" and ":/resources" by default).
  static void AddSearchFolder(const QString& folder);

  const QString& Name() const { return name_; }
  // All pixels (a file is decoded in full on first use).
  const QImage& Pixels() const;
  // For drawing into `devicePixels`: a picture larger than that comes decoded at that size.
  QImage PixelsFor(const QSize& devicePixels) const;
  // Lets go of the pixels this copy decoded from its file: a view off screen keeps only the
  // header. The next draw reads the file again, unless another copy still holds them.
  void LetGoOfPixels() const;
  double Scale() const { return scale_; }
  bool IsNull() const { return PixelSize().isEmpty(); }
  QSizeF Size() const;

  bool operator==(const Image& other) const;

 private:
  struct File;
  static std::shared_ptr<File> FileOfSize(const QString& path, const QSizeF& pixels);
  static std::shared_ptr<File> SiblingOfSize(const QString& stem, const QString& suffix, const QSizeF& pixels);
  static std::shared_ptr<File> SmallerSibling(const QString& path, const QSizeF& points);
  static void TakeLargerSibling(Image& image, const QString& path);
  QSize PixelSize() const;

  QString name_;
  QImage pixels_;
  std::shared_ptr<File> file_;  // shared by copies, so each file is decoded once at a time
  std::shared_ptr<File> smaller_;  // the same picture at scale 1, when there is one
  // The decoded pixels this copy drew, kept while it lives.
  mutable std::shared_ptr<const QImage> full_;
  mutable std::shared_ptr<const QImage> shown_;
  double scale_ = 1.0;
};

}  // namespace platform
