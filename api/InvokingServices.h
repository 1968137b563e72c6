#pragma once

#include <QVariantMap>
#include <memory>
#include <optional>

#include "api/InvokerBase.h"
#include "api/MethodText.h"

// The receiver of an invoker's one answer. No error object (a connection that could not be
// opened) and no reply (an empty body) arrive as empty optionals.
class InvokingServicesDelegate {
 public:
  virtual ~InvokingServicesDelegate() = default;
  virtual void InvokingServicesError(const std::optional<platform::Error>& error) {}
  virtual void InvokingServicesFinish(const std::optional<QVariantMap>& reply) {}
};

// The invoker of the office's web service: a query GET, a JSON POST or a multipart POST to the
// base address, "/api/" and the action path. One instance carries one request; create it with
// std::make_shared, set Delegate, then call one send operation once.
class InvokingServices : public InvokerBase {
 public:
  std::shared_ptr<InvokingServicesDelegate> Delegate;

  void InvokingServicesWithMethodName(const MethodText& method, const QVariantMap& parameters);
  void SubmitDataInvokingServicesWithMethodName(const MethodText& method, const QVariantMap& parameters);
  void SubmitImageDataInvokingServicesWithMethodName(const MethodText& method, const QVariantMap& parameters);

  // The multipart reading of the collected body.
  QVariantMap ResolveMIME() const;

 protected:
  void ConnectionNotOpened() override;
  void connectionDidFinishLoading() override;
  void connectionDidFail(const platform::Error& error) override;

 private:
  static QByteArray ApiAddress(const MethodText& method);
  void SoapCallWithMethodName(const MethodText& method, const QByteArray& query);
  void SubmitDataSoapCallWithMethodName(const MethodText& method, const QVariantMap& parameters);
  void SubmitImageDataSoapCallWithMethodName(const MethodText& method, const QVariantMap& parameters);
};
