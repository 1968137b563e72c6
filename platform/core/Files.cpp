#include "platform/core/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"

namespace platform {

namespace {
constexpr QFileDevice::Permissions kOwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Set-asides of one file within one second before giving up.
constexpr int kMaxSetAsidesPerSecond = 1000;
}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QFileInfo::exists(folder)) MakePrivateFolder(folder);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Set on the temporary file, so the data is never readable by others, not even briefly.
  if (!file.setPermissions(kOwnerReadWrite) || file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

std::optional<QByteArray> ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

bool RestrictToOwner(const QString& path) { return QFile::setPermissions(path, kOwnerReadWrite); }

std::optional<QString> SetAsideUnreadable(const QString& path) {
  const QString stamped =
      path + QStringLiteral(".unreadable-") + Clock::Now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QFile file(path);
  for (int n = 1; n <= kMaxSetAsidesPerSecond; ++n) {
    const QString aside = n == 1 ? stamped : stamped + QLatin1Char('-') + QString::number(n);
    // Qt renames without replacing: a name that is taken fails and the next is tried.
    if (file.rename(aside)) {
      Log(QStringLiteral("%1 could not be read; set aside as %2").arg(path, QFileInfo(aside).fileName()));
      return aside;
    }
    if (!QFileInfo::exists(aside)) break;
  }
  Log(QStringLiteral("%1 could not be read nor set aside: %2").arg(path, file.errorString()));
  return std::nullopt;
}

}  // namespace platform
