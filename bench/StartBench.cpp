// Start to the main screen as whole processes: the app in screenshot mode (fresh home, so the
// guide shows and is tapped; no settling waits) against the minimal window program, one of each
// per round; then pieces of the start, each added to the floor (vo-floor-candidates). Both write
// their picture uncompressed (BMP): compressing a full main screen costs several times what an
// empty window does, and that cost is the picture's, not the start's.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>

#include "bench/BenchPairs.h"
#include "bench/BenchSupport.h"

namespace {

bench::Sample Figures(const bench::ChildRun& run) {
  return {{"s", run.wallSeconds}, {"cpu_s", run.cpuSeconds}, {"peak_MiB", run.peakMiB}, {"failed", run.status != 0}};
}

void BM_Start(benchmark::State& state) {
  const QString base = bench::StandInBase();
  int failures = 0;
  auto app = [&] {
    const QString home = bench::FreshFolder(QStringLiteral("home"));
    const bench::Sample sample = Figures(bench::RunProgram(
        QStringLiteral("vehicle-office"), {{"QT_QPA_PLATFORM", "offscreen"},
                                           {"VEHICLE_OFFICE_CONFIG_HOST", base},
                                           {"VEHICLE_OFFICE_WEATHER_HOST", base},
                                           {"VEHICLE_OFFICE_HOME", home},
                                           {"VEHICLE_OFFICE_SCREENSHOT", home + "/main.bmp"},
                                           {"VEHICLE_OFFICE_SCREENSHOT_SETTLE", "0"}}));
    failures += sample.at("failed") != 0;
    return sample;
  };
  auto floor = [&] {
    const QString folder = bench::FreshFolder(QStringLiteral("floor"));
    const bench::Sample sample = Figures(bench::RunProgram(
        QStringLiteral("vo-floor-window"),
        {{"QT_QPA_PLATFORM", "offscreen"}, {"VEHICLE_OFFICE_SCREENSHOT", folder + "/floor.bmp"}}));
    failures += sample.at("failed") != 0;
    return sample;
  };
  for (auto _ : state) {
    bench::Interleave(static_cast<int>(state.range(0)), app, floor,
                      {{"start to main screen (wall)", "s", "s"},
                       {"start to main screen (CPU)", "cpu_s", "s"},
                       {"peak memory at the main screen", "peak_MiB", "MiB"}});
  }
  if (failures) state.SkipWithError("a run failed");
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
    const bench::Sample sample = Figures(bench::RunProgram(
        QStringLiteral("vo-floor-candidates"), {{"QT_QPA_PLATFORM", "offscreen"},
                                                {"VO_FLOOR_CANDIDATE", candidate},
                                                {"VO_FLOOR_FOLDER", folder},
                                                {"VO_FLOOR_URL", base + "/api/HelpApi/GetByCode?Code=x"},
                                                {"VO_FLOOR_PICTURE", picture}}));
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
BENCHMARK(BM_StartPieces)->Name("start_pieces")->Arg(7)->Iterations(1)->Unit(benchmark::kSecond);
