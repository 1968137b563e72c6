#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The choice lists shipped as ":/resources/<name>.plist" (plate types, plate prefixes,
// provinces, cities, counties, ...). Read afresh at every use; a missing or unreadable list, or
// one of another shape, reads as empty.
class ResourceList {
 public:
  ResourceList() = delete;

  static QVariantList Array(const QString& name);
  static QVariantMap Dictionary(const QString& name);
  // An array of texts ("PlateTypes", "LicenseReferred").
  static QStringList Texts(const QString& name);
  // The "name" of each entry of an array of dictionaries ("Province").
  static QStringList Names(const QVariantList& entries);
  // Names under dictionary[key]["value"] ("City" by province, "County" by city).
  static QStringList NamesUnder(const QString& name, const QString& key);
};
