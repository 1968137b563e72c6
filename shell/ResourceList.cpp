/*
 * Loads the bundled plist resources by name and checks each against the expected shape: a list or
 * a dictionary. Any other shape gives an empty result. The text helpers build on Array and
 * Dictionary, so a missing file, a wrongly shaped file or a missing key all end as an empty string
 * list rather than an error. Nothing is cached: each call reads the resource again.
 */
#include "shell/ResourceList.h"

#include "platform/core/PropertyList.h"

namespace {

QVariant Read(const QString& name) {
  // An empty optional from ReadPlist becomes an invalid QVariant. That value fails both shape
  // checks below.
  return platform::ReadPlist(QStringLiteral(":/resources/%1.plist").arg(name)).value_or(QVariant());
}

}  // namespace

QVariantList ResourceList::Array(const QString& name) {
  const QVariant value = Read(name);
  return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

QVariantMap ResourceList::Dictionary(const QString& name) {
  const QVariant value = Read(name);
  return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

QStringList ResourceList::Texts(const QString& name) {
  QStringList texts;
  for (const QVariant& entry : Array(name)) texts << entry.toString();
  return texts;
}

QStringList ResourceList::Names(const QVariantList& entries) {
  QStringList names;
  // An entry that is not a dictionary, or has no "name", adds an empty string. The result
  // therefore always has one name per entry.
  for (const QVariant& entry : entries) names << entry.toMap().value(QStringLiteral("name")).toString();
  return names;
}

QStringList ResourceList::NamesUnder(const QString& name, const QString& key) {
  // For example, with key "广东", the province's dictionary is taken, then its "value" list, then
  // each entry's "name". A missing key at any step gives an empty list.
  return Names(Dictionary(name).value(key).toMap().value(QStringLiteral("value")).toList());
}
