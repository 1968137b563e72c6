/*
 * Resolves the app's folders: the home path comes from a test override, then VEHICLE_OFFICE_HOME,
 * then the platform's app data location, with Library below it. Server-given names are accepted
 * only in three fixed Library subfolders and only when every path piece is a plain name, after
 * which their folder is made owner-only.
 */
#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <sys/stat.h>

namespace platform {

namespace {
QString& Override() {
  static QString path;
  return path;
}

constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The folders are asked for on every store call and file name; when the folder is already there
// (and, where asked, private) one stat answers it.
bool IsFolder(const QString& path, bool ownerOnly) {
  struct stat info {};
  // A missing path or a non-folder reads as absent; with ownerOnly, any group or other permission
  // bit also reads as absent, which sends the caller on to make and narrow it.
  if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  return !ownerOnly || (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString HomePath() {
  QString path = Override();
  if (path.isEmpty()) path = qEnvironmentVariable("VEHICLE_OFFICE_HOME");
  if (path.isEmpty()) path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return path;
}
}  // namespace

QString HomeFolder() {
  const QString path = HomePath();
  if (!IsFolder(path, false)) QDir().mkpath(path);
  return path;
}

bool MakePrivateFolder(const QString& path) {
  if (IsFolder(path, true)) return true;
  // mkpath also succeeds on an existing folder, so a folder that only failed the private check
  // goes on to the narrowing step.
  if (!QDir().mkpath(path)) return false;
  // Folders made earlier with wider rights are narrowed as well.
  constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther;
  if (QFile::permissions(path) & kOthers) return QFile::setPermissions(path, kOwnerOnly);
  return true;
}

QString LibraryFolder() {
  // Making Library makes the home folder above it when that is missing.
  const QString path = HomePath() + QStringLiteral("/Library");
  MakePrivateFolder(path);
  return path;
}

void SetHomeFolder(const QString& path) { Override() = path; }

bool IsPlainFileName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

namespace {
bool IsServerFolder(const QString& folder) {
  // An exact, case-sensitive match against the three server folders keeps Library's own files out
  // of reach.
  for (const char* known : {kAdvertisingFolder, kPhotosFolder, kImageCacheFolder}) {
    if (folder == QLatin1String(known)) return true;
  }
  return false;
}
}  // namespace

std::optional<QString> ServerFilePath(const QString& folder, const QString& name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  return ServerTreePath(folder, name);
}

std::optional<QString> ServerTreePath(const QString& folder, const QString& relativePath) {
  if (!IsServerFolder(folder) || relativePath.isEmpty()) return std::nullopt;
  // Empty pieces from "a//b" or from a leading or trailing slash fail the plain-name test, as does
  // "..". For example, "Upload/2024/a.jpg" in Photos yields Library/Photos/Upload/2024/a.jpg, with
  // Upload/2024 made first.
  const QStringList pieces = relativePath.split(QLatin1Char('/'));
  for (const QString& piece : pieces) {
    if (!IsPlainFileName(piece)) return std::nullopt;
  }
  QString path = LibraryFolder() + QLatin1Char('/') + folder;
  for (qsizetype i = 0; i + 1 < pieces.size(); ++i) path += QLatin1Char('/') + pieces.at(i);
  if (!MakePrivateFolder(path)) return std::nullopt;
  return path + QLatin1Char('/') + pieces.last();
}

}  // namespace platform
