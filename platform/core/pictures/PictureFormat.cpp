#include "platform/core/pictures/PictureFormat.h"

#include <QByteArrayView>

#include "platform/core/pictures/ForwardBytes.h"

namespace platform::pictures {

namespace {

// The formats the app decodes, known by their first bytes and named as Qt's readers name them.
// Whatever else a machine's plugins can read (vector drawings, TIFF, WebP, the portable maps...)
// is refused before any decoder sees it: their real size is unknown until they are decoded.
struct PictureFormat {
  QByteArrayView signature;
  const char* name;
};
const PictureFormat kPictureFormats[] = {
    {QByteArrayView("\xff\xd8\xff", 3), "jpeg"}, {QByteArrayView("\x89PNG\r\n\x1a\n", 8), "png"},
    {QByteArrayView("GIF87a", 6), "gif"},        {QByteArrayView("GIF89a", 6), "gif"},
    {QByteArrayView("BM", 2), "bmp"},            {QByteArrayView("\0\0\1\0", 4), "ico"},
    {QByteArrayView("\0\0\2\0", 4), "cur"},
};
constexpr qint64 kLongestSignature = 8;

}  // namespace

QByteArray FormatOf(QIODevice& device) {
  const QByteArray head = device.isSequential() ? device.peek(kLongestSignature) : ReadAt(device, 0, kLongestSignature);
  for (const PictureFormat& format : kPictureFormats) {
    if (head.startsWith(format.signature)) return QByteArray(format.name);
  }
  return {};
}

QByteArray HoldToFormat(QImageReader& reader) {
  QIODevice* device = reader.device();
  if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))) return {};
  const QByteArray format = FormatOf(*device);
  if (format.isEmpty()) return {};
  reader.setFormat(format);
  reader.setAutoDetectImageFormat(false);
  return format;
}

}  // namespace platform::pictures
