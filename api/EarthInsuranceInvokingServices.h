#pragma once

#include <QVariantMap>
#include <memory>
#include <optional>

#include "api/InvokerBase.h"
#include "api/MethodText.h"

class EarthInsuranceInvokingServicesDelegate {
 public:
  virtual ~EarthInsuranceInvokingServicesDelegate() = default;
  virtual void EarthInsuranceInvokingServicesFinish(const std::optional<QVariantMap>& reply) {}
  virtual void EarthInsuranceInvokingServicesError(const std::optional<platform::Error>& error) {}
};

// The invoker of the insurer's service: a GET of the configured "vovu" address followed directly
// by the method text (which carries the first parameter) and "&" with the dictionary's pairs.
class EarthInsuranceInvokingServices : public InvokerBase {
 public:
  std::shared_ptr<EarthInsuranceInvokingServicesDelegate> Delegate;

  void EarthInsuranceInvokingServicesWithMethodName(const MethodText& method, const QVariantMap& parameters);

 protected:
  void ConnectionNotOpened() override;
  void connectionDidFinishLoading() override;
  void connectionDidFail(const platform::Error& error) override;

 private:
  void SoapCallWithMethodName(const MethodText& method, const QByteArray& query);
};
