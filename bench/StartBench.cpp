// Start to the main screen as whole processes: the app in screenshot mode (fresh home, so the
// guide shows and is tapped; no settling waits) against the minimal window program.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

namespace {

void Report(benchmark::State& state, double cpu, double peak, int failures) {
  state.counters["cpu_s"] = cpu / state.iterations();
  state.counters["peak_MiB"] = peak;
  if (failures) state.SkipWithError("a run failed");
}

void BM_Start_App(benchmark::State& state) {
  const QString base = bench::StandInBase();
  double cpu = 0, peak = 0;
  int failures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString home = bench::FreshFolder(QStringLiteral("home"));
    state.ResumeTiming();
    const bench::ChildRun run = bench::RunProgram(
        QStringLiteral("vehicle-office"), {{"QT_QPA_PLATFORM", "offscreen"},
                                           {"VEHICLE_OFFICE_CONFIG_HOST", base},
                                           {"VEHICLE_OFFICE_WEATHER_HOST", base},
                                           {"VEHICLE_OFFICE_HOME", home},
                                           {"VEHICLE_OFFICE_SCREENSHOT", home + "/main.png"},
                                           {"VEHICLE_OFFICE_SCREENSHOT_SETTLE", "0"}});
    cpu += run.cpuSeconds;
    peak = std::max(peak, run.peakMiB);
    failures += run.status != 0;
  }
  Report(state, cpu, peak, failures);
}

void BM_Start_Floor(benchmark::State& state) {
  double cpu = 0, peak = 0;
  int failures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString folder = bench::FreshFolder(QStringLiteral("floor"));
    state.ResumeTiming();
    const bench::ChildRun run = bench::RunProgram(
        QStringLiteral("vo-floor-window"),
        {{"QT_QPA_PLATFORM", "offscreen"}, {"VEHICLE_OFFICE_SCREENSHOT", folder + "/floor.png"}});
    cpu += run.cpuSeconds;
    peak = std::max(peak, run.peakMiB);
    failures += run.status != 0;
  }
  Report(state, cpu, peak, failures);
}

}  // namespace

BENCHMARK(BM_Start_App)->Name("start/app")->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_Start_Floor)->Name("start/floor")->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
