/*
 * Gives the three binding processing objects their shared helpers. The overlay and the user record
 * are reached through the app delegate, and each helper does nothing or returns empty when there
 * is no main screen or app. The account read here is compared by StillLoggedIn with the one a
 * request was sent for. An accepted submission is announced by a notification whose userInfo names
 * the binding and account, and a plate when one is given.
 */
#include "account/binding/BindingProcessing.h"

#include "account/login/UserInformationObject.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Values.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

const QString BindingProcessing::kSubmitting = QStringLiteral("正在提交数据...");
const QString BindingProcessing::kRequesting = QStringLiteral("正在请求数据...");
const QString BindingProcessing::kSubmittedNotification = QStringLiteral("NotificationBindingSubmitted");
const QString BindingProcessing::kPersonal = QStringLiteral("personal");
const QString BindingProcessing::kDriver = QStringLiteral("driver");
const QString BindingProcessing::kVehicle = QStringLiteral("vehicle");

void BindingProcessing::StartOverlay(const QString& message) {
  if (auto main = AppDelegate::SharedMainViewController()) main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), message);
}

void BindingProcessing::EndOverlay() {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
}

std::shared_ptr<UserInformationObject> BindingProcessing::UserRecord() {
  auto app = AppDelegate::Shared();
  return app ? app->FUserInformationObject : nullptr;
}

QString BindingProcessing::Account() {
  auto user = UserRecord();
  // An unset account number reads as "", which StillLoggedIn treats as nobody logged in.
  return user ? user->AccountNumber.value_or(QString()) : QString();
}

// An empty account never matches, so a request sent with nobody logged in stores nothing, even
// when Account() is also "" at answer time.
bool BindingProcessing::StillLoggedIn(const QString& account) { return !account.isEmpty() && account == Account(); }

bool BindingProcessing::Succeeded(const QVariantMap& reply) {
  return platform::BoolValue(reply.value(QStringLiteral("IsSuccess")));
}

void BindingProcessing::PostSubmitted(const QString& binding, const QString& account, const QString& plateNumber) {
  QVariantMap info{{QStringLiteral("binding"), binding}, {QStringLiteral("account"), account}};
  // Only a null plate, the default, leaves the key out; an empty but non-null plate is still sent.
  if (!plateNumber.isNull()) info.insert(QStringLiteral("plateNumber"), plateNumber);
  platform::NotificationCenter::Default().Post(kSubmittedNotification, nullptr, info);
}

std::optional<QVariantMap> BindingProcessing::ExaminationRecord(const QVariantMap& reply) {
  const QVariant data = reply.value(QStringLiteral("Data"));
  // Data that is absent, null or of any other type, a list for example, gives no record, and
  // RejectedGroups then counts every group as rejected.
  if (!data.isValid() || platform::IsNull(data) || data.typeId() != QMetaType::QVariantMap) return std::nullopt;
  return data.toMap();
}

void BindingProcessing::LogRows(const QString& label, const QList<QVariantMap>& rows) {
  QVariantList list;
  for (const QVariantMap& row : rows) list.append(row);
  // The masking runs over the whole line, the label included.
  platform::Log(platform::MaskPersonal(label + QString::fromUtf8(platform::ToJson(list))));
}
