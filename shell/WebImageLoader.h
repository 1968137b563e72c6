#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace platform {
class Image;
class ImageView;
}  // namespace platform

// Pictures from web addresses for any image view, through a file cache in the Library folder
// (one folder per kind of picture, one file per address, never expired), and the audit marks
// of the correction screens.
class WebImageLoader {
 public:
  // Gets the picture that arrived, or a null image when nothing could be loaded.
  using Block = std::function<void(const QImage&)>;

  // Shows the placeholder now; the picture (or no image, when loading fails) replaces it on a
  // later turn of the main loop. Nothing reaches a view that is gone by then, nor one that has
  // been given any other picture since (another address, a fixed picture, none, a photo taken),
  // nor their blocks; the picture is cached all the same. A view given the cached file fetches
  // the picture again should the file be gone when it is drawn.
  static void setWebImage(platform::ImageView* view, const QString& address, const platform::Image& placeHolder,
                          const QString& downloadFileName);
  static void setWebImage(platform::ImageView* view, const QString& address, const platform::Image& placeHolder,
                          const QString& downloadFileName, Block block);

  // The audit mark of a type (0, 1, 3 to 8); other types leave the view as it is.
  static void InitImageRightOrError(platform::ImageView* view, int type);

  // The cache file of an address: "<Library>/<folder>/<hash>"; nothing when the folder name
  // would lead outside Library.
  static std::optional<QString> CacheFilePath(const QString& address, const QString& folder);
  // A stable 32-bit hash of the address text (FNV-1a over its UTF-8 bytes).
  static quint32 AddressHash(const QString& address);
};
