#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include "platform/core/Images.h"

namespace testing_support {

// `image` as the Qt writer of `format` ("PNG", "JPEG", ...) writes it.
QByteArray Encoded(const QImage& image, const char* format);
// A picture of `size` shading from blue to sand, corner to corner.
QImage Gradient(const QSize& size);
// A PNG of `size` in one colour.
QByteArray PngBytes(const QSize& size, const QColor& colour = Qt::blue);
// A JPEG of a few hundred bytes whose header claims `size`: the pixel data is that of a tiny
// picture, so a decoder that trusts the header builds the whole claimed size.
QByteArray JpegClaiming(const QSize& size);
// A whole JPEG of `size`, flat, in a quarter of a byte for each block of 8 x 8 pixels (250 KB at
// 64 megapixels, grey): grey, or of `components` (3: YCbCr; 4: CMYK) of which the first is sampled
// `sampling` times as densely as the others each way (1: none subsampled; 2: 4:2:0). Progressive,
// it holds only its first scan (every component's DC coefficients), an eighth of a byte a block.
QByteArray FlatJpeg(const QSize& size, int components = 1, int sampling = 1, bool progressive = false);
// An icon file (a cursor with `cursor`) of one entry holding `picture` (a PNG, say) whose
// directory claims `claimedSide` a side (256 at most, which the directory writes as 0).
QByteArray IconAround(const QByteArray& picture, int claimedSide = 16, bool cursor = false);
// A PNG of a few dozen bytes whose header (checksum and all) claims `size`.
QByteArray PngClaiming(const QSize& size);
// A BMP of a few dozen bytes whose header claims `size`.
QByteArray BmpClaiming(const QSize& size);
// A GIF of 35 bytes: a logical screen of `screen` and one frame of one pixel at `frameAt`.
QByteArray GifOfOnePixel(const QSize& screen, const QPoint& frameAt = QPoint());

struct NamedPicture {
  QString name;
  QByteArray bytes;
};
// A picture of a few dozen bytes in each format the app decodes from which the decoder makes
// `size`, whatever the frame or directory inside says.
QList<NamedPicture> PicturesMaking(const QSize& size);
// PicturesMaking of the sizes just beyond `limits`: one past the longest side, one row past the
// pixel count.
QList<NamedPicture> PicturesBeyond(const platform::PictureLimits& limits);
// Small, sound pictures in formats Qt itself reads but the app does not.
QList<NamedPicture> PicturesOfOtherFormats();

// Pictures whose decoding costs far more than their pixels: the makers below build them (a few
// megabytes at most) and the honest pictures they are told from.

// A JPEG of `image` as Qt writes it progressively (libjpeg's simple progression).
QByteArray ProgressiveJpeg(const QImage& image, int quality = 75);
// A progressive `jpeg` with its smallest scan of the first component's AC coefficients sent
// `repeats` times more before its end. libjpeg only warns of an inconsistent progression and
// passes over every block of the picture again for each.
QByteArray WithScanRepeated(const QByteArray& jpeg, int repeats);

// A JPEG's segments after its start marker, up to its end marker or where they break off.
struct JpegSegment {
  uchar marker;
  qsizetype at;     // its FF
  qsizetype coded;  // past its length's bytes: where a scan's coded data start
  qsizetype end;    // past it, and a scan's coded data
};
QList<JpegSegment> JpegSegments(const QByteArray& jpeg);
// Photos a decoder may warn of, from `jpeg` as Qt writes it (JFIF first): telling JFIF revision
// `major`.`minor` (libjpeg warns of any but 1, and decodes it all the same)...
QByteArray WithJfifRevision(const QByteArray& jpeg, int major, int minor);
// ...with `bytes` before its first segment `marker` (libjpeg skips them, with a warning)...
QByteArray WithBytesBefore(const QByteArray& jpeg, uchar marker, const QByteArray& bytes);
// ...with `count` bytes of its first scan's coded data made zeros, from `fraction` of the way in...
QByteArray WithZerosInScan(const QByteArray& jpeg, double fraction, qsizetype count);
// ...without its scans numbered `dropped` (from 0; their code tables stay)...
QByteArray WithScansDropped(const QByteArray& jpeg, const QList<int>& dropped);
// ...with an Exif segment telling `orientation` (1 to 8) first...
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation);
// ...with the byte at `at` turned into its complement.
QByteArray WithByteFlipped(const QByteArray& jpeg, qsizetype at);
// A JPEG of `image` in four components as Adobe's applications write them: CMYK stored inverted,
// or with `ycck` the same turned into YCCK, with Adobe's marker; baseline, or with `progressive`
// in libjpeg's simple progression.
QByteArray CmykJpeg(const QImage& image, bool ycck = false, bool progressive = false);
// A JPEG of `image` in YCbCr as libjpeg writes it at quality 90, none of its colour subsampled
// (Qt's writer halves it each way); baseline or progressive.
QByteArray FullColourJpeg(const QImage& image, bool progressive);
// What libjpeg tells decoding `jpeg` to its end: every warning, in order (its own error manager
// passes on only the first), and the error it fails with, if any.
struct JpegDecoderTells {
  QStringList warnings;
  QString error;
};
JpegDecoderTells DecodedByLibjpeg(const QByteArray& jpeg);
// `jpeg` with segments of `marker` (an application's, 0xe0 to 0xef, or a comment, 0xfe) after its
// start marker, `bytes` in all (with their markers and lengths), each as long as a segment may be.
QByteArray WithSegments(const QByteArray& jpeg, uchar marker, qint64 bytes);
// A JPEG of `image` as a phone writes it: EXIF (its maker and model, orientation and time, a
// thumbnail of 160 x 120), XMP, a colour profile (Display P3), each in its own segment after the
// start, and `extendedXmp` bytes more of XMP in as many segments as they take (a portrait's depth
// map, say).
QByteArray PhonePhoto(const QImage& image, qint64 extendedXmp = 0);
// EXIF as a phone writes it, in the TIFF layout (little-endian) that a JPEG's segment holds after
// "Exif\0\0" and a PNG's eXIf chunk holds alone: see PhonePhoto.
QByteArray PhoneExif();
// An XMP packet as a phone writes it, a few KB.
QByteArray PhoneXmp();

// A zlib stream of `bytes` then `zeros` zero bytes, made piece by piece: by default at zlib's
// best (a gigabyte of zeros in about a megabyte); else with zlib's `level` and `strategy`, a
// block ended after every `blockBytes` of `bytes` when that is not 0.
QByteArray ZlibOf(const QByteArray& bytes, qint64 zeros = 0, int level = 9, int strategy = 0, qsizetype blockBytes = 0);
// A PNG chunk: length, type, data, checksum.
QByteArray PngChunk(const QByteArray& type, const QByteArray& data);
struct PngHeader {
  QSize size;
  int bitDepth = 8;
  int colourType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  bool interlaced = false;
};
// The start of a PNG of `header`: the signature and the header chunk (a palette picture's palette
// of 256 greys after it).
QByteArray PngStart(const PngHeader& header);
// A PNG of `header` whose image data is `zlib`, in one IDAT, with `chunks` between header and
// data.
QByteArray PngOf(const PngHeader& header, const QByteArray& zlib, const QByteArray& chunks = {});
// A PNG of a few dozen bytes whose header (checksum and all) tells `width` x `height` at
// `bitDepth` and `colourType`, whatever their values (sides past what an int holds too), followed
// by the image data of one small row and the end.
QByteArray PngTelling(quint32 width, quint32 height, int bitDepth, int colourType, bool interlaced);
// The start of a chunk that tells `told` bytes of `type` and holds `data`, where the bytes end.
QByteArray ChunkTelling(const QByteArray& type, quint32 told, const QByteArray& data);
// The rows of `header`'s picture as the encoder hands them to zlib, each led by its filter type
// (none): every byte from `pixel`, interlaced in seven passes where the header says so.
QByteArray PngRows(const PngHeader& header, uchar pixel = 0);
// A text chunk whose text is compressed (zTXt), holding `text` then `zeros` zero bytes.
QByteArray CompressedTextChunk(const QByteArray& text, qint64 zeros = 0);
// The same as an international text chunk (iTXt with its compression flag set).
QByteArray CompressedInternationalTextChunk(const QByteArray& text, qint64 zeros = 0);
// A colour profile chunk (iCCP) holding `profile` then `zeros` zero bytes, compressed.
QByteArray ProfileChunk(const QByteArray& profile, qint64 zeros = 0);

// A progressive JPEG of `size` and `components` (3: YCbCr; 4: CMYK) coded arithmetically,
// holding `scans` first scans of every component's DC coefficients and no coded data at all (a
// few bytes a scan). libjpeg decodes every block of the picture for each of them, as if from zeros.
QByteArray ArithmeticJpeg(const QSize& size, int components, int scans);

// A BMP of the palette picture `indexed` (Format_Indexed8, at least 4 pixels wide) coded in runs
// (RLE8): each row as runs of one index and its last four pixels as they are, then the end of the
// row; the end of the picture last.
QByteArray RunLengthBmp(const QImage& indexed);

// A GIF of `image`'s pixels (up to 256 colours; converted to a palette where it has none), one
// frame filling the screen, LZW-coded as an encoder writes it: a clear code first and whenever the
// code table fills. With `literalsBetweenClears` every pixel is sent as a code of its own and a
// clear code follows every so many, as encoders that do not compress write it.
QByteArray GifOf(const QImage& image, bool interlaced = false, int literalsBetweenClears = 0);
// A GIF frame's image data as GifOf codes it, of the palette indices of `indexed` (Format_Indexed8)
// at `minCodeSize`: the minimum code size, the codes in sub-blocks, an empty one last.
QByteArray GifImageData(const QImage& indexed, int minCodeSize, bool interlaced = false, int literalsBetweenClears = 0);
// A GIF of one frame of `size` (one pixel by default) whose image data (about `dataBytes` of it)
// make the decoder paint far more: codes that build the longest strings the code table can hold,
// then send its longest again and again (each some 4,000 pixels, in 12 bits).
QByteArray GifRepeatingItsLongestString(qint64 dataBytes, const QSize& size = QSize(1, 1));

}  // namespace testing_support
