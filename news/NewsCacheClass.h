#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

#include "news/NewsModel.h"

// A list of articles that the news page and the cache may share.
using NewsList = std::shared_ptr<QList<NewsModel>>;

// The articles a category has loaded so far: its headlines and its other articles.
struct NewsPair {
  NewsList headers;
  NewsList news;
};

// The news page's memory of the categories it has loaded, so that coming back to one shows it
// without a request. Lookups compare the whole name and take the first match; nothing is ever
// removed, and the cache lives only as long as the page that made it.
class NewsCacheClass {
 public:
  // Appends an entry holding copies of the two lists as they are now.
  void SaveNews(const QString& name, const NewsList& hearList, const NewsList& newsList);
  // The first entry of that name.
  std::optional<NewsPair> SelectNews(const QString& name) const;
  // Every entry of that name shares the given lists from now on; no entry, nothing happens.
  void InsertNews(const QString& name, const NewsList& hearList, const NewsList& newsList);
  // Writes the paging record ("%d" texts), adding one for a new category.
  void SetNewsTitle(const QString& name, int currentpage, int totalPage);
  // The paging record: last page loaded, number of pages.
  std::optional<QStringList> SelectNewsTotal(const QString& name) const;

  const QList<std::pair<QString, NewsPair>>& NewsDictDataArray() const { return newsDictDataArray_; }
  const QList<std::pair<QString, QStringList>>& NewsTotalPageArray() const { return newsTotalPageArray_; }

 private:
  QList<std::pair<QString, NewsPair>> newsDictDataArray_;
  QList<std::pair<QString, QStringList>> newsTotalPageArray_;
};
