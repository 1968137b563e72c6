#include "news/MessageHandleObject.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Values.h"
#include "shell/AppDelegate.h"
#include "shell/FeatureHooks.h"
#include "shell/MainViewController.h"
#include "shell/ScreenDirectory.h"
#include "store/NewPushMessageTableObject.h"
#include "store/SQLService.h"

namespace {

// The login type that returns to the asking screen after the login (the account folder's
// LoginProcessObject::BackToAskingScreen).
constexpr int kLoginBackToAskingScreen = 1;

// Who is logged in comes from the account folder's user record, through the shell's hooks: the
// news folder does not include the account folder.
bool SomeoneLoggedIn() {
  const FeatureHooks& hooks = FeatureHooks::Shared();
  return hooks.IsLoggedIn && hooks.IsLoggedIn();
}

QString CurrentAccount() {
  const FeatureHooks& hooks = FeatureHooks::Shared();
  return hooks.LoggedInAccount ? hooks.LoggedInAccount() : QString();
}

}  // namespace

// One fetch, remembering whose messages it asked for: the server hands them out once, so a
// reply that arrives after a log-out (or another account's login) still lands in the box of
// the account that asked.
class MessageHandleObject::Fetch : public GetMessagesDelegate {
 public:
  Fetch(std::weak_ptr<MessageHandleObject> handler, QString account)
      : handler_(std::move(handler)), account_(std::move(account)) {}
  void GetMessagesFinish(const QVariantMap& reply) override {
    if (auto handler = handler_.lock()) handler->StoreMessages(reply, account_);
  }
  void GetMessagesError(const platform::Error& error) override {
    if (auto handler = handler_.lock()) handler->GetMessagesError(error);
  }

 private:
  std::weak_ptr<MessageHandleObject> handler_;
  QString account_;
};

MessageHandleObject::MessageHandleObject()
    : MessageViewControllerFactory([] { return ScreenDirectory::Shared().Make(QStringLiteral("MessageViewController")); }) {}
MessageHandleObject::~MessageHandleObject() = default;

void MessageHandleObject::StartGetMessage() {
  if (!FIsNeedLoadMessage) return;
  if (SomeoneLoggedIn()) {
    GetMessageFromNetwork();
    return;
  }
  // Nobody logged in: the login screen opens, returning to the asking screen, and the login
  // itself fetches. The flag stays set until a fetch succeeds.
  if (const auto& showLogin = FeatureHooks::Shared().ShowLoginView) showLogin(kLoginBackToAskingScreen, false);
}

void MessageHandleObject::GetMessageFromNetwork() {
  const QString account = CurrentAccount();
  // Messages belong to an account; without one there is nothing to ask for.
  if (account.isEmpty()) return;
  auto app = AppDelegate::Shared();
  const QVariantMap parameters{{"username", account}, {"deviceToken", app ? app->FDeviceTokenString : QString()}};
  GetMessages::Send(parameters, std::make_shared<Fetch>(weak_from_this(), account));
}

void MessageHandleObject::GetMessagesFinish(const QVariantMap& reply) { StoreMessages(reply, CurrentAccount()); }

void MessageHandleObject::GetMessagesError(const platform::Error&) {}

void MessageHandleObject::StoreMessages(const QVariantMap& reply, const QString& account) {
  if (!platform::BoolValue(reply.value(QStringLiteral("IsSuccess")))) return;
  NewPushMessageTableObject::CreateNewPushMessageTable();
  const QVariantList items = reply.value(QStringLiteral("Data")).toList();
  if (platform::IntValue(reply.value(QStringLiteral("Total"))) > 0 && !items.isEmpty()) {
    // One commit for the whole reply. Should the transaction not start, each row commits by
    // itself as before.
    SQLService service;
    service.BeginTransaction();
    for (const QVariant& entry : items) {
      const QVariantMap item = entry.toMap();
      NewPushMessageTableObject::InsertIntoNewPushMessageTableInTransaction(
          service, {
                       {"AccountNumber", account},
                       {"Title", platform::TextOf(item.value(QStringLiteral("Title")))},
                       {"Content", platform::TextOf(item.value(QStringLiteral("Content")))},
                       {"CreateTime", platform::TextOf(item.value(QStringLiteral("CreateTime")))},
                       {"IsRead", 0},
                   });
    }
    service.CommitTransaction();  // nothing to do when the transaction could not start
  }
  auto main = AppDelegate::SharedMainViewController();
  if (main) main->SetUnreadBadge();
  platform::NotificationCenter::Default().Post(QString::fromLatin1(kMessageCountNotification));
  if (FIsNeedLoadMessage && !items.isEmpty() && MessageViewControllerFactory) {
    auto centre = MessageViewControllerFactory();
    if (centre && main) main->PushViewController(centre);
  }
  FIsNeedLoadMessage = false;
}
