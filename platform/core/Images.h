#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStringList>

namespace platform {

// What a picture may be before anything of it is decoded, judged from its header alone.
struct PictureLimits {
  int maxSide;  // 0: any
  qint64 maxPixels;
  // Whether a picture whose data end before it does, or whose decoder fills in what it could not
  // read (JPEG), is refused; else the decoder shows what came.
  bool whole = false;
  // Whether the picture's bytes are held to what an honest photo of its pixels takes: its pixels
  // at the most an encoder writes a pixel in its format, and the metadata a photo carries.
  bool heldToPixels = false;
};
// Pictures a server sends or a page shows: no screen needs more; one cut short shows as far as it
// came.
inline constexpr PictureLimits kServerPictureLimits{4096, 16'000'000};
// Photos the citizen picks: more than any phone camera takes is not a photo, one cut short (a
// copy or download broken off) is not the photo he took, and one of far more bytes than its
// pixels need is none either (he picks it from anywhere on the disk).
inline constexpr PictureLimits kPickedPhotoLimits{0, 64'000'000, true, true};

// The most one decode may allocate, for every image reader of the process: the backstop behind
// the header checks. It holds the largest picture the app takes in, a picked photo decoded in
// full (64 megapixels at four bytes a pixel), and a server picture even at eight bytes a pixel.
inline constexpr int kPictureAllocationLimitMB = 256;
static_assert(kPickedPhotoLimits.maxPixels * 4 <= qint64(kPictureAllocationLimitMB) * 1024 * 1024);
static_assert(kServerPictureLimits.maxPixels * 8 <= qint64(kPictureAllocationLimitMB) * 1024 * 1024);
// Puts kPictureAllocationLimitMB in force; the app calls it once at start.
void LimitPictureAllocations();

// The largest picture the decoder will really make of the one in `reader`, as far as its header
// tells (an invalid size when it tells none). Only JPEG, PNG, GIF, BMP and icons (ICO, CUR) are
// decoded, known by their first bytes: `reader` is held to that format, so no other reader the
// machine has ever takes the bytes, and any other format tells no size. Mostly the size the
// header claims; a GIF is painted onto its whole logical screen, however small its frame; an
// icon's directory claims at most 256 x 256, but a PNG inside it is decoded at its own size.
// Asked first of a fresh reader, whose device holds the picture from its start.
QSize DecodedSize(QImageReader& reader);

// Whether the picture in `reader` decodes to a size within `limits` (DecodedSize); a header that
// tells no size, and a format the app does not decode, are refused as well. So is a picture whose
// decoding would cost far more than its pixels, judged from its bytes before any decoder reads
// them: a JPEG of far more scans than an encoder writes, or coded arithmetically; a PNG (also in an
// icon) with a chunk that tells more bytes than there are or more than a picture carries, or a text
// whose keyword never ends, or whose image data take, or whose compressed text and profile take or
// inflate to, far more than its pixels need (what its image data inflate to is not weighed here:
// ReadPicture never inflates past the rows); a GIF whose first frame's image data are far longer,
// or paint far more pixels, than the frame has; a picture carrying more metadata in all than a
// photo does. With `limits.heldToPixels`, a picture of far more bytes than an honest photo of its
// pixels takes is refused too; with `limits.whole`, a JPEG whose data end before its end marker, a
// GIF whose first frame is cut short or that has no trailer, a BMP shorter than its pixel data. A
// JPEG or PNG on a device that cannot seek is not looked over, and
// is refused (the app's own pictures, in its resources, are not looked over either). With
// `pixelBudget`, the picture's pixels must also fit in what is left of it, and are taken from it
// when they do.
// Every decode of a picture the app did not draw itself asks this first, of a fresh reader, and
// then decodes with ReadPicture.
bool HeaderWithinLimits(QImageReader& reader, const PictureLimits& limits, qint64* pixelBudget = nullptr);
// The picture in `reader` decoded, as reader.read() decodes it, for a picture HeaderWithinLimits
// let through (or one left as it was since): a PNG, alone or in an icon, is handed to its decoder
// with its image data inflated only as far as its rows reach (libpng inflates the data to its end,
// however far past the rows it goes; HeaderWithinLimits does not weigh it). The reader's scaled
// size and orientation are kept; a null image on failure, with the reason in `error`.
QImage ReadPicture(QImageReader& reader, QString* error = nullptr);

// A picture file opened to be judged (HeaderWithinLimits, of Reader()) and decoded (Read). One of
// a megabyte at most is read whole at once, then judged and decoded from memory: on the file, each
// of the judge's seeks and small reads (dozens for an icon) asks the system, which costs a small
// picture a fifth or more of its decode. A larger file is read where it lies, and so are the app's
// own pictures (its resources, in memory already).
class PictureFile {
 public:
  explicit PictureFile(const QString& path);
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;
  // The file itself: open, unless it could not be opened (Reader() then tells why).
  const QFile& File() const { return file_; }
  // A fresh reader of the picture.
  QImageReader& Reader() { return reader_; }
  // The picture decoded by ReadPicture, with the pixel ratio Qt's reader gives a file of its name
  // ("name@2x.png": 2).
  QImage Read(QString* error = nullptr);

 private:
  QFile file_;
  QBuffer memory_;
  QImageReader reader_;
};

// JPEG at a quality between 0 and 1, as the phone's API takes it.
QByteArray EncodeJpeg(const QImage& image, double quality);
// A null image for bytes that are no picture or one beyond the limits (see HeaderWithinLimits).
QImage DecodeImage(const QByteArray& bytes, const PictureLimits& limits = kServerPictureLimits,
                   qint64* pixelBudget = nullptr);
// Scales so that the longer side, in points, is at most maxSide (sizes round to the nearest
// pixel; the result has pixel ratio 1);
// maxSide 0, or an image already small enough, comes back unchanged.
QImage DownscaleToMaxSide(const QImage& image, int maxSide);
// The image turned clockwise by `degrees` about its centre, at the same pixel size (corners
// that leave the frame are cut, uncovered ones are transparent).
QImage RotatedByDegrees(const QImage& image, double degrees);
// The size DownscaleToMaxSide gives an image of `size`.
QSize DownscaledSize(const QSize& size, int maxSide);
// Reads a picture file, turned upright by its orientation tag. With `atLeast` > 0 a larger
// picture is decoded at a reduced size where the decoder can do that cheaply (JPEG: 1/2, 1/4,
// 1/8), never below `atLeast` and so that DownscaleToMaxSide(..., atLeast) gives the same size
// as from the full picture. With `limits.whole` a JPEG is decoded by the app's own libjpeg decoder,
// to the image Qt's reader gives, and refused when libjpeg tells of data lost at any point
// (pictures/JpegDecoder.h). A failure, or a picture beyond `limits`, leaves a null image and the
// reason in `error`.
QImage ReadImageFile(const QString& path, const PictureLimits& limits, int atLeast = 0, QString* error = nullptr);

// The file names a photo chooser offers: those of the photo formats among the ones decoded
// ("*.jpg", "*.png", ...; icons left out).
QStringList PhotoFilePatterns();
// Whether the file at `path` starts as a picture of a format the app decodes; says nothing of
// its size or whether the rest of it is sound.
bool IsPictureFormatTheAppReads(const QString& path);

}  // namespace platform
