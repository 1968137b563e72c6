/*
 * Turns one reply dictionary into a NewsModel through a table of key names and member pointers,
 * and formats a record as a one-line log text. The table sits in this file's anonymous namespace,
 * so only this file uses it.
 */
#include "news/NewsModel.h"

#include "news/RecordFields.h"

namespace {

// clang-format off
const RecordField<NewsModel> kNewsFields[] = {
    {"Author",        &NewsModel::Author},
    {"CategoryId",    nullptr, &NewsModel::CategoryId},
    {"CommentCount",  nullptr, &NewsModel::CommentCount},
    {"Content",       &NewsModel::Content},
    {"CreateOn",      &NewsModel::CreateOn},
    {"EnableComment", nullptr, &NewsModel::EnableComment},
    {"Id",            nullptr, &NewsModel::Id},
    {"ImageUrl",      &NewsModel::ImageUrl},
    {"IsHeadline",    nullptr, &NewsModel::IsHeadline},
    {"MiniImageUrl",  &NewsModel::MiniImageUrl},
    {"Source",        &NewsModel::Source},
    {"Summary",       &NewsModel::Summary},
    {"Title",         &NewsModel::Title},
    {"ViewCount",     nullptr, &NewsModel::ViewCount},
};
// clang-format on

}  // namespace

// kNewsFields gives the dictionary key of each member. Text members fill the first slot; int
// members fill the second and put nullptr in the first. Keys must match the reply's spelling
// exactly.
NewsModel NewsModel::InitNewsDataWithDict(const QVariantMap& dictionary) {
  return RecordFromDictionary(dictionary, kNewsFields);
}

// ImageUrl, IsHeadline, MiniImageUrl, Summary and Title are left out of the line, and the int
// members are printed with QString::number.
QString NewsModel::Description() const {
  return QStringLiteral("Author ==%1 CategoryId==%2  CommentCount==%3  Content==%4  CreateOn==%5  EnableComment==%6  Id==%7  Source==%8  ViewCount==%9")
      .arg(Author, QString::number(CategoryId), QString::number(CommentCount), Content, CreateOn,
           QString::number(EnableComment), QString::number(Id), Source, QString::number(ViewCount));
}
