#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The examiner's reasons as the reasons screens show them: "%d.%@\n" for every note of the key
// order that is present and not null, numbered from 1; no note gives "".
class ExaminationNotes {
 public:
  static QString Text(const QVariantMap& examination, const QStringList& noteKeys);
};
