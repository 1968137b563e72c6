#pragma once

#include <QVariantMap>
#include <memory>

#include "api/InvokingServices.h"

using DataFlowInvokingServicesDelegate = InvokingServicesDelegate;

// The invoker whose answer is a multipart body of texts and images: a GET of the base address
// followed directly by the method text (no "/api/") and "?" with the dictionary's pairs.
class DataFlowInvokingServices : public InvokerBase {
 public:
  std::shared_ptr<DataFlowInvokingServicesDelegate> Delegate;

  void InvokingServicesWithMethodName(const MethodText& method, const QVariantMap& parameters);

  // The multipart reading of the collected body; image file names lose their quotation marks.
  QVariantMap ResolveMIME() const;

 protected:
  QString ResponseLogPrefix() const override { return QString(); }
  void ConnectionNotOpened() override;
  void connectionDidFinishLoading() override;
  void connectionDidFail(const platform::Error& error) override;

 private:
  void SoapCallWithMethodName(const MethodText& method, const QByteArray& query);
};
