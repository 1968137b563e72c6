/*
 * Checks the order in which Settings::ServiceHotline looks for the hotline: the
 * VEHICLE_OFFICE_HOTLINE variable first, then the settings file written as a property list, then
 * the build default.
 */
#include <gtest/gtest.h>

#include <QVariantMap>

#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "tests/support/ScopedEnv.h"

namespace {

using testing_support::ScopedEnv;

TEST(SettingsTest, HotlineComesFromTheEnvironmentThenTheSettingsFileThenTheBuildDefault) {
  ScopedEnv noEnv("VEHICLE_OFFICE_HOTLINE", QByteArray());
  EXPECT_EQ(platform::Settings::ServiceHotline(), QStringLiteral("400-000-0000"));

  ASSERT_TRUE(platform::WritePlist(platform::Settings::FilePath(),
                                   QVariantMap{{QStringLiteral("VEHICLE_OFFICE_HOTLINE"), QStringLiteral("028-1234567")}}));
  EXPECT_EQ(platform::Settings::ServiceHotline(), QStringLiteral("028-1234567"));

  ScopedEnv env("VEHICLE_OFFICE_HOTLINE", QByteArrayLiteral(" 12122 "));
  // Blanks around the environment value are trimmed, and that value wins over the file.
  EXPECT_EQ(platform::Settings::ServiceHotline(), QStringLiteral("12122"));
}

}  // namespace
