#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <utility>

class BindingModel;
struct BindingGroup;
class UserInformationObject;

namespace platform {
struct Error;
}

// An operation's asker, held from the call until its answer has been delivered. A second call
// of the same operation replaces it: the first answer to arrive goes to the later asker, the
// other finds the slot empty.
template <class Delegate>
class DelegateSlot {
 public:
  void Keep(std::shared_ptr<Delegate> delegate) { delegate_ = std::move(delegate); }
  // Empties the slot before the asker is told, so an asker that calls again is kept.
  std::shared_ptr<Delegate> Take() { return std::exchange(delegate_, nullptr); }
  const std::shared_ptr<Delegate>& Held() const { return delegate_; }

 private:
  std::shared_ptr<Delegate> delegate_;
};

// A request's own receiver: it carries the account a call was made for to that call's answer,
// so two calls of one operation under way each answer for their own account. An operation
// derives one and overrides its protocol's two callbacks; it holds the owner until the answer.
template <class Owner, class Protocol>
class AskedFor : public Protocol {
 public:
  AskedFor(std::shared_ptr<Owner> owner, QString account) : owner_(std::move(owner)), account_(std::move(account)) {}

 protected:
  std::shared_ptr<Owner> owner_;
  QString account_;
};

// What the three binding processing objects share: the loading overlay around each request, the
// logged-in account, the answer handed to the slot's asker, the kept examination record and the
// masked console lines. Each processing object passes itself to its requests as a shared_ptr,
// so an instance released while a request runs still finishes that answer.
class BindingProcessing {
 public:
  static const QString kSubmitting;  // "正在提交数据..."
  static const QString kRequesting;  // "正在请求数据..."

  // Posted once the office accepted a submission or a correction and the row was written, so
  // screens beneath the binding's road show what the office now holds when they show again.
  // userInfo: "binding" (kPersonal, kDriver, kVehicle), "account" and, for a vehicle,
  // "plateNumber" (the plate submitted; for a correction the plate it was asked for).
  static const QString kSubmittedNotification;
  static const QString kPersonal;
  static const QString kDriver;
  static const QString kVehicle;

 protected:
  // What a request was sent for, kept until its answer: the account that asked (a log-out or
  // another login may come first) and, for a submission or correction, the model and groups sent
  // (the screens may release or refill the model meanwhile); the answer stores what was sent.
  struct Sent {
    QString account;
    std::shared_ptr<const BindingModel> model;
    QList<const BindingGroup*> groups;
  };

  // The main view controller's overlay titled "提示"; nothing without a main screen.
  static void StartOverlay(const QString& message);
  static void EndOverlay();
  static std::shared_ptr<UserInformationObject> UserRecord();
  // The logged-in account ("" without a user record).
  static QString Account();
  // Whether the account is still the logged-in one (answers for another account store nothing
  // in the user record).
  static bool StillLoggedIn(const QString& account);
  static bool Succeeded(const QVariantMap& reply);
  static void PostSubmitted(const QString& binding, const QString& account, const QString& plateNumber = QString());
  // The "Data" of a successful examination query; absent when the reply holds no record.
  static std::optional<QVariantMap> ExaminationRecord(const QVariantMap& reply);
  // Rows on the console with every personal value masked (account, licence and file numbers,
  // plate, VIN, engine number, the account's photo folder).
  static void LogRows(const QString& label, const QList<QVariantMap>& rows);

  // Ends the overlay and gives the answer to the slot's asker, if any.
  template <class Delegate, class Value>
  static void Answer(DelegateSlot<Delegate>& slot, void (Delegate::*method)(const Value&), const Value& value) {
    EndOverlay();
    if (auto delegate = slot.Take()) ((*delegate).*method)(value);
  }
};
