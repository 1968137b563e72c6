#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

#include "api/MethodText.h"
#include "api/ReplyEnvelope.h"
#include "api/ServerRequest.h"
#include "platform/core/Error.h"

// The generic request class. An action class derives from it with itself and its delegate
// protocol, supplies its catalogue row (kRow) and the two calls into its delegate (CallFinish,
// CallError), and gets its entry Send(...) from one of the shapes in RequestShapes.h. The
// VO_REQUEST_ACTION macros below write all of that from one row.
template <class Action, class DelegateT>
class RequestFamily : public ServerRequest {
 public:
  using Delegate = DelegateT;

  // The common end of every entry: refuses at once without network (the caller's error callback
  // runs before this returns and nothing is sent), else builds the request object and hands it
  // to the invoker of the action's kind. The caller keeps no reference to the request.
  static void Start(const MethodText& method, const QVariantMap& parameters, const std::shared_ptr<DelegateT>& caller) {
    if (!NetworkUsable()) {
      if (caller) Action::CallError(*caller, ReplyEnvelope::NoNetwork());
      return;
    }
    std::shared_ptr<Action> request(new Action());
    if (Action::kRow.holding == Holding::Holds) {
      request->strong_ = caller;
    } else {
      request->weak_ = caller;
    }
    Dispatch(request, Action::kRow.kind, method, parameters);
  }

  // The caller, while there is one to answer.
  std::shared_ptr<DelegateT> delegate() const { return strong_ ? strong_ : weak_.lock(); }

 protected:
  RequestFamily() = default;

 private:
  void Deliver(const QVariantMap& reply) final {
    if (auto caller = TakeCaller()) Action::CallFinish(*caller, reply);
  }
  void Fail(const platform::Error& error) final {
    if (auto caller = TakeCaller()) Action::CallError(*caller, error);
  }
  // The one answer lets go of the caller; a weakly held caller that has gone gets nothing.
  std::shared_ptr<DelegateT> TakeCaller() {
    std::shared_ptr<DelegateT> caller = delegate();
    strong_.reset();
    weak_.reset();
    return caller;
  }

  std::shared_ptr<DelegateT> strong_;
  std::weak_ptr<DelegateT> weak_;
};

// A delegate protocol: the two callbacks of one action, empty by default.
#define VO_REQUEST_DELEGATE(DelegateName_, FinishName_, ErrorName_)  \
  class DelegateName_ {                                              \
   public:                                                           \
    virtual ~DelegateName_() = default;                              \
    virtual void FinishName_(const QVariantMap& reply) {}            \
    virtual void ErrorName_(const platform::Error& error) {}         \
  };

// One action from one row: class, delegate protocol and callback names, method text, kind,
// holding rule and entry shape.
#define VO_REQUEST_ACTION_NAMED(Class_, DelegateName_, FinishName_, ErrorName_, Method_, Kind_, Holding_, Shape_) \
  VO_REQUEST_DELEGATE(DelegateName_, FinishName_, ErrorName_)                                                   \
  class Class_ final : public RequestFamily<Class_, DelegateName_>,                                             \
                       public request_shape::Shape_<Class_, DelegateName_> {                                    \
   public:                                                                                                      \
    static constexpr ActionRow kRow{#Class_, Method_, ActionKind::Kind_, Holding::Holding_};                   \
    static void CallFinish(DelegateName_& caller, const QVariantMap& reply) { caller.FinishName_(reply); }     \
    static void CallError(DelegateName_& caller, const platform::Error& error) { caller.ErrorName_(error); }   \
                                                                                                                \
   private:                                                                                                     \
    friend class RequestFamily<Class_, DelegateName_>;                                                         \
    Class_() = default;                                                                                         \
  };

// The usual case: delegate "<Class>Delegate", callbacks "<Class>Finish" and "<Class>Error".
#define VO_REQUEST_ACTION(Class_, Method_, Kind_, Holding_, Shape_) \
  VO_REQUEST_ACTION_NAMED(Class_, Class_##Delegate, Class_##Finish, Class_##Error, Method_, Kind_, Holding_, Shape_)
