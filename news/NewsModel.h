#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

// One article as the news replies describe it.
struct NewsModel {
  QString Author;
  int CategoryId = 0;
  int CommentCount = 0;
  QString Content;  // HTML
  QString CreateOn;  // as the server writes it
  int EnableComment = 0;
  int Id = 0;
  QString ImageUrl;  // carousel picture
  int IsHeadline = 0;
  QString MiniImageUrl;  // list-row picture
  QString Source;
  QString Summary;
  QString Title;
  int ViewCount = 0;

  static NewsModel InitNewsDataWithDict(const QVariantMap& dictionary);
  // The log line of the record.
  QString Description() const;
};

Q_DECLARE_METATYPE(NewsModel)
