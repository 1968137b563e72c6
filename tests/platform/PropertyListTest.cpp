#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"

using namespace platform;

TEST(PropertyList, RoundTripKeepsEveryKindWithChineseTextAndNesting) {
  const QDateTime when(QDate(2016, 3, 8), QTime(10, 30, 15), QTimeZone::utc());
  const QVariantMap original{
      {"名称", QStringLiteral("车管所")},
      {"count", qint64(-7)},
      {"ratio", 0.25},
      {"on", true},
      {"off", false},
      {"when", when},
      {"bytes", QByteArray("\x00\x01\xff", 3)},
      {"nested", QVariantList{QVariantMap{{"城市", QStringLiteral("望潮")}}, QVariantList{qint64(1), qint64(2)}}},
  };
  const QString path = LibraryFolder() + "/round.plist";
  ASSERT_TRUE(WritePlist(path, original));
  const auto read = ReadPlist(path);
  ASSERT_TRUE(read.has_value());
  const QVariantMap map = read->toMap();
  EXPECT_EQ(map.value("名称").toString(), QStringLiteral("车管所"));
  EXPECT_EQ(map.value("count").toLongLong(), -7);
  EXPECT_DOUBLE_EQ(map.value("ratio").toDouble(), 0.25);
  EXPECT_EQ(map.value("on").typeId(), QMetaType::Bool);
  EXPECT_TRUE(map.value("on").toBool());
  EXPECT_FALSE(map.value("off").toBool());
  EXPECT_EQ(map.value("when").toDateTime(), when);
  EXPECT_EQ(map.value("bytes").toByteArray(), QByteArray("\x00\x01\xff", 3));
  const QVariantList nested = map.value("nested").toList();
  ASSERT_EQ(nested.size(), 2);
  EXPECT_EQ(nested.at(0).toMap().value("城市").toString(), QStringLiteral("望潮"));
  EXPECT_EQ(nested.at(1).toList().at(1).toLongLong(), 2);
}

TEST(PropertyList, MissingOrBrokenFileReadsAsNothing) {
  EXPECT_FALSE(ReadPlist(LibraryFolder() + "/absent.plist").has_value());
  ASSERT_TRUE(WriteFileAtomically(LibraryFolder() + "/broken.plist", "<plist><dict><key>"));
  EXPECT_FALSE(ReadPlist(LibraryFolder() + "/broken.plist").has_value());
}

TEST(Paths, ServerNamesStayInsideLibrary) {
  EXPECT_EQ(LibraryPathFor("ad/start.jpg"), LibraryFolder() + "/ad/start.jpg");
  for (const char* bad : {"", "../x", "a/../../b", "/etc/passwd", "a\\b"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(LibraryPathFor(QString::fromUtf8(bad)).has_value());
  }
}
