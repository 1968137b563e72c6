/*
 * Runs an app side and a floor side in alternating order each round, keeps one Line per measure in
 * a process-wide list, and prints those lines as a Markdown table of medians and per-round
 * app/floor ratios. A round where either side reports a nonzero "failed" is left out of every
 * figure for that measure but still counted. TimePerCall yields mean seconds per call under "s",
 * and TimeCheckedCalls adds the failure count. PrintPairTable prints nothing until Interleave has
 * recorded a pair.
 */
#include "bench/BenchPairs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace bench {

namespace {

// app and floor always grow together, so index i on both sides is the same round, which the ratios
// depend on.
struct Line {
  Measure measure;
  int rounds = 0;
  // The rounds where neither side failed.
  std::vector<double> app;
  std::vector<double> floor;
  int appFailed = 0;
  int floorFailed = 0;
};

// A sample without a "failed" key counts as a success.
bool Failed(const Sample& sample) { return sample.count("failed") && sample.at("failed") != 0; }

std::vector<Line>& Lines() {
  static std::vector<Line> lines;
  return lines;
}

// An even count averages the two middle values, so {1, 3, 5, 7} gives 4; an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

void Interleave(int rounds, const std::function<Sample()>& app,
                const std::function<Sample()>& floor, const std::vector<Measure>& measures) {
  std::vector<Sample> apps, floors;
  for (int round = 0; round < rounds; ++round) {
    // Round 0 runs app first, round 1 runs floor first, and so on, so going first or second falls
    // on each side in turn.
    if (round % 2 == 0) {
      apps.push_back(app());
      floors.push_back(floor());
    } else {
      floors.push_back(floor());
      apps.push_back(app());
    }
  }
  for (const Measure& m : measures) {
    Line line{m, rounds, {}, {}, 0, 0};
    for (int round = 0; round < rounds; ++round) {
      line.appFailed += Failed(apps[round]);
      line.floorFailed += Failed(floors[round]);
      if (Failed(apps[round]) || Failed(floors[round])) continue;
      // A measure missing from a sample is recorded as 0.
      line.app.push_back(apps[round].count(m.key) ? apps[round].at(m.key) : 0.0);
      line.floor.push_back(floors[round].count(m.key) ? floors[round].at(m.key) : 0.0);
    }
    Lines().push_back(line);
  }
}

Sample TimePerCall(int repeat, const std::function<void()>& work) {
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < repeat; ++i) work();
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
  // std::max keeps the divisor at least 1 when repeat is 0 or negative and the loop never ran.
  return {{"s", spent.count() / std::max(1, repeat)}};
}

Sample TimeCheckedCalls(int repeat, const std::function<bool()>& work) {
  int failed = 0;
  // The failure counting runs inside the timed loop, so its cost is part of the time.
  Sample sample = TimePerCall(repeat, [&] { failed += !work(); });
  sample["failed"] = failed;
  return sample;
}

std::string Text(double value, const std::string& unit) {
  char buffer[64];
  if (unit == "s") {
    // For example, 0.00025 prints as "0.250 ms" and 0.00005 as "50.00 µs".
    if (value >= 0.1) std::snprintf(buffer, sizeof buffer, "%.3f s", value);
    else if (value >= 1e-4) std::snprintf(buffer, sizeof buffer, "%.3f ms", value * 1e3);
    else std::snprintf(buffer, sizeof buffer, "%.2f µs", value * 1e6);
  } else {
    // %.3g keeps three significant digits, so 1234.5 prints as "1.23e+03".
    std::snprintf(buffer, sizeof buffer, "%.3g %s", value, unit.c_str());
  }
  return buffer;
}

void PrintPairTable() {
  if (Lines().empty()) return;
  std::printf("\n| pair | app (median) | floor (median) | ratio (median [min..max]) | rounds | failed |\n"
              "|---|---|---|---|---|---|\n");
  for (const Line& line : Lines()) {
    std::vector<double> ratios;
    for (size_t i = 0; i < line.app.size(); ++i)
      if (line.floor[i] > 0) ratios.push_back(line.app[i] / line.floor[i]);
    // With no ratios, both iterators are end(), which is why the snprintf below checks for empty
    // before dereferencing them.
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::string failed = "0";
    if (line.appFailed || line.floorFailed) {
      // A round is left out once even if both sides failed in it. For example, with 10 rounds, an
      // app failure in round 2 and floor failures in rounds 2 and 5 give "2 rounds left out (app
      // 1, floor 2)".
      failed = "**" + std::to_string(line.rounds - static_cast<int>(line.app.size())) + " rounds left out** (app " +
               std::to_string(line.appFailed) + ", floor " + std::to_string(line.floorFailed) + ")";
    }
    char ratio[64] = "(figures alone)";
    // Measures without ratio keep the "(figures alone)" text.
    if (line.measure.ratio) {
      std::snprintf(ratio, sizeof ratio, "%.2f [%.2f..%.2f]", Median(ratios), ratios.empty() ? 0.0 : *low,
                    ratios.empty() ? 0.0 : *high);
    }
    std::printf("| %s | %s | %s | %s | %zu of %d | %s |\n", line.measure.label.c_str(),
                Text(Median(line.app), line.measure.unit).c_str(), Text(Median(line.floor), line.measure.unit).c_str(),
                ratio, line.app.size(), line.rounds, failed.c_str());
  }
}

}  // namespace bench
