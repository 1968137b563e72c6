#pragma once

#include <QVariantMap>
#include <memory>
#include <optional>

#include "api/InvokerBase.h"
#include "api/MethodText.h"

class BaseInvokingServicesDelegate {
 public:
  virtual ~BaseInvokingServicesDelegate() = default;
  virtual void BaseInvokingServicesError(const std::optional<platform::Error>& error) {}
  virtual void BaseInvokingServicesFinish(const std::optional<QVariantMap>& reply) {}
};

// The invoker of the service configuration: a GET of the configuration host (not the base
// address, which is not known yet), "/api/", the method text and "?type=prod".
class BaseInvokingServices : public InvokerBase {
 public:
  static constexpr const char* kType = "prod";

  std::shared_ptr<BaseInvokingServicesDelegate> Delegate;

  void BaseInvokingServicesWithMethodName(const MethodText& method);

 protected:
  void ConnectionNotOpened() override;
  void connectionDidFinishLoading() override;
  void connectionDidFail(const platform::Error& error) override;

 private:
  void SoapCallWithMethodName(const MethodText& method);
};
