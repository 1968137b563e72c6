#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Writes the whole file through a temporary file and a rename, creating missing folders (the
// owner's alone). The file is readable and writable by the owner only (0600).
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);
std::optional<QByteArray> ReadFile(const QString& path);
// Narrows an existing file to 0600.
bool RestrictToOwner(const QString& path);
// Moves a file holding what the citizen made, which is there but cannot be read, out of the way
// of the next save: beside it as "<name>.unreadable-<yyyyMMdd-HHmmss>" ("-2", "-3" ... added
// where that is taken; never over an earlier one), with one console line. The new path, or
// nothing when it could not be moved (then the folder takes no save either).
std::optional<QString> SetAsideUnreadable(const QString& path);

}  // namespace platform
