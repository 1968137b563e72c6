#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "account/binding/BindingDelegates.h"
#include "account/binding/BindingProcessing.h"
#include "api/RequestCatalogue.h"

// The vehicle bindings against the office: submission, sync of all the account's vehicles by
// version, examination result of one plate, correction of its rejected fields; keeps
// Vehicleinformation_table in step. One instance for the process.
class VehicleDataProcessingObject : public std::enable_shared_from_this<VehicleDataProcessingObject>,
                                    public BindingProcessing,
                                    public VehicleApiDelegate,
                                    public GetResultAuditDelegate,
                                    public PostUpdateDelegate {
 public:
  static std::shared_ptr<VehicleDataProcessingObject> GetVehicleDataProcessingObject();
  static void VehicleDataProcessingObjectdealloc();

  void SubVehicleBindingDataWithDelegate(std::shared_ptr<VehicleBindingDelegate> delegate);
  void GetVehicleStatus(std::shared_ptr<GetVehicleStatusDelegate> delegate);
  void GetVehicleBindStatusResult(std::shared_ptr<GetVehicleBindStatusResultDelegate> delegate, const QString& plateNumber);
  void UpdataVehicleBindData(std::shared_ptr<UpdataVehicleBindDataDelegate> delegate);
  // The account's approved (state 3) vehicles stored here.
  static int GetVehicleDataCountWithAccountNumber(const QString& accountNumber);
  // The first stored row of the plate, of any account.
  static std::optional<QVariantMap> GetVehicleDataWithPlateNumber(const QString& plateNumber);
  // The account's row after a submission (replacing one of the same plate), and both photos
  // under the returned names.
  void InsertVehicleTableDataBaseWithImgUrl(const QString& frontPath, const QString& backPath);

  void VehicleApiFinish(const QVariantMap& reply) override;
  void VehicleApiError(const platform::Error& error) override;
  void GetResultAuditFinish(const QVariantMap& reply) override;
  void GetResultAuditError(const platform::Error& error) override;
  void PostUpdateFinish(const QVariantMap& reply) override;
  void PostUpdateError(const platform::Error& error) override;

  // The "Data" of the last successful examination query, and the plate it was asked for (the
  // binding a correction updates).
  std::optional<QVariantMap> FVehicleBindStatusResultDict;
  QString FOldplateNumber;

  DelegateSlot<VehicleBindingDelegate> vehicleBindingDelegate;
  DelegateSlot<GetVehicleStatusDelegate> getVehicleStatusdelegate;
  DelegateSlot<GetVehicleBindStatusResultDelegate> getVehicleBindStatusResultDelegate;
  DelegateSlot<UpdataVehicleBindDataDelegate> updataVehicleBindDataDelegate;

 private:
  // Answers the row's plate.
  QString InsertRow(const QString& account, const BindingModel& model, const QVariantMap& paths);
  // Applies a successful sync reply to the account's rows.
  static void ApplySync(const QString& account, const QVariantMap& reply);
  // Each sync has its own receiver, so it is applied to the account it was asked for.
  class SyncAnswer;
  // A sync's reply (none when the request failed), applied to `account` while it is logged in.
  void SyncAnswered(const QString& account, const std::optional<QVariantMap>& reply);
  void AnswerRows(const QString& account);

  Sent submitted_;
  Sent corrected_;
  QString correctedPlate_;
};
