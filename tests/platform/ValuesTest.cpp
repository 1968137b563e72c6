#include <gtest/gtest.h>

#include "platform/core/Values.h"

using namespace platform;

TEST(Values, IntBoolAndTextReadLooseValuesAlike) {
  struct Case {
    const char* name;
    QVariant value;
    int intValue;
    bool boolValue;
    QString text;
  };
  const Case cases[] = {
      {"int", QVariant(42), 42, true, "42"},
      {"zero", QVariant(0), 0, false, "0"},
      {"double whole", QVariant(3.0), 3, true, "3"},
      {"double fraction", QVariant(2.5), 2, true, "2.5"},
      {"negative double", QVariant(-1.0), -1, true, "-1"},
      {"true", QVariant(true), 1, true, "1"},
      {"false", QVariant(false), 0, false, "0"},
      {"digit text", QVariant(QStringLiteral("17")), 17, true, "17"},
      {"padded digits", QVariant(QStringLiteral(" 8 ")), 8, true, " 8 "},
      {"text true", QVariant(QStringLiteral("true")), 0, true, "true"},
      {"zero text", QVariant(QStringLiteral("0")), 0, false, "0"},
      {"word", QVariant(QStringLiteral("abc")), 0, false, "abc"},
      {"null", Null(), 0, false, ""},
      {"absent", QVariant(), 0, false, ""},
      {"big id", QVariant(qint64(20161212)), 20161212, true, "20161212"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IntValue(c.value), c.intValue);
    EXPECT_EQ(BoolValue(c.value), c.boolValue);
    EXPECT_EQ(TextOf(c.value), c.text);
  }
}

TEST(Values, JsonKeepsNullDistinctFromAbsent) {
  const QVariantMap map = ParseJson(R"({"a":null,"b":1,"c":"x","d":[true,null]})").toMap();
  ASSERT_TRUE(map.contains("a"));
  EXPECT_TRUE(IsNull(map.value("a")));
  EXPECT_FALSE(map.contains("z"));
  EXPECT_FALSE(IsNull(map.value("z")));
  EXPECT_EQ(IntValue(map.value("b")), 1);
  EXPECT_TRUE(IsNull(map.value("d").toList().at(1)));

  // And back: null stays null, absent keys stay absent.
  const QVariantMap again = ParseJson(ToJson(map)).toMap();
  EXPECT_EQ(again.keys(), map.keys());
  EXPECT_TRUE(IsNull(again.value("a")));
}

TEST(Values, InvalidJsonGivesNothing) {
  EXPECT_FALSE(ParseJson("{not json").isValid());
  EXPECT_FALSE(ParseJson("").isValid());
  EXPECT_EQ(ToJson(QStringLiteral("2.2.0")), QByteArray("\"2.2.0\""));
}
