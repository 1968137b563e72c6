#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform {

// Property lists through libplist, bridged to QVariant: dict <-> QVariantMap, array <->
// QVariantList, string <-> QString, integer <-> qint64, real <-> double, true/false <-> bool,
// date <-> QDateTime (UTC), data <-> QByteArray.
// XML only; a binary list (or anything else) reads as nothing.
// A list whose texts would cost libplist too much to unescape is refused; a text of up to this
// many bytes as written counts for nothing there, so a list holds any number of them and reads.
// A character is written in at most 5 bytes ("&amp;" for "&").
constexpr qsizetype kPlistTextBytesReadInAnyNumber = 4096;
std::optional<QVariant> PlistFromBytes(const QByteArray& bytes);
QByteArray PlistToXml(const QVariant& value);
std::optional<QVariant> ReadPlist(const QString& path);

// A list the app keeps in Library whose loss would lose something of the citizen's. One that is
// there but cannot be read, or whose root is not of `rootType`, is set aside
// (SetAsideUnreadable), so the save that follows starts a new file instead of overwriting it.
struct KeptPlist {
  std::optional<QVariant> value;  // of rootType
  bool unreadable = false;        // there, not read
};
KeptPlist ReadKeptPlist(const QString& path, QMetaType::Type rootType);

bool WritePlist(const QString& path, const QVariant& value);  // XML, atomically

}  // namespace platform
