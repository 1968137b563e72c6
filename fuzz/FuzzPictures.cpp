// Pictures through the judge and the decodes the app does on them: bytes from a server
// (DecodeImage), a downloaded file a view draws smaller than it is (Image), a photo the citizen
// picks (ReadImageFile, in full and reduced as the camera's callers ask). JPEG, PNG, GIF, BMP, ICO
// and CUR all reach their decoders.
// The roads take pictures up to a megapixel (kServerLimits, kPickedLimits), the app's limits made
// smaller but judged by the same code, so that an honest picture costs a fraction of a second and
// some tens of MB at most: a picture that costs far more than its pixels shows as a timeout or an
// out-of-memory under scripts/fuzz's limits (two seconds, a few hundred MB). Besides, each road's
// processor time is held to three times what an honest picture of its size costs (kHonestCost)
// and a floor, and ends the run as "slow picture" past it, naming the road.
// FUZZ_PICTURES_TELL=1 prints what each road took.
#include <cstddef>
#include <cstdint>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sanitizer/allocator_interface.h>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Images.h"
#include "platform/ui/Image.h"
#include "shell/PublicFunction.h"

namespace {

// The app's limits, as the judge applies them, at a megapixel. A file drawn (Image) is judged at
// the server's limits by Image itself, with the same judge: that road is taken only by pictures
// the judge lets through at these (what it refuses, roads 0 and 2 refuse as Image would).
constexpr platform::PictureLimits kServerLimits{1024, 1'000'000};
constexpr platform::PictureLimits kPickedLimits{0, 1'000'000, platform::kPickedPhotoLimits.whole,
                                                platform::kPickedPhotoLimits.heldToPixels};
static_assert(kServerLimits.maxSide <= platform::kServerPictureLimits.maxSide &&
              kServerLimits.maxPixels <= platform::kServerPictureLimits.maxPixels);

// Processor time an honest picture costs the dearest road, a pixel of its full size, in this build
// (scripts/fuzz) with others building on the machine: the most measured on a photo of 4096 x 3900
// in each format (PNG of 16 bits a channel, drawn at half size, the dearest: its decode is scaled
// after) and on the largest picked photos, 64 megapixels, turned upright by their Exif tag. Icons
// are priced as the PNG they may hold.
struct HonestCost {
  QByteArrayView signature;
  double nanosecondsPerPixel;
};
const HonestCost kHonestCost[] = {
    {QByteArrayView("\xff\xd8\xff", 3), 100}, {QByteArrayView("\x89PNG", 4), 280}, {QByteArrayView("GIF8", 4), 60},
    {QByteArrayView("BM", 2), 40},            {QByteArrayView("\0\0\1\0", 4), 280}, {QByteArrayView("\0\0\2\0", 4), 280},
};
constexpr double kCostRatio = 3;
// Below this any road may take its time: small pictures cost a few milliseconds, and a machine
// under load stretches them (one of 768 pixels with a colour profile, 40 to 150 ms a road alone,
// went past a quarter of a second twice while the workers shared the machine with builds).
constexpr double kFloorMs = 500;

const char* const kRoads[] = {"server bytes (DecodeImage)", "file drawn at half size (Image)",
                              "picked photo (ReadImageFile)", "picked photo reduced (ReadImageFile, 750)"};

// The decoders live in Qt and the system's libraries, which carry no coverage of their own. What
// they say (warnings) and what each road makes of the input, its largest
// allocation and, from 8 ms, its time (by powers of two) count as coverage instead, so the fuzzer
// keeps inputs that take a decoder somewhere new or make it work harder. The time is the one
// measure that varies from run to run: it may keep a few inputs that were slow only once.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t decoderCounters[1 << 14];

quint32 Hash(QByteArrayView bytes, quint32 hash = 2166136261u) {
  for (const char byte : bytes) hash = (hash ^ static_cast<uchar>(byte)) * 16777619u;
  return hash;
}

void Count(quint32 feature) {
  uint8_t& counter = decoderCounters[feature % sizeof decoderCounters];
  if (counter < 255) ++counter;
}

void Count(int road, char measure, quint64 value) {
  const char feature[] = {char('0' + road), measure, char(std::bit_width(value))};
  Count(Hash(QByteArrayView(feature, sizeof feature)));
}

// A warning counts by its words, less those that vary from picture to picture: numbers, and chunk
// and marker names (any word with a capital or a digit), which would reward every new name.
void CountMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
  QByteArray words;
  for (const QString& word : message.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (std::none_of(word.begin(), word.end(), [](QChar c) { return c.isUpper() || c.isDigit(); })) words += word.toUtf8() + ' ';
  }
  Count(Hash(words, Hash(context.category ? QByteArrayView(context.category) : QByteArrayView())));
}

std::atomic<size_t> largestAllocation{0};

void NoteAllocation(const volatile void*, size_t size) {
  if (size > largestAllocation.load(std::memory_order_relaxed)) largestAllocation.store(size, std::memory_order_relaxed);
}
void NoteRelease(const volatile void*) {}

double ProcessorMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

qint64 Pixels(const QSize& size) { return size.isEmpty() ? 0 : qint64(size.width()) * size.height(); }

// The pixels of the picture in `bytes` when the judge lets it through at `limits`, before any
// reduction (its decode may still fail); none when it is refused.
qint64 AcceptedPixels(const QByteArray& bytes, const platform::PictureLimits& limits) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return platform::HeaderWithinLimits(reader, limits) ? Pixels(platform::DecodedSize(reader)) : 0;
}

// Runs road `road` of `bytes`, counts what it came to and holds it to what an honest picture of
// `fullPixels()` costs (asked only of a road slower than the floor).
template <typename Decode, typename FullPixels>
QImage Road(int road, const QByteArray& bytes, Decode&& decode, FullPixels&& fullPixels) {
  largestAllocation = 0;
  auto timed = [&](QImage& image) {
    const double start = ProcessorMs();
    image = decode();
    return ProcessorMs() - start;
  };
  QImage image;
  double ms = timed(image);
  Count(road, 'p', quint64(Pixels(image.size())));
  Count(road, 'a', largestAllocation.load());
  if (ms >= 8) Count(road, 't', quint64(ms));

  static const bool tell = qEnvironmentVariableIsSet("FUZZ_PICTURES_TELL");
  if (ms <= kFloorMs && !tell) return image;
  const qint64 pixels = fullPixels();
  const HonestCost* cost = nullptr;
  for (const HonestCost& c : kHonestCost) {
    if (bytes.startsWith(c.signature)) cost = &c;
  }
  const double budgetMs = kFloorMs + (cost ? kCostRatio * cost->nanosecondsPerPixel * pixels / 1e6 : 0);
  // Slow once may be the machine (or the allocator handing memory back): slow is slow twice.
  if (ms > budgetMs) ms = std::min(ms, timed(image));
  if (tell || ms > budgetMs) {
    std::fprintf(stderr, "%s: %s, %.0f ms of processor time (at most %.0f), %lld pixels in full, made %dx%d, largest allocation %zu\n",
                 ms > budgetMs ? "slow picture" : "picture", kRoads[road], ms, budgetMs, static_cast<long long>(pixels),
                 image.width(), image.height(), largestAllocation.load());
  }
  if (ms > budgetMs) std::abort();
  return image;
}

// Where the input is written for the roads that read files.
const QString& PicturePath() {
  static QTemporaryDir folder;
  static const QString path = folder.filePath(QStringLiteral("picture"));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::LimitPictureAllocations();
  qInstallMessageHandler(CountMessage);
  __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteRelease);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzz_support::Bytes(data, size);
  auto accepted = [&](const platform::PictureLimits& limits) { return [&bytes, &limits] { return AcceptedPixels(bytes, limits); }; };
  Road(0, bytes, [&] { return platform::DecodeImage(bytes, kServerLimits); }, accepted(kServerLimits));

  QFile file(PicturePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return 0;
  file.close();
  // A view drawing the file at half its size, which decodes it reduced.
  platform::Image drawn;
  if (AcceptedPixels(bytes, kServerLimits) > 0) {
    Road(
      1, bytes,
      [&] {
        drawn = platform::Image::WithFile(PicturePath(), QString());
        return drawn.PixelsFor((drawn.Size().toSize() + QSize(1, 1)) / 2);
      },
      [&] { return Pixels(drawn.Size().toSize()); });
  }
  Road(2, bytes, [] { return platform::ReadImageFile(PicturePath(), kPickedLimits); }, accepted(kPickedLimits));
  // Reduced only where the decoder can (JPEG).
  if (bytes.startsWith("\xff\xd8\xff")) {
    Road(
        3, bytes,
        [] { return platform::ReadImageFile(PicturePath(), kPickedLimits, PublicFunction::kCompressedImage2Side); },
        accepted(kPickedLimits));
  }
  return 0;
}
