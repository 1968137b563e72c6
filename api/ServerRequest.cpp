/*
 * Maps each ActionKind to a sender that builds a fresh invoker of the matching class, makes the
 * ServerRequest its delegate and calls that invoker's send method with the method text and
 * parameters. Dispatch looks the kind up in a table built once, and the invoker's answer comes
 * back through the delegate overrides declared on ServerRequest.
 */
#include "api/ServerRequest.h"

#include <functional>
#include <map>

#include "api/DataFlowInvokingServices.h"
#include "api/MethodText.h"
#include "api/NetworkVerification.h"
#include "api/NewInvokingServices.h"

namespace {

using Sender = std::function<void(const std::shared_ptr<ServerRequest>&, const MethodText&, const QVariantMap&)>;

// The request is set as the delegate before any send method is called on the new invoker, and each
// call gets an invoker of its own.
template <class Invoker>
std::shared_ptr<Invoker> Make(const std::shared_ptr<ServerRequest>& request) {
  auto invoker = std::make_shared<Invoker>();
  invoker->Delegate = request;
  return invoker;
}

// Kind -> invoker and send operation.
const std::map<ActionKind, Sender>& Senders() {
  // This function-local static is built on the first Dispatch and reused after that. The
  // PathQueryPost and ConfigurationGet entries ignore the parameters they are passed.
  static const std::map<ActionKind, Sender> senders{
      {ActionKind::QueryGet,
       [](auto& r, auto& m, auto& p) { Make<InvokingServices>(r)->InvokingServicesWithMethodName(m, p); }},
      {ActionKind::JsonPost,
       [](auto& r, auto& m, auto& p) { Make<InvokingServices>(r)->SubmitDataInvokingServicesWithMethodName(m, p); }},
      {ActionKind::MultipartPost,
       [](auto& r, auto& m, auto& p) {
         // This is the same invoker class as QueryGet and JsonPost; only the method called
         // differs.
         Make<InvokingServices>(r)->SubmitImageDataInvokingServicesWithMethodName(m, p);
       }},
      {ActionKind::PathQueryPost,
       [](auto& r, auto& m, auto&) { Make<InvokingServices>(r)->SubmitDataInvokingServicesWithMethodName(m, {}); }},
      {ActionKind::PathGet,
       [](auto& r, auto& m, auto& p) { Make<NewInvokingServices>(r)->InvokingServicesWithMethodName(m, p); }},
      {ActionKind::PathFormPost,
       [](auto& r, auto& m, auto& p) {
         Make<NewInvokingServices>(r)->SubmitDataInvokingServicesWithMethodName(m, p);
       }},
      {ActionKind::ConfigurationGet,
       [](auto& r, auto& m, auto&) { Make<BaseInvokingServices>(r)->BaseInvokingServicesWithMethodName(m); }},
      {ActionKind::InsurerGet,
       [](auto& r, auto& m, auto& p) {
         Make<EarthInsuranceInvokingServices>(r)->EarthInsuranceInvokingServicesWithMethodName(m, p);
       }},
      {ActionKind::MultipartAnswerGet,
       [](auto& r, auto& m, auto& p) { Make<DataFlowInvokingServices>(r)->InvokingServicesWithMethodName(m, p); }},
  };
  return senders;
}

}  // namespace

void ServerRequest::Dispatch(const std::shared_ptr<ServerRequest>& request, ActionKind kind, const MethodText& method,
                             const QVariantMap& parameters) {
  // at() throws std::out_of_range for a kind without an entry; the table has one for each of the
  // nine declared kinds.
  Senders().at(kind)(request, method, parameters);
}

// Any result other than -1 counts as usable.
bool ServerRequest::NetworkUsable() { return NetworkVerification::VerificationCurrentNetwork() != -1; }
