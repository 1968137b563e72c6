#include "platform/core/Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {
QString& Override() {
  static QString path;
  return path;
}
}  // namespace

QString HomeFolder() {
  QString path = Override();
  if (path.isEmpty()) path = qEnvironmentVariable("VEHICLE_OFFICE_HOME");
  if (path.isEmpty()) path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(path);
  return path;
}

QString LibraryFolder() {
  const QString path = HomeFolder() + QStringLiteral("/Library");
  QDir().mkpath(path);
  return path;
}

void SetHomeFolder(const QString& path) { Override() = path; }

std::optional<QString> LibraryPathFor(const QString& relativeName) {
  if (relativeName.isEmpty() || relativeName.startsWith(QLatin1Char('/')) ||
      relativeName.contains(QLatin1Char('\\')) || relativeName.contains(QLatin1String(".."))) {
    return std::nullopt;
  }
  return LibraryFolder() + QLatin1Char('/') + relativeName;
}

}  // namespace platform
