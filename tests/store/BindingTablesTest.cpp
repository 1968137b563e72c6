/*
 * Exercises the vehicle and driver binding tables through their static methods. Vehicles are keyed
 * by account and plate together, drivers by account alone. Rows come back as QVariantMap, and
 * stored numbers compare as text, so Isbound 3 reads back as "3". Each test creates its table
 * before inserting.
 */
#include <gtest/gtest.h>

#include <utility>

#include "store/DriverinformationTableObject.h"
#include "store/VehicleinformationTableObject.h"

namespace {

using Vehicles = VehicleinformationTableObject;

// Returns Isbound from the one row matching both plate and account. When zero or several rows
// match it returns a null QVariant, which never equals "1" or "3".
QVariant Isbound(const QString& plate, const QString& account) {
  const QList<QVariantMap> rows = Vehicles::SelectFromVehicleinformationTableWithLicenseNumber(plate, account);
  return rows.size() == 1 ? rows[0]["Isbound"] : QVariant();
}

TEST(VehicleinformationTable, KeysEachVehicleByAccountAndPlate) {
  // A read before the table exists yields an empty list rather than failing.
  EXPECT_TRUE(Vehicles::SelectFromVehicleinformationTableWithaccountNumber("A").isEmpty());
  ASSERT_TRUE(Vehicles::CreateVehicleinformationTable());
  const std::pair<const char*, const char*> vehicles[] = {{"A", "粤B1"}, {"A", "粤B2"}, {"B", "粤B1"}};
  for (const auto& [account, plate] : vehicles) {
    ASSERT_TRUE(Vehicles::InsertIntoVehicleinformationTable(
        {{"AccountNumber", account}, {"LicenseNumber", plate}, {"Isbound", 1}}));
  }
  // A lookup by plate alone spans accounts: "粤B1" is held by both A and B, giving 2 rows.
  EXPECT_EQ(Vehicles::SelectFromVehicleinformationTableWithLicenseNumber("粤B1").size(), 2);

  // State first, then plate, then account.
  EXPECT_TRUE(Vehicles::UpdateSignFromVehicleinformationTable(3, "粤B1", "A"));
  // Only A's 粤B1 changes to "3"; B's 粤B1 and A's 粤B2 keep "1".
  EXPECT_EQ(Isbound("粤B1", "A"), "3");
  EXPECT_EQ(Isbound("粤B2", "A"), "1");
  EXPECT_EQ(Isbound("粤B1", "B"), "1");

  // The brand value contains a single quote, and it must read back unchanged.
  EXPECT_TRUE(
      Vehicles::UpdateFromVehicleinformationTable({{"BrandModel", "比亚迪'秦"}, {"VersionNumber", 4}}, "A", "粤B2"));
  const QVariantMap b2 = Vehicles::SelectFromVehicleinformationTableWithLicenseNumber("粤B2", "A").value(0);
  EXPECT_EQ(b2["BrandModel"], "比亚迪'秦");
  EXPECT_EQ(b2["VersionNumber"], "4");

  // Deleting by account and plate removes one row. The later delete by account alone removes the
  // rest of A's rows and leaves B's single row.
  EXPECT_TRUE(Vehicles::DeleteFromVehicleinformationTable("A", "粤B1"));
  EXPECT_EQ(Vehicles::SelectFromVehicleinformationTableWithaccountNumber("A").size(), 1);
  EXPECT_EQ(Vehicles::SelectFromVehicleinformationTableWithaccountNumber("B").size(), 1);
  EXPECT_TRUE(Vehicles::DeleteFromVehicleinformationTable("A"));
  EXPECT_EQ(Vehicles::SelectFromVehicleinformationTable().size(), 1);
}

TEST(DriverinformationTable, OneLicencePerAccount) {
  ASSERT_TRUE(DriverinformationTableObject::CreateDriverinformationTable());
  ASSERT_TRUE(DriverinformationTableObject::InsertIntoDriverinformationTable(
      {{"AccountNumber", "A"}, {"DriverNumber", "990301"}, {"Isbound", 1}}));
  const QList<QVariantMap> rows = DriverinformationTableObject::SelectFromDriverinformationTableWithID("A");
  ASSERT_EQ(rows.size(), 1);
  // A row carries all 13 columns, and an unset column reads as empty text, as VersionNumber ""
  // shows.
  EXPECT_EQ(rows[0].size(), 13);
  EXPECT_EQ(rows[0]["VersionNumber"], "");
  EXPECT_TRUE(DriverinformationTableObject::SelectFromDriverinformationTableWithID("B").isEmpty());

  EXPECT_TRUE(DriverinformationTableObject::UpdateSignFromDriverinformationTable("A", 3));
  // An update that matches no row still reports true.
  EXPECT_TRUE(DriverinformationTableObject::UpdateSignFromDriverinformationTable("B", 3)) << "no row is a success";
  EXPECT_EQ(DriverinformationTableObject::SelectFromDriverinformationTableWithID("A")[0]["Isbound"], "3");

  EXPECT_TRUE(DriverinformationTableObject::UpdateFromDriverinformationTable({{"VersionNumber", 2}}, "A"));
  EXPECT_EQ(DriverinformationTableObject::SelectFromDriverinformationTable()[0]["VersionNumber"], "2");
  // An insert that names an unknown column fails.
  EXPECT_FALSE(DriverinformationTableObject::InsertIntoDriverinformationTable({{"AccountNumber", "A"}, {"Nope", 1}}));
  EXPECT_TRUE(DriverinformationTableObject::DeleteFromDriverinformationTable("A"));
  EXPECT_TRUE(DriverinformationTableObject::SelectFromDriverinformationTable().isEmpty());
}

}  // namespace
