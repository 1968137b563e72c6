/*
 * Static helpers wrap every reservation request around the shared AppDelegate and main view
 * controller. Accepted and Failed both call End first, so a screen calls Begin before sending and
 * one of these two in its reply handlers.
 */
#include "reservation/ReservationReply.h"

#include "account/login/UserInformationObject.h"
#include "platform/core/Error.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

void ReservationReply::Begin(const QString& waitingText) {
  if (auto main = AppDelegate::SharedMainViewController()) main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), waitingText);
}

void ReservationReply::End() {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
}

void ReservationReply::Alert(const QString& message) {
  (new platform::AlertView(QStringLiteral("提示"), message, nullptr, {QStringLiteral("确定")}))->Show();
}

bool ReservationReply::Accepted(const QVariantMap& reply) {
  End();
  // Only a reply whose "IsSuccess" reads true is used; any other reply alerts its "Message".
  if (platform::BoolValue(reply.value(QStringLiteral("IsSuccess")))) return true;
  Alert(platform::TextOf(reply.value(QStringLiteral("Message"))));
  return false;
}

void ReservationReply::Failed(const platform::Error& error) {
  End();
  // An error with no domain, a zero code and no user info ends the overlay without any alert.
  if (error.domain.isEmpty() && error.code == 0 && error.userInfo.isEmpty()) return;
  Alert(error.Text());
}

QString ReservationReply::UserName() {
  auto app = AppDelegate::Shared();
  // Without an app, a user object or an account number, the result is an empty string.
  return app && app->FUserInformationObject ? app->FUserInformationObject->AccountNumber.value_or(QString()) : QString();
}

QString ReservationReply::MachineId() {
  auto app = AppDelegate::Shared();
  return app ? app->FDeviceTokenString : QString();
}

QVariantMap ReservationReply::WithUser(QVariantMap more) {
  more.insert(QStringLiteral("UserName"), UserName());
  // Inserted after the caller's entries, so these two keys replace any same-named keys in `more`.
  more.insert(QStringLiteral("MachineId"), MachineId());
  return more;
}
