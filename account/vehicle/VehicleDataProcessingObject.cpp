/*
 * Sends vehicle binding requests to the server and mirrors the results into the local vehicle
 * information table, keyed by account and plate. Each request stores its asker in a DelegateSlot
 * and starts an overlay; its reply handler updates the table and then answers that slot. A
 * submission or correction records what it sent in submitted_ or corrected_, takes that record
 * back with std::exchange on reply, and on success posts the submitted notification that list
 * screens watch. A sync sends every stored row's version and applies the returned records and
 * states to the account it was asked for. The examination query stores the result and the plate
 * that UpdataVehicleBindData later reads, so the query has to come first.
 */
#include "account/vehicle/VehicleDataProcessingObject.h"

#include <algorithm>

#include "account/binding/BindingTable.h"
#include "shell/ProcessWide.h"
#include "account/vehicle/VehicleInfoDataModel.h"
#include "platform/core/Values.h"
#include "store/VehicleinformationTableObject.h"

namespace {

using Table_ = VehicleinformationTableObject;

const BindingTable& Table() { return VehicleInfoDataModel::Table(); }

const QString kPlateColumn = QStringLiteral("LicenseNumber");
const QString kPlateKey = QStringLiteral("PlateNumber");
const QString kFrontKey = QStringLiteral("VehicleLicenseImgUrl");
const QString kBackKey = QStringLiteral("VehicleLicenseBackupImgUrl");
const QString kLogLabel = QStringLiteral("Vehicleinformation_table---");

QList<QVariantMap> RowsOf(const QString& account) { return Table_::SelectFromVehicleinformationTableWithaccountNumber(account); }

// A reply member that is a list; absent when missing, null or of another kind.
std::optional<QVariantList> ListIn(const QVariantMap& reply, const char* key) {
  const QVariant value = reply.value(QString::fromLatin1(key));
  // Only a real QVariantList counts; a missing key, a null value, a map or a string gives nullopt.
  if (value.typeId() != QMetaType::QVariantList) return std::nullopt;
  return value.toList();
}

// Takes the first row of the plate off the list of rows the server has not reported yet.
void MarkReported(QList<QVariantMap>& unreported, const QString& plate) {
  // Only the first match is erased: with unreported [A, B, A] and plate A, the list becomes [B,
  // A].
  auto it = std::find_if(unreported.begin(), unreported.end(),
                         [&](const QVariantMap& row) { return platform::TextOf(row.value(kPlateColumn)) == plate; });
  if (it != unreported.end()) unreported.erase(it);
}

}  // namespace

std::shared_ptr<VehicleDataProcessingObject> VehicleDataProcessingObject::GetVehicleDataProcessingObject() {
  return ProcessWide<VehicleDataProcessingObject>::Get();
}

void VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc() { ProcessWide<VehicleDataProcessingObject>::Release(); }

void VehicleDataProcessingObject::SubVehicleBindingDataWithDelegate(std::shared_ptr<VehicleBindingDelegate> delegate) {
  vehicleBindingDelegate.Keep(std::move(delegate));
  auto model = VehicleInfoDataModel::ShareVehicleInfoDataModel();
  // Account and model are captured at send time, so the reply is stored under the account that
  // submitted it.
  submitted_ = {Account(), model, {}};
  const QVariantMap body = Table().SubmissionBody(*model);
  StartOverlay(kSubmitting);
  VehicleApiInfo::Send(body, submitted_.account, model->Number, shared_from_this());
}

void VehicleDataProcessingObject::VehicleApiFinish(const QVariantMap& reply) {
  // Taking the record resets submitted_ on every path before the delegate is answered.
  const Sent sent = std::exchange(submitted_, {});
  if (Succeeded(reply) && sent.model) {
    // The reply doubles as the paths map, so photo names come from the server. The notification
    // carries the plate InsertRow returns, and the delegate is answered even on failure.
    PostSubmitted(kVehicle, sent.account, InsertRow(sent.account, *sent.model, reply));
  }
  Answer(vehicleBindingDelegate, &VehicleBindingDelegate::SubVehicleBindingFinish, reply);
}

void VehicleDataProcessingObject::VehicleApiError(const platform::Error& error) {
  submitted_ = {};
  Answer(vehicleBindingDelegate, &VehicleBindingDelegate::SubVehicleBindingError, error);
}

void VehicleDataProcessingObject::InsertVehicleTableDataBaseWithImgUrl(const QString& frontPath, const QString& backPath) {
  // Unlike the reply path, this uses the current account and the caller's local photo paths.
  InsertRow(Account(), *VehicleInfoDataModel::ShareVehicleInfoDataModel(), {{kFrontKey, frontPath}, {kBackKey, backPath}});
}

QString VehicleDataProcessingObject::InsertRow(const QString& account, const BindingModel& model, const QVariantMap& paths) {
  const QVariantMap columns = Table().SubmittedColumns(account, model, paths);
  const QString plate = platform::TextOf(columns.value(kPlateColumn));
  // Makes sure the table exists before the delete and insert below.
  Table_::CreateVehicleinformationTable();
  // One row per account and plate: a rejected or unbound binding submitted again replaces its row.
  Table_::DeleteFromVehicleinformationTable(account, plate);
  Table_::InsertIntoVehicleinformationTable(columns);
  Table().StorePhotos(model, Table().Fields(), paths);
  return plate;
}

class VehicleDataProcessingObject::SyncAnswer final : public AskedFor<VehicleDataProcessingObject, GetVehiclesDelegate> {
 public:
  using AskedFor::AskedFor;
  void GetVehiclesFinish(const QVariantMap& reply) override { owner_->SyncAnswered(account_, reply); }
  void GetVehiclesError(const platform::Error&) override { owner_->SyncAnswered(account_, std::nullopt); }
};

void VehicleDataProcessingObject::GetVehicleStatus(std::shared_ptr<GetVehicleStatusDelegate> delegate) {
  getVehicleStatusdelegate.Keep(std::move(delegate));
  const QString account = Account();
  // One entry per stored row, holding the plate and the version; an account with no rows sends an
  // empty list.
  QVariantList versions;
  for (const QVariantMap& row : RowsOf(account)) {
    versions.append(QVariantMap{{"plateNumber", platform::TextOf(row.value(kPlateColumn))},
                                {"Version", platform::TextOf(row.value(Table().keys().versionColumn))}});
  }
  StartOverlay(kRequesting);
  // Each sync gets its own SyncAnswer that carries the account at request time, so an answer
  // cannot be applied to a later login.
  GetVehicles::Send({{"VersionDatas", versions}}, account, std::make_shared<SyncAnswer>(shared_from_this(), account));
}

void VehicleDataProcessingObject::SyncAnswered(const QString& account, const std::optional<QVariantMap>& reply) {
  // The asker now waiting belongs to whoever is logged in: an answer for an account that has
  // gone meanwhile is neither stored nor told.
  if (!StillLoggedIn(account)) {
    EndOverlay();
    return;
  }
  // A failed or erroring sync skips ApplySync but still answers with the stored rows, so the list
  // shows local data.
  if (reply && Succeeded(*reply)) ApplySync(account, *reply);
  AnswerRows(account);
}

void VehicleDataProcessingObject::ApplySync(const QString& account, const QVariantMap& reply) {
  const std::optional<QVariantList> records = ListIn(reply, "InfoData");
  const std::optional<QVariantList> states = ListIn(reply, "StateData");
  // A reply that reports no list at all says nothing about which vehicles are still bound.
  if (!records && !states) return;
  Table_::CreateVehicleinformationTable();
  // Every row of the account starts as unreported, and each plate named in either list is struck
  // off; the rest are deleted at the end. Example: stored A, B, C; InfoData names A and StateData
  // names B, so C is deleted.
  QList<QVariantMap> unreported = RowsOf(account);
  for (const QVariant& item : records.value_or(QVariantList())) {
    const QVariantMap record = item.toMap();
    const QString plate = platform::TextOf(record.value(kPlateKey));
    const QVariantMap columns = Table().RecordColumns(account, record);
    // Only this account's row of the plate: another account's row on this device stays.
    if (Table_::SelectFromVehicleinformationTableWithLicenseNumber(plate, account).size() == 1) {
      Table_::UpdateFromVehicleinformationTable(columns, account, plate);
    } else {
      Table_::DeleteFromVehicleinformationTable(account, plate);
      Table_::InsertIntoVehicleinformationTable(columns);
    }
    MarkReported(unreported, plate);
  }
  for (const QVariant& item : states.value_or(QVariantList())) {
    const QVariantMap state = item.toMap();
    const QString plate = platform::TextOf(state.value(kPlateKey));
    // A state that yields no value leaves the sign unchanged, but the plate still counts as
    // reported.
    if (const std::optional<int> value = Table().RecordState(state))
      Table_::UpdateSignFromVehicleinformationTable(*value, plate, account);
    MarkReported(unreported, plate);
  }
  for (const QVariantMap& row : unreported)
    Table_::DeleteFromVehicleinformationTable(account, platform::TextOf(row.value(kPlateColumn)));
}

void VehicleDataProcessingObject::AnswerRows(const QString& account) {
  Answer(getVehicleStatusdelegate, &GetVehicleStatusDelegate::GetVehicleStatusOver, RowsOf(account));
}

void VehicleDataProcessingObject::GetVehicleBindStatusResult(std::shared_ptr<GetVehicleBindStatusResultDelegate> delegate,
                                                             const QString& plateNumber) {
  getVehicleBindStatusResultDelegate.Keep(std::move(delegate));
  // Remembered here because UpdataVehicleBindData corrects the binding of the last plate queried.
  FOldplateNumber = plateNumber;
  StartOverlay(kRequesting);
  GetResultAudit::Send({{"userName", Account()}, {"plateNumber", plateNumber}}, shared_from_this());
}

void VehicleDataProcessingObject::GetResultAuditFinish(const QVariantMap& reply) {
  // A failed query keeps the previous result instead of clearing it.
  if (Succeeded(reply)) FVehicleBindStatusResultDict = ExaminationRecord(reply);
  Answer(getVehicleBindStatusResultDelegate, &GetVehicleBindStatusResultDelegate::GetVehicleBindStatusResultFinish, reply);
}

void VehicleDataProcessingObject::GetResultAuditError(const platform::Error& error) {
  Answer(getVehicleBindStatusResultDelegate, &GetVehicleBindStatusResultDelegate::GetVehicleBindStatusResultError, error);
}

void VehicleDataProcessingObject::UpdataVehicleBindData(std::shared_ptr<UpdataVehicleBindDataDelegate> delegate) {
  updataVehicleBindDataDelegate.Keep(std::move(delegate));
  auto model = VehicleInfoDataModel::ShareVehicleInfoDataModel();
  // The stored examination result picks which groups are corrected. The plate is copied now, so a
  // query made while the request is running does not change which row is updated.
  corrected_ = {Account(), model, Table().GroupsToCorrect(*model, FVehicleBindStatusResultDict)};
  correctedPlate_ = FOldplateNumber;
  const QVariantMap body = Table().CorrectionBody(*model, corrected_.groups);
  StartOverlay(kSubmitting);
  PostUpdate::Send(body, corrected_.account, correctedPlate_, shared_from_this());
}

void VehicleDataProcessingObject::PostUpdateFinish(const QVariantMap& reply) {
  const Sent sent = std::exchange(corrected_, {});
  if (Succeeded(reply) && sent.model) {
    QVariantMap columns = Table().CorrectedColumns(sent.account, *sent.model, sent.groups, reply);
    // The account column is dropped so the update never moves the row to another owner. If no
    // columns remain, no update runs, but photos are still stored and the notification is still
    // posted.
    columns.remove(Table().keys().accountColumn);
    // Under the old plate: a corrected plate renames the row in place.
    if (!columns.isEmpty()) Table_::UpdateFromVehicleinformationTable(columns, sent.account, correctedPlate_);
    Table().StorePhotos(*sent.model, BindingTable::FieldsOf(sent.groups), reply);
    PostSubmitted(kVehicle, sent.account, correctedPlate_);
  }
  Answer(updataVehicleBindDataDelegate, &UpdataVehicleBindDataDelegate::UpdataVehicleBindDataFinish, reply);
  // Logged after answering, for the account the correction was sent under.
  LogRows(kLogLabel, RowsOf(sent.account));
}

void VehicleDataProcessingObject::PostUpdateError(const platform::Error& error) {
  // The record is reset on error too; only its account is kept, for the log.
  const QString account = std::exchange(corrected_, {}).account;
  Answer(updataVehicleBindDataDelegate, &UpdataVehicleBindDataDelegate::UpdataVehicleBindDataError, error);
  LogRows(kLogLabel, RowsOf(account));
}

int VehicleDataProcessingObject::GetVehicleDataCountWithAccountNumber(const QString& accountNumber) {
  const QList<QVariantMap> rows = RowsOf(accountNumber);
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const QVariantMap& row) {
    // Counts only state 3; rows with states 1, 3, 3, 2 give 2.
    return platform::IntValue(row.value(QStringLiteral("Isbound"))) == 3;
  }));
}

std::optional<QVariantMap> VehicleDataProcessingObject::GetVehicleDataWithPlateNumber(const QString& plateNumber) {
  // No account filter: the first row of the plate, whichever account stored it.
  const QList<QVariantMap> rows = Table_::SelectFromVehicleinformationTableWithLicenseNumber(plateNumber);
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}
