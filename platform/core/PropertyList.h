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
std::optional<QVariant> PlistFromBytes(const QByteArray& bytes);
QByteArray PlistToXml(const QVariant& value);
std::optional<QVariant> ReadPlist(const QString& path);
bool WritePlist(const QString& path, const QVariant& value);  // XML, atomically

}  // namespace platform
