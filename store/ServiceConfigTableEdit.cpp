/*
 * Converts between the configuration dictionary and ServiceConfig_table rows, storing each known
 * key as its position in kConfigKeys plus one. Saving drops, recreates and refills the table
 * inside one SQLService transaction, so a failure leaves the earlier rows in place. Reading and
 * the integrity check use ServiceConfigTableObject's one-call connections.
 */
#include "store/ServiceConfigTableEdit.h"

#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/Values.h"
#include "store/SQLService.h"
#include "store/ServiceConfigTableObject.h"
#include "store/StoreTable.h"

namespace {

// ServiceConfigType 1 to 4, in order.
const char* const kConfigKeys[] = {"base", "vovu", "fenxiang", "zhifubao"};
// Four, the number of keys: it bounds the types accepted on read and the row count the integrity
// check asks for.
constexpr int kConfigTypes = static_cast<int>(std::size(kConfigKeys));

// Linear search by exact match, e.g. "fenxiang" gives 3; an unknown key, or one that differs in
// case, gives 0.
int TypeOfKey(const QString& key) {
  for (int i = 0; i < kConfigTypes; ++i) {
    if (key == QLatin1String(kConfigKeys[i])) return i + 1;
  }
  return 0;
}

}  // namespace

void ServiceConfigTableEdit::SaveServiceConfigToTable(const QVariantMap& config) {
  SQLService service;
  if (!service.BeginTransaction()) {
    platform::Log(QStringLiteral("ServiceConfig save: %1").arg(service.GetErrorString()));
    return;
  }
  // The drop comes first so rows from an earlier save never survive; both steps run on the
  // transaction's connection, so a later failure undoes the drop too.
  bool ok = ServiceConfigTableObject::DropServiceConfigTable(service) &&
            ServiceConfigTableObject::CreateServiceConfigTable(service);
  // A failed insert ends the loop through ok. Keys without a type are skipped and do not fail the
  // save.
  for (auto it = config.cbegin(); ok && it != config.cend(); ++it) {
    const int type = TypeOfKey(it.key());
    if (type == 0) continue;
    ok = ServiceConfigTableObject::InsertIntoServiceConfigTable(
        service, {{QStringLiteral("ServiceConfigType"), type},
                  {QStringLiteral("ServiceConfigURL"), platform::TextOf(it.value())}});
  }
  if (!ok) {
    service.RollbackTransaction();
    platform::Log(QStringLiteral("ServiceConfig save: %1").arg(service.GetErrorString()));
    return;
  }
  // CommitTransaction rolls back by itself when it fails, so only the log line is left to do here.
  if (!service.CommitTransaction()) {
    platform::Log(QStringLiteral("ServiceConfig save: %1").arg(service.GetErrorString()));
  }
}

bool ServiceConfigTableEdit::CheckServiceConfigIntegrity() {
  const QList<QVariantMap> rows = ServiceConfigTableObject::SelectFromServiceConfigTable();
  // Fewer rows than types cannot cover every type, so the stored copy is discarded. With four or
  // more rows the table is kept even when a type is missing, and the answer is just no.
  if (rows.size() < kConfigTypes) {
    ServiceConfigTableObject::DropServiceConfigTable();
    return false;
  }
  for (int type = 1; type <= kConfigTypes; ++type) {
    bool found = false;
    for (const QVariantMap& row : rows) {
      if (StoreTable::IntegerValue(row.value(QStringLiteral("ServiceConfigType"))) == type) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

QVariantMap ServiceConfigTableEdit::ReadServiceConfigForTable() {
  QVariantMap config;
  for (const QVariantMap& row : ServiceConfigTableObject::SelectFromServiceConfigTable()) {
    const int type = StoreTable::IntegerValue(row.value(QStringLiteral("ServiceConfigType")));
    // Types outside 1 to 4 are skipped. When two rows share a type, the row read later overwrites
    // the earlier one in the map.
    if (type < 1 || type > kConfigTypes) continue;
    config.insert(QString::fromLatin1(kConfigKeys[type - 1]), row.value(QStringLiteral("ServiceConfigURL")));
  }
  return config;
}
