/*
 * Tests the loose value readers: IntValue, BoolValue, TextOf and Int64Value turn any QVariant
 * (number, boolean, text, null or absent) into one type, ParseJson and ToJson round-trip JSON
 * while keeping a null apart from an absent key, and LeftWhole cuts text without splitting a
 * surrogate pair. The table-driven tests run each row under SCOPED_TRACE, so a failure names its
 * row.
 */
#include <gtest/gtest.h>

#include <limits>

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
  // Null() and an invalid QVariant() both read as 0, false and empty text, so these readers cannot
  // tell them apart; only IsNull can, as the next test shows.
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

// A JSON null parses to a value that IsNull accepts, inside arrays too. A missing key makes
// map.value return an invalid QVariant, which IsNull rejects.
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
  // Equal key lists show that "a" survives the round trip with its null rather than being dropped.
  EXPECT_EQ(again.keys(), map.keys());
  EXPECT_TRUE(IsNull(again.value("a")));
}

// Malformed or empty input gives an invalid QVariant, not a partial value. ToJson of a bare string
// writes a quoted JSON string.
TEST(Values, InvalidJsonGivesNothing) {
  EXPECT_FALSE(ParseJson("{not json").isValid());
  EXPECT_FALSE(ParseJson("").isValid());
  EXPECT_EQ(ToJson(QStringLiteral("2.2.0")), QByteArray("\"2.2.0\""));
}

// Int64Value saturates at the qint64 limits and IntValue at the int limits instead of wrapping;
// NaN reads as 0. The text "2147483648" is 2^31: it fits qint64 exactly but is one past int max,
// so IntValue gives 2147483647. The double 2^63 is one past qint64 max and clamps, while -2^63 is
// exactly qint64 min.
TEST(Values, NumbersBeyondTheRangeClamp) {
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  constexpr qint64 kMin = std::numeric_limits<qint64>::min();
  struct Case {
    const char* name;
    QVariant value;
    qint64 int64Value;
    int intValue;
  };
  const Case cases[] = {
      {"largest", QVariant(kMax), kMax, std::numeric_limits<int>::max()},
      {"smallest", QVariant(kMin), kMin, std::numeric_limits<int>::min()},
      {"double 2^63", QVariant(9223372036854775808.0), kMax, std::numeric_limits<int>::max()},
      {"double 1e300", QVariant(1e300), kMax, std::numeric_limits<int>::max()},
      {"double -1e300", QVariant(-1e300), kMin, std::numeric_limits<int>::min()},
      {"double just inside", QVariant(-9223372036854775808.0), kMin, std::numeric_limits<int>::min()},
      {"infinity", QVariant(std::numeric_limits<double>::infinity()), kMax, std::numeric_limits<int>::max()},
      {"NaN", QVariant(std::numeric_limits<double>::quiet_NaN()), 0, 0},
      {"unsigned beyond", QVariant(quint64(18446744073709551615ull)), kMax, std::numeric_limits<int>::max()},
      {"text beyond", QVariant(QStringLiteral("99999999999999999999")), kMax, std::numeric_limits<int>::max()},
      {"text below", QVariant(QStringLiteral("-1e30")), kMin, std::numeric_limits<int>::min()},
      {"text 2^31", QVariant(QStringLiteral("2147483648")), 2147483648LL, std::numeric_limits<int>::max()},
      {"json 1e19", ParseJson("[1e19]").toList().value(0), kMax, std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Int64Value(c.value), c.int64Value);
    EXPECT_EQ(IntValue(c.value), c.intValue);
  }
}

// LeftWhole keeps at most length UTF-16 units but drops a high surrogate whose partner would be
// cut. So "ab" plus the two-unit character cut at 3 keeps only "ab", and the character alone cut
// at 1 gives empty text.
TEST(Values, LeftWholeNeverKeepsHalfAPair) {
  const QString face = QString::fromUtf8("\xF0\x9F\x9A\x97");  // one character, two UTF-16 units
  const struct {
    QString text;
    qsizetype length;
    QString kept;
  } cases[] = {
      {"Veskor", 3, "Ves"},
      {"Veskor", 10, "Veskor"},
      {"ab" + face, 3, "ab"},
      {"ab" + face, 4, "ab" + face},
      {face, 1, ""},
      {"", 5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::LeftWhole(c.text, c.length), c.kept) << c.text.toStdString() << " " << c.length;
}
