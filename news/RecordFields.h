#pragma once

#include <QString>
#include <QVariantMap>

#include "platform/core/Values.h"

// One member of a news record and the reply key it is read from: either a text or an integer.
template <class Record>
struct RecordField {
  const char* key;
  QString Record::*text = nullptr;
  int Record::*integer = nullptr;
};

// Builds a record from one reply dictionary by its field table. A null or absent value keeps the
// member's initial value; texts are taken as given, integers through IntValue (so "12" is 12).
template <class Record, std::size_t N>
Record RecordFromDictionary(const QVariantMap& dictionary, const RecordField<Record> (&fields)[N]) {
  Record record;
  for (const RecordField<Record>& field : fields) {
    const QVariant value = dictionary.value(QLatin1String(field.key));
    if (!value.isValid() || platform::IsNull(value)) continue;
    if (field.text) record.*field.text = platform::TextOf(value);
    if (field.integer) record.*field.integer = platform::IntValue(value);
  }
  return record;
}
