#pragma once

#include <QString>
#include <optional>

namespace platform {

// The app's home folder (VEHICLE_OFFICE_HOME, else the platform's app data folder) and its
// Library folder, created on first use.
QString HomeFolder();
QString LibraryFolder();
// Tests point the home folder at a fresh temporary folder; an empty path restores the default.
void SetHomeFolder(const QString& path);

// A server-given name turned into a path inside Library: nothing when the name is empty,
// holds "..", starts with "/" or holds a backslash.
std::optional<QString> LibraryPathFor(const QString& relativeName);

}  // namespace platform
