/*
 * Checks that MessageModel::InitWithMessageData turns a stored row, a map from column names to
 * values, into typed fields. Numeric texts become ints and other texts are kept as given. The
 * second test covers absent keys, empty texts, and values given as numbers or bools instead of
 * texts.
 */
#include <gtest/gtest.h>

#include "news/MessageModel.h"

namespace {

TEST(MessageModelTest, FilledFromAStoredRow) {
  // Rows come back from the store as texts, NULL read as "".
  const QVariantMap row = {{QStringLiteral("MessageId"), QStringLiteral("42")},
                           {QStringLiteral("AccountNumber"), QStringLiteral("13812345678")},
                           {QStringLiteral("Title"), QStringLiteral("预约")},
                           {QStringLiteral("Content"), QStringLiteral("您已成功预约 %1")},
                           {QStringLiteral("CreateTime"), QStringLiteral("2024/3/5 9:07:00")},
                           {QStringLiteral("IsRead"), QStringLiteral("1")}};
  // The id text "42" and the read flag "1" must come out as ints, and Content keeps its %1
  // placeholder unsubstituted.
  const MessageModel model = MessageModel::InitWithMessageData(row);
  EXPECT_EQ(model.MessageId, 42);
  EXPECT_EQ(model.IsRead, 1);
  EXPECT_EQ(model.Title, QStringLiteral("预约"));
  EXPECT_EQ(model.Content, QStringLiteral("您已成功预约 %1"));
  EXPECT_EQ(model.date, QStringLiteral("2024/3/5 9:07:00"));  // kept as the server wrote it
}

TEST(MessageModelTest, MissingAndLooseValues) {
  // Only IsRead is present, and it is an empty text, the way a NULL column reads. Every missing or
  // empty value must give 0 or an empty text.
  const MessageModel empty = MessageModel::InitWithMessageData({{QStringLiteral("IsRead"), QString("")}});
  EXPECT_EQ(empty.MessageId, 0);
  EXPECT_EQ(empty.IsRead, 0);
  EXPECT_TRUE(empty.Title.isEmpty());
  EXPECT_TRUE(empty.date.isEmpty());

  // These values are not texts: an int id, a bool flag that must read as 1, and an int title that
  // must come out as its digits.
  const MessageModel numbers = MessageModel::InitWithMessageData(
      {{QStringLiteral("MessageId"), 7}, {QStringLiteral("IsRead"), true}, {QStringLiteral("Title"), 12}});
  EXPECT_EQ(numbers.MessageId, 7);
  EXPECT_EQ(numbers.IsRead, 1);
  EXPECT_EQ(numbers.Title, QStringLiteral("12"));
}

}  // namespace
