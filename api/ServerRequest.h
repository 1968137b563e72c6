#pragma once

#include <QVariantMap>
#include <memory>
#include <optional>

#include "api/BaseInvokingServices.h"
#include "api/EarthInsuranceInvokingServices.h"
#include "api/InvokingServices.h"

class MethodText;

// The kinds of server action: which invoker carries the request and how.
enum class ActionKind {
  QueryGet,            // InvokingServices, parameters as query
  JsonPost,            // InvokingServices, parameters as JSON body
  MultipartPost,       // InvokingServices, parameters as multipart body
  PathQueryPost,       // InvokingServices, parameters already joined into the path, empty body
  PathGet,             // NewInvokingServices, "param" as path segments
  PathFormPost,        // NewInvokingServices, text entries as form body
  ConfigurationGet,    // BaseInvokingServices, the configuration host
  InsurerGet,          // EarthInsuranceInvokingServices, the insurer's address
  MultipartAnswerGet,  // DataFlowInvokingServices, answer read as multipart
};

// Whether a request keeps its caller alive until the answer (most do) or only watches it and
// drops the answer when the caller has gone.
enum class Holding { Holds, Weak };

// One row of the action catalogue.
struct ActionRow {
  const char* name;
  const char* method;  // the path after "/api/"; "%@" where the entry fills something in
  ActionKind kind;
  Holding holding;
};

// The request object as its invoker sees it: the invoker's delegate for every kind, turning
// "no reply" and "no error object" into the empty values callers test.
class ServerRequest : public InvokingServicesDelegate,
                      public BaseInvokingServicesDelegate,
                      public EarthInsuranceInvokingServicesDelegate {
 public:
  void InvokingServicesFinish(const std::optional<QVariantMap>& reply) final { Deliver(reply.value_or(QVariantMap())); }
  void InvokingServicesError(const std::optional<platform::Error>& error) final { Fail(error.value_or(platform::Error())); }
  void BaseInvokingServicesFinish(const std::optional<QVariantMap>& reply) final { Deliver(reply.value_or(QVariantMap())); }
  void BaseInvokingServicesError(const std::optional<platform::Error>& error) final { Fail(error.value_or(platform::Error())); }
  void EarthInsuranceInvokingServicesFinish(const std::optional<QVariantMap>& reply) final {
    Deliver(reply.value_or(QVariantMap()));
  }
  void EarthInsuranceInvokingServicesError(const std::optional<platform::Error>& error) final {
    Fail(error.value_or(platform::Error()));
  }

  // Creates the invoker of the kind with the request as its delegate and sends; the invoker
  // reads the parameters now and opens the connection 0.1 s later.
  static void Dispatch(const std::shared_ptr<ServerRequest>& request, ActionKind kind, const MethodText& method,
                       const QVariantMap& parameters);
  // True when a request may go out; false means the -1009 error is due instead.
  static bool NetworkUsable();

 protected:
  virtual void Deliver(const QVariantMap& reply) = 0;
  virtual void Fail(const platform::Error& error) = 0;
};
