#pragma once

#include <QVariantMap>
#include <memory>

#include "api/InvokingServices.h"

// The path-style part answers through the same two operations as InvokingServices.
using NewInvokingServicesDelegate = InvokingServicesDelegate;

// The invoker of the path-style part of the service (news, comments, guide, outlets): the
// dictionary's "param" list becomes path segments, its text entries a form body, and every
// answer is read as JSON whatever its status.
class NewInvokingServices : public InvokerBase {
 public:
  std::shared_ptr<NewInvokingServicesDelegate> Delegate;

  // GET (or the verb under "method") of base, "/api/", method text and segments.
  void InvokingServicesWithMethodName(const MethodText& method, const QVariantMap& parameters);
  // POST of the text entries as a form body; a GET without body when there are none.
  void SubmitDataInvokingServicesWithMethodName(const MethodText& method, const QVariantMap& parameters);

  // The "/%@" segments of the "param" list, each encoded as one segment.
  static QByteArray Segments(const QVariantMap& parameters);
  // The text entries as key=value pairs joined by "&", each key and value encoded.
  static QByteArray FormBody(const QVariantMap& parameters);

 protected:
  QString ResponseLogPrefix() const override { return QString(); }
  void ConnectionNotOpened() override;
  void connectionDidFinishLoading() override;
  void connectionDidFail(const platform::Error& error) override;

 private:
  static QByteArray PathAddress(const MethodText& method, const QVariantMap& parameters);
};
