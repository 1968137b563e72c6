#pragma once

#include <QVariantMap>

// Between the configuration dictionary ("base", "vovu", "fenxiang", "zhifubao" to addresses)
// and the rows of ServiceConfig_table.
class ServiceConfigTableEdit {
 public:
  // Replaces the stored configuration as one transaction: when anything fails (or the process
  // dies part-way) the previous copy stays, for the start sequence to fall back on.
  static void SaveServiceConfigToTable(const QVariantMap& config);
  // Yes when a row of each of the four types is stored; fewer than four rows drop the table.
  static bool CheckServiceConfigIntegrity();
  static QVariantMap ReadServiceConfigForTable();
};
