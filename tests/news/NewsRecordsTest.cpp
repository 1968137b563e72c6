/*
 * Checks how reply maps become NewsModel, NewsTitleModel and CommentModel records, including
 * nulls, digit texts and unknown keys, and what their Description texts look like. Also checks how
 * NewsCacheClass stores category pages by exact name. SaveNews keeps copies of the lists, while
 * InsertNews puts the caller's shared lists into an existing entry. SetNewsTitle keeps one
 * page-count record per name.
 */
#include <gtest/gtest.h>

#include "news/CommentModel.h"
#include "news/NewsCacheClass.h"
#include "news/NewsModel.h"
#include "news/NewsTitleModel.h"
#include "platform/core/Values.h"

namespace {

TEST(NewsRecordsTest, ArticleFromReplies) {
  struct Case {
    const char* name;
    QVariantMap reply;
    QString title;
    int id;
    int commentCount;
  };
  // Null, absent or unknown keys give empty texts and 0, and digit texts are read as numbers.
  const Case cases[] = {
      {"full", {{"Title", "新规"}, {"Id", 31}, {"CommentCount", 4}}, "新规", 31, 4},
      {"null title and id", {{"Title", platform::Null()}, {"Id", platform::Null()}, {"CommentCount", 2}}, "", 0, 2},
      {"digit text", {{"Title", "x"}, {"Id", "12"}, {"CommentCount", "12"}}, "x", 12, 12},
      {"unknown keys only", {{"Headline", "y"}, {"Unknown", 5}}, "", 0, 0},
      {"absent", {}, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NewsModel news = NewsModel::InitNewsDataWithDict(c.reply);
    EXPECT_EQ(news.Title, c.title);
    EXPECT_EQ(news.Id, c.id);
    EXPECT_EQ(news.CommentCount, c.commentCount);
  }
}

TEST(NewsRecordsTest, EveryArticleFieldIsReadAndLogged) {
  const NewsModel news = NewsModel::InitNewsDataWithDict(
      {{"Author", "编辑部"}, {"CategoryId", 2}, {"CommentCount", 3}, {"Content", "<p>正文</p>"},
       {"CreateOn", "2026-12-01 08:00"}, {"EnableComment", true}, {"Id", 9}, {"ImageUrl", "http://h/a.png"},
       {"IsHeadline", 1}, {"MiniImageUrl", "http://h/b.png"}, {"Source", "Veskor 交警"}, {"Summary", "摘要"},
       {"Title", "标题"}, {"ViewCount", 70}});
  EXPECT_EQ(news.EnableComment, 1);
  EXPECT_EQ(news.IsHeadline, 1);
  EXPECT_EQ(news.ImageUrl, "http://h/a.png");
  EXPECT_EQ(news.MiniImageUrl, "http://h/b.png");
  EXPECT_EQ(news.Summary, "摘要");
  // Description logs only some fields, in a fixed layout that the expected text must match
  // character for character.
  EXPECT_EQ(news.Description(),
            "Author ==编辑部 CategoryId==2  CommentCount==3  Content==<p>正文</p>  CreateOn==2026-12-01 08:00  "
            "EnableComment==1  Id==9  Source==Veskor 交警  ViewCount==70");
  // Texts holding "%1" are logged as given, not substituted again.
  EXPECT_EQ(NewsModel::InitNewsDataWithDict({{"Author", "%2"}}).Description().left(10), "Author ==%");
}

TEST(NewsRecordsTest, CategoryAndCommentRecords) {
  const NewsTitleModel title = NewsTitleModel::InitNewsTitleDataWithDict(
      {{"Code", "jgdt"}, {"Id", "3"}, {"Name", "交管动态"}, {"SortOrder", platform::Null()}});
  EXPECT_EQ(title.Id, 3);
  // A null SortOrder reads as 0, and the digit text Id as 3.
  EXPECT_EQ(title.SortOrder, 0);
  EXPECT_EQ(title.Description(), "Code==jgdt Id==3  Nama==交管动态  SortOrder==0");

  const CommentModel comment = CommentModel::InitCommentDataWithDict(
      {{"ArticleId", 9}, {"Author", "138****8000"}, {"Content", "好&=+%#评论"}, {"CreateOn", "刚刚"}, {"Id", 4},
       {"IsAudited", false}});
  EXPECT_EQ(comment.Content, "好&=+%#评论");
  EXPECT_EQ(comment.Description(), "ArticleId== 9  Author==138****8000  Content==好&=+%#评论  CreateOn==刚刚  Id==4 IsAudited==0");
}

// Builds a shared list of records that carry only the given ids, in the NewsList form the cache
// takes.
NewsList ListOf(std::initializer_list<int> ids) {
  auto list = std::make_shared<QList<NewsModel>>();
  for (const int id : ids) {
    NewsModel news;
    news.Id = id;
    list->append(news);
  }
  return list;
}

TEST(NewsRecordsTest, CacheCopiesOnSaveAndSharesOnInsert) {
  NewsCacheClass cache;
  EXPECT_FALSE(cache.SelectNews("交管动态"));
  EXPECT_FALSE(cache.SelectNewsTotal("交管动态"));

  NewsList headers = ListOf({1});
  NewsList news = ListOf({2, 3});
  cache.SaveNews("交管动态", headers, news);
  // An append after SaveNews must not reach the cache, which still holds its own copy of two.
  news->append(NewsModel());
  ASSERT_TRUE(cache.SelectNews("交管动态"));
  EXPECT_EQ(cache.SelectNews("交管动态")->news->size(), 2);  // a copy taken at saving

  // InsertNews on an existing name puts the caller's own lists into the entry, so later appends
  // show through.
  cache.InsertNews("交管动态", headers, news);
  news->append(NewsModel());
  EXPECT_EQ(cache.SelectNews("交管动态")->news->size(), 4);  // shared from now on
  EXPECT_EQ(cache.SelectNews("交管动态")->headers.get(), headers.get());

  cache.InsertNews("便民提示", headers, news);  // no entry: nothing happens
  EXPECT_FALSE(cache.SelectNews("便民提示"));
  EXPECT_FALSE(cache.SelectNews("交管"));  // whole names only
}

TEST(NewsRecordsTest, CachePagingAndEqualNames) {
  NewsCacheClass cache;
  cache.SetNewsTitle("交管动态", 1, 3);
  // A second SetNewsTitle for the same name replaces the first: one record remains, holding page 2
  // of 3.
  cache.SetNewsTitle("交管动态", 2, 3);
  EXPECT_EQ(cache.NewsTotalPageArray().size(), 1);
  EXPECT_EQ(*cache.SelectNewsTotal("交管动态"), QStringList({"2", "3"}));

  // Two categories with one name are one to the cache: the first stored answers.
  cache.SaveNews("同名", ListOf({}), ListOf({10}));
  // Saving again under a name already used leaves the first entry in place.
  cache.SaveNews("同名", ListOf({}), ListOf({20}));
  EXPECT_EQ(cache.SelectNews("同名")->news->first().Id, 10);
}

}  // namespace
