#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

// One news category; its Name is also its key in the page cache.
struct NewsTitleModel {
  QString Code;
  int Id = 0;
  QString Name;
  int SortOrder = 0;  // kept as given: the list stays in the server's order

  static NewsTitleModel InitNewsTitleDataWithDict(const QVariantMap& dictionary);
  // The log line of the record ("Nama" as the log has always spelled it).
  QString Description() const;
};

Q_DECLARE_METATYPE(NewsTitleModel)
