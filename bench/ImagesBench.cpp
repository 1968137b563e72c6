// Pictures made to cost their decoder far more than their pixels, against an honest picture of
// the same pixels, each through DecodeImage: a progressive JPEG with one scan sent again and
// again, PNGs whose image data inflates far past their rows (at 1 x 1 and at 4096 x 3900), PNGs
// with compressed text or colour profiles of hundreds of megabytes. Refused from their bytes,
// they cost a fraction of the honest picture (a round fails if one is decoded); the lines "the
// most let through" show what a picture just within the judge's bounds costs (a round fails if
// it is refused). The last two pairs weigh the judge itself: DecodeImage on an honest picture
// against QImageReader alone.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>

#include "bench/BenchPairs.h"
#include "platform/core/Images.h"
#include "tests/support/Pictures.h"

namespace {

using namespace testing_support;

const QSize kLarge(4096, 3900);

// The gradient with ellipses over it, so the coders have work to do.
QImage Photo(const QSize& size) {
  QImage image = Gradient(size);
  QPainter painter(&image);
  QRandomGenerator random(7);
  for (int i = 0; i < 4000; ++i) {
    painter.setBrush(QColor::fromRgb(random.generate()));
    painter.drawEllipse(QPointF(random.bounded(size.width()), random.bounded(size.height())), random.bounded(80),
                        random.bounded(80));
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

struct Pair {
  std::string label;
  QByteArray hostile;
  bool refused;  // else let through, and decoded
  QByteArray honest;
  int repeat;
};

void BM_Images(benchmark::State& state) {
  platform::LimitPictureAllocations();
  const QByteArray progressive = ProgressiveJpeg(Gradient(kLarge));
  const PngHeader one{{1, 1}};
  const PngHeader large{kLarge};
  const QByteArray pixel = PngOf(one, ZlibOf(PngRows(one)));
  const QByteArray largeRows = PngRows(large);
  // The same rows with noise in the first 64 (a megabyte compressed): weighed.
  QByteArray noisyRows = largeRows;
  const qsizetype rowBytes = largeRows.size() / kLarge.height();
  QRandomGenerator noise(9);
  for (qsizetype at = 0; at < 64 * rowBytes; ++at) {
    if (at % rowBytes != 0) noisyRows[at] = static_cast<char>(noise.bounded(256));
  }
  const QByteArray photoPng = Encoded(Photo(kLarge).convertToFormat(QImage::Format_ARGB32), "PNG");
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
  const Pair pairs[] = {
      {"4096 x 3900 progressive JPEG, a scan sent 10 000 times more / the JPEG as written",
       WithScanRepeated(progressive, 10'000), true, progressive, 1},
      {"the same, 90 times more (the most let through) / the JPEG as written", WithScanRepeated(progressive, 90), false,
       progressive, 1},
      {"1 x 1 PNG, image data inflating to 1 GB / 1 x 1 PNG", PngOf(one, ZlibOf(PngRows(one), qint64(1) << 30)), true,
       pixel, 200},
      {"4096 x 3900 PNG, its rows then 1 GB more / 4096 x 3900 PNG of a photo",
       PngOf(large, ZlibOf(largeRows, qint64(1) << 30)), true, photoPng, 1},
      {"the same, 6 times the rows more, not inflated to be weighed (the most let through) / 4096 x 3900 PNG of a photo",
       PngOf(large, ZlibOf(largeRows, largeRows.size() * 6)), false, photoPng, 1},
      {"the same, an eighth more, weighed (the most let through) / 4096 x 3900 PNG of a photo",
       PngOf(large, ZlibOf(noisyRows, largeRows.size() / 8)), false, photoPng, 1},
      {"1 x 1 PNG, 100 compressed texts of 16 MB / 1 x 1 PNG", PngOf(one, ZlibOf(PngRows(one)), texts), true, pixel, 200},
      {"1 x 1 PNG, 100 colour profiles of 7 MB / 1 x 1 PNG", PngOf(one, ZlibOf(PngRows(one)), profiles), true, pixel, 200},
      {"1 x 1 PNG, 1 MiB of text in 33 KB (the most let through) / 1 x 1 PNG", PngOf(one, ZlibOf(PngRows(one)), mostText),
       false, pixel, 20},
  };
  for (auto _ : state) {
    for (const Pair& pair : pairs) {
      bench::Interleave(
          static_cast<int>(state.range(0)),
          [&] {
            return bench::TimeCheckedCalls(pair.repeat, [&] { return platform::DecodeImage(pair.hostile).isNull() == pair.refused; });
          },
          [&] { return bench::TimeCheckedCalls(pair.repeat, [&] { return !platform::DecodeImage(pair.honest).isNull(); }); },
          {{"DecodeImage, " + pair.label, "s", "s"}});
    }
    for (const auto& [label, bytes] : {std::pair{"4096 x 3900 PNG of a photo", photoPng},
                                       std::pair{"4096 x 3900 progressive JPEG", progressive}}) {
      bench::Interleave(
          static_cast<int>(state.range(0)),
          [&] { return bench::TimeCheckedCalls(1, [&] { return !platform::DecodeImage(bytes).isNull(); }); },
          [&] { return bench::TimeCheckedCalls(1, [&] { return !Read(bytes).isNull(); }); },
          {{std::string("DecodeImage / QImageReader alone, ") + label, "s", "s"}});
    }
  }
}

}  // namespace

BENCHMARK(BM_Images)->Name("images")->Arg(7)->Iterations(1)->Unit(benchmark::kSecond);
