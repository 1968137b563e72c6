/*
 * Passes each reply or error to the callback stored for it, but only while the receiver object
 * still exists.
 */
#include "news/NewsReplyForwarder.h"

#include <QObject>

NewsReplyForwarder::NewsReplyForwarder(QObject* receiver, Finish finish, Fail fail)
    : receiver_(receiver), finish_(std::move(finish)), fail_(std::move(fail)) {}

// The constructor is private, so this is the only way to build a forwarder, and the forwarder
// always comes inside a shared_ptr.
std::shared_ptr<NewsReplyForwarder> NewsReplyForwarder::Make(QObject* receiver, Finish finish, Fail fail) {
  return std::shared_ptr<NewsReplyForwarder>(new NewsReplyForwarder(receiver, std::move(finish), std::move(fail)));
}

// receiver_ is a QPointer, which reads null once the receiver is destroyed, and then the callback
// is skipped.
void NewsReplyForwarder::Forward(const QVariantMap& reply) {
  if (receiver_ && finish_) finish_(reply);
}

void NewsReplyForwarder::Forward(const platform::Error& error) {
  if (receiver_ && fail_) fail_(error);
}
