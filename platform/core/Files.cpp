#include "platform/core/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/core/Paths.h"

namespace platform {

namespace {
constexpr QFileDevice::Permissions kOwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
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

}  // namespace platform
