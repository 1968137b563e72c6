// A 12-megapixel camera JPEG made ready for upload (longer side 750, JPEG): the app's path
// (picker read, compressedImage2, EncodeJpeg) against QImageReader's reduced decode + scale + save.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>

#include "bench/BenchPairs.h"
#include "bench/BenchSupport.h"
#include "platform/core/Images.h"
#include "shell/PublicFunction.h"

namespace {

// Drawn once: gradients and noise, so the coder has camera-like work to do.
QString CameraPhoto() {
  static const QString path = [] {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(220, 180, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(7);
    for (int i = 0; i < 4000; ++i) {
      painter.setBrush(QColor::fromRgb(random.generate()));
      painter.drawEllipse(QPointF(random.bounded(4000), random.bounded(3000)), random.bounded(80), random.bounded(80));
    }
    painter.end();
    const QString file = bench::FreshFolder(QStringLiteral("photo")) + QStringLiteral("/camera.jpg");
    image.save(file, "JPEG", 92);
    return file;
  }();
  return path;
}

void BM_Photo(benchmark::State& state) {
  const QString path = CameraPhoto();
  auto app = [&] {
    // What the picker hands in when the caller scales to 750.
    const QImage picked = platform::ReadImageFile(path, platform::kPickedPhotoLimits, PublicFunction::kCompressedImage2Side);
    const QByteArray jpeg = platform::EncodeJpeg(PublicFunction::compressedImage2(picked), 0.75);
    benchmark::DoNotOptimize(jpeg);
  };
  // The same reduced decode as the picker's (the decoder's 1/4 scale of 4000 x 3000), then the
  // same scale and coding.
  auto floor = [&] {
    QImageReader reader(path);
    reader.setScaledSize(QSize(1000, 750));
    const QImage small = reader.read().scaled(750, 563, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "JPEG", 75);
    benchmark::DoNotOptimize(jpeg);
  };
  for (auto _ : state) {
    bench::Interleave(
        static_cast<int>(state.range(0)), [&] { return bench::TimePerCall(3, app); },
        [&] { return bench::TimePerCall(3, floor); }, {{"4000 x 3000 JPEG -> 750 px -> JPEG", "s", "s"}});
  }
}

}  // namespace

BENCHMARK(BM_Photo)->Name("photo")->Arg(11)->Iterations(1)->Unit(benchmark::kSecond);
