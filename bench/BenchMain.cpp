// Runs the benchmarks inside a QApplication (offscreen unless told otherwise) and ends with the
// pairs (app and floor interleaved per round: medians and the spread of the ratio), then the
// single figures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <string>

#include "bench/BenchPairs.h"
#include "bench/BenchSupport.h"

namespace {

struct Figure {
  double seconds = 0;  // real time per iteration
};

class PairReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      Figure figure;
      figure.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      figures_[run.run_name.function_name] = figure;
    }
  }

  void PrintTable() const {
    bench::PrintPairTable();
    std::printf("\n| single figure | time |\n|---|---|\n");
    Single("MaskSecrets, one line", "mask_secrets/line");
    Single("ResolveMIME, 2 MB answer", "resolve_mime/2MB");
  }

 private:
  void Single(const char* label, const std::string& name) const {
    if (!figures_.count(name)) return;
    std::printf("| %s | %s |\n", label, bench::Text(figures_.at(name).seconds, "s").c_str());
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
