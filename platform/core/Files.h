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

}  // namespace platform
