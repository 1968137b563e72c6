/*
 * Turns a server dictionary into a CommentModel through a table of field bindings. String members
 * go in the second slot, and int members go in the third slot with nullptr in the second.
 * Description writes all six fields into one log line.
 */
#include "news/CommentModel.h"

#include "news/RecordFields.h"

namespace {

// clang-format off
const RecordField<CommentModel> kCommentFields[] = {
    {"ArticleId", nullptr, &CommentModel::ArticleId},
    {"Author",    &CommentModel::Author},
    {"Content",   &CommentModel::Content},
    {"CreateOn",  &CommentModel::CreateOn},
    {"Id",        nullptr, &CommentModel::Id},
    {"IsAudited", nullptr, &CommentModel::IsAudited},
};
// clang-format on

}  // namespace

CommentModel CommentModel::InitCommentDataWithDict(const QVariantMap& dictionary) {
  return RecordFromDictionary(dictionary, kCommentFields);
}

// The two ints and IsAudited are turned into numbers as text so the six values fill %1 to %6 in
// order.
QString CommentModel::Description() const {
  return QStringLiteral("ArticleId== %1  Author==%2  Content==%3  CreateOn==%4  Id==%5 IsAudited==%6")
      .arg(QString::number(ArticleId), Author, Content, CreateOn, QString::number(Id), QString::number(IsAudited));
}
