#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "account/binding/BindingDelegates.h"
#include "account/binding/BindingProcessing.h"
#include "api/RequestCatalogue.h"

// The driver-licence binding against the office: first submission, sync by version,
// examination result, correction of rejected fields; keeps the account's row of
// Driverinformation_table in step. One shared instance.
class DriverDataProcessingObject : public std::enable_shared_from_this<DriverDataProcessingObject>,
                                   public BindingProcessing,
                                   public PostDriverDelegate,
                                   public GetDriverResultAuditDelegate,
                                   public PostDriverUpdateDelegate {
 public:
  static std::shared_ptr<DriverDataProcessingObject> GetDriverDataProcessingObject();
  static void DriverDataProcessingObjectdealloc();

  void SubDriverBindingDataWithDelegate(std::shared_ptr<DriverBindingDelegate> delegate);
  void GetDriverStatus(std::shared_ptr<GetDriverStatusDelegate> delegate);
  void GetDriverBindStatusResult(std::shared_ptr<GetDriverBindStatusResultDelegate> delegate);
  void UpdataDriverBindData(std::shared_ptr<UpdataDriverBindDataDelegate> delegate);
  // The first stored row of the logged-in account.
  std::optional<QVariantMap> GetDriverData() const;
  // The account's row after a first submission (replacing one left there), and the photo under
  // the returned path.
  void InsertDriverinformationBaseWithImgUrl(const QString& photoPath);

  void PostDriverFinish(const QVariantMap& reply) override;
  void PostDriverError(const platform::Error& error) override;
  void GetDriverResultAuditFinish(const QVariantMap& reply) override;
  void GetDriverResultAuditError(const platform::Error& error) override;
  void PostDriverUpdateFinish(const QVariantMap& reply) override;
  void PostDriverUpdateError(const platform::Error& error) override;

  // The "Data" of the last successful examination query.
  std::optional<QVariantMap> FDriverBindStatusResultDict;

  DelegateSlot<DriverBindingDelegate> driverBindingDelegate;
  DelegateSlot<GetDriverStatusDelegate> getDriverStatusDelegate;
  DelegateSlot<GetDriverBindStatusResultDelegate> getDriverBindStatusResultDelegate;
  DelegateSlot<UpdataDriverBindDataDelegate> updataDriverBindDataDelegate;

 private:
  void InsertRow(const QString& account, const BindingModel& model, const QString& photoPath);
  // Each sync has its own receiver, so it is applied to the account it was asked for.
  class SyncAnswer;
  // A sync's reply (none when the request failed), applied to `account` while it is logged in.
  void SyncAnswered(const QString& account, const std::optional<QVariantMap>& reply);
  void AnswerRows(const QString& account);

  Sent submitted_;
  Sent corrected_;
};
