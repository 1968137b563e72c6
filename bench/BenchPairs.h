#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// What one side of a pair measured in one round, by measure name ("s" is seconds per operation;
// others as their pair names them, e.g. "cpu_s", "peak_MiB"). "failed", when not 0, marks a run
// that did not do its work (a process that failed, a request that was not answered): its round
// is left out of the figures and counted in the table.
using Sample = std::map<std::string, double>;

// One line of the final table: its label, the measure it shows and its unit ("s" or a unit text);
// without `ratio`, the two figures alone (where the floor is too small for a ratio to mean much).
struct Measure {
  std::string label;
  std::string key;
  std::string unit;
  bool ratio = true;
};

// Runs app and floor one after the other in each round, taking turns at going first, so both
// sides see the same load on a shared machine; the table reports the medians of each side and
// the median of the per-round ratios with their spread, over the rounds where neither failed.
void Interleave(int rounds, const std::function<Sample()>& app,
                const std::function<Sample()>& floor, const std::vector<Measure>& measures);

// Seconds per call of `work`, repeated `repeat` times.
Sample TimePerCall(int repeat, const std::function<void()>& work);
// The same for work that can fail (answers false): "failed" counts the calls that did.
Sample TimeCheckedCalls(int repeat, const std::function<bool()>& work);

// A figure for the tables: seconds scaled to s, ms or µs; other units as "%.3g unit".
std::string Text(double value, const std::string& unit);

// The pairs run so far, in order, as a Markdown table; a pair with failed runs says how many.
void PrintPairTable();

}  // namespace bench
