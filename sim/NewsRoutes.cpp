#include <algorithm>
#include <cmath>

#include "sim/SimRoutes.h"
#include "sim/SimState.h"

namespace platform {

namespace {

// The news articles of the sample data plus the filler issues that make the first category long
// enough to page through.
QList<QVariantMap> Articles(const QVariantMap& news) {
  QList<QVariantMap> articles;
  for (const QVariant& item : news.value(QStringLiteral("Articles")).toList()) articles.append(item.toMap());
  const QVariantMap filler = news.value(QStringLiteral("Filler")).toMap();
  const QDate first = QDate::fromString(TextOf(filler.value(QStringLiteral("FirstDate"))), QStringLiteral("yyyy-MM-dd"));
  const int count = IntValue(filler.value(QStringLiteral("Count")));
  for (int i = 0; i < count; ++i) {
    // Filler Ids run on from FirstId and each issue is dated a week before the last. The title
    // number counts down, so with Count 30 the newest issue (i = 0) gets 30 and the oldest gets 1.
    articles.append({{"Id", IntValue(filler.value(QStringLiteral("FirstId"))) + i},
                     {"CategoryId", filler.value(QStringLiteral("CategoryId"))},
                     {"Title", TextOf(filler.value(QStringLiteral("Title"))).arg(count - i)},
                     {"Author", filler.value(QStringLiteral("Author"))},
                     {"Source", filler.value(QStringLiteral("Source"))},
                     {"Summary", filler.value(QStringLiteral("Summary"))},
                     {"Content", filler.value(QStringLiteral("Content"))},
                     {"CreateOn", first.addDays(-7 * i).toString(QStringLiteral("yyyy-MM-dd 09:00:00"))},
                     {"EnableComment", 1},
                     {"IsHeadline", 0},
                     {"ViewCount", 100 + 7 * i},
                     {"ImageUrl", QString()},
                     {"MiniImageUrl", QString()}});
  }
  // Text comparison orders "yyyy-MM-dd HH:mm:ss" values by time, so the newest comes first. The
  // sort is stable, so equal stamps keep their append order, with sample articles before filler.
  std::stable_sort(articles.begin(), articles.end(), [](const QVariantMap& a, const QVariantMap& b) {
    return TextOf(a.value(QStringLiteral("CreateOn"))) > TextOf(b.value(QStringLiteral("CreateOn")));
  });
  return articles;
}

// Pages are 1-based, and a page or size below 1 is clamped to 1. With 25 items and size 10 there
// are 3 pages: page 3 holds items 20 to 24, and page 4 is empty. No items gives 0 pages.
QVariantMap Page(const QVariantList& items, int page, int size) {
  size = std::max(1, size);
  page = std::max(1, page);
  const int pages = static_cast<int>(std::ceil(static_cast<double>(items.size()) / size));
  return {{"Items", items.mid((page - 1) * size, size)}, {"TotalPageCount", pages}};
}

QString MaskedAuthor(const QString& userName) {
  // Names that are not 11 characters pass unchanged, and an empty name gets the placeholder
  // author. An 11-character name keeps its first 3 and last 4 characters: "abcdefghijk" becomes
  // "abc****hijk".
  if (userName.size() != 11) return userName.isEmpty() ? QStringLiteral("网友") : userName;
  return userName.left(3) + QStringLiteral("****") + userName.right(4);
}

}  // namespace

void InstallNewsRoutes(OfficeService& service, const SimStatePtr& state) {
  const QVariantMap news = state->Data(QStringLiteral("news"));
  const QList<QVariantMap> articles = Articles(news);

  // Searches the list for the Id and returns an expanded copy, so the shared list never changes.
  // The comment count is read at call time. An empty map means not found, and callers rely on
  // that.
  auto article = [state, articles](const QString& base, int id) -> QVariantMap {
    for (const QVariantMap& item : articles) {
      if (IntValue(item.value(QStringLiteral("Id"))) != id) continue;
      QVariantMap copy = SimState::Expand(item, base).toMap();
      copy.insert("CommentCount", state->Comments(id).size());
      return copy;
    }
    return {};
  };

  // Every headline article comes back as one page.
  RouteMethods(service, "GET", "/api//article/homepageNews", [state, articles, article](const SimRequest& r) {
    QVariantList items;
    for (const QVariantMap& item : articles) {
      if (IntValue(item.value(QStringLiteral("IsHeadline"))) == 1)
        items.append(article(state->BaseFor(r), IntValue(item.value(QStringLiteral("Id")))));
    }
    return PathReply(true, QVariantMap{{"Items", items}, {"TotalPageCount", 1}});
  });

  // /article/category/1, /article/list/<category>/<page>/<size>, /article/<id>,
  // /article/<id>/Comment/<page>/<size> and the comment post to /article/<id>/comment.
  RouteMethods(service, "GET,POST", "/api//article/*", [state, news, articles, article](const SimRequest& r) {
    const QStringList s = SegmentsAfter(r.path, QStringLiteral("/api//article"));
    const bool post = r.method == "POST";
    const QString first = s.value(0).toLower();
    if (!post && first == QLatin1String("category")) return PathReply(true, news.value(QStringLiteral("Categories")));
    // Only GET /list/<category>/<page>/<size> is served here. The category matches as text, so
    // "01" does not match Id 1.
    if (!post && first == QLatin1String("list") && s.size() == 4) {
      QVariantList items;
      for (const QVariantMap& item : articles) {
        if (TextOf(item.value(QStringLiteral("CategoryId"))) == s[1])
          items.append(article(state->BaseFor(r), IntValue(item.value(QStringLiteral("Id")))));
      }
      return PathReply(true, Page(items, s[2].toInt(), s[3].toInt()));
    }
    // Any other path must begin with a numeric article id, otherwise it is answered as a bad
    // address.
    bool numeric = false;
    const int id = s.value(0).toInt(&numeric);
    if (!numeric) return PathReply(false, Null(), QStringLiteral("请求地址不正确"));
    const QVariantMap found = article(state->BaseFor(r), id);
    if (found.isEmpty()) return PathReply(false, Null(), QStringLiteral("文章不存在"));
    if (!post && s.size() == 1) return PathReply(true, found);
    const QString action = s.value(1).toLower();
    // Comments are paged like lists. The paging applies to the state's list as it stands, newest
    // first.
    if (!post && action == QLatin1String("comment") && s.size() == 4)
      return PathReply(true, Page(state->Comments(id), s[2].toInt(), s[3].toInt()));
    // An empty comment is refused before the article's comment switch is checked. The new comment
    // goes to the front of the article's comments, so page 1 shows it first.
    if (post && action == QLatin1String("comment") && s.size() == 2) {
      const QString content = r.Form(QStringLiteral("Content")).trimmed();
      if (content.isEmpty()) return PathReply(false, Null(), QStringLiteral("评论内容不能为空"));
      if (IntValue(found.value(QStringLiteral("EnableComment"))) == 0) return PathReply(false, Null(), QStringLiteral("该文章暂不开放评论"));
      state->Comments(id).prepend(QVariantMap{{"ArticleId", id},
                                              {"Author", MaskedAuthor(r.Form(QStringLiteral("UserName")))},
                                              {"Content", content},
                                              {"CreateOn", state->Now()},
                                              {"Id", state->NextCommentId()},
                                              {"IsAudited", 1}});
      // A null "data" makes the comment views show the message.
      return PathReply(true, Null(), QStringLiteral("评论成功"));
    }
    return PathReply(false, Null(), QStringLiteral("请求地址不正确"));
  });

  RouteMethods(service, "GET", "/api//serviceguide/list/*", [state, news](const SimRequest& r) {
    const QStringList s = SegmentsAfter(r.path, QStringLiteral("/api//serviceguide/list"));
    // Segment "0" returns the guide categories, and any other segment is looked up as a key of
    // GuideItems. An unknown key fails with an empty list.
    if (s.value(0) == QLatin1String("0"))
      return PathReply(true, SimState::Expand(news.value(QStringLiteral("GuideCategories")), state->BaseFor(r)));
    const QVariantMap items = news.value(QStringLiteral("GuideItems")).toMap();
    if (!items.contains(s.value(0))) return PathReply(false, QVariantList(), QStringLiteral("没有该类办事指南"));
    return PathReply(true, items.value(s.value(0)));
  });

  auto sysMessages = [news](const SimRequest&) {
    return PathReply(true, QVariantMap{{"Items", news.value(QStringLiteral("SysMessages"))}, {"TotalPageCount", 1}});
  };
  RouteMethods(service, "GET", "/api//SysMessage", sysMessages);
  RouteMethods(service, "GET", "/api//SysMessage/*", sysMessages);
}

}  // namespace platform
