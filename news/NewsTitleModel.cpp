/*
 * Builds a NewsTitleModel from one reply dictionary through a table of key names, and formats a
 * record as a log line.
 */
#include "news/NewsTitleModel.h"

#include "news/RecordFields.h"

namespace {

// clang-format off
const RecordField<NewsTitleModel> kTitleFields[] = {
    {"Code",      &NewsTitleModel::Code},
    {"Id",        nullptr, &NewsTitleModel::Id},
    {"Name",      &NewsTitleModel::Name},
    {"SortOrder", nullptr, &NewsTitleModel::SortOrder},
};
// clang-format on

}  // namespace

// Text members use the first slot of kTitleFields and int members the second. Keys must match the
// reply's spelling.
NewsTitleModel NewsTitleModel::InitNewsTitleDataWithDict(const QVariantMap& dictionary) {
  return RecordFromDictionary(dictionary, kTitleFields);
}

QString NewsTitleModel::Description() const {
  return QStringLiteral("Code==%1 Id==%2  Nama==%3  SortOrder==%4").arg(Code, QString::number(Id), Name, QString::number(SortOrder));
}
