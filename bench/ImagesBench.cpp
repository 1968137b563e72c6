// Pictures made to cost their decoder far more than their pixels, each through DecodeImage against
// an honest picture of the same pixels (the same rows, where the shape has rows): a progressive
// JPEG with one scan sent again and again, PNGs whose image data goes on far past their rows, PNGs
// with compressed text or colour profiles of hundreds of megabytes, chunks telling gigabytes, a
// GIF whose codes repeat the longest string its table holds, an arithmetic-coded progressive JPEG
// of empty scans. Each line says what came of the picture (refused or decoded; the lines "the
// most let through" show what a picture just within the judge's bounds costs); where the honest
// picture decodes in microseconds, the two times stand alone. Then the honest pictures of every
// format the app decodes, through each of its roads (DecodeImage, ReadImageFile, a file drawn by
// Image), against QImageReader alone. Then photos the citizen picks carrying far more metadata or
// bytes than their pixels need, in time and memory (images-picked).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <malloc.h>

#include "bench/BenchPairs.h"
#include "platform/core/Images.h"
#include "platform/ui/Image.h"
#include "tests/support/Pictures.h"

namespace {

using namespace testing_support;

const QSize kLarge(4096, 3900);
const QSize kPhoto(1000, 1000);

// The gradient with ellipses over it, so the coders have work to do; with `grain`, each channel
// of each pixel moved by up to that much, as a camera's noise does (which PNG compresses badly).
QImage Photo(const QSize& size, int grain = 0) {
  QImage image = Gradient(size);
  QPainter painter(&image);
  QRandomGenerator random(7);
  for (int i = 0; i < 4000; ++i) {
    painter.setBrush(QColor::fromRgb(random.generate()));
    painter.drawEllipse(QPointF(random.bounded(size.width()), random.bounded(size.height())), random.bounded(80),
                        random.bounded(80));
  }
  painter.end();
  for (int y = 0; grain > 0 && y < size.height(); ++y) {
    auto* line = reinterpret_cast<uchar*>(image.scanLine(y));
    for (int x = 0; x < size.width() * 4; ++x) {
      if (x % 4 != 3) line[x] = static_cast<uchar>(std::clamp(line[x] + random.bounded(2 * grain + 1) - grain, 0, 255));
    }
  }
  return image;
}

QImage Read(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return reader.read();
}

// A PNG of one pixel whose chunk `type` tells 0x7ffffff0 bytes, of which only `data` follow.
QByteArray PngTelling(const QByteArray& type, const QByteArray& data) {
  return PngStart({{1, 1}}) + ChunkTelling(type, 0x7ffffff0, data);
}

enum class Outcome { Refused, Decoded };

struct Pair {
  std::string label;
  QByteArray hostile;
  Outcome expected;
  QByteArray honest;
  int repeat;
  bool ratio;  // else the honest picture decodes in microseconds
};

// The pair's label, with what came of the hostile picture (and what was expected, when not that).
std::string Labelled(const Pair& pair) {
  const Outcome outcome = platform::DecodeImage(pair.hostile).isNull() ? Outcome::Refused : Outcome::Decoded;
  auto name = [](Outcome o) { return o == Outcome::Refused ? std::string("refused") : std::string("decoded"); };
  std::string label = "DecodeImage, " + pair.label + " (" + name(outcome);
  if (outcome != pair.expected) label += ", **expected " + name(pair.expected) + "**";
  return label + ")";
}

void RunPairs(benchmark::State& state, const std::vector<Pair>& pairs) {
  for (auto _ : state) {
    for (const Pair& pair : pairs) {
      bench::Interleave(
          static_cast<int>(state.range(0)),
          [&] { return bench::TimePerCall(pair.repeat, [&] { platform::DecodeImage(pair.hostile); }); },
          [&] { return bench::TimeCheckedCalls(pair.repeat, [&] { return !platform::DecodeImage(pair.honest).isNull(); }); },
          {{Labelled(pair), "s", "s", pair.ratio}});
    }
  }
}

// PNGs and JPEGs the judge refuses or lets through for what their data cost.
void BM_Images(benchmark::State& state) {
  platform::LimitPictureAllocations();
  const QByteArray progressive = ProgressiveJpeg(Gradient(kLarge));
  const PngHeader one{{1, 1}};
  const PngHeader large{kLarge};
  const QByteArray pixel = PngOf(one, ZlibOf(PngRows(one)));
  const QByteArray blankRows = PngRows(large);
  // The same rows with noise in the first 64 (a megabyte compressed).
  QByteArray noisyRows = blankRows;
  const qsizetype rowBytes = blankRows.size() / kLarge.height();
  QRandomGenerator noise(9);
  for (qsizetype at = 0; at < 64 * rowBytes; ++at) {
    if (at % rowBytes != 0) noisyRows[at] = static_cast<char>(noise.bounded(256));
  }
  const QByteArray blank = PngOf(large, ZlibOf(blankRows));
  const QByteArray noisy = PngOf(large, ZlibOf(noisyRows));
  // Empty stored blocks ahead of the rows, as many as the judge's bound on the data lets through
  // (the rows and an eighth, 16 bytes a row and 4 KiB).
  QByteArray emptyBlocksFirst = ZlibOf(blankRows);
  const qint64 slack = blankRows.size() * 9 / 8 + 16 * kLarge.height() + 4096 - emptyBlocksFirst.size();
  emptyBlocksFirst.insert(2, QByteArray("\0\0\0\xff\xff", 5).repeated(slack / 5 - 1));
  QByteArray texts;
  for (int i = 0; i < 100; ++i) texts += CompressedTextChunk("Veskor", qint64(16) << 20);
  QByteArray profiles;
  const QByteArray sRgb = QColorSpace(QColorSpace::SRgb).iccProfile();
  for (int i = 0; i < 100; ++i) profiles += ProfileChunk(sRgb, qint64(7) << 20);
  // The most text let through: 1 MiB inflated from 33 KB (random letters, then zeros).
  QByteArray letters;
  QRandomGenerator random(5);
  while (letters.size() < 56 * 1024) letters += static_cast<char>('a' + random.bounded(26));
  const QByteArray mostText = CompressedTextChunk(letters, 1024 * 1024 - letters.size() - 16);
  RunPairs(state, {
      {"4096 x 3900 progressive JPEG, a scan sent 10 000 times more / the JPEG as written",
       WithScanRepeated(progressive, 10'000), Outcome::Refused, progressive, 1, true},
      {"the same, 90 times more (the most let through) / the JPEG as written", WithScanRepeated(progressive, 90),
       Outcome::Decoded, progressive, 1, true},
      {"1 x 1 PNG, image data inflating to 1 GB / the pixel alone", PngOf(one, ZlibOf(PngRows(one), qint64(1) << 30)),
       Outcome::Refused, pixel, 200, false},
      {"4096 x 3900 PNG of blank rows, then 1 GB more / the rows alone", PngOf(large, ZlibOf(blankRows, qint64(1) << 30)),
       Outcome::Decoded, blank, 1, true},
      {"4096 x 3900 PNG, 64 rows of noise and the rest blank, then 1 GB more / the rows alone",
       PngOf(large, ZlibOf(noisyRows, qint64(1) << 30)), Outcome::Decoded, noisy, 1, true},
      {"4096 x 3900 PNG of blank rows behind 72 MB of empty blocks (the most let through) / the rows alone",
       PngOf(large, emptyBlocksFirst), Outcome::Decoded, blank, 1, true},
      {"1 x 1 PNG, 100 compressed texts of 16 MB / the pixel alone", PngOf(one, ZlibOf(PngRows(one)), texts),
       Outcome::Refused, pixel, 200, false},
      {"1 x 1 PNG, 100 colour profiles of 7 MB / the pixel alone", PngOf(one, ZlibOf(PngRows(one)), profiles),
       Outcome::Refused, pixel, 200, false},
      {"1 x 1 PNG, 1 MiB of text in 33 KB (the most let through) / the pixel alone",
       PngOf(one, ZlibOf(PngRows(one)), mostText), Outcome::Decoded, pixel, 20, false},
  });
}

// The shapes that got past the judge before it looked for them: chunks telling gigabytes, GIF
// image data that are not weighed, an arithmetic-coded JPEG at the scan cap.
void BM_ImageShapes(benchmark::State& state) {
  platform::LimitPictureAllocations();
  const PngHeader one{{1, 1}};
  const QByteArray pixel = PngOf(one, ZlibOf(PngRows(one)));
  const QByteArray text = PngTelling("tEXt", QByteArray("Comment\0V", 9));
  const QByteArray gifPixel = GifOf(Gradient({1, 1}));
  RunPairs(state, {
      {"PNG of 50 bytes whose text chunk tells 2 GB / the pixel alone", text, Outcome::Refused, pixel, 1, false},
      {"the same, an international text chunk / the pixel alone",
       PngTelling("iTXt", QByteArray("Comment\0\0\0\0V", 13)), Outcome::Refused, pixel, 1, false},
      {"the same, a suggested palette / the pixel alone", PngTelling("sPLT", QByteArray("Palette\0\x08", 9)),
       Outcome::Refused, pixel, 1, false},
      {"the same, a pixel calibration / the pixel alone", PngTelling("pCAL", QByteArray("Calibration\0", 12)),
       Outcome::Refused, pixel, 1, false},
      {"the same, a compressed text ending in its keyword / the pixel alone", PngTelling("zTXt", "Comm"),
       Outcome::Refused, pixel, 1, false},
      {"the same, the text chunk's PNG in an icon / the pixel alone", IconAround(text), Outcome::Refused, pixel, 1, false},
      {"1 x 1 GIF of 1 MB, its codes repeating the longest string / a GIF of one pixel",
       GifRepeatingItsLongestString(1 << 20), Outcome::Refused, gifPixel, 1, false},
      {"4096 x 3900 arithmetic-coded progressive JPEG of four components, 100 empty scans / 4096 x 3900 progressive "
       "JPEG as written",
       ArithmeticJpeg(kLarge, 4, 100), Outcome::Refused, ProgressiveJpeg(Gradient(kLarge)), 1, true},
  });
}

QString Written(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
  const QString path = folder.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bytes);
  return path;
}

// The memory the process came to hold at most while `work` ran, beyond what it held before (freed
// memory handed back to the system first, so that the work's own is counted, and the peak the
// kernel keeps set back to what is held), in MiB.
double PeakMiB(const std::function<void()>& work) {
  malloc_trim(0);
  auto kibibytes = [](const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0.0;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble();
    }
    return 0.0;
  };
  QFile reset(QStringLiteral("/proc/self/clear_refs"));
  if (reset.open(QIODevice::WriteOnly)) reset.write("5");
  reset.close();
  const double before = kibibytes("VmRSS:");
  work();
  return (kibibytes("VmHWM:") - before) / 1024;
}

// A picked file through ReadImageFile at the picked-photo limits, reduced for `atLeast` as the
// picker asks when it is not 0 (answering whether it was taken), its time and the memory it took.
bench::Sample PickedRead(const QString& path, int repeat, int atLeast = 0) {
  bench::Sample sample;
  const double peak = PeakMiB([&] {
    sample = bench::TimeCheckedCalls(
        repeat, [&] { return !platform::ReadImageFile(path, platform::kPickedPhotoLimits, atLeast).isNull(); });
  });
  sample["peak_MiB"] = peak;
  sample["failed"] = 0;  // a refusal is what some pairs measure
  return sample;
}

// Photos the citizen picks made to cost far more than their pixels in metadata or bytes, through
// ReadImageFile, against an honest photo: the pixel alone where they are refused; where the most
// is let through, a phone's photo of 12 megapixels with EXIF, XMP and a colour profile, which is
// what a picked photo costs (their time and memory held to about it). Then progressive photos of
// the most pixels a photo may have, none subsampled, which libjpeg would hold whole as
// coefficients (374 MB; 500 MB in CMYK), past the limit of what a decode may allocate: refused, read
// for the picker (reduced for 750), against the baseline picture of the same pixels; and a
// 12-megapixel progressive photo, its colour halved each way as a phone's is, within the limit,
// against the same baseline.
void BM_PickedImages(benchmark::State& state) {
  platform::LimitPictureAllocations();
  const PngHeader one{{1, 1}};
  const QByteArray pixel = PngOf(one, ZlibOf(PngRows(one)));
  const QByteArray small = Encoded(Gradient({32, 24}), "JPEG");
  constexpr qsizetype kLongestChunk = 8 * 1024 * 1024;
  QByteArray texts;
  const QByteArray text = PngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(kLongestChunk - 9, 't'));
  for (int i = 0; i < 12; ++i) texts += text;
  // The most metadata let through, 8 MiB with the chunks' heads and the segments' markers.
  const QByteArray mostText =
      PngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(8 * 1024 * 1024 - 12 - 9 - 100, 't'));
  const QImage photo = Photo({4000, 3000});
  const QByteArray phone = PhonePhoto(photo);
  // The most pixels a photo may have; the picture let go of once written.
  QByteArray mostProgressive, mostBaseline, mostCmykProgressive, mostCmyk;
  {
    const QImage most = Photo({8000, 7800});
    mostProgressive = FullColourJpeg(most, true);
    mostBaseline = FullColourJpeg(most, false);
    mostCmykProgressive = CmykJpeg(most, false, true);
    mostCmyk = CmykJpeg(most);
  }
  struct Picked {
    std::string label;
    QByteArray hostile;
    QByteArray honest;
    bool ratio;
    int atLeast = 0;  // reduced for it, as the picker asks
  };
  const Picked pairs[] = {
      {"1 x 1 PNG, twelve texts of just under 8 MiB (100 MB) / the pixel alone", PngOf(one, ZlibOf(PngRows(one)), texts), pixel,
       false},
      {"32 x 24 JPEG, 100 MB of comments / the JPEG alone", WithSegments(small, 0xfe, 100'000'000), small, false},
      {"32 x 24 JPEG, 100 MB to skip before its end / the JPEG alone",
       small.chopped(2) + QByteArray(100'000'000, 'v') + QByteArray("\xff\xd9", 2), small, false},
      {"1 x 1 PNG, 100 MB of empty image data chunks / the pixel alone",
       PngStart(one) + PngChunk("IDAT", ZlibOf(PngRows(one))) + PngChunk("IDAT", {}).repeated(100'000'000 / 12) + PngChunk("IEND", {}),
       pixel, false},
      {"1 x 1 PNG, 8 MiB of text (the most let through) / a 4000 x 3000 phone photo", PngOf(one, ZlibOf(PngRows(one)), mostText),
       phone, true},
      {"32 x 24 JPEG, 8 MiB of comments (the most let through) / a 4000 x 3000 phone photo",
       WithSegments(small, 0xfe, 8 * 1024 * 1024 - 100), phone, true},
      {"32 x 24 JPEG, 8 MiB of EXIF segments (the most let through) / a 4000 x 3000 phone photo",
       WithSegments(small, 0xe1, 8 * 1024 * 1024 - 100), phone, true},
      {"32 x 24 JPEG, 8 MiB to skip before its end (the most bytes let through) / a 4000 x 3000 phone photo",
       small.chopped(2) + QByteArray(8 * 1024 * 1024, 'v') + QByteArray("\xff\xd9", 2), phone, true},
      {"4000 x 3000 phone photo with a depth map of 2 MiB in XMP / the same without", PhonePhoto(photo, 2 << 20), phone, true},
      {"8000 x 7800 progressive JPEG, none subsampled, read for 750 / the same baseline", mostProgressive, mostBaseline, true, 750},
      {"8000 x 7800 progressive CMYK JPEG, read for 750 / the same baseline", mostCmykProgressive, mostCmyk, true, 750},
      {"4000 x 3000 progressive photo, 4:2:0, read for 750 / the same baseline", ProgressiveJpeg(photo, 90), Encoded(photo, "JPEG"),
       true, 750},
  };
  QTemporaryDir folder;
  for (auto _ : state) {
    for (const Picked& pair : pairs) {
      const QString hostile = Written(folder, QStringLiteral("hostile"), pair.hostile);
      const QString honest = Written(folder, QStringLiteral("honest"), pair.honest);
      const bool taken = !platform::ReadImageFile(hostile, platform::kPickedPhotoLimits, pair.atLeast).isNull();
      const std::string label = "ReadImageFile, " + pair.label + (taken ? " (taken)" : " (refused)");
      bench::Interleave(
          static_cast<int>(state.range(0)), [&] { return PickedRead(hostile, 1, pair.atLeast); },
          [&] { return PickedRead(honest, 1, pair.atLeast); },
          {{label, "s", "s", pair.ratio}, {label + ", peak memory", "peak_MiB", "MiB", pair.ratio}});
    }
  }
}

// Honest pictures of every format the app decodes, through each road it decodes them by, against
// QImageReader alone on the same bytes.
void BM_HonestImages(benchmark::State& state) {
  platform::LimitPictureAllocations();
  const QImage photo = Photo(kPhoto);
  const QImage grainy = Photo(kPhoto, 8);
  const QImage icon = Photo({256, 256});
  struct Picture {
    std::string name;
    QByteArray bytes;
    int repeat;
  };
  const Picture pictures[] = {
      {"1000 x 1000 JPEG of a photo", Encoded(photo, "JPEG"), 10},
      {"4096 x 3900 progressive JPEG", ProgressiveJpeg(Gradient(kLarge)), 1},
      {"1000 x 1000 PNG of a photo", Encoded(photo, "PNG"), 10},
      {"1000 x 1000 PNG of a photo with grain", Encoded(grainy, "PNG"), 5},
      {"4096 x 3900 PNG of a photo", Encoded(Photo(kLarge).convertToFormat(QImage::Format_ARGB32), "PNG"), 1},
      {"1000 x 1000 GIF of a photo", GifOf(photo), 10},
      {"1000 x 1000 BMP of a photo", Encoded(photo, "BMP"), 20},
      {"256 x 256 icon of a photo", Encoded(icon, "ICO"), 50},
      {"icon around a 256 x 256 PNG of a photo", IconAround(Encoded(icon, "PNG"), 256), 50},
      {"cursor around a 256 x 256 PNG of a photo", IconAround(Encoded(icon, "PNG"), 256, true), 50},
  };
  QTemporaryDir folder;
  for (auto _ : state) {
    for (const Picture& picture : pictures) {
      const QString path = Written(folder, QStringLiteral("picture"), picture.bytes);
      auto readAlone = [&] { return bench::TimeCheckedCalls(picture.repeat, [&] { return !Read(picture.bytes).isNull(); }); };
      auto readFileAlone = [&] {
        return bench::TimeCheckedCalls(picture.repeat, [&] { return !QImageReader(path).read().isNull(); });
      };
      bench::Interleave(
          static_cast<int>(state.range(0)),
          [&] { return bench::TimeCheckedCalls(picture.repeat, [&] { return !platform::DecodeImage(picture.bytes).isNull(); }); },
          readAlone, {{"DecodeImage / QImageReader alone, " + picture.name, "s", "s"}});
      bench::Interleave(
          static_cast<int>(state.range(0)),
          [&] {
            return bench::TimeCheckedCalls(picture.repeat, [&] {
              return !platform::ReadImageFile(path, platform::kPickedPhotoLimits).isNull();
            });
          },
          readFileAlone, {{"ReadImageFile / QImageReader alone, " + picture.name, "s", "s"}});
      bench::Interleave(
          static_cast<int>(state.range(0)),
          [&] {
            return bench::TimeCheckedCalls(picture.repeat,
                                           [&] { return !platform::Image::WithFile(path).Pixels().isNull(); });
          },
          readFileAlone, {{"a file drawn by Image / QImageReader alone, " + picture.name, "s", "s"}});
    }
  }
}

}  // namespace

BENCHMARK(BM_Images)->Name("images")->Arg(7)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ImageShapes)->Name("images-shapes")->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PickedImages)->Name("images-picked")->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_HonestImages)->Name("images-honest")->Arg(7)->Iterations(1)->Unit(benchmark::kSecond);
