#pragma once

#include <QString>

// What the business list, details, payment, courier and refund screens share: the user they ask
// for, the two reload notifications and the ways between them.
class MyBusinessRoad {
 public:
  static constexpr const char* kListNotification = "Notification_BusinessList";
  static constexpr const char* kDetailsNotification = "Notification_BusinessDetails";
  // The business id the details page gives the payment page: no second details page after paying.
  static constexpr const char* kFromDetails = "-1";

  MyBusinessRoad() = delete;

  // The logged-in account's mobile number ("" when none).
  static QString AccountNumber();
  // "Notification_BusinessDetails", then "Notification_BusinessList".
  static void PostReloads();
  static void PostListReload();

  static void OpenPayment(const QString& orderNumber, const QString& businessId);
  static void OpenDetails(const QString& businessId);
  static void OpenRefund(const QString& orderNumber, const QString& businessId);
};
