#include "platform/core/pictures/JpegDecoder.h"

#include <QColorSpace>
#include <QImageReader>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

// After <cstdio>: libjpeg's header names FILE and size_t without declaring them.
#include <jpeglib.h>
// After jpeglib.h: its messages depend on what the library was built with.
#include <jerror.h>

#include "platform/core/pictures/Refusals.h"

namespace platform::pictures {

namespace {

// libjpeg's warnings of data lost or broken: it fills in what it could not read (grey, or whatever
// the broken codes give) and goes on. The others lose nothing: bytes skipped before a marker, the
// end marker too (some cameras and scanners pad there, or write a stray byte between segments), a
// JFIF revision or Adobe colour transform it does not know (it decodes as the usual one), scan
// parameters a sequential picture does not use (it disregards them; some baseline files hold zeros
// there), and two it gives only to callers that ask (a profile read apart, rows asked past the end).
constexpr int kDataLostWarnings[] = {
    JWRN_JPEG_EOF,           // the data end before the picture
    JWRN_HIT_MARKER,         // a scan's data end before its blocks
    JWRN_HUFF_BAD_CODE,      // a code no table holds
    JWRN_ARITH_BAD_CODE,     // the same, coded arithmetically
    JWRN_MUST_RESYNC,        // a restart marker missing: the blocks up to the next one are lost
    JWRN_BOGUS_PROGRESSION,  // a scan refining what never came (a scan dropped or broken)
};

// Qt's RGB32 in memory, a byte a channel: B, G, R, then FF.
constexpr J_COLOR_SPACE kRgb32Order = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
// Rows asked of libjpeg at once (it gives up to as many as a row of blocks holds).
constexpr JDIMENSION kRowsAtOnce = 16;
constexpr qint64 kReadBytes = 64 * 1024;

struct Errors {
  jpeg_error_mgr manager;  // first: libjpeg hands its methods a pointer to it
  std::jmp_buf exit;
  bool dataLost = false;
  const char* why = nullptr;  // a failure told in the app's words, not libjpeg's
};

Errors& ErrorsOf(j_common_ptr info) { return *reinterpret_cast<Errors*>(info->err); }

constexpr char kTooLargeToDecode[] = "picture too large to decode";

// libjpeg fails for want of a backing store (it is built without one) only when a buffer of the
// whole frame does not fit in the memory it is given: the picture needs more than it may take.
[[noreturn]] void Exit(j_common_ptr info) {
  Errors& errors = ErrorsOf(info);
  if (errors.manager.msg_code == JERR_NO_BACKING_STORE) errors.why = kTooLargeToDecode;
  std::longjmp(errors.exit, 1);
}

// Hears every warning (libjpeg's own passes on only the first); the first of data lost ends the
// decode, which would only fill in more.
void Hear(j_common_ptr info, int level) {
  if (level >= 0) return;  // a trace
  Errors& errors = ErrorsOf(info);
  ++errors.manager.num_warnings;
  const int code = errors.manager.msg_code;
  if (std::find(std::begin(kDataLostWarnings), std::end(kDataLostWarnings), code) == std::end(kDataLostWarnings)) return;
  errors.dataLost = true;
  std::longjmp(errors.exit, 1);
}

void Quiet(j_common_ptr) {}

// The device read kReadBytes at a time.
struct Source {
  jpeg_source_mgr manager;  // first, as above
  QIODevice* device;
  JOCTET* bytes;  // kReadBytes of them
};

Source& SourceOf(j_decompress_ptr info) { return *reinterpret_cast<Source*>(info->src); }

void Begin(j_decompress_ptr) {}
void End(j_decompress_ptr) {}

boolean Fill(j_decompress_ptr info) {
  Source& source = SourceOf(info);
  qint64 read = source.device->read(reinterpret_cast<char*>(source.bytes), kReadBytes);
  if (read <= 0) {
    // As libjpeg's own sources do: warn, and end the picture there.
    WARNMS(info, JWRN_JPEG_EOF);
    source.bytes[0] = 0xff;
    source.bytes[1] = JPEG_EOI;
    read = 2;
  }
  source.manager.next_input_byte = source.bytes;
  source.manager.bytes_in_buffer = static_cast<size_t>(read);
  return TRUE;
}

void Skip(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  Source& source = SourceOf(info);
  jpeg_source_mgr& manager = source.manager;
  if (static_cast<size_t>(count) <= manager.bytes_in_buffer) {
    manager.next_input_byte += count;
    manager.bytes_in_buffer -= static_cast<size_t>(count);
    return;
  }
  const qint64 beyond = count - static_cast<qint64>(manager.bytes_in_buffer);
  manager.next_input_byte += manager.bytes_in_buffer;
  manager.bytes_in_buffer = 0;
  source.device->skip(beyond);  // past the end, the next fill finds none
}

// The profile Qt's reader reads: every APP2 marker's past its name and numbering, in order.
QByteArray ColourProfile(const jpeg_decompress_struct& info) {
  QByteArray profile;
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
    if (marker->marker == JPEG_APP0 + 2 && marker->data_length > 128 + 4 + 14 &&
        std::memcmp(marker->data, "ICC_PROFILE", 12) == 0) {
      profile.append(reinterpret_cast<const char*>(marker->data) + 14, marker->data_length - 14);
    }
  }
  return profile;
}

// Everything libjpeg's long jump may leave behind: kept outside the frame that sets it.
struct Decoding {
  jpeg_decompress_struct info{};
  Errors errors{};
  Source source{};
  std::unique_ptr<JOCTET[]> bytes{new JOCTET[kReadBytes]};
  QImage image;
  QByteArray profile;  // read with the header: finishing the decode lets go of the markers
};

// Decodes into `d.image`, as Qt's reader would at its default quality; false when libjpeg fails,
// or warns of data lost, or the picture, or libjpeg's own memory for it, is more than the reader's
// allocation limit.
bool Decode(Decoding& d, const QSize& scaledSize) {
  jpeg_decompress_struct& info = d.info;
  if (setjmp(d.errors.exit)) return false;
  jpeg_create_decompress(&info);
  // A progressive picture (or one of a scan for each component) is held whole as coefficients
  // while its scans come, 128 bytes a block of 8 x 8 of each component, whatever size it is
  // decoded at: 374 MB for 8000 x 7800 none subsampled, more than its pixels. libjpeg keeps to the
  // limit Qt's reader is held to, and fails at the start of the decode, before reading a scan,
  // when that buffer does not fit in it.
  if (const int limitMB = QImageReader::allocationLimit(); limitMB > 0) info.mem->max_memory_to_use = long(limitMB) * 1024 * 1024;
  d.source.manager.init_source = Begin;
  d.source.manager.fill_input_buffer = Fill;
  d.source.manager.skip_input_data = Skip;
  d.source.manager.resync_to_restart = jpeg_resync_to_restart;
  d.source.manager.term_source = End;
  info.src = &d.source.manager;
  jpeg_save_markers(&info, JPEG_APP0 + 2, 0xffff);  // colour profiles
  jpeg_read_header(&info, TRUE);
  d.profile = ColourProfile(info);
  // Qt's reduction: the least of 1/8 to 8/8 that is not below the size asked, then scaled to it.
  if (!scaledSize.isEmpty() && info.image_width && info.image_height) {
    const double factor = std::min(double(info.image_width) / scaledSize.width(), double(info.image_height) / scaledSize.height());
    info.scale_num = qBound(1, qCeil(8 / factor), 8);
    info.scale_denom = 8;
  }
  QImage::Format format = QImage::Format_RGB32;
  switch (info.out_color_space) {
    case JCS_GRAYSCALE:
      format = QImage::Format_Grayscale8;
      break;
    case JCS_RGB:
      info.out_color_space = kRgb32Order;  // straight into the image's rows
      break;
    case JCS_CMYK:
      break;
    default:
      d.errors.why = "picture of colours the decoder does not take";
      return false;
  }
  jpeg_calc_output_dimensions(&info);
  if (!QImageIOHandler::allocateImage(QSize(int(info.output_width), int(info.output_height)), format, &d.image)) {
    d.errors.why = kTooLargeToDecode;
    return false;
  }
  const bool cmyk = info.out_color_space == JCS_CMYK;
  const JSAMPARRAY cmykRow =
      cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4, 1) : nullptr;
  jpeg_start_decompress(&info);
  uchar* const bits = d.image.bits();
  const qsizetype stride = d.image.bytesPerLine();
  while (info.output_scanline < info.output_height) {
    const JDIMENSION first = info.output_scanline;
    if (cmyk) {
      jpeg_read_scanlines(&info, cmykRow, 1);
      // Qt's conversion, for Adobe's inverted CMYK.
      const JSAMPLE* in = cmykRow[0];
      auto* out = reinterpret_cast<QRgb*>(bits + first * stride);
      for (JDIMENSION x = 0; x < info.output_width; ++x, in += 4) {
        const int k = in[3];
        out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
      }
      continue;
    }
    JSAMPROW rows[kRowsAtOnce];
    const JDIMENSION count = std::min(kRowsAtOnce, info.output_height - first);
    for (JDIMENSION i = 0; i < count; ++i) rows[i] = bits + (first + i) * stride;
    jpeg_read_scanlines(&info, rows, count);
  }
  jpeg_finish_decompress(&info);
  return true;
}

// The image turned as Qt's reader turns it.
QImage Turned(QImage image, QImageIOHandler::Transformations transformation) {
  if (transformation == QImageIOHandler::TransformationRotate270) return image.transformed(QTransform().rotate(270));
  if (transformation & (QImageIOHandler::TransformationMirror | QImageIOHandler::TransformationFlip)) {
    image = std::move(image).mirrored(transformation & QImageIOHandler::TransformationMirror,
                                      transformation & QImageIOHandler::TransformationFlip);
  }
  if (transformation & QImageIOHandler::TransformationRotate90) image = image.transformed(QTransform().rotate(90));
  return image;
}

}  // namespace

QImage DecodeWholeJpeg(QIODevice& device, const QSize& scaledSize, QImageIOHandler::Transformations transformation,
                       QString* error) {
  auto d = std::make_unique<Decoding>();
  d->info.err = jpeg_std_error(&d->errors.manager);
  d->errors.manager.error_exit = Exit;
  d->errors.manager.emit_message = Hear;
  d->errors.manager.output_message = Quiet;
  d->source.device = &device;
  d->source.bytes = d->bytes.get();
  const bool decoded = Decode(*d, scaledSize);
  if (!decoded) {
    if (error) {
      char message[JMSG_LENGTH_MAX] = {};
      if (!d->errors.dataLost && !d->errors.why) d->errors.manager.format_message(reinterpret_cast<j_common_ptr>(&d->info), message);
      *error = d->errors.dataLost ? QLatin1String(kDataLost)
               : d->errors.why    ? QLatin1String(d->errors.why)
                                  : QString::fromLatin1(message);
    }
    jpeg_destroy_decompress(&d->info);
    return QImage();
  }
  QImage image = std::move(d->image);
  if (scaledSize.isValid() && scaledSize != image.size()) {
    image = image.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (d->info.density_unit == 1) {  // dots an inch
    image.setDotsPerMeterX(int(100. * d->info.X_density / 2.54));
    image.setDotsPerMeterY(int(100. * d->info.Y_density / 2.54));
  } else if (d->info.density_unit == 2) {  // dots a centimetre
    image.setDotsPerMeterX(int(100. * d->info.X_density));
    image.setDotsPerMeterY(int(100. * d->info.Y_density));
  }
  if (!d->profile.isEmpty()) image.setColorSpace(QColorSpace::fromIccProfile(d->profile));
  jpeg_destroy_decompress(&d->info);
  if (image.isNull()) {
    if (error) *error = QStringLiteral("picture could not be scaled");
    return image;
  }
  return Turned(std::move(image), transformation);
}

}  // namespace platform::pictures
