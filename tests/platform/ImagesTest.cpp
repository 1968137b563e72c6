#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <atomic>
#include <functional>
#include <limits>
#include <optional>

#include "platform/core/Images.h"
#include "platform/ui/Image.h"
#include "tests/support/Pictures.h"

using namespace platform;

TEST(Images, DownscaleKeepsTheLongerSideWithinTheLimit) {
  struct Case {
    QSize in;
    int max;
    QSize out;
  };
  const Case cases[] = {
      {{2000, 1000}, 1000, {1000, 500}},
      {{1000, 3000}, 500, {167, 500}},   // 166.67 rounds to 167
      {{640, 480}, 1000, {640, 480}},    // already small enough
      {{640, 480}, 0, {640, 480}},       // 0 leaves it alone
      {{1001, 3}, 1000, {1000, 3}},
  };
  for (const Case& c : cases) {
    QImage image(c.in, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_EQ(DownscaleToMaxSide(image, c.max).size(), c.out) << c.in.width() << "x" << c.in.height();
  }
}

TEST(Images, DownscaleMeasuresPointsAndDrawsAtScaleOne) {
  // 4000 x 3000 pixels at pixel ratio 2 are 2000 x 1500 points: 750 points wide, at scale 1.
  QImage retina(4000, 3000, QImage::Format_RGB32);
  retina.fill(Qt::gray);
  retina.setDevicePixelRatio(2.0);
  const QImage scaled = DownscaleToMaxSide(retina, 750);
  EXPECT_EQ(scaled.size(), QSize(750, 563));
  EXPECT_EQ(scaled.devicePixelRatio(), 1.0);
  // 1200 x 800 pixels at ratio 2 are 600 x 400 points: within 1000, returned as it is.
  QImage small(1200, 800, QImage::Format_RGB32);
  small.setDevicePixelRatio(2.0);
  EXPECT_EQ(DownscaleToMaxSide(small, 1000).size(), QSize(1200, 800));
}

TEST(Images, JpegRoundTripAndQualityChangesSize) {
  QImage image(120, 80, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
  const QByteArray high = EncodeJpeg(image, 0.9);
  const QByteArray low = EncodeJpeg(image, 0.1);
  ASSERT_TRUE(high.startsWith("\xff\xd8"));
  EXPECT_LT(low.size(), high.size());
  const QImage decoded = DecodeImage(high);
  EXPECT_EQ(decoded.size(), image.size());
  EXPECT_TRUE(DecodeImage("not an image").isNull());
  EXPECT_TRUE(EncodeJpeg(QImage(), 0.5).isEmpty());
}

namespace {

// A JPEG of `size` as a camera writes it, with an orientation tag when `orientation` is not 1.
QString WriteJpeg(const QString& folder, const QSize& size, int orientation) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(90, 140, 200));
  QByteArray jpeg = EncodeJpeg(image, 0.8);
  if (orientation != 1) jpeg = testing_support::WithExifOrientation(jpeg, orientation);
  const QString path = QStringLiteral("%1/%2x%3-%4.jpg").arg(folder).arg(size.width()).arg(size.height()).arg(orientation);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(jpeg);
  return path;
}

}  // namespace

// The picker's reduced-size decode, then the limit, gives the pixel size that decoding in full and
// scaling gave; large photos really come smaller out of the decoder. (Photos are 12 megapixels
// and the limit 750; the table keeps their shapes at a fifth of the size.)
TEST(Images, ReducedDecodeGivesTheSizeOfTheFullDecode) {
  QTemporaryDir folder;
  constexpr int kLimit = 150;
  struct Case {
    QSize size;
    int orientation;
  };
  const Case cases[] = {
      {{800, 600}, 1}, {{600, 800}, 1}, {{801, 601}, 1}, {{806, 604}, 6}, {{604, 806}, 8}, {{599, 337}, 3},
      {{320, 240}, 6}, {{299, 201}, 1}, {{151, 100}, 1}, {{128, 96}, 6},  {{1200, 4}, 1},   {{3, 1000}, 1},
  };
  for (const Case& c : cases) {
    const QString path = WriteJpeg(folder.path(), c.size, c.orientation);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage full = reader.read();
    ASSERT_FALSE(full.isNull()) << path.toStdString();
    ASSERT_EQ(full.size(), c.orientation >= 5 ? c.size.transposed() : c.size) << "orientation tag not honoured";
    const QImage reduced = ReadImageFile(path, kPickedPhotoLimits, kLimit);
    EXPECT_EQ(DownscaleToMaxSide(reduced, kLimit).size(), DownscaleToMaxSide(full, kLimit).size()) << path.toStdString();
    EXPECT_EQ(reduced.width() > reduced.height(), full.width() > full.height()) << path.toStdString();
    EXPECT_GE(std::max(reduced.width(), reduced.height()), std::min(kLimit, std::max(full.width(), full.height())));
    if (std::max(c.size.width(), c.size.height()) >= 4 * kLimit && std::min(c.size.width(), c.size.height()) >= 100) {
      EXPECT_LE(reduced.width() * 2, full.width() + 1) << path.toStdString();
    }
  }
  QString error;
  EXPECT_TRUE(ReadImageFile(folder.path() + QStringLiteral("/missing.jpg"), kPickedPhotoLimits, kLimit, &error).isNull());
  EXPECT_FALSE(error.isEmpty());
}

// Pictures are judged by the size their header claims before any of them is decoded: a few
// hundred bytes can claim more pixels than the app has memory for.
TEST(Images, PicturesBeyondTheLimitsAreRefusedFromTheirHeader) {
  using testing_support::JpegClaiming;
  struct Case {
    QSize claimed;
    bool server;  // within the limits for server pictures
  };
  const Case cases[] = {
      {{100, 80}, true},      {{4096, 3000}, true},  {{4000, 4000}, true},  // 16 megapixels exactly
      {{4097, 100}, false},   {{100, 4097}, false},  {{4096, 4096}, false}, {{5000, 4000}, false},
      {{30000, 30000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.claimed.width()).arg(c.claimed.height()).toStdString());
    const QByteArray bytes = JpegClaiming(c.claimed);
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_LT(bytes.size(), 1024);
    const QImage decoded = DecodeImage(bytes);
    EXPECT_EQ(decoded.isNull(), !c.server);
    if (c.server) {
      EXPECT_EQ(decoded.size(), c.claimed);
    }
  }
  EXPECT_TRUE(DecodeImage(QByteArray("GIF89a")).isNull());  // a header that tells no size
}

TEST(Images, APixelBudgetIsTakenPictureByPicture) {
  const QByteArray picture = testing_support::JpegClaiming({3000, 2000});  // 6 megapixels
  qint64 budget = 16'000'000;
  EXPECT_FALSE(DecodeImage(picture, kServerPictureLimits, &budget).isNull());
  EXPECT_FALSE(DecodeImage(picture, kServerPictureLimits, &budget).isNull());
  EXPECT_EQ(budget, 4'000'000);
  EXPECT_TRUE(DecodeImage(picture, kServerPictureLimits, &budget).isNull());
  EXPECT_EQ(budget, 4'000'000);  // a refused picture takes nothing
  EXPECT_FALSE(DecodeImage(testing_support::JpegClaiming({2000, 2000}), kServerPictureLimits, &budget).isNull());
  EXPECT_EQ(budget, 0);
}

// A picked photo may be far larger than a server's picture, but not larger than any camera
// takes; read at a reduced size, the decoder would not otherwise stop it.
TEST(Images, PickedPhotosAboveSixtyFourMegapixelsAreNoPictures) {
  QTemporaryDir folder;
  struct Case {
    QSize claimed;
    bool read;
  };
  for (const Case& c : {Case{{8000, 8000}, true}, Case{{9000, 8000}, false}, Case{{64001, 1000}, false},
                        Case{{6000, 4000}, true}}) {
    SCOPED_TRACE(c.claimed.width());
    const QString path = folder.path() + QStringLiteral("/%1.jpg").arg(c.claimed.width());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testing_support::FlatJpeg(c.claimed));
    file.close();
    QString error;
    const QImage image = ReadImageFile(path, kPickedPhotoLimits, 750, &error);
    EXPECT_EQ(image.isNull(), !c.read);
    EXPECT_EQ(error.isEmpty(), c.read);
    if (c.read) {
      EXPECT_GE(std::max(image.width(), image.height()), 750);
    }
  }
}

// An icon's directory claims at most 256 x 256, while a PNG inside it is decoded at its own size:
// that size is the one judged, counted and reported, whether the bytes come from an answer or a
// file (cached pictures have no suffix to go by).
TEST(Images, AnIconIsJudgedByTheSizeOfThePngItHolds) {
  using testing_support::IconAround;
  using testing_support::PngBytes;
  struct Case {
    const char* name;
    QByteArray bytes;
    bool refused;
  };
  const Case cases[] = {
      {"icon around a small PNG", IconAround(PngBytes({300, 200})), false},
      {"icon around a PNG too wide", IconAround(PngBytes({4097, 2})), true},
      {"icon claiming 256 around a PNG too tall", IconAround(PngBytes({2, 4097}), 256), true},
      {"cursor around a PNG too wide", IconAround(PngBytes({4097, 2}), 16, true), true},
  };
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage decoded = DecodeImage(c.bytes);
    EXPECT_EQ(decoded.isNull(), c.refused);
    if (!c.refused) {
      EXPECT_EQ(decoded.size(), QSize(300, 200));
    }
    for (const QString& name : {QStringLiteral("3021786647"), QStringLiteral("picture.ico")}) {
      SCOPED_TRACE(name.toStdString());
      const QString path = folder.path() + QLatin1Char('/') + name;
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(c.bytes);
      file.close();
      const Image image = Image::WithFile(path);
      EXPECT_EQ(image.IsNull(), c.refused);
      if (c.refused) continue;
      EXPECT_EQ(image.Size(), QSizeF(300, 200));
      EXPECT_EQ(image.Pixels().size(), QSize(300, 200));
    }
  }

  // A page's or an answer's budget counts the PNG's pixels.
  const QByteArray strip = IconAround(PngBytes({2000, 100}));
  qint64 budget = 250'000;
  EXPECT_EQ(DecodeImage(strip, kServerPictureLimits, &budget).size(), QSize(2000, 100));
  EXPECT_EQ(budget, 50'000);
  EXPECT_TRUE(DecodeImage(strip, kServerPictureLimits, &budget).isNull());
}

// The size judged is the largest the decoder makes, whatever a frame or a directory inside the
// picture says: small pictures decode to it exactly, larger ones never beyond it. (A GIF's reader
// tells the frame's size once the screen is more than ten times larger, though the decoder still
// paints the whole screen.)
TEST(Images, TheJudgedSizeIsTheLargestTheDecoderMakes) {
  for (const QSize& size : {QSize(4, 3), QSize(300, 200), QSize(2100, 3), QSize(5, 2500)}) {
    for (const testing_support::NamedPicture& picture : testing_support::PicturesMaking(size)) {
      SCOPED_TRACE(picture.name.toStdString());
      QBuffer buffer;
      buffer.setData(picture.bytes);
      ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
      QImageReader reader(&buffer);
      const QSize judged = DecodedSize(reader);
      EXPECT_EQ(judged, size);
      const QImage decoded = reader.read();
      EXPECT_LE(decoded.width(), judged.width());
      EXPECT_LE(decoded.height(), judged.height());
      if (size == QSize(4, 3)) {
        EXPECT_EQ(decoded.size(), size);
      }
    }
  }
}

// Just beyond the limits of each place that decodes: answers and pages, files on disk (downloaded
// with a suffix, cached without), photos the citizen picks. Nothing of them is decoded.
TEST(Images, PicturesMakingMoreThanTheLimitsAreRefusedInEveryFormat) {
  QTemporaryDir folder;
  auto write = [&folder](const QString& name, const QByteArray& bytes) {
    const QString path = folder.path() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  };
  for (const testing_support::NamedPicture& picture : testing_support::PicturesBeyond(kServerPictureLimits)) {
    SCOPED_TRACE(picture.name.toStdString());
    EXPECT_TRUE(DecodeImage(picture.bytes).isNull());
    qint64 budget = kServerPictureLimits.maxPixels * 4;
    EXPECT_TRUE(DecodeImage(picture.bytes, kServerPictureLimits, &budget).isNull());
    EXPECT_EQ(budget, kServerPictureLimits.maxPixels * 4);
    for (const QString& name : {QStringLiteral("2716630451"), QStringLiteral("advertising.jpg")}) {
      SCOPED_TRACE(name.toStdString());
      const Image image = Image::WithFile(write(name, picture.bytes));
      EXPECT_TRUE(image.IsNull());
      EXPECT_TRUE(image.Pixels().isNull());
    }
  }
  for (const testing_support::NamedPicture& picture : testing_support::PicturesBeyond(kPickedPhotoLimits)) {
    SCOPED_TRACE(picture.name.toStdString());
    QString error;
    EXPECT_TRUE(ReadImageFile(write(QStringLiteral("photo.jpg"), picture.bytes), kPickedPhotoLimits, 750, &error).isNull());
    EXPECT_EQ(error, QStringLiteral("picture too large"));
  }
}

// Formats Qt reads but the app does not are refused by what they are, under any file name, before
// a reader for them is chosen; with more plugins installed, the same holds for theirs.
TEST(Images, OtherFormatsAreRefusedWhateverQtCouldRead) {
  QTemporaryDir folder;
  for (const testing_support::NamedPicture& picture : testing_support::PicturesOfOtherFormats()) {
    SCOPED_TRACE(picture.name.toStdString());
    if (QImageReader::supportedImageFormats().contains(picture.name.toLower().toLatin1())) {
      ASSERT_FALSE(QImage::fromData(picture.bytes, picture.name.toLatin1().constData()).isNull()) << "a sound picture Qt decodes";
    }
    EXPECT_TRUE(DecodeImage(picture.bytes).isNull());
    for (const QString& name : {QStringLiteral("picture.") + picture.name.toLower(), QStringLiteral("picture.png"),
                                QStringLiteral("3120077245")}) {
      SCOPED_TRACE(name.toStdString());
      const QString path = folder.path() + QLatin1Char('/') + name;
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(picture.bytes);
      file.close();
      EXPECT_TRUE(Image::WithFile(path).IsNull());
      QString error;
      EXPECT_TRUE(ReadImageFile(path, kPickedPhotoLimits, 0, &error).isNull());
      EXPECT_EQ(error, QStringLiteral("not a picture format the app reads"));
    }
  }
}

namespace {

// A picture of noise, which no coder makes much smaller.
QImage Noise(const QSize& size, QImage::Format format = QImage::Format_RGB32) {
  QImage image(size, QImage::Format_ARGB32);
  QRandomGenerator random(11);
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) line[x] = random.generate() | 0x40000000u;
  }
  return image.convertToFormat(format);
}

// A picture of `colours` colours in random places, as a palette picture.
QImage Speckled(const QSize& size, int colours) {
  QImage image(size, QImage::Format_Indexed8);
  QRandomGenerator random(13);
  QList<QRgb> table;
  for (int i = 0; i < colours; ++i) table << (random.generate() | 0xff000000u);
  image.setColorTable(table);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) image.scanLine(y)[x] = static_cast<uchar>(random.bounded(colours));
  }
  return image;
}

QString Written(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
  const QString path = folder.path() + QLatin1Char('/') + name;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  return path;
}

}  // namespace

// A PNG header may tell sides up to 2^31 - 1 and more (four bytes each) at 16 bits a channel: its
// rows then take more bytes than any count holds. No such header makes the judge count past what
// its numbers hold (the sanitizer ends the test if it does); every one is refused, alone or in an
// icon, interlaced or not, whichever road decodes it; so are the other formats at their largest.
TEST(Images, HeadersTellingSidesAroundTwoToTheThirtyFirstAreRefused) {
  constexpr quint32 kLargest = 0x7fffffff;  // 2^31 - 1, the most a PNG may tell
  struct Sides {
    quint32 width;
    quint32 height;
  };
  const Sides sides[] = {{kLargest, kLargest}, {kLargest, 1},          {1, kLargest},          {kLargest - 1, kLargest},
                         {0x80000000, 0x80000000}, {0x80000001, 1},    {0xffffffff, 0xffffffff}, {1u << 30, 1u << 30},
                         {1u << 30, kLargest}, {65'536, 65'536}};
  struct Depth {
    int bits;
    int colourType;
  };
  // RGBA and grey in 16 bits, RGBA in 8, a palette, grey of one bit; and a depth no encoder writes.
  const Depth depths[] = {{16, 6}, {16, 0}, {8, 6}, {8, 3}, {1, 0}, {255, 6}};
  QTemporaryDir folder;
  for (const Sides& s : sides) {
    for (const Depth& d : depths) {
      for (const bool interlaced : {false, true}) {
        const QByteArray png = testing_support::PngTelling(s.width, s.height, d.bits, d.colourType, interlaced);
        for (const QByteArray& bytes : {png, testing_support::IconAround(png)}) {
          SCOPED_TRACE(QStringLiteral("%1 x %2, %3 bits, colour type %4%5%6")
                           .arg(s.width)
                           .arg(s.height)
                           .arg(d.bits)
                           .arg(d.colourType)
                           .arg(interlaced ? QStringLiteral(", interlaced") : QString())
                           .arg(bytes == png ? QString() : QStringLiteral(", in an icon"))
                           .toStdString());
          EXPECT_TRUE(DecodeImage(bytes).isNull());
          EXPECT_TRUE(DecodeImage(bytes, kPickedPhotoLimits).isNull());
          const QString path = Written(folder, QStringLiteral("picture"), bytes);
          EXPECT_TRUE(Image::WithFile(path).IsNull());
          QString error;
          EXPECT_TRUE(ReadImageFile(path, kPickedPhotoLimits, 750, &error).isNull());
          EXPECT_FALSE(error.isEmpty());
        }
      }
    }
  }
  // The other formats at the largest sides their headers tell.
  constexpr int kLargestInt = std::numeric_limits<int>::max();
  const testing_support::NamedPicture others[] = {
      {QStringLiteral("BMP telling 2^31 - 1 a side"), testing_support::BmpClaiming({kLargestInt, kLargestInt})},
      {QStringLiteral("BMP telling 2^31 - 1 rows"), testing_support::BmpClaiming({1, kLargestInt})},
      {QStringLiteral("JPEG telling 65535 a side"), testing_support::JpegClaiming({65535, 65535})},
      {QStringLiteral("GIF framed at 65535 on a screen of 65535"), testing_support::GifOfOnePixel({65535, 65535}, {65535, 65535})},
  };
  for (const testing_support::NamedPicture& picture : others) {
    SCOPED_TRACE(picture.name.toStdString());
    EXPECT_TRUE(DecodeImage(picture.bytes).isNull());
    const QString path = Written(folder, QStringLiteral("picture"), picture.bytes);
    EXPECT_TRUE(Image::WithFile(path).IsNull());
    EXPECT_TRUE(ReadImageFile(path, kPickedPhotoLimits, 750).isNull());
  }
}

// Pictures whose decoding costs far more than their pixels: libjpeg passes over every block of a
// progressive picture again for each scan, however often one repeats, and decodes every block of
// an arithmetically coded scan even without data; libpng allocates a chunk at the length it tells
// before reading it, inflates its compressed text and profile as it reads the header, wherever
// they lie, and every block of its image data, however little comes of each; Qt's GIF decoder
// paints every string a frame's codes send, far past the frame. None of them is decoded, alone or
// inside an icon, and the reason says what is wrong.
TEST(Images, PicturesCostingFarMoreThanTheirPixelsAreRefused) {
  using namespace testing_support;
  const QString scans = QStringLiteral("picture holds far more scans than an encoder writes");
  const QString arithmetic = QStringLiteral("picture is coded arithmetically, as no camera writes it");
  const QString data = QStringLiteral("picture holds far more compressed data than its pixels need");
  const QString text = QStringLiteral("picture holds far more compressed text or profile than a picture carries");
  const QString told = QStringLiteral("picture tells of more bytes than it holds");
  const QString tooLong = QStringLiteral("picture holds a chunk far longer than a picture carries");
  const QString keyword = QStringLiteral("picture holds a text whose keyword does not end");
  // Chunks of a few bytes that tell 2 GB, right after the header, as the bytes end.
  constexpr quint32 kTwoGigabytes = 0x7ffffff0;
  const QByteArray start = PngStart({{1, 1}});
  const QByteArray toldText = start + ChunkTelling("tEXt", kTwoGigabytes, QByteArray("Comment\0Veskor", 14));
  const PngHeader one{{1, 1}};
  const QByteArray pixel = ZlibOf(PngRows(one));
  // Non-final stored blocks of nothing (a byte of header, the length and its complement) ahead
  // of the stream's own blocks.
  QByteArray emptyBlocks = pixel;
  emptyBlocks.insert(2, QByteArray("\0\0\0\xff\xff", 5).repeated(64 * 1024 / 5));
  QByteArray textAfterPixels = PngOf(one, pixel);
  textAfterPixels.insert(textAfterPixels.size() - 12, CompressedTextChunk("Veskor", 2 << 20));
  // Texts that compress as text does, 1.3 MB together.
  QByteArray texts;
  QRandomGenerator random(3);
  for (int i = 0; i < 40; ++i) {
    QByteArray words;
    while (words.size() < 32 * 1024) words += static_cast<char>(random.bounded(2) ? 'a' + random.bounded(26) : ' ');
    texts += CompressedTextChunk(words);
  }
  const QByteArray sRgb = QColorSpace(QColorSpace::SRgb).iccProfile();
  ASSERT_FALSE(sRgb.isEmpty());
  struct Case {
    const char* name;
    QByteArray bytes;
    QString why;
  };
  const Case cases[] = {
      {"progressive JPEG with a scan sent 200 times more", WithScanRepeated(ProgressiveJpeg(Gradient({256, 192})), 200), scans},
      {"1 x 1 PNG whose image data inflates to 64 MB", PngOf(one, ZlibOf(PngRows(one), 64 << 20)), data},
      {"1 x 1 PNG whose image data is 64 KB of empty blocks", PngOf(one, emptyBlocks), data},
      {"PNG with 2 MB of compressed text", PngOf(one, pixel, CompressedTextChunk("Veskor", 2 << 20)), text},
      {"PNG with 2 MB of compressed international text",
       PngOf(one, pixel, CompressedInternationalTextChunk("Veskor", 2 << 20)), text},
      {"PNG with 40 compressed texts of 32 KB", PngOf(one, pixel, texts), text},
      {"PNG with a colour profile grown to 2 MB", PngOf(one, pixel, ProfileChunk(sRgb, 2 << 20)), text},
      {"PNG with 2 MB of compressed text after its pixels", textAfterPixels, text},
      {"icon around a 1 x 1 PNG whose image data inflates to 64 MB", IconAround(PngOf(one, ZlibOf(PngRows(one), 64 << 20))), data},
      {"cursor around a PNG with 2 MB of compressed text",
       IconAround(PngOf(one, pixel, CompressedTextChunk("Veskor", 2 << 20)), 16, true), text},
      {"PNG whose text tells 2 GB", toldText, told},
      {"PNG whose international text tells 2 GB", start + ChunkTelling("iTXt", kTwoGigabytes, QByteArray("XML\0\0\0\0\0", 8)), told},
      {"PNG whose suggested palette tells 2 GB", start + ChunkTelling("sPLT", kTwoGigabytes, QByteArray("Tones\0\x08", 7)), told},
      {"PNG whose calibration tells 2 GB", start + ChunkTelling("pCAL", kTwoGigabytes, QByteArray("Depth\0", 6)), told},
      {"PNG whose compressed text tells 2 GB and ends inside its keyword", start + ChunkTelling("zTXt", kTwoGigabytes, "Comm"),
       told},
      {"icon around a PNG whose text tells 2 GB", IconAround(toldText), told},
      {"cursor around a PNG whose text tells 2 GB", IconAround(toldText, 16, true), told},
      {"PNG whose text's keyword does not end", PngOf(one, pixel, PngChunk("tEXt", QByteArray(600, 'k'))), keyword},
      {"PNG whose colour profile's name does not end", PngOf(one, pixel, PngChunk("iCCP", QByteArray(600, 'p'))), keyword},
      {"PNG with 9 MB of text", PngOf(one, pixel, PngChunk("iTXt", QByteArray("XML:com.adobe.xmp\0\0\0\0\0", 22) + QByteArray(9 << 20, 'x'))),
       tooLong},
      {"PNG with a private chunk of 9 MB", PngOf(one, pixel, PngChunk("prVt", QByteArray(9 << 20, '\0'))), tooLong},
      {"4096 x 3900 progressive JPEG coded arithmetically, 100 scans of no data in four components",
       ArithmeticJpeg({4096, 3900}, 4, 100), arithmetic},
      {"the same in three components, 2 scans", ArithmeticJpeg({4096, 3900}, 3, 2), arithmetic},
      {"1 x 1 GIF whose codes send the longest string again for 1 MB", GifRepeatingItsLongestString(1 << 20), data},
      {"the same for 8 MB", GifRepeatingItsLongestString(8 << 20), data},
      {"1000 x 1000 GIF whose codes send the longest string again for 200 KB, within the data its pixels may take",
       GifRepeatingItsLongestString(200 << 10, {1000, 1000}), data},
      {"100 x 100 GIF whose codes send the longest string again for 8 KB", GifRepeatingItsLongestString(8 << 10, {100, 100}),
       data},
  };
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.isEmpty());
    ASSERT_LT(c.bytes.size(), 10 * 1024 * 1024);
    EXPECT_TRUE(DecodeImage(c.bytes).isNull());
    qint64 budget = kServerPictureLimits.maxPixels;
    EXPECT_TRUE(DecodeImage(c.bytes, kServerPictureLimits, &budget).isNull());
    EXPECT_EQ(budget, kServerPictureLimits.maxPixels);
    const QString path = Written(folder, QStringLiteral("picture"), c.bytes);
    EXPECT_TRUE(Image::WithFile(path).IsNull());
    QString error;
    EXPECT_TRUE(ReadImageFile(path, kPickedPhotoLimits, 0, &error).isNull());
    EXPECT_EQ(error, c.why);
  }
}

namespace {

// The rows of a picture of noise of `header` (not interlaced), each led by its filter (none).
QByteArray RowsOfNoise(const testing_support::PngHeader& header) {
  QByteArray rows = testing_support::PngRows(header);
  const qsizetype row = rows.size() / header.size.height();
  QRandomGenerator random(13);
  for (qsizetype at = 0; at < rows.size(); ++at) {
    if (at % row != 0) rows[at] = static_cast<char>(random.bounded(256));
  }
  return rows;
}

QImage ReadByQt(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer).read();
}

// `bytes` with the zlib stream `zlib` of a PNG's image data in as many IDAT chunks as `cuts` makes
// of it, and an empty one after them.
QByteArray ImageDataCut(const testing_support::PngHeader& header, const QByteArray& zlib, const QList<qsizetype>& cuts) {
  QByteArray chunks;
  qsizetype from = 0;
  for (const qsizetype cut : cuts) {
    chunks += testing_support::PngChunk("IDAT", zlib.mid(from, cut - from));
    from = cut;
  }
  chunks += testing_support::PngChunk("IDAT", zlib.mid(from));
  return testing_support::PngOf(header, {}, chunks);
}

}  // namespace

// What encoders write is decoded as Qt's own reader decodes it, to the same format and pixels:
// JPEGs as libjpeg writes them, baseline and progressive, and as phones write them, with EXIF, XMP
// (a portrait's depth map too), a colour profile, a short video after them; PNGs of every colour type and several
// depths, interlaced, uncompressed, compressed badly a block a row, in many chunks, with text and
// a colour profile, with a long XMP packet; the same inside an icon; GIFs compressed, interlaced,
// of one colour (the longest strings), not compressed at all (a clear code every few pixels), of
// two frames, to the pixels they were made of; BMPs of 24 bits, a palette, in runs. Picked, each is
// taken.
TEST(Images, HonestPicturesOfEveryKindAreDecoded) {
  using namespace testing_support;
  const QSize size(300, 200);
  const QImage noise = Noise(size);
  const PngHeader strip{size, 8, 2};
  const QByteArray rows = RowsOfNoise(strip);
  const QByteArray zlib = ZlibOf(rows);
  // Rows repeating one row (each matched a row back) under a header naming a window of 256 bytes,
  // which Qt has libpng disregard.
  QByteArray smallWindow = ZlibOf(rows.left(rows.size() / size.height()).repeated(size.height()));
  smallWindow[0] = '\x08';
  smallWindow[1] = '\x1d';
  QImage described = Gradient(size);
  described.setText(QStringLiteral("Description"), QStringLiteral("Inspection station, Veskor. ").repeated(60));
  described.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
  // Rows of bytes a fixed code spends nine bits on, each in a block of its own.
  const PngHeader wide{{64, 200}, 8, 2};
  QByteArray badRows;
  QRandomGenerator random(5);
  for (int y = 0; y < wide.size.height(); ++y) {
    badRows += '\0';
    for (int x = 0; x < wide.size.width() * 3; ++x) badRows += static_cast<char>(144 + random.bounded(112));
  }
  constexpr int kFixedCodes = 4;  // zlib's Z_FIXED
  const PngHeader tall{{1, 4000}, 8, 0};
  // XMP as an editor keeping its history writes it: uncompressed, 2 MB.
  const QByteArray xmp =
      PngChunk("iTXt", QByteArray("XML:com.adobe.xmp\0\0\0\0\0", 22) + QByteArray("<rdf:li>Veskor</rdf:li>").repeated(90'000));
  const QImage speckled = Speckled(size, 256);
  QImage flat(size, QImage::Format_Indexed8);
  flat.setColorTable({qRgb(40, 90, 160)});
  flat.fill(0);
  const QImage fourColours = Speckled(size, 4);
  const QImage thin = Speckled({1, 4000}, 16);
  const QImage sixteenColours = Speckled(size, 16);
  // The same frame again before the trailer: its descriptor (10 bytes) and image data.
  const QByteArray speckledGif = GifOf(speckled);
  const QByteArray speckledData = GifImageData(speckled, 8);
  const QByteArray twoFrames =
      speckledGif.chopped(1) + speckledGif.mid(speckledGif.size() - 1 - speckledData.size() - 10, 10 + speckledData.size()) + ';';
  struct Case {
    const char* name;
    QByteArray bytes;
    QSize size;
    QImage pixels = {};  // when given, what the picture decodes to
  };
  auto interlaced = [](QSize at, int depth, int colourType, uchar pixel) {
    const PngHeader header{at, depth, colourType, true};
    return PngOf(header, ZlibOf(PngRows(header, pixel)));
  };
  const Case cases[] = {
      {"baseline JPEG", EncodeJpeg(noise, 0.9), size},
      {"progressive JPEG", ProgressiveJpeg(noise, 90), size},
      {"progressive grey JPEG", ProgressiveJpeg(noise.convertToFormat(QImage::Format_Grayscale8)), size},
      // libjpeg skips them, with a warning that loses nothing.
      {"JPEG with bytes to skip before its scan", WithBytesBefore(EncodeJpeg(noise, 0.9), 0xda, "Veskor"), size},
      {"PNG of 1 bit", Encoded(noise.convertToFormat(QImage::Format_Mono), "PNG"), size},
      {"PNG of a palette", Encoded(noise.convertToFormat(QImage::Format_Indexed8), "PNG"), size},
      {"PNG of grey", Encoded(noise.convertToFormat(QImage::Format_Grayscale8), "PNG"), size},
      {"PNG of grey in 16 bits", Encoded(noise.convertToFormat(QImage::Format_Grayscale16), "PNG"), size},
      {"PNG of RGB", Encoded(noise, "PNG"), size},
      {"PNG of RGBA", Encoded(Noise(size, QImage::Format_ARGB32), "PNG"), size},
      {"PNG of RGBA in 16 bits", Encoded(Noise(size, QImage::Format_RGBA64), "PNG"), size},
      {"PNG with text and a colour profile", Encoded(described, "PNG"), size},
      {"interlaced PNG of 1 bit grey, 5 x 3", interlaced({5, 3}, 1, 0, 0x55), {5, 3}},
      {"interlaced PNG of RGB", interlaced(size, 8, 2, 0x80), size},
      {"interlaced PNG of grey and alpha in 16 bits", interlaced(size, 16, 4, 0x80), size},
      {"interlaced PNG of a palette of 4 bits, 1 x 9", interlaced({1, 9}, 4, 3, 0x11), {1, 9}},
      {"PNG not compressed", PngOf(wide, ZlibOf(badRows, 0, 0)), wide.size},
      {"PNG in fixed codes, a block a row", PngOf(wide, ZlibOf(badRows, 0, 9, kFixedCodes, badRows.size() / 200)), wide.size},
      {"PNG one pixel wide in fixed codes, a block a row",
       PngOf(tall, ZlibOf(PngRows(tall, 0xc0), 0, 9, kFixedCodes, 2)), tall.size},
      {"1 x 1 PNG with a colour profile and a line of text",
       PngOf(PngHeader{{1, 1}}, ZlibOf(PngRows(PngHeader{{1, 1}})),
             ProfileChunk(QColorSpace(QColorSpace::SRgb).iccProfile()) + CompressedTextChunk("Inspection station, Veskor")),
       {1, 1}},
      {"PNG whose image data names a window smaller than it uses", PngOf(strip, smallWindow), size},
      {"PNG whose image data is cut in chunks, one empty, its sum split", ImageDataCut(strip, zlib, {1, 1, 5000, zlib.size() - 2}),
       size},
      {"icon around a PNG with text and a colour profile", IconAround(Encoded(described, "PNG")), size},
      {"PNG with 2 MB of XMP", PngOf(wide, ZlibOf(badRows), xmp), wide.size},
      {"GIF of 256 colours", GifOf(speckled), size, speckled},
      {"interlaced GIF", GifOf(speckled, true), size, speckled},
      {"GIF of one colour", GifOf(flat), size, flat},
      {"GIF one pixel wide", GifOf(thin), thin.size(), thin},
      {"GIF not compressed, a clear code every 254 pixels", GifOf(speckled, false, 254), size, speckled},
      {"GIF of four colours not compressed, a clear code every 2 pixels", GifOf(fourColours, false, 2), size, fourColours},
      {"GIF of two frames", twoFrames, size, speckled},
      {"BMP of 24 bits", Encoded(noise, "BMP"), size},
      {"BMP of a palette", Encoded(speckled, "BMP"), size},
      {"BMP of 16 colours in runs", RunLengthBmp(sixteenColours), size, sixteenColours},
      {"phone photo with EXIF, XMP and a colour profile", PhonePhoto(noise), size},
      {"the same with a portrait's depth map of 2 MiB in extended XMP", PhonePhoto(noise, 2 << 20), size},
      {"phone photo with a short video after it", PhonePhoto(noise) + QByteArray(3 << 20, 'v'), size},
      {"PNG with EXIF, XMP and a colour profile",
       PngOf(strip, zlib,
             PngChunk("eXIf", PhoneExif()) + ProfileChunk(QColorSpace(QColorSpace::DisplayP3).iccProfile()) +
                 PngChunk("iTXt", QByteArray("XML:com.adobe.xmp\0\0\0\0\0", 22) + PhoneXmp())),
       size},
  };
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage byQt = ReadByQt(c.bytes);
    ASSERT_EQ(byQt.size(), c.size);
    const QImage decoded = DecodeImage(c.bytes);
    EXPECT_EQ(decoded.format(), byQt.format());
    EXPECT_EQ(decoded, byQt);
    if (!c.pixels.isNull()) {
      EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), c.pixels.convertToFormat(QImage::Format_RGB32));
    }
    QString error;
    EXPECT_EQ(ReadImageFile(Written(folder, QStringLiteral("picture"), c.bytes), kPickedPhotoLimits, 0, &error), byQt);
    EXPECT_EQ(error, QString());
  }
}

// A picture whose data end early is decoded all the same as far as they came, the rest grey, and
// libjpeg warns only of a scan cut short, not of one missing after a whole one; a GIF or BMP cut
// short is decoded as far as it came too; a PNG cut short is not decoded (a chunk then tells more
// bytes than there are). A photo the citizen picks must be whole, however it ends, and whatever the
// log's rules show; a picture from the office shows as far as it came.
TEST(Images, PickedPhotosCutShortAreRefused) {
  using namespace testing_support;
  const QImage noise = Noise({300, 200});
  const QByteArray baseline = EncodeJpeg(noise, 0.9);
  const QByteArray progressive = ProgressiveJpeg(noise, 90);
  const QByteArray png = Encoded(noise, "PNG");
  // A GIF's frame, its image data (the minimum code size, then sub-blocks of 255 bytes) and the
  // trailer: cut at a sub-block's end, its data may be ended and the GIF trailed as a whole one is.
  const QImage speckled = Speckled(noise.size(), 256);
  const QByteArray gif = GifOf(speckled);
  const QByteArray imageData = GifImageData(speckled, 8);
  ASSERT_TRUE(gif.endsWith(imageData + ';'));
  ASSERT_EQ(uchar(imageData[1]), 255);
  const QByteArray beforeImageData = gif.left(gif.size() - imageData.size() - 1);
  const QByteArray bmp = Encoded(noise, "BMP");
  const QByteArray runs = RunLengthBmp(Speckled(noise.size(), 16));
  // Where the third scan starts: the two before it are whole.
  qsizetype thirdScan = -1;
  for (int i = 0; i < 3; ++i) thirdScan = progressive.indexOf(QByteArray("\xff\xda", 2), thirdScan + 1);
  ASSERT_GT(thirdScan, 0);
  const QString cutOff = QStringLiteral("picture's data end before the picture does");
  const QString dataLost = QStringLiteral("picture's data are broken: the decoder filled in what it could not read");
  const QByteArray end("\xff\xd9");
  struct Case {
    const char* name;
    QByteArray bytes;
    bool shown;  // by the decoder, from the office
    QString why = {};  // when picked; empty: the decoder's own
  };
  const Case cases[] = {
      {"baseline JPEG cut in half", baseline.left(baseline.size() / 2), true, cutOff},
      {"progressive JPEG, its first 5000 bytes", progressive.left(5000), true, cutOff},
      {"progressive JPEG cut after its second scan", progressive.left(thirdScan), true, cutOff},
      {"JPEG without its end marker", baseline.chopped(2), true, cutOff},
      {"baseline JPEG cut in half, its end marker put back", baseline.left(baseline.size() / 2) + end, true, dataLost},
      {"progressive JPEG, its first 5000 bytes and an end marker", progressive.left(5000) + end, true, dataLost},
      {"PNG cut inside its last image data", png.chopped(12 + 4 + 100), false, QStringLiteral("picture tells of more bytes than it holds")},
      {"PNG cut in half (between two chunks of image data)", png.left(png.size() / 2), false},
      {"PNG without its end chunk", png.chopped(12), false},
      {"GIF cut in half", gif.left(gif.size() / 2), true, cutOff},
      {"GIF without its trailer", gif.chopped(1), true, cutOff},
      {"GIF whose image data end at a sub-block's end, half its pixels unpainted, ended and trailed",
       beforeImageData + imageData.left(1 + 256 * (imageData.size() / 256 / 2)) + QByteArray("\0;", 2), true, cutOff},
      {"BMP cut in half", bmp.left(bmp.size() / 2), true, cutOff},
      {"BMP without the last bytes of its last row", bmp.chopped(3), true, cutOff},
      {"BMP in runs cut in half", runs.left(runs.size() / 2), true, cutOff},
      {"BMP in runs without its end of bitmap", runs.chopped(2), true, cutOff},
  };
  QTemporaryDir folder;
  const auto rulesBack = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
  for (const char* rules : {"", "qt.gui.imageio.jpeg.warning=false"}) {
    QLoggingCategory::setFilterRules(QLatin1String(rules));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " (log rules: \"" + rules + "\")");
      const QImage shown = DecodeImage(c.bytes);
      EXPECT_EQ(shown.isNull(), !c.shown);
      if (c.shown) {
        EXPECT_EQ(shown.size(), noise.size());
      }
      QString error;
      EXPECT_TRUE(ReadImageFile(Written(folder, QStringLiteral("photo.jpg"), c.bytes), kPickedPhotoLimits, 0, &error).isNull());
      EXPECT_FALSE(error.isEmpty());
      if (!c.why.isEmpty()) {
        EXPECT_EQ(error, c.why);
      }
    }
  }
}

// Decoders read a picture's metadata before its pixels (Qt keeps a JPEG's comments as text, libpng
// each text chunk twice over), so a picture of a pixel can cost seconds and a gigabyte in them. No
// picture carries more than a photo does in all, as no chunk does alone: from the office or picked,
// alone or in an icon, it is refused (bench/ImagesBench.cpp weighs them).
TEST(Images, PicturesCarryingFarMoreMetadataThanAPhotoAreRefused) {
  using namespace testing_support;
  const QString why = QStringLiteral("picture carries far more metadata than a photo does");
  const PngHeader one{{1, 1}};
  const QByteArray pixel = ZlibOf(PngRows(one));
  // Twelve texts of just under the 8 MiB a chunk may take: 100 MB.
  constexpr qsizetype kLongestChunk = 8 * 1024 * 1024;
  QByteArray texts;
  texts.reserve(12 * (kLongestChunk + 12));
  const QByteArray text = PngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(kLongestChunk - 9, 't'));
  for (int i = 0; i < 12; ++i) texts += text;
  const QByteArray small = Encoded(Gradient({32, 24}), "JPEG");
  // GIF comments before the frame: sub-blocks of 255 bytes after the introducer and label.
  QByteArray comment("!\xfe", 2);
  comment += (QByteArray(1, '\xff') + QByteArray(255, 'c')).repeated(9 * 1024 * 1024 / 256) + QByteArray(1, '\0');
  const QByteArray onePixel = GifOfOnePixel({1, 1});
  const qsizetype frameAt = 6 + 7 + 6;  // the header, the logical screen, a table of two colours
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"1 x 1 PNG with twelve texts of just under 8 MiB", PngOf(one, pixel, texts)},
      {"32 x 24 JPEG with 100 MB of comments", WithSegments(small, 0xfe, 100'000'000)},
      {"1 x 1 PNG with two texts of 5 MiB", PngOf(one, pixel, PngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(5 << 20, 't')).repeated(2))},
      {"1 x 1 PNG with a profile and a private chunk of 5 MiB each, after its pixels",
       PngStart(one) + PngChunk("IDAT", pixel) + PngChunk("iCCP", QByteArray("ICC\0\0", 5) + QByteArray(5 << 20, 'p')) +
           PngChunk("prVt", QByteArray(5 << 20, 'v')) + PngChunk("IEND", {})},
      {"icon around a 1 x 1 PNG with two texts of 5 MiB",
       IconAround(PngOf(one, pixel, PngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(5 << 20, 't')).repeated(2)))},
      {"32 x 24 JPEG with 9 MiB of EXIF segments", WithSegments(small, 0xe1, 9 << 20)},
      {"32 x 24 JPEG with 9 MiB of segments of a private application", WithSegments(small, 0xef, 9 << 20)},
      {"1 x 1 GIF with 9 MiB of comments before its frame", onePixel.left(frameAt) + comment + onePixel.mid(frameAt)},
  };
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.isEmpty());
    EXPECT_TRUE(DecodeImage(c.bytes).isNull());
    const QString path = Written(folder, QStringLiteral("picture"), c.bytes);
    EXPECT_TRUE(Image::WithFile(path).IsNull());
    QString error;
    EXPECT_TRUE(ReadImageFile(path, kServerPictureLimits, 0, &error).isNull());
    EXPECT_EQ(error, why);
    // Picked, its bytes may tell first that it is no photo.
    EXPECT_TRUE(ReadImageFile(path, kPickedPhotoLimits, 750).isNull());
  }
}

// A photo the citizen picks takes at most what an honest photo of its pixels does: its pixels at
// the most an encoder writes a pixel in its format, and the metadata a photo carries. Beyond that
// it is refused when picked, whatever lies in the bytes past it; from the office, where bytes come
// already bounded, such a picture shows.
TEST(Images, PickedPhotosAreHeldToTheBytesTheirPixelsTake) {
  using namespace testing_support;
  const QString why = QStringLiteral("picture takes far more bytes than a photo of its pixels");
  const QImage tiny = Gradient({32, 24});
  const QByteArray jpeg = Encoded(tiny, "JPEG");
  const PngHeader one{{1, 1}};
  const QByteArray onePixelGif = GifOfOnePixel({1, 1});
  // The frame again: its descriptor and image data, 1 x 1 at (0, 0).
  const QByteArray frame = onePixelGif.mid(onePixelGif.size() - 1 - 14, 14);
  constexpr qsizetype kNine = 9 * 1024 * 1024;
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"32 x 24 JPEG with 9 MiB to skip before its end", jpeg.chopped(2) + QByteArray(kNine, 'v') + QByteArray("\xff\xd9", 2)},
      {"32 x 24 JPEG with 9 MiB of fill bytes before its end", jpeg.chopped(2) + QByteArray(kNine, '\xff') + QByteArray("\xd9", 1)},
      {"32 x 24 JPEG with 9 MiB after its end", jpeg + QByteArray(kNine, 'v')},
      {"1 x 1 PNG with 9 MiB of empty image data chunks",
       PngStart(one) + PngChunk("IDAT", ZlibOf(PngRows(one))) + PngChunk("IDAT", {}).repeated(kNine / 12) + PngChunk("IEND", {})},
      {"1 x 1 BMP with 9 MiB after its pixels", Encoded(QImage(1, 1, QImage::Format_RGB32), "BMP") + QByteArray(kNine, '\0')},
      {"1 x 1 GIF of 9 MiB of frames", onePixelGif.chopped(1) + frame.repeated(kNine / frame.size()) + ';'},
  };
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(DecodeImage(c.bytes).isNull());
    QString error;
    EXPECT_TRUE(ReadImageFile(Written(folder, QStringLiteral("photo"), c.bytes), kPickedPhotoLimits, 0, &error).isNull());
    EXPECT_EQ(error, why);
  }
}

namespace {

// Whether libjpeg's warnings tell of data lost: the data, or a scan's, ending before the picture
// does, a code no table holds, a restart marker missing, a progression refining what never came.
bool TellOfDataLost(const QStringList& warnings) {
  static const QLatin1String kLost[] = {
      QLatin1String("Premature end of JPEG file"), QLatin1String("premature end of data segment"),
      QLatin1String("bad Huffman code"),           QLatin1String("bad arithmetic code"),
      QLatin1String("instead of RST"),             QLatin1String("Inconsistent progression sequence"),
  };
  return std::any_of(warnings.begin(), warnings.end(), [](const QString& warning) {
    return std::any_of(std::begin(kLost), std::end(kLost), [&](QLatin1String lost) { return warning.contains(lost); });
  });
}

const QString kDataLostReason = QStringLiteral("picture's data are broken: the decoder filled in what it could not read");

}  // namespace

// libjpeg warns of data lost (data ending early, a bad code, a scan refining what never came) and
// fills in what it could not read; it warns as well of what loses nothing: a JFIF revision it does
// not know, a stray byte or padding before a marker, the end marker too (cameras and scanners write
// them), scan parameters a sequential picture does not use. A photo the citizen
// picks is refused for a warning of the first kind, whatever came before it, and taken as Qt's
// reader decodes it with only the second; a picture from the office shows as far as it came.
TEST(Images, PickedJpegsTellingOfDataLostAreRefusedWhateverTheyToldFirst) {
  using namespace testing_support;
  const QImage shot = Gradient({320, 240});
  const QByteArray photo = EncodeJpeg(shot, 0.9);
  const QByteArray progressive = ProgressiveJpeg(shot, 90);
  const QByteArray revised = WithJfifRevision(photo, 2, 1);
  const QByteArray stray = WithBytesBefore(photo, 0xdb, QByteArray(1, '\x7f'));
  // The scan's band (0 to 63), which a sequential decoder does not use, as 0 to 0.
  QByteArray bandless = photo;
  for (const JpegSegment& segment : JpegSegments(photo)) {
    if (segment.marker == 0xda) bandless[segment.coded - 2] = '\0';
  }
  const QByteArray end("\xff\xd9", 2);
  const QLatin1String unknownRevision("Warning: unknown JFIF revision number 2.01");
  const QLatin1String strayByte("Corrupt JPEG data: 1 extraneous bytes before marker 0xdb");
  const QLatin1String skippedBytes("Corrupt JPEG data: ");
  const auto padded = [&end](const QByteArray& jpeg, int zeros) { return jpeg.chopped(2) + QByteArray(zeros, '\0') + end; };
  struct Case {
    const char* name;
    QByteArray bytes;
    bool taken;
    QLatin1String firstWarning;  // how libjpeg's warnings begin
  };
  const Case cases[] = {
      {"JFIF 2.01", revised, true, unknownRevision},
      {"a stray byte before the quantisation tables", stray, true, strayByte},
      {"padding before its scan", WithBytesBefore(photo, 0xda, QByteArray(6, '\0')), true,
       QLatin1String("Corrupt JPEG data: 6 extraneous bytes before marker 0xda")},
      {"progressive, JFIF 2.01", WithJfifRevision(progressive, 2, 1), true, unknownRevision},
      {"a scan header telling a band of one coefficient", bandless, true,
       QLatin1String("Invalid SOS parameters for sequential JPEG")},
      {"JFIF 2.01, cut in half, its end marker put back", revised.left(revised.size() / 2) + end, false, unknownRevision},
      {"a stray byte before the quantisation tables, zeros in the middle",
       WithBytesBefore(WithZerosInScan(photo, 0.5, 64), 0xdb, QByteArray(1, '\x7f')), false, strayByte},
      {"progressive, its second scan dropped", WithScansDropped(progressive, {1}), false,
       QLatin1String("Inconsistent progression sequence")},
      {"progressive, JFIF 2.01, its second and fifth scans dropped",
       WithScansDropped(WithJfifRevision(progressive, 2, 1), {1, 4}), false, unknownRevision},
      {"8 zero bytes before its end marker", padded(photo, 8), true, skippedBytes},
      {"101 zero bytes before its end marker", padded(photo, 101), true, skippedBytes},
      {"progressive, 8 zero bytes before its end marker", padded(progressive, 8), true, skippedBytes},
      {"progressive, 101 zero bytes before its end marker", padded(progressive, 101), true, skippedBytes},
      {"JFIF 2.01, bytes before its end marker", revised.chopped(2) + "Veskor" + end, true, unknownRevision},
  };
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JpegDecoderTells tells = DecodedByLibjpeg(c.bytes);
    const std::string told = tells.warnings.join(" / ").toStdString();
    ASSERT_EQ(tells.error, QString());
    ASSERT_FALSE(tells.warnings.isEmpty());
    ASSERT_TRUE(tells.warnings.first().startsWith(c.firstWarning)) << told;
    ASSERT_EQ(TellOfDataLost(tells.warnings), !c.taken) << told;
    EXPECT_EQ(DecodeImage(c.bytes).size(), shot.size());
    const QString path = Written(folder, QStringLiteral("photo.jpg"), c.bytes);
    QString error;
    const QImage picked = ReadImageFile(path, kPickedPhotoLimits, 0, &error);
    if (c.taken) {
      EXPECT_EQ(error, QString());
      EXPECT_EQ(picked, QImageReader(path).read());
    } else {
      EXPECT_TRUE(picked.isNull());
      EXPECT_EQ(error, kDataLostReason);
    }
  }
}

// A photo with one byte broken, at places through its coded data (baseline, telling JFIF 2.01, so
// that libjpeg's first warning is always one that loses nothing; and progressive): each that
// libjpeg tells of data lost with is refused when picked, and so is each it cannot decode; each it
// decodes without a word of loss is taken as Qt's reader decodes it (a Huffman code finds its step
// again within a few codes, and libjpeg may not notice at all).
TEST(Images, PickedJpegsWithOneByteBrokenAreRefusedWhereTheDecoderTellsOfDataLost) {
  using namespace testing_support;
  const QImage shot = Gradient({640, 480});
  int lost = 0;
  int lostAfterAHarmlessWarning = 0;
  int taken = 0;
  QTemporaryDir folder;
  for (const QByteArray& photo : {WithJfifRevision(EncodeJpeg(shot, 0.9), 2, 1), ProgressiveJpeg(shot, 90)}) {
    const QList<JpegSegment> segments = JpegSegments(photo);
    const auto scan = std::find_if(segments.begin(), segments.end(), [](const JpegSegment& s) { return s.marker == 0xda; });
    ASSERT_NE(scan, segments.end());
    const qsizetype first = scan->coded;
    const qsizetype last = segments.last().end;
    for (int i = 0; i < 15; ++i) {
      const qsizetype at = first + (last - first) * (2 * i + 1) / 30;
      SCOPED_TRACE(std::to_string(at) + " of " + std::to_string(photo.size()) + " bytes");
      const QByteArray broken = WithByteFlipped(photo, at);
      const JpegDecoderTells tells = DecodedByLibjpeg(broken);
      const bool refused = !tells.error.isEmpty() || TellOfDataLost(tells.warnings);
      const QString path = Written(folder, QStringLiteral("photo.jpg"), broken);
      QString error;
      const QImage picked = ReadImageFile(path, kPickedPhotoLimits, 0, &error);
      EXPECT_EQ(picked.isNull(), refused) << tells.warnings.join(" / ").toStdString();
      EXPECT_EQ(error.isEmpty(), !refused);
      if (refused) {
        lost += tells.error.isEmpty();
        lostAfterAHarmlessWarning += tells.error.isEmpty() && !TellOfDataLost(tells.warnings.mid(0, 1));
      } else {
        ++taken;
        EXPECT_EQ(picked, QImageReader(path).read());
      }
    }
  }
  // The table holds each kind.
  EXPECT_GE(lost, 10);
  EXPECT_GE(lostAfterAHarmlessWarning, 5);
  EXPECT_GE(taken, 3);
}

// libjpeg speaks to the app only through the decoder's own error manager: a message handler that
// keeps every message to itself, installed after the app's start, changes nothing.
TEST(Images, PickedJpegsAreRefusedWhateverTheLogDoesWithMessages) {
  using namespace testing_support;
  const QByteArray photo = WithJfifRevision(EncodeJpeg(Noise({300, 200}), 0.9), 2, 1);
  QTemporaryDir folder;
  const QString broken = Written(folder, QStringLiteral("broken.jpg"), photo.left(photo.size() / 2) + QByteArray("\xff\xd9", 2));
  const QString whole = Written(folder, QStringLiteral("whole.jpg"), photo);
  static int swallowed = 0;
  const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) { ++swallowed; });
  const auto handlerBack = qScopeGuard([before] { qInstallMessageHandler(before); });
  QString error;
  EXPECT_TRUE(ReadImageFile(broken, kPickedPhotoLimits, 0, &error).isNull());
  EXPECT_EQ(error, kDataLostReason);
  EXPECT_FALSE(ReadImageFile(whole, kPickedPhotoLimits).isNull());
}

// A picked JPEG is decoded by the app's own libjpeg decoder as Qt's reader decodes it, from a file
// read into memory or a larger one read where it lies, in full or reduced for the picker: the same
// format (grey stays grey; CMYK, as Adobe writes it, becomes RGB), pixels, colour space from its
// profile, dots per metre and pixel ratio ("@2x"), turned upright by any of the eight Exif
// orientations.
TEST(Images, PickedJpegsAreDecodedAsQtsReaderDecodesThem) {
  using namespace testing_support;
  QImage described = Noise({300, 200});
  described.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
  described.setDotsPerMeterX(11811);  // 300 dots an inch
  described.setDotsPerMeterY(11811);
  const QImage odd = Noise({301, 203});
  const QImage grey = Noise({300, 200}, QImage::Format_Grayscale8);
  struct Case {
    std::string name;
    QByteArray bytes;
  };
  QList<Case> cases = {
      {"baseline with a colour profile and a density", Encoded(described, "JPEG")},
      {"progressive of an odd size", ProgressiveJpeg(odd, 90)},
      {"grey", Encoded(grey, "JPEG")},
      {"grey progressive", ProgressiveJpeg(grey)},
      {"CMYK", CmykJpeg(odd)},
      {"YCCK", CmykJpeg(odd, true)},
      {"larger than a megabyte", EncodeJpeg(Noise({1200, 1000}), 0.95)},
  };
  for (int orientation = 2; orientation <= 8; ++orientation) {
    cases.append({"turned by Exif orientation " + std::to_string(orientation), WithExifOrientation(EncodeJpeg(odd, 0.9), orientation)});
  }
  // Picked photos are the picture judged as ever, decoded by Qt's reader when not held whole.
  constexpr PictureLimits kByQt{kPickedPhotoLimits.maxSide, kPickedPhotoLimits.maxPixels, false};
  QTemporaryDir folder;
  for (const Case& c : cases) {
    for (const QString& name : {QStringLiteral("photo.jpg"), QStringLiteral("photo@2x.jpg")}) {
      const QString path = Written(folder, name, c.bytes);
      ASSERT_FALSE(QImageReader(path).read().isNull()) << c.name;
      // In full, then reduced to a half, a quarter and an eighth (or by Qt's own fraction, then scaled).
      for (const int atLeast : {0, 150, 75, 38}) {
        SCOPED_TRACE(c.name + ", " + name.toStdString() + ", at least " + std::to_string(atLeast));
        QString error;
        const QImage picked = ReadImageFile(path, kPickedPhotoLimits, atLeast, &error);
        const QImage byQt = ReadImageFile(path, kByQt, atLeast);
        ASSERT_FALSE(byQt.isNull());
        EXPECT_EQ(error, QString());
        EXPECT_EQ(picked.format(), byQt.format());
        EXPECT_EQ(picked, byQt);
        EXPECT_EQ(picked.colorSpace(), byQt.colorSpace());
        EXPECT_EQ(picked.devicePixelRatio(), byQt.devicePixelRatio());
        EXPECT_EQ(picked.dotsPerMeterX(), byQt.dotsPerMeterX());
        EXPECT_EQ(picked.dotsPerMeterY(), byQt.dotsPerMeterY());
      }
    }
  }
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define VO_HEARS_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VO_HEARS_ALLOCATIONS 1
#endif
#endif

#ifdef VO_HEARS_ALLOCATIONS
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}

std::atomic<bool> hearing{false};
std::atomic<qint64> held{0};
std::atomic<qint64> mostHeld{0};

void Allocated(const volatile void*, size_t size) {
  if (!hearing.load(std::memory_order_relaxed)) return;
  const qint64 now = held.fetch_add(qint64(size), std::memory_order_relaxed) + qint64(size);
  qint64 most = mostHeld.load(std::memory_order_relaxed);
  while (now > most && !mostHeld.compare_exchange_weak(most, now, std::memory_order_relaxed)) {
  }
}

void Freed(const volatile void* p) {
  if (hearing.load(std::memory_order_relaxed)) held.fetch_sub(qint64(__sanitizer_get_allocated_size(p)), std::memory_order_relaxed);
}
#endif

// The most bytes the process came to hold while `work` ran beyond what it held before, each
// allocation counted whole as it is made, whether its pages are ever touched or not; nothing in a
// build without AddressSanitizer, whose allocator tells of every allocation and release.
std::optional<qint64> MostBytesHeldWhile(const std::function<void()>& work) {
#ifdef VO_HEARS_ALLOCATIONS
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(Allocated, Freed) != 0;
  if (!installed) {
    work();
    return std::nullopt;
  }
  held = 0;
  mostHeld = 0;
  hearing = true;
  work();
  hearing = false;
  return mostHeld.load();
#else
  work();
  return std::nullopt;
#endif
}

}  // namespace

// libjpeg holds a progressive picture (or one of a scan for each component) whole as coefficients
// while its scans come, 128 bytes a block of each component, however small it is decoded: 374 MB
// at the most pixels a photo may have, none subsampled, and 500 MB in CMYK, past the most the app
// lets a decode allocate, where a baseline picture of the same pixels decoded at the picker's size
// takes a few MB. A picked photo is refused as too large when libjpeg would need more than that
// limit, before it allocates the buffer (and so before it reads a scan): the process never holds
// more than the limit on its way. A 12-megapixel progressive photo, its colour halved each way as
// a phone's is, takes 36 MB and is decoded, as is the baseline picture. What the refusal costs in
// time is in bench/ImagesBench.cpp (images-picked).
TEST(Images, PickedJpegsWhoseDecodeNeedsMoreThanTheAllocationLimitAreRefusedUpFront) {
  using namespace testing_support;
  const QSize most(8000, 7800);
  ASSERT_LE(qint64(most.width()) * most.height(), kPickedPhotoLimits.maxPixels);
  const QByteArray phone = ProgressiveJpeg(Gradient({4000, 3000}), 90);
  const QList<JpegSegment> segments = JpegSegments(phone);
  const auto frame = std::find_if(segments.begin(), segments.end(), [](const JpegSegment& s) { return s.marker == 0xc2; });
  ASSERT_NE(frame, segments.end());
  // The first component's sampling (after the precision, the sides, the count and its id): twice
  // the others' each way.
  ASSERT_EQ(static_cast<uchar>(phone[frame->at + 11]), 0x22);
  struct Case {
    const char* name;
    QByteArray bytes;
    QSize decoded;  // reduced for the picker (an eighth, a quarter); none when refused
  };
  const Case cases[] = {
      {"8000 x 7800 progressive, none subsampled", FlatJpeg(most, 3, 1, true), {}},
      {"8000 x 7800 progressive CMYK", FlatJpeg(most, 4, 1, true), {}},
      {"8000 x 7800 baseline, none subsampled", FlatJpeg(most, 3, 1, false), {1000, 975}},
      {"4000 x 3000 progressive photo, 4:2:0", phone, {1000, 750}},
  };
  const qint64 limit = qint64(kPictureAllocationLimitMB) * 1024 * 1024;
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Written(folder, QStringLiteral("photo.jpg"), c.bytes);
    QString error;
    QImage picked;
    const std::optional<qint64> mostHeld = MostBytesHeldWhile([&] { picked = ReadImageFile(path, kPickedPhotoLimits, 750, &error); });
    EXPECT_EQ(picked.isNull(), !c.decoded.isValid());
    if (!picked.isNull()) {
      EXPECT_EQ(picked.size(), c.decoded);
    }
    EXPECT_EQ(error, c.decoded.isValid() ? QString() : QStringLiteral("picture too large to decode"));
    if (mostHeld) {
      EXPECT_LE(*mostHeld, limit);
    }
  }
}

// A PNG's image data is inflated once before its decoder reads it, and only as far as the rows
// reach: what comes after them is never inflated, however much it is (bench/ImagesBench.cpp
// weighs it). Otherwise the decoder meets what it would have met in the data itself, and the
// picture decodes as Qt's own reader decodes it: data going on past the rows, of which Qt only
// warns, gives the rows; data that ends, breaks or fails its checksum before the rows do, or whose
// end is missing, gives nothing. The same in an icon, and from a file at any size.
TEST(Images, ImageDataIsInflatedOnlyAsFarAsTheRowsReach) {
  using namespace testing_support;
  const PngHeader strip{{300, 200}, 8, 2};
  const QByteArray rows = RowsOfNoise(strip);
  const QByteArray zlib = ZlibOf(rows);
  // The stream flushed after the rows, then ended (an empty final block and the sum).
  const QByteArray flushed = ZlibOf(rows, 0, 9, 0, rows.size());
  const qsizetype flushEnd = flushed.lastIndexOf(QByteArray("\0\0\xff\xff", 4)) + 4;
  ASSERT_GT(flushEnd, 4);
  QByteArray badChecksum = PngOf(strip, zlib);
  const qsizetype checksumAt = badChecksum.indexOf("IDAT") + 4 + zlib.size();
  badChecksum[checksumAt] = static_cast<char>(badChecksum[checksumAt] ^ 1);
  struct Case {
    const char* name;
    QByteArray bytes;
    bool decoded;
  };
  const Case cases[] = {
      {"PNG whose image data goes on for 4 MB past its rows", PngOf(strip, ZlibOf(rows, 4 << 20)), true},
      {"PNG whose image data goes on past its rows in another chunk", ImageDataCut(strip, ZlibOf(rows, 1 << 20), {flushEnd}),
       true},
      {"PNG whose image data ends before its rows", PngOf(strip, zlib.left(zlib.size() / 2)), false},
      {"PNG whose image data breaks before its rows", PngOf(strip, zlib.left(zlib.size() / 2) + QByteArray(64, '\xff')), false},
      {"PNG whose image data ends with its rows, its end missing", PngOf(strip, flushed.left(flushEnd)), false},
      {"PNG whose image data fails its checksum", badChecksum, false},
  };
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage byQt = ReadByQt(c.bytes);
    ASSERT_EQ(byQt.isNull(), !c.decoded) << "Qt's own reader";
    for (const QByteArray& bytes : {c.bytes, IconAround(c.bytes)}) {
      const QImage decoded = DecodeImage(bytes);
      EXPECT_EQ(decoded.format(), byQt.format());
      EXPECT_EQ(decoded, byQt);
      if (!c.decoded) continue;
      // From a file named for scale 2, in full and drawn at a quarter (an icon's decoder makes it
      // whole, then the reader scales it).
      const QString path = Written(folder, QStringLiteral("picture@2x"), bytes);
      QString error;
      EXPECT_EQ(ReadImageFile(path, kPickedPhotoLimits, 0, &error), QImageReader(path).read());
      EXPECT_EQ(error, QString());
      EXPECT_EQ(ReadImageFile(path, kPickedPhotoLimits).devicePixelRatio(), 2.0);
      QImageReader quarter(path);
      quarter.setScaledSize(strip.size / 2);
      EXPECT_EQ(Image::WithFile(path).PixelsFor(strip.size / 2), quarter.read());
    }
  }
}

// A picture file is decoded as Qt's reader decodes it from the file, to the same format, pixels
// and pixel ratio (a name ending in "@2x" gives 2), whether it is small enough to be read into
// memory first or not: in every format, through ReadImageFile and drawn by Image.
TEST(Images, PictureFilesAreDecodedAsQtDecodesThemSmallOrLarge) {
  using namespace testing_support;
  const QImage small = Noise({300, 200});
  const QImage large = Noise({700, 500});
  struct Case {
    const char* name;
    QByteArray bytes;
    bool large = false;  // more than a megabyte
  };
  const Case cases[] = {
      {"JPEG", EncodeJpeg(small, 0.9)},
      {"PNG", Encoded(small, "PNG")},
      {"GIF", GifOf(Speckled(small.size(), 256))},
      {"BMP", Encoded(small, "BMP")},
      {"icon of bitmaps", Encoded(small.scaled(64, 64), "ICO")},
      {"icon around a PNG", IconAround(Encoded(small, "PNG"))},
      {"large BMP", Encoded(large, "BMP"), true},
      {"large PNG", Encoded(large, "PNG"), true},
      {"large GIF", GifOf(Speckled({1000, 1000}, 256), false, 254), true},
  };
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.bytes.size() > 1024 * 1024, c.large);
    for (const QString& name : {QStringLiteral("picture"), QStringLiteral("picture@2x")}) {
      const QString path = Written(folder, name, c.bytes);
      const QImage byQt = QImageReader(path).read();
      ASSERT_FALSE(byQt.isNull());
      QString error;
      const QImage read = ReadImageFile(path, kPickedPhotoLimits, 0, &error);
      EXPECT_EQ(error, QString());
      const QImage drawn = Image::WithFile(path).Pixels();
      for (const QImage& decoded : {read, drawn}) {
        EXPECT_EQ(decoded.format(), byQt.format());
        EXPECT_EQ(decoded, byQt);
        EXPECT_EQ(decoded.devicePixelRatio(), byQt.devicePixelRatio());
      }
    }
  }
}

// A file is judged when found and, while it stays as it was, not again when drawn; one written
// over or replaced since (as a download may be) is judged again, and drawn as nothing when it no
// longer is a picture within the limits.
TEST(Images, AFileChangedSinceItWasJudgedIsJudgedAgain) {
  using testing_support::PngBytes;
  const QByteArray tooWide = PngBytes({kServerPictureLimits.maxSide + 1, 1});
  ASSERT_FALSE(ReadByQt(tooWide).isNull());
  QTemporaryDir folder;
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "written over");
    const QString path = Written(folder, QStringLiteral("picture"), PngBytes({30, 20}));
    const Image image = Image::WithFile(path);
    ASSERT_EQ(image.Pixels().size(), QSize(30, 20));
    image.LetGoOfPixels();
    EXPECT_EQ(image.Pixels().size(), QSize(30, 20));
    image.LetGoOfPixels();
    if (replaced) {
      const QString next = Written(folder, QStringLiteral("next"), tooWide);
      ASSERT_TRUE(QFile::remove(path) && QFile::rename(next, path));
    } else {
      Written(folder, QStringLiteral("picture"), tooWide);
    }
    EXPECT_TRUE(image.Pixels().isNull());
    EXPECT_TRUE(image.PixelsFor({15, 10}).isNull());
  }
}

// A BMP's runs, or a row, may name any of 256 colours while its table holds fewer: Qt's decoder
// keeps the short table, and its painter and scaler read colours from past the table's end (a
// crash where that memory is not the process's). The table is made whole, what it lacks black,
// for a picture decoded, drawn smaller or picked.
TEST(Images, APaletteIsMadeWholeForEveryColourItsPixelsName) {
  // Twenty colours, which Qt writes at a byte a pixel.
  QImage twenty(32, 24, QImage::Format_Indexed8);
  QList<QRgb> colours;
  for (int i = 0; i < 20; ++i) colours << qRgb(40 + 10 * i, 200 - 8 * i, 90);
  twenty.setColorTable(colours);
  for (int y = 0; y < twenty.height(); ++y) {
    for (int x = 0; x < twenty.width(); ++x) twenty.setPixel(x, y, (x + y) % 20);
  }
  QByteArray bmp = testing_support::Encoded(twenty, "BMP");
  // Rows are stored bottom up, after four bytes for each colour of the table: the lower half
  // names 255.
  const qsizetype pixelsAt = qFromLittleEndian<quint32>(bmp.constData() + 10);
  ASSERT_EQ(pixelsAt, 14 + 40 + 20 * 4);
  bmp.replace(pixelsAt, 32 * 12, QByteArray(32 * 12, '\xff'));
  const QImage byQt = ReadByQt(bmp);
  ASSERT_EQ(byQt.colorCount(), 20);
  ASSERT_EQ(byQt.pixelIndex(0, 23), 255);

  const QImage decoded = DecodeImage(bmp);
  ASSERT_EQ(decoded.colorCount(), 256);
  EXPECT_EQ(decoded.pixel(0, 0), colours[0]);
  EXPECT_EQ(decoded.pixel(5, 23), qRgb(0, 0, 0));
  QTemporaryDir folder;
  const QString path = Written(folder, QStringLiteral("picture"), bmp);
  const QImage drawn = Image::WithFile(path).PixelsFor({16, 12});
  EXPECT_EQ(drawn, decoded.scaled(16, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  EXPECT_EQ(drawn.pixel(8, 11), qRgb(0, 0, 0));
  EXPECT_EQ(ReadImageFile(path, kPickedPhotoLimits), decoded);
}

// A picture on a device that hands out its bytes once (a socket, a pipe) cannot be looked over
// before the decoder reads it: refused, as a GIF or an icon there is, whose size is not known.
TEST(Images, PicturesOnAStreamThatCannotBeLookedOverAreRefused) {
  class Stream : public QBuffer {
   public:
    bool isSequential() const override { return true; }
  };
  using namespace testing_support;
  for (const QByteArray& bytes : {EncodeJpeg(Gradient({40, 30}), 0.8), PngBytes({40, 30}), GifOfOnePixel({40, 30}),
                                  IconAround(PngBytes({40, 30}))}) {
    SCOPED_TRACE(bytes.left(4).toHex().toStdString());
    ASSERT_FALSE(DecodeImage(bytes).isNull());
    Stream stream;
    stream.setData(bytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    QImageReader reader(&stream);
    EXPECT_FALSE(HeaderWithinLimits(reader, kServerPictureLimits));
  }
}


