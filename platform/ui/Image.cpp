#include "platform/ui/Image.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QStringList>
#include <optional>
#include <sys/stat.h>

#include "platform/core/Images.h"

namespace platform {

namespace {

// Which file a path led to, and as it was: its inode, size and last change. A file written or
// replaced since shows another (the change time moves with every write, and a file written anew
// beside and renamed over is another inode). Resources never change.
struct FileState {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec changed{};
  bool operator==(const FileState& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};
std::optional<FileState> StateOf(const QFile& file) {
  if (file.fileName().startsWith(QLatin1Char(':'))) return FileState{};
  struct stat info {};
  if (file.handle() < 0 || fstat(file.handle(), &info) != 0) return std::nullopt;
  return FileState{info.st_dev, info.st_ino, info.st_size, info.st_ctim};
}

}  // namespace

// What is known of a file for as long as the app runs (the named pictures are kept). Its
// decoded pixels live only while some copy of the image that drew them is alive (a view showing
// it); copies drawn at the same time share one decode.
struct Image::File {
  // The state is taken once the file is open (and a small one read): a change after that is
  // not in what is judged, and is seen when drawn.
  explicit File(QString filePath) : path(std::move(filePath)) {
    PictureFile picture(path);
    if (!picture.File().isOpen()) return;
    const std::optional<FileState> state = StateOf(picture.File());
    if (!HeaderWithinLimits(picture.Reader(), kServerPictureLimits)) return;
    size = DecodedSize(picture.Reader());
    judged = state;
  }
  // Read again when drawn: a downloaded file may have been replaced since, and is then judged
  // again (the one judged is not). A null image when it no longer is a picture within the limits.
  QImage Decode(const QSize& scaledSize = QSize()) const {
    PictureFile picture(path);
    if (!picture.File().isOpen()) return QImage();
    const std::optional<FileState> state = StateOf(picture.File());
    QImageReader& reader = picture.Reader();
    if ((!state || state != judged) && !HeaderWithinLimits(reader, kServerPictureLimits)) return QImage();
    if (scaledSize.isValid()) reader.setScaledSize(scaledSize);
    return picture.Read();
  }
  QString path;
  QSize size;  // what the decoder makes of it; invalid when the file is not a picture or beyond the limits
  std::optional<FileState> judged;  // the file as it was when found within the limits
  std::weak_ptr<const QImage> full;   // decoded in full
  std::weak_ptr<const QImage> shown;  // the last size drawn at, when smaller than the file
};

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

// The file at `path`, when there is one holding a picture of `pixels`.
std::shared_ptr<Image::File> Image::FileOfSize(const QString& path, const QSizeF& pixels) {
  if (!QFileInfo::exists(path)) return nullptr;
  auto file = std::make_shared<File>(path);
  if (file->size.isEmpty() || QSizeF(file->size) != pixels) return nullptr;
  return file;
}

// The suffixes the other file of a picture may have: its own, else PNG or JPEG (a large picture
// drawn as it is, such as the start pictures at scale 1, decodes several times faster as JPEG).
static QStringList SiblingSuffixes(const QString& suffix) {
  QStringList suffixes{suffix};
  for (const QString other : {QStringLiteral("png"), QStringLiteral("jpg")}) {
    if (other.compare(suffix, Qt::CaseInsensitive) != 0) suffixes.append(other);
  }
  return suffixes;
}

// The first of a picture's possible files, stem + "." + suffix, that holds a picture of `pixels`.
std::shared_ptr<Image::File> Image::SiblingOfSize(const QString& stem, const QString& suffix, const QSizeF& pixels) {
  for (const QString& candidate : SiblingSuffixes(suffix)) {
    if (auto file = FileOfSize(stem + QLatin1Char('.') + candidate, pixels)) return file;
  }
  return nullptr;
}

// The scale-1 file beside a "@2x"/"@3x" one, when it shows the same picture (same size in points).
std::shared_ptr<Image::File> Image::SmallerSibling(const QString& path, const QSizeF& points) {
  if (ScaleOfFile(path) <= 1.0) return nullptr;
  const QFileInfo info(path);
  const QString base = info.completeBaseName();
  return SiblingOfSize(info.path() + QLatin1Char('/') + base.left(base.size() - 3), info.suffix(), points);
}

// A scale-1 file with the same picture at scale 2 beside it (its name with "@2x", twice the
// pixels): the larger file is the picture, the found one serves the draws it covers.
void Image::TakeLargerSibling(Image& image, const QString& path) {
  const QFileInfo info(path);
  auto file = SiblingOfSize(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x"), info.suffix(),
                            QSizeF(image.file_->size * 2));
  if (!file) return;
  image.smaller_ = std::move(image.file_);
  image.file_ = std::move(file);
  image.scale_ = 2.0;
}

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
        auto file = std::make_shared<File>(path);
        if (file->size.isEmpty()) continue;
        image.file_ = std::move(file);
        image.scale_ = ScaleOfFile(path);
        image.smaller_ = SmallerSibling(path, image.Size());
        if (image.scale_ == 1.0) TakeLargerSibling(image, path);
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

Image Image::WithFile(const QString& path) { return WithFile(path, QFileInfo(path).fileName()); }

Image Image::WithFile(const QString& path, const QString& name) {
  Image image;
  image.name_ = name;
  auto file = std::make_shared<File>(path);
  if (!file->size.isEmpty()) image.file_ = std::move(file);
  image.scale_ = ScaleOfFile(path);
  return image;
}

QSize Image::PixelSize() const {
  if (!pixels_.isNull()) return pixels_.size();
  return file_ ? file_->size : QSize();
}

const QImage& Image::Pixels() const {
  if (!file_ || !pixels_.isNull()) return pixels_;
  if (!full_) full_ = file_->full.lock();
  if (!full_) {
    full_ = std::make_shared<const QImage>(file_->Decode());
    file_->full = full_;
  }
  shown_.reset();
  return *full_;
}

void Image::LetGoOfPixels() const {
  full_.reset();
  shown_.reset();
}

QImage Image::PixelsFor(const QSize& devicePixels) const {
  if (!file_ || !pixels_.isNull() || devicePixels.isEmpty()) return Pixels();
  // A draw the scale-1 file covers is read from it, however large the other file is.
  const bool fromSmaller = smaller_ && devicePixels.width() <= smaller_->size.width() &&
                           devicePixels.height() <= smaller_->size.height();
  if (!fromSmaller) {
    if (devicePixels.width() >= file_->size.width() || devicePixels.height() >= file_->size.height())
      return Pixels();
    // Once decoded in full (for anyone), the full picture serves every size.
    if (!full_) full_ = file_->full.lock();
    if (full_) return Pixels();
  }
  File& file = fromSmaller ? *smaller_ : *file_;
  if (!shown_ || shown_->size() != devicePixels) {
    shown_ = file.shown.lock();
    if (!shown_ || shown_->size() != devicePixels) {
      QImage decoded = file.Decode(devicePixels == file.size ? QSize() : devicePixels);
      if (decoded.isNull()) return Pixels();
      shown_ = std::make_shared<const QImage>(std::move(decoded));
      file.shown = shown_;
    }
  }
  return *shown_;
}

bool Image::operator==(const Image& other) const {
  if (name_ != other.name_) return false;
  if (file_ == other.file_ && pixels_.isNull() == other.pixels_.isNull() && file_) return true;
  return Pixels() == other.Pixels();
}

void Image::AddSearchFolder(const QString& folder) {
  if (!SearchFolders().contains(folder)) SearchFolders().append(folder);
}

QSizeF Image::Size() const {
  const QSize pixels = PixelSize();
  if (pixels.isEmpty()) return QSizeF(0, 0);
  return QSizeF(pixels.width() / scale_, pixels.height() / scale_);
}

}  // namespace platform
