// Start to the shown main screen as whole processes: the app in screenshot mode, which writes
// its picture once the hand-over's transition is over and the main screen has filled in from the
// network, against the minimal window program, one of each per round. Two starts: the first
// (fresh home, so the guide shows and is tapped) and a later one (the home a first start left,
// so the start pauses five seconds over the advertising picture it downloaded). A run whose
// picture is not the filled main screen has failed. Then pieces of the start, each added to the
// floor (vo-floor-candidates). Both sides write their picture uncompressed (BMP): compressing a
// full main screen costs several times what an empty window does, and that cost is the
// picture's, not the start's.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "bench/BenchPairs.h"
#include "bench/BenchSupport.h"

namespace {

bench::Sample Figures(const bench::ChildRun& run, bool failed) {
  return {{"s", run.wallSeconds}, {"cpu_s", run.cpuSeconds}, {"peak_MiB", run.peakMiB}, {"failed", failed}};
}

bool Near(QRgb shown, QRgb expected) {
  return std::abs(qRed(shown) - qRed(expected)) <= 12 && std::abs(qGreen(shown) - qGreen(expected)) <= 12 &&
         std::abs(qBlue(shown) - qBlue(expected)) <= 12;
}

// What is wrong with a picture that should show the filled main screen ("" when nothing): the
// title bar, the tab bar with the home tab marked and no other (so no page lies over it and no
// transition is halfway), and the news carousel showing a picture (the stand-in's are strongly
// coloured; the placeholder and the empty carousel are grey). The window is 320 x 568 points,
// one pixel each offscreen.
std::string MainScreenMismatch(const QString& path) {
  const QImage picture(path);
  if (picture.isNull()) return "no picture";
  if (picture.size() != QSize(320, 568)) return "a picture of another size";
  struct Spot {
    const char* what;
    QPoint at;
    QRgb colour;
  };
  const Spot spots[] = {
      {"title bar", {160, 3}, qRgb(0x1F, 0x2D, 0x3D)},
      {"tab bar's hairline", {2, 519}, qRgb(0xDA, 0xDD, 0xE2)},
      {"tab bar's hairline", {317, 519}, qRgb(0xDA, 0xDD, 0xE2)},
      {"home tab's line", {3, 520}, qRgb(0xFE, 0x50, 0x00)},
      {"home tab's line", {76, 521}, qRgb(0xFE, 0x50, 0x00)},
      {"home tab's ground", {4, 540}, qRgb(0xFF, 0xF4, 0xEE)},
      {"news tab unmarked", {84, 520}, qRgb(0xFA, 0xFA, 0xFA)},
      {"share tab unmarked", {164, 520}, qRgb(0xFA, 0xFA, 0xFA)},
      {"personal tab unmarked", {316, 520}, qRgb(0xFA, 0xFA, 0xFA)},
  };
  for (const Spot& spot : spots) {
    if (!Near(picture.pixel(spot.at), spot.colour)) return std::string("not the main screen: ") + spot.what;
  }
  int samples = 0;
  int coloured = 0;
  for (int y = 74; y <= 170; y += 8) {
    for (int x = 10; x <= 150; x += 10) {
      ++samples;
      coloured += QColor(picture.pixel(x, y)).hsvSaturation() >= 60;
    }
  }
  if (coloured * 10 < samples * 9) return "the news carousel shows no picture";
  return {};
}

// Copies a folder with its files and permissions.
bool CopyFolder(const QString& from, const QString& to) {
  if (!QDir().mkpath(to)) return false;
  QFile::setPermissions(to, QFile::permissions(from));
  for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const QString target = to + QLatin1Char('/') + entry.fileName();
    if (entry.isDir() ? !CopyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target)) return false;
  }
  return true;
}

bool HasFiles(const QString& folder) {
  return !QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

class StartPair {
 public:
  StartPair() : base_(bench::StandInBase()) {}

  // The app from `home` to its picture of the main screen.
  bench::Sample App(const QString& home) {
    const QString picture = home + QStringLiteral("/main.bmp");
    const bench::ChildRun run = bench::RunProgram(QStringLiteral("vehicle-office"),
                                                  {{"QT_QPA_PLATFORM", "offscreen"},
                                                   {"VEHICLE_OFFICE_CONFIG_HOST", base_},
                                                   {"VEHICLE_OFFICE_WEATHER_HOST", base_},
                                                   {"VEHICLE_OFFICE_HOME", home},
                                                   {"VEHICLE_OFFICE_SCREENSHOT", picture}});
    std::string wrong = run.status != 0 ? "the app ended with status " + std::to_string(run.status) : MainScreenMismatch(picture);
    if (!wrong.empty()) {
      ++failures;
      std::fprintf(stderr, "start: %s (%s)\n", wrong.c_str(), qPrintable(picture));
    }
    return Figures(run, !wrong.empty());
  }

  bench::Sample Floor() {
    const QString picture = bench::FreshFolder(QStringLiteral("floor")) + QStringLiteral("/floor.bmp");
    const bench::ChildRun run = bench::RunProgram(
        QStringLiteral("vo-floor-window"), {{"QT_QPA_PLATFORM", "offscreen"}, {"VEHICLE_OFFICE_SCREENSHOT", picture}});
    const bool failed = run.status != 0 || QImage(picture).isNull();
    failures += failed;
    return Figures(run, failed);
  }

  // A home as a first start leaves it: the start flags, the stored configuration and the
  // advertising picture downloaded for the next start (fetched beside the start, which does not
  // wait for it, so a start may end before it is written: then the next start fetches it again).
  QString KeptHome() {
    const QString home = bench::FreshFolder(QStringLiteral("kept"));
    for (int start = 0; start < 3; ++start) {
      App(home);
      if (HasFiles(home + QStringLiteral("/Library/Advertising"))) return home;
    }
    return {};
  }

  int failures = 0;

 private:
  QString base_;
};

std::vector<bench::Measure> StartMeasures(const std::string& start) {
  return {{start + " to the shown main screen (wall)", "s", "s"},
          {start + " to the shown main screen (CPU)", "cpu_s", "s"},
          {start + ": peak memory at the main screen", "peak_MiB", "MiB"}};
}

void BM_Start(benchmark::State& state) {
  StartPair pair;
  const int rounds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    bench::Interleave(rounds, [&] { return pair.App(bench::FreshFolder(QStringLiteral("home"))); },
                      [&] { return pair.Floor(); }, StartMeasures("first start"));
  }
  if (pair.failures) state.SkipWithError("a run failed");
}

void BM_LaterStart(benchmark::State& state) {
  StartPair pair;
  const QString kept = pair.KeptHome();
  if (kept.isEmpty()) {
    state.SkipWithError("no first start left the advertising picture for the next");
    for (auto _ : state) {
    }
    return;
  }
  pair.failures = 0;
  const int rounds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    bench::Interleave(
        rounds,
        [&] {
          const QString home = bench::FreshFolder(QStringLiteral("home"));
          if (!CopyFolder(kept, home)) return bench::Sample{{"failed", 1}};
          return pair.App(home);
        },
        [&] { return pair.Floor(); }, StartMeasures("second start"));
  }
  if (pair.failures) state.SkipWithError("a run failed");
}

// Each piece of the start weighed on its own: the floor with that piece against the floor
// program with nothing added.
void BM_StartPieces(benchmark::State& state) {
  const QString base = bench::StandInBase();
  const QString folder = bench::FreshFolder(QStringLiteral("pieces"));
  QImage wide(1280, 540, QImage::Format_RGB32);
  wide.fill(QColor(40, 90, 160));
  const QString picture = folder + QStringLiteral("/wide.jpg");
  wide.save(picture, "JPEG", 85);
  int failures = 0;
  auto run = [&](const char* candidate) {
    const bench::ChildRun child = bench::RunProgram(
        QStringLiteral("vo-floor-candidates"), {{"QT_QPA_PLATFORM", "offscreen"},
                                                {"VO_FLOOR_CANDIDATE", candidate},
                                                {"VO_FLOOR_FOLDER", folder},
                                                {"VO_FLOOR_URL", base + "/api/HelpApi/GetByCode?Code=x"},
                                                {"VO_FLOOR_PICTURE", picture}});
    const bench::Sample sample = Figures(child, child.status != 0);
    failures += sample.at("failed") != 0;
    return sample;
  };
  for (auto _ : state) {
    for (const char* candidate : {"sqlite", "network", "regex", "picture-full", "picture-drawn", "start-pictures"}) {
      bench::Interleave(static_cast<int>(state.range(0)), [&] { return run(candidate); }, [&] { return run("none"); },
                        {{std::string("floor + ") + candidate + " (peak memory)", "peak_MiB", "MiB"},
                         {std::string("floor + ") + candidate + " (CPU)", "cpu_s", "s"}});
    }
  }
  if (failures) state.SkipWithError("a run failed");
}

}  // namespace

BENCHMARK(BM_Start)->Name("start")->Arg(15)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LaterStart)->Name("start_later")->Arg(15)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StartPieces)->Name("start_pieces")->Arg(7)->Iterations(1)->Unit(benchmark::kSecond);
