#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "account/binding/BindingDelegates.h"
#include "account/binding/BindingProcessing.h"
#include "api/RequestCatalogue.h"

// Talks to the office about the personal (real-name) information and keeps the user record in
// step: first submission, sync by version, examination result, correction of rejected groups.
// One instance for the process.
class MyMessageDataProcessingObject : public std::enable_shared_from_this<MyMessageDataProcessingObject>,
                                      public BindingProcessing,
                                      public PostUserDelegate,
                                      public GetUserDelegate,
                                      public GetUserResultAuditDelegate,
                                      public PostUserUpdateDelegate {
 public:
  static std::shared_ptr<MyMessageDataProcessingObject> GetMyMessageDataProcessingObject();
  static void MyMessageDataProcessingObjectdealloc();

  void SubMyMessageBindingDataWithDelegate(std::shared_ptr<MyMessageBindingDelegate> delegate);
  void GetMyMessageStatus(std::shared_ptr<GetMyMessageStatusDelegate> delegate);
  void GetMyMessageBindStatusResult(std::shared_ptr<GetMyMessageBindStatusResultDelegate> delegate);
  void UpdataMyMessageBindData(std::shared_ptr<UpdataMyMessageBindDataDelegate> delegate);
  // Stores the submitted entry as the user's record, with the photos under their server paths.
  void InsertMyMessageWithImgUrl(const QString& frontPath, const QString& backPath, const QString& holdPath);

  void PostUserFinish(const QVariantMap& reply) override;
  void PostUserError(const platform::Error& error) override;
  void GetUserFinish(const QVariantMap& reply) override;
  void GetUserError(const platform::Error& error) override;
  void GetUserResultAuditFinish(const QVariantMap& reply) override;
  void GetUserResultAuditError(const platform::Error& error) override;
  void PostUserUpdateFinish(const QVariantMap& reply) override;
  void PostUserUpdateError(const platform::Error& error) override;

  // The "Data" of the last successful examination query.
  std::optional<QVariantMap> FMyMessageBindStatusResultDict;

  DelegateSlot<MyMessageBindingDelegate> myMessageBindingDelegate;
  DelegateSlot<GetMyMessageStatusDelegate> getMyMessageStatusDelegate;
  DelegateSlot<GetMyMessageBindStatusResultDelegate> getMyMessageBindStatusResultDelegate;
  DelegateSlot<UpdataMyMessageBindDataDelegate> updataMyMessageBindDataDelegate;

 private:
  // Stores into the user record while the account is still the logged-in one.
  static bool Save(const QString& account, const QVariantMap& columns);

  Sent submitted_;
  Sent synced_;
  Sent corrected_;
};
