/*
 * Checks the bundled lists that the form fields read through ResourceList. These cover plate types
 * and the plate lengths each takes under PublicFunction::validateCarNo, the one-character province
 * prefixes for plates, the province, city and county cascade for addresses, and the empty results
 * for unknown names.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "shell/PublicFunction.h"
#include "shell/ResourceList.h"

namespace {

TEST(ResourceListTest, PlateTypesInCodeOrder) {
  const QStringList types = ResourceList::Texts(QStringLiteral("PlateTypes"));
  // Index i holds the type with code i + 1, so the trailer at index 5 has code 6, the select ID
  // FormRoadTest reads back.
  ASSERT_EQ(types.size(), 8);
  EXPECT_EQ(types.at(1), QStringLiteral("小型汽车"));  // code 2, the default
  EXPECT_EQ(types.at(5), QStringLiteral("挂车"));
  EXPECT_EQ(types.at(6), QStringLiteral("教练汽车"));
  // Every short-plate type of the list takes a four-character plate, every other five.
  for (const QString& type : types) {
    // Example: "晋A1234" passes only for indexes 5 to 7, and "晋A12345" only for indexes 0 to 4.
    const bool shortPlate = types.indexOf(type) >= 5;
    EXPECT_EQ(PublicFunction::validateCarNo(QStringLiteral("晋A1234"), type), shortPlate) << type.toStdString();
    EXPECT_EQ(PublicFunction::validateCarNo(QStringLiteral("晋A12345"), type), !shortPlate) << type.toStdString();
  }
}

TEST(ResourceListTest, PlatePrefixesAreTheProvincesOneCharacterEach) {
  const QStringList prefixes = ResourceList::Texts(QStringLiteral("LicenseReferred"));
  ASSERT_EQ(prefixes.size(), 31);
  EXPECT_EQ(prefixes.first(), QStringLiteral("京"));  // the start value
  EXPECT_EQ(prefixes.last(), QStringLiteral("琼"));
  // A set collapses duplicates, so equal sizes mean all 31 prefixes are distinct.
  EXPECT_EQ(QSet<QString>(prefixes.begin(), prefixes.end()).size(), prefixes.size());
  for (const QString& prefix : prefixes) {
    EXPECT_EQ(prefix.size(), 1) << prefix.toStdString();
    // The prefix and the number field's example make a valid plate; the digits alone do not.
    EXPECT_TRUE(PublicFunction::validateCarNo(prefix + QStringLiteral("A12345"), QStringLiteral("小型汽车"))) << prefix.toStdString();
    // Without the letter after the prefix, the five digits alone are refused even for the default
    // type.
    EXPECT_FALSE(PublicFunction::validateCarNo(prefix + QStringLiteral("12345"), QStringLiteral("小型汽车"))) << prefix.toStdString();
  }
}

TEST(ResourceListTest, AddressCascadeHoldsTheHomeProvinceAndCity) {
  const QStringList provinces = ResourceList::Names(ResourceList::Array(QStringLiteral("Province")));
  ASSERT_FALSE(provinces.isEmpty());
  EXPECT_EQ(provinces.first(), QStringLiteral("Tirranel"));
  // The cascade is read by parent name: cities under a province, then counties under a city.
  EXPECT_TRUE(ResourceList::NamesUnder(QStringLiteral("City"), QStringLiteral("Tirranel")).contains("Veskor"));
  const QStringList districts = ResourceList::NamesUnder(QStringLiteral("County"), QStringLiteral("Veskor"));
  for (const char* urban : {"枫原区", "石苑区", "松屏区", "新桐区", "岚溪区", "澜桥区"})
    EXPECT_TRUE(districts.contains(QString::fromUtf8(urban))) << urban;
  // Every province has cities and every city counties.
  for (const QString& province : provinces) {
    const QStringList cities = ResourceList::NamesUnder(QStringLiteral("City"), province);
    EXPECT_FALSE(cities.isEmpty()) << province.toStdString();
    for (const QString& city : cities)
      EXPECT_FALSE(ResourceList::NamesUnder(QStringLiteral("County"), city).isEmpty()) << city.toStdString();
  }
}

// Unknown names and lookups of the wrong kind give empty results rather than failing.
TEST(ResourceListTest, MissingListsAndKeysReadEmpty) {
  EXPECT_TRUE(ResourceList::Texts(QStringLiteral("NoSuchList")).isEmpty());
  EXPECT_TRUE(ResourceList::NamesUnder(QStringLiteral("City"), QStringLiteral("Nowhere")).isEmpty());
  EXPECT_TRUE(ResourceList::Dictionary(QStringLiteral("PlateTypes")).isEmpty());  // an array, not a dictionary
}

}  // namespace
