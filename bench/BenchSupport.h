#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace bench {

// The office-service stand-in as its own process (so its work is not the client's), started
// once for the whole run.
QString StandInBase();
void StopStandIn();

// Forks the process that starts the programs below; first thing in main, while the bench is small.
void StartLauncher();

// A program beside the bench, run to its end with extra environment.
struct ChildRun {
  double wallSeconds = 0;
  double cpuSeconds = 0;  // user + system
  double peakMiB = 0;     // maximum resident set
  int status = -1;
};
ChildRun RunProgram(const QString& name, const std::vector<std::pair<QString, QString>>& env);

// A fresh empty folder under the run's scratch folder.
QString FreshFolder(const QString& prefix);

}  // namespace bench
