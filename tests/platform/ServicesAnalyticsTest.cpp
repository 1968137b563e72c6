/*
 * Tests the analytics service that Analytics::Install puts behind Analytics::Instance. The
 * production one appends a tab-separated line for each Start and each Event to a local log,
 * stamped with the clock's time. It keeps earlier lines when installed again. The recording one
 * keeps the same calls in memory and writes no log.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/core/Files.h"
#include "platform/services/Analytics.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/RecordingAnalytics.h"
#include "tests/support/TestSupport.h"

namespace {

// Reads the local log as lines, dropping empty ones such as the one after the last newline. A log
// that cannot be read gives no lines.
QStringList LogLines() {
  const auto bytes = platform::ReadFile(platform::LocalAnalytics::LogPath());
  return bytes ? QString::fromUtf8(*bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}

TEST(ServicesAnalyticsTest, ProductionAppendsStartAndEventsToTheLocalLog) {
  platform::Analytics::Install(platform::Analytics::Production());
  auto& analytics = platform::Analytics::Instance();
  analytics.Start(QStringLiteral("0123456789abcdef01234567"), 1);
  analytics.UpdateOnlineConfig();
  analytics.Event(QStringLiteral("BusinessID"));
  // Moves the clock 90 seconds, so the third line's stamp is 1:30 after the first two.
  testing_support::VirtualClock().Advance(90);
  analytics.Event(QStringLiteral("OnlineInsurance_Vovu"));

  const QStringList lines = LogLines();
  // UpdateOnlineConfig writes no line, leaving one start line and two event lines. The start line
  // holds the key, the report policy and an empty last field.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("2026-12-12T09:00:00\tstart\t0123456789abcdef01234567\t1\t"));
  EXPECT_EQ(lines[1], QStringLiteral("2026-12-12T09:00:00\tevent\tBusinessID"));
  EXPECT_EQ(lines[2], QStringLiteral("2026-12-12T09:01:30\tevent\tOnlineInsurance_Vovu"));
}

TEST(ServicesAnalyticsTest, ProductionLogGrowsAcrossRestarts) {
  platform::Analytics::Install(platform::Analytics::Production());
  platform::Analytics::Instance().Event(QStringLiteral("InformationServiceID"));
  platform::Analytics::Install(platform::Analytics::Production());
  platform::Analytics::Instance().Event(QStringLiteral("BusinessID"));
  const QStringList lines = LogLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tInformationServiceID")));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tBusinessID")));
}

TEST(ServicesAnalyticsTest, RecorderKeepsStartAndEventsInOrder) {
  auto& recorder = platform::RecordingAnalytics::InstallNew();
  platform::Analytics::Instance().Start(QStringLiteral("key"), 1);
  platform::Analytics::Instance().UpdateOnlineConfig();
  platform::Analytics::Instance().Event(QStringLiteral("OnlineInsurance_Vovu"));
  platform::Analytics::Instance().Event(QStringLiteral("OnlineInsurance_VovuAdvertisingID"));
  EXPECT_TRUE(recorder.Started());
  EXPECT_EQ(recorder.AppKey(), QStringLiteral("key"));
  EXPECT_EQ(recorder.ReportPolicy(), 1);
  EXPECT_EQ(recorder.ConfigUpdates(), 1);
  EXPECT_EQ(recorder.Events(), (QStringList{QStringLiteral("OnlineInsurance_Vovu"), QStringLiteral("OnlineInsurance_VovuAdvertisingID")}));
  // Only the recorder is installed, so no log file appears.
  EXPECT_FALSE(QFile::exists(platform::LocalAnalytics::LogPath()));
}

}  // namespace
