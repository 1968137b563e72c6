#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

// One reader's comment on an article.
struct CommentModel {
  int ArticleId = 0;
  QString Author;
  QString Content;
  QString CreateOn;  // as the server writes it
  int Id = 0;
  int IsAudited = 0;  // read, never shown

  static CommentModel InitCommentDataWithDict(const QVariantMap& dictionary);
  // The log line of the record.
  QString Description() const;
};

Q_DECLARE_METATYPE(CommentModel)
