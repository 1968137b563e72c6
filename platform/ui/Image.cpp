#include "platform/ui/Image.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace platform {

namespace {

QStringList& SearchFolders() {
  static QStringList folders{QStringLiteral(":/resources/images"), QStringLiteral(":/resources")};
  return folders;
}

double ScaleOfFile(const QString& path) {
  const QString base = QFileInfo(path).completeBaseName();
  if (base.endsWith(QLatin1String("@3x"))) return 3.0;
  if (base.endsWith(QLatin1String("@2x"))) return 2.0;
  return 1.0;
}

QStringList Candidates(const QString& name) {
  const QString suffix = QFileInfo(name).suffix().toLower();
  static const QStringList kImageSuffixes{"png", "jpg", "jpeg", "gif", "bmp"};
  if (kImageSuffixes.contains(suffix)) {
    const QString stem = name.left(name.size() - suffix.size() - 1);
    return {name, stem + QStringLiteral("@2x.") + QFileInfo(name).suffix()};
  }
  return {name + QStringLiteral(".png"), name + QStringLiteral("@2x.png"), name + QStringLiteral(".jpg"),
          name + QStringLiteral("@2x.jpg"), name};
}

}  // namespace

Image Image::Named(const QString& name) {
  // Resources never change while the app runs.
  static QHash<QString, Image> cache;
  if (auto it = cache.constFind(name); it != cache.constEnd()) return *it;
  Image image;
  image.name_ = name;
  if (!name.isEmpty()) {
    for (const QString& folder : SearchFolders()) {
      for (const QString& candidate : Candidates(name)) {
        const QString path = folder + QLatin1Char('/') + candidate;
        if (!QFileInfo::exists(path)) continue;
        QImage pixels(path);
        if (pixels.isNull()) continue;
        image.pixels_ = pixels;
        image.scale_ = ScaleOfFile(path);
        break;
      }
      if (!image.IsNull()) break;
    }
  }
  cache.insert(name, image);
  return image;
}

Image Image::WithImage(const QImage& pixels, double scale, const QString& name) {
  Image image;
  image.pixels_ = pixels;
  image.scale_ = scale > 0 ? scale : 1.0;
  image.name_ = name;
  return image;
}

Image Image::WithFile(const QString& path) {
  Image image;
  image.name_ = QFileInfo(path).fileName();
  image.pixels_ = QImage(path);
  image.scale_ = ScaleOfFile(path);
  return image;
}

void Image::AddSearchFolder(const QString& folder) {
  if (!SearchFolders().contains(folder)) SearchFolders().append(folder);
}

QSizeF Image::Size() const {
  if (pixels_.isNull()) return QSizeF(0, 0);
  return QSizeF(pixels_.width() / scale_, pixels_.height() / scale_);
}

}  // namespace platform
