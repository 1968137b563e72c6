#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Writes the whole file through a temporary file and a rename, creating missing folders.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);
std::optional<QByteArray> ReadFile(const QString& path);

}  // namespace platform
