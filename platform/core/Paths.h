#pragma once

#include <QString>
#include <optional>

namespace platform {

// The app's home folder (VEHICLE_OFFICE_HOME, else the platform's app data folder) and its
// Library folder, created on first use. Library and every folder made below it are the owner's
// alone (0700): it holds the database, photos and the app's property lists.
QString HomeFolder();
QString LibraryFolder();
// Tests point the home folder at a fresh temporary folder; an empty path restores the default.
void SetHomeFolder(const QString& path);

// Makes a folder (and what is missing above it) readable by the owner only.
bool MakePrivateFolder(const QString& path);

// Library's folders for names a server hands us. They never hold the app's own files, so a
// server-given name can never replace the database or a property list of the app.
inline constexpr const char* kAdvertisingFolder = "Advertising";
inline constexpr const char* kPhotosFolder = "Photos";
inline constexpr const char* kImageCacheFolder = "ImageCache";

// A name that stands for exactly one file in a folder: not empty, not "." or "..", no "/",
// backslash or NUL.
bool IsPlainFileName(const QString& name);

// Library/<folder>/<name> for a server-given plain file name in one of the folders above;
// nothing for any other name. The folder is made when missing.
std::optional<QString> ServerFilePath(const QString& folder, const QString& name);

// Library/<folder>/<relative path> for a server-given path whose every piece is a plain file
// name ("Upload/2024/a.jpg"); nothing for any other path.
std::optional<QString> ServerTreePath(const QString& folder, const QString& relativePath);

}  // namespace platform
