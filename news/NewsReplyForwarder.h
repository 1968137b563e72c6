#pragma once

#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "api/RequestCatalogue.h"

class QObject;

// What the news and guide views hand a request in their place: the views are widgets, not
// shared objects, so a small shared forwarder takes the answer and passes it on. The view keeps
// the forwarder of each request it waits for (a weakly held request then answers nobody once the
// view and its forwarder are gone), and the forwarder never calls a view that has gone. One
// forwarder per request also tells a list answer from a post answer when both come through the
// same callbacks.
class NewsReplyForwarder final : public GetArticleCategoryDelegate,
                                 public GetArticleListDelegate,
                                 public GetArticleDetailDelegate,
                                 public ArticleCommentDelegate,
                                 public GetServiceguideCategoryDelegate {
 public:
  using Finish = std::function<void(const QVariantMap& reply)>;
  using Fail = std::function<void(const platform::Error& error)>;

  static std::shared_ptr<NewsReplyForwarder> Make(QObject* receiver, Finish finish, Fail fail);

  void GetArticleCategoryFinish(const QVariantMap& reply) override { Forward(reply); }
  void GetArticleCategoryError(const platform::Error& error) override { Forward(error); }
  void getArticleListFinish(const QVariantMap& reply) override { Forward(reply); }
  void getArtcleListError(const platform::Error& error) override { Forward(error); }
  void getArticleDetailFinish(const QVariantMap& reply) override { Forward(reply); }
  void getArticleDetailError(const platform::Error& error) override { Forward(error); }
  void articleCommentFinish(const QVariantMap& reply) override { Forward(reply); }
  void articleCommentError(const platform::Error& error) override { Forward(error); }
  void getServiceguideCategoryFinish(const QVariantMap& reply) override { Forward(reply); }
  void getServiceguideCategoryError(const platform::Error& error) override { Forward(error); }

 private:
  NewsReplyForwarder(QObject* receiver, Finish finish, Fail fail);
  void Forward(const QVariantMap& reply);
  void Forward(const platform::Error& error);

  QPointer<QObject> receiver_;
  Finish finish_;
  Fail fail_;
};
