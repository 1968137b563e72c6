#include "news/NewsCacheClass.h"

namespace {

NewsList CopyOf(const NewsList& list) {
  return std::make_shared<QList<NewsModel>>(list ? *list : QList<NewsModel>());
}

}  // namespace

void NewsCacheClass::SaveNews(const QString& name, const NewsList& hearList, const NewsList& newsList) {
  newsDictDataArray_.append({name, NewsPair{CopyOf(hearList), CopyOf(newsList)}});
}

std::optional<NewsPair> NewsCacheClass::SelectNews(const QString& name) const {
  for (const auto& [key, pair] : newsDictDataArray_) {
    if (key == name) return pair;
  }
  return std::nullopt;
}

void NewsCacheClass::InsertNews(const QString& name, const NewsList& hearList, const NewsList& newsList) {
  for (auto& [key, pair] : newsDictDataArray_) {
    if (key == name) pair = NewsPair{hearList, newsList};
  }
}

void NewsCacheClass::SetNewsTitle(const QString& name, int currentpage, int totalPage) {
  const QStringList record{QString::number(currentpage), QString::number(totalPage)};
  for (auto& [key, pages] : newsTotalPageArray_) {
    if (key == name) {
      pages = record;
      return;
    }
  }
  newsTotalPageArray_.append({name, record});
}

std::optional<QStringList> NewsCacheClass::SelectNewsTotal(const QString& name) const {
  for (const auto& [key, pages] : newsTotalPageArray_) {
    if (key == name) return pages;
  }
  return std::nullopt;
}
