/*
 * Static helpers for the business screens. Each Open function builds its page with the nib name
 * NibNameForScreen gives, hands it the ids and pushes it through ScreenFeedback. The notification
 * posts carry only a name, for observers such as the details page to reload on.
 */
#include "business/MyBusinessRoad.h"

#include "account/login/UserInformationObject.h"
#include "business/MyBusinessDetailsViewController.h"
#include "business/PaymentViewController.h"
#include "business/RefundViewController.h"
#include "platform/core/NotificationCenter.h"
#include "shell/AppDelegate.h"
#include "shell/ScreenDirectory.h"
#include "shell/ScreenFeedback.h"

// Empty when there is no app delegate, no user record or no account number.
QString MyBusinessRoad::AccountNumber() {
  auto app = AppDelegate::Shared();
  return app && app->FUserInformationObject ? app->FUserInformationObject->AccountNumber.value_or(QString()) : QString();
}

// Details first, then list; PostListReload alone skips the details page.
void MyBusinessRoad::PostReloads() {
  platform::NotificationCenter::Default().Post(QString::fromLatin1(kDetailsNotification));
  PostListReload();
}

void MyBusinessRoad::PostListReload() { platform::NotificationCenter::Default().Post(QString::fromLatin1(kListNotification)); }

void MyBusinessRoad::OpenPayment(const QString& orderNumber, const QString& businessId) {
  auto page = std::make_shared<PaymentViewController>(NibNameForScreen(QStringLiteral("PaymentViewController")));
  page->SetorderNumber(orderNumber, businessId);
  ScreenFeedback::Push(page);
}

void MyBusinessRoad::OpenDetails(const QString& businessId) {
  auto page = std::make_shared<MyBusinessDetailsViewController>(NibNameForScreen(QStringLiteral("MyBusinessDetailsViewController")));
  page->SetBusinessID(businessId);
  ScreenFeedback::Push(page);
}

void MyBusinessRoad::OpenRefund(const QString& orderNumber, const QString& businessId) {
  auto page = std::make_shared<RefundViewController>(NibNameForScreen(QStringLiteral("RefundViewController")));
  page->SetorderNumber(orderNumber, businessId);
  ScreenFeedback::Push(page);
}
