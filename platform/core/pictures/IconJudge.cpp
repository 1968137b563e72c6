#include "platform/core/pictures/IconJudge.h"

#include <QByteArray>
#include <QtEndian>
#include <limits>

#include "platform/core/pictures/ForwardBytes.h"

namespace platform::pictures {

namespace {

// An icon (or cursor) file: a directory of 16-byte entries after a 6-byte header, each entry
// giving the size in one byte (0 meaning 256) and where its picture lies. A picture stored as a
// BMP is cut to 256 by the decoder; one stored as a PNG is decoded at the PNG's own size.
constexpr qint64 kIconHeaderBytes = 6;
constexpr qint64 kIconEntryBytes = 16;

// Where entry `index` of the icon on `device` says its picture lies, and how many bytes of it the
// decoder reads; nothing when the directory ends first.
struct IconEntry {
  quint32 offset;
  quint32 bytes;
};
std::optional<IconEntry> IconEntryAt(QIODevice& device, int index) {
  const QByteArray entry = ReadAt(device, kIconHeaderBytes + kIconEntryBytes * index, kIconEntryBytes);
  if (entry.size() < kIconEntryBytes) return std::nullopt;
  return IconEntry{qFromLittleEndian<quint32>(entry.constData() + 12), qFromLittleEndian<quint32>(entry.constData() + 8)};
}

}  // namespace

std::optional<QSize> PngInIconSize(QIODevice& device, int index) {
  const std::optional<IconEntry> entry = IconEntryAt(device, index);
  if (!entry) return QSize();
  // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
  const QByteArray png = ReadAt(device, entry->offset, 24);
  if (!png.startsWith(kPngSignature)) return std::nullopt;
  if (png.size() < 24 || png.mid(12, 4) != "IHDR") return QSize();
  const quint32 width = qFromBigEndian<quint32>(png.constData() + 16);
  const quint32 height = qFromBigEndian<quint32>(png.constData() + 20);
  constexpr quint32 kMaxSide = std::numeric_limits<int>::max();
  if (width > kMaxSide || height > kMaxSide) return QSize();
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

std::optional<PngPlace> PngInIcon(QIODevice& device, int index) {
  const std::optional<IconEntry> entry = IconEntryAt(device, index);
  if (!entry || ReadAt(device, entry->offset, kPngSignature.size()) != kPngSignature) return std::nullopt;
  return PngPlace{entry->offset, entry->bytes};
}

}  // namespace platform::pictures
