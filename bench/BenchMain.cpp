// Runs the benchmarks inside a QApplication (offscreen unless told otherwise) and ends with one
// table: each pair as app, floor and their ratio, then the single figures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "bench/BenchSupport.h"

namespace {

struct Figure {
  double seconds = 0;  // real time per iteration
  std::map<std::string, double> counters;
};

class PairReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      Figure figure;
      figure.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      for (const auto& [name, counter] : run.counters) figure.counters[name] = counter.value;
      figures_[run.run_name.function_name] = figure;
    }
  }

  void PrintTable() const {
    std::printf("\n| pair | app | floor | ratio |\n|---|---|---|---|\n");
    Pair("start to main screen (wall)", "start/app", "start/floor", Seconds());
    Pair("start to main screen (CPU)", "start/app", "start/floor", Counter("cpu_s", "s"));
    Pair("peak memory at the main screen", "start/app", "start/floor", Counter("peak_MiB", "MiB"));
    Pair("one GET through InvokingServices", "request/app", "request/floor", Seconds());
    Pair("one GET through UrlConnection", "request/url_connection", "request/floor", Seconds());
    Pair("SQLService read of one User_table row", "store_read/app", "store_read/floor", Seconds());
    Pair("SQLService insert of one User_table row", "store_insert/app", "store_insert/floor", Seconds());
    Pair("4000 x 3000 JPEG -> 750 px -> JPEG", "photo/app", "photo/floor", Seconds());
    Single("MaskSecrets, one line", "mask_secrets/line");
    Single("ResolveMIME, 2 MB answer", "resolve_mime/2MB");
  }

 private:
  using Reading = std::pair<std::function<double(const Figure&)>, std::string>;

  static Reading Seconds() {
    return {[](const Figure& f) { return f.seconds; }, "s"};
  }
  static Reading Counter(const std::string& name, const std::string& unit) {
    return {[name](const Figure& f) { return f.counters.count(name) ? f.counters.at(name) : 0.0; }, unit};
  }

  static std::string Text(double value, const std::string& unit) {
    char buffer[64];
    if (unit == "s") {
      if (value >= 0.1) std::snprintf(buffer, sizeof buffer, "%.3f s", value);
      else if (value >= 1e-4) std::snprintf(buffer, sizeof buffer, "%.3f ms", value * 1e3);
      else std::snprintf(buffer, sizeof buffer, "%.2f µs", value * 1e6);
    } else {
      std::snprintf(buffer, sizeof buffer, "%.3g %s", value, unit.c_str());
    }
    return buffer;
  }

  void Pair(const char* label, const std::string& app, const std::string& floor, const Reading& reading) const {
    if (!figures_.count(app) || !figures_.count(floor)) return;
    const double a = reading.first(figures_.at(app));
    const double f = reading.first(figures_.at(floor));
    std::printf("| %s | %s | %s | %.2f |\n", label, Text(a, reading.second).c_str(), Text(f, reading.second).c_str(),
                f > 0 ? a / f : 0.0);
  }

  void Single(const char* label, const std::string& name) const {
    if (!figures_.count(name)) return;
    std::printf("| %s | %s | | |\n", label, Text(figures_.at(name).seconds, "s").c_str());
  }

  std::map<std::string, Figure> figures_;
};

}  // namespace

int main(int argc, char** argv) {
  bench::StartLauncher();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  PairReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::StopStandIn();
  reporter.PrintTable();
  benchmark::Shutdown();
  return 0;
}
