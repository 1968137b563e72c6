/*
 * Runs the licence requests to the office and keeps the account's Driverinformation_table rows in
 * step with the replies. Submission and correction each record a Sent snapshot (account, model,
 * corrected groups) before sending, and the reply works from that snapshot. Each state sync gets
 * its own SyncAnswer receiver bound to the account it asked for. The examination query stores its
 * record in FDriverBindStatusResultDict, and UpdataDriverBindData later uses that record to pick
 * which groups to resend. Every path ends by answering the delegate kept in the matching
 * DelegateSlot.
 */
#include "account/licence/DriverDataProcessingObject.h"

#include "account/binding/BindingTable.h"
#include "account/licence/DriverInfoDataModel.h"
#include "shell/ProcessWide.h"
#include "platform/core/Values.h"
#include "store/DriverinformationTableObject.h"

namespace {

// All column, wire-key and photo handling goes through the licence model's single table
// description.
const BindingTable& Table() { return DriverInfoDataModel::Table(); }

// Key of the photo path, both in the paths map handed to the table and in a reply.
const QString kPhotoKey = QStringLiteral("DriverImgUrl");
// The answer of a sync for an account the office has no licence for.
const QString kNoLicenceCode = QStringLiteral("004");

// Yields the nested dictionary under `key` only when the reply holds a map there; a missing key
// gives an invalid QVariant, which also gives nullopt.
std::optional<QVariantMap> RecordIn(const QVariantMap& reply, const char* key) {
  const QVariant value = reply.value(QString::fromLatin1(key));
  if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
  return value.toMap();
}

// Every stored row of `account`. Callers check the count, because more than one row is treated as
// needing a full resync.
QList<QVariantMap> RowsOf(const QString& account) {
  return DriverinformationTableObject::SelectFromDriverinformationTableWithID(account);
}

}  // namespace

std::shared_ptr<DriverDataProcessingObject> DriverDataProcessingObject::GetDriverDataProcessingObject() {
  return ProcessWide<DriverDataProcessingObject>::Get();
}

void DriverDataProcessingObject::DriverDataProcessingObjectdealloc() { ProcessWide<DriverDataProcessingObject>::Release(); }

// The snapshot is taken before sending, so the reply is stored for the account and model that were
// actually sent.
void DriverDataProcessingObject::SubDriverBindingDataWithDelegate(std::shared_ptr<DriverBindingDelegate> delegate) {
  driverBindingDelegate.Keep(std::move(delegate));
  submitted_ = {Account(), DriverInfoDataModel::ShareDriverInfoDataModel(), {}};
  const QVariantMap body = Table().SubmissionBody(*submitted_.model);
  StartOverlay(kSubmitting);
  PostDriver::Send(body, submitted_.account, shared_from_this());
}

void DriverDataProcessingObject::PostDriverFinish(const QVariantMap& reply) {
  // std::exchange empties submitted_ before the reply is used, so a late second reply finds no
  // model and stores nothing.
  const Sent sent = std::exchange(submitted_, {});
  if (Succeeded(reply) && sent.model) {
    // The row is written only when the office accepted and a snapshot exists, using the photo path
    // from the reply. The delegate is answered in every case.
    InsertRow(sent.account, *sent.model, platform::TextOf(reply.value(kPhotoKey)));
    PostSubmitted(kDriver, sent.account);
  }
  Answer(driverBindingDelegate, &DriverBindingDelegate::SubDriverBindingFinish, reply);
}

// A failed request drops the snapshot and leaves the table untouched.
void DriverDataProcessingObject::PostDriverError(const platform::Error& error) {
  submitted_ = {};
  Answer(driverBindingDelegate, &DriverBindingDelegate::SubDriverBindingError, error);
}

// Uses the account logged in now and the shared model, unlike PostDriverFinish, which uses its
// snapshot.
void DriverDataProcessingObject::InsertDriverinformationBaseWithImgUrl(const QString& photoPath) {
  InsertRow(Account(), *DriverInfoDataModel::ShareDriverInfoDataModel(), photoPath);
}

void DriverDataProcessingObject::InsertRow(const QString& account, const BindingModel& model, const QString& photoPath) {
  const QVariantMap paths{{kPhotoKey, photoPath}};
  // The table is created before every write path in this file, ahead of any delete or insert.
  DriverinformationTableObject::CreateDriverinformationTable();
  // One licence row per account: a row left by an earlier submission goes.
  DriverinformationTableObject::DeleteFromDriverinformationTable(account);
  DriverinformationTableObject::InsertIntoDriverinformationTable(Table().SubmittedColumns(account, model, paths));
  // The photos go under the same paths that were written into the row.
  Table().StorePhotos(model, Table().Fields(), paths);
}

class DriverDataProcessingObject::SyncAnswer final : public AskedFor<DriverDataProcessingObject, GetDriverDelegate> {
 public:
  using AskedFor::AskedFor;
  // Each answer is routed back with the account captured when the sync was sent. A failed request
  // arrives as nullopt.
  void GetDriverFinish(const QVariantMap& reply) override { owner_->SyncAnswered(account_, reply); }
  void GetDriverError(const platform::Error&) override { owner_->SyncAnswered(account_, std::nullopt); }
};

void DriverDataProcessingObject::GetDriverStatus(std::shared_ptr<GetDriverStatusDelegate> delegate) {
  getDriverStatusDelegate.Keep(std::move(delegate));
  const QString account = Account();
  // Several rows (or none) ask for the whole record; they are only replaced once it comes.
  const QList<QVariantMap> rows = RowsOf(account);
  // Example: with exactly one row, its version column is sent. With zero or two rows, "0" is sent,
  // so the reply's record replaces them all.
  const QString version = rows.size() == 1 ? platform::TextOf(rows.first().value(Table().keys().versionColumn))
                                           : QStringLiteral("0");
  StartOverlay(kRequesting);
  GetDriver::Send({{"userName", account}, {"version", version}}, std::make_shared<SyncAnswer>(shared_from_this(), account));
}

// Runs on the answer to GetDriverStatus and always finishes by answering the status delegate,
// unless the account has logged out.
void DriverDataProcessingObject::SyncAnswered(const QString& account, const std::optional<QVariantMap>& reply) {
  // The asker now waiting belongs to whoever is logged in: an answer for an account that has
  // gone meanwhile is neither stored nor told.
  if (!StillLoggedIn(account)) {
    EndOverlay();
    return;
  }
  // On success the record is stored first and the state flag applied after it, so the flag lands
  // on the fresh row.
  if (reply && Succeeded(*reply)) {
    DriverinformationTableObject::CreateDriverinformationTable();
    if (const auto record = RecordIn(*reply, "DriveInfo")) {
      const QVariantMap columns = Table().RecordColumns(account, *record);
      // Exactly one row is updated in place. Zero or several rows are deleted and replaced by a
      // single inserted row.
      if (RowsOf(account).size() == 1) {
        DriverinformationTableObject::UpdateFromDriverinformationTable(columns, account);
      } else {
        DriverinformationTableObject::DeleteFromDriverinformationTable(account);
        DriverinformationTableObject::InsertIntoDriverinformationTable(columns);
      }
    }
    if (const auto state = RecordIn(*reply, "DriverState")) {
      // The flag is written only when the table can read a state value from the reply's state
      // record.
      if (const std::optional<int> value = Table().RecordState(*state))
        DriverinformationTableObject::UpdateSignFromDriverinformationTable(account, *value);
    }
  } else if (reply && platform::TextOf(reply->value(QStringLiteral("ErrorCode"))) == kNoLicenceCode) {
    // The office holds no licence for this account, so the local row goes too. Any other refusal
    // or a failed request keeps the rows as they are.
    DriverinformationTableObject::DeleteFromDriverinformationTable(account);
  }
  AnswerRows(account);
}

// The delegate receives the rows as stored after the sync.
void DriverDataProcessingObject::AnswerRows(const QString& account) {
  Answer(getDriverStatusDelegate, &GetDriverStatusDelegate::GetDriverStatusOver, RowsOf(account));
}

void DriverDataProcessingObject::GetDriverBindStatusResult(std::shared_ptr<GetDriverBindStatusResultDelegate> delegate) {
  getDriverBindStatusResultDelegate.Keep(std::move(delegate));
  StartOverlay(kRequesting);
  GetDriverResultAudit::Send({{"userName", Account()}}, shared_from_this());
}

void DriverDataProcessingObject::GetDriverResultAuditFinish(const QVariantMap& reply) {
  // A refused query keeps the previous examination record. The delegate still gets the reply.
  if (Succeeded(reply)) FDriverBindStatusResultDict = ExaminationRecord(reply);
  Answer(getDriverBindStatusResultDelegate, &GetDriverBindStatusResultDelegate::GetDriverBindStatusResultFinish, reply);
}

void DriverDataProcessingObject::GetDriverResultAuditError(const platform::Error& error) {
  Answer(getDriverBindStatusResultDelegate, &GetDriverBindStatusResultDelegate::GetDriverBindStatusResultError, error);
}

void DriverDataProcessingObject::UpdataDriverBindData(std::shared_ptr<UpdataDriverBindDataDelegate> delegate) {
  updataDriverBindDataDelegate.Keep(std::move(delegate));
  auto model = DriverInfoDataModel::ShareDriverInfoDataModel();
  // Only the groups the last examination rejected are chosen from the model, and the body carries
  // only those.
  corrected_ = {Account(), model, Table().GroupsToCorrect(*model, FDriverBindStatusResultDict)};
  const QVariantMap body = Table().CorrectionBody(*model, corrected_.groups);
  StartOverlay(kSubmitting);
  PostDriverUpdate::Send(body, corrected_.account, shared_from_this());
}

void DriverDataProcessingObject::PostDriverUpdateFinish(const QVariantMap& reply) {
  const Sent sent = std::exchange(corrected_, {});
  if (Succeeded(reply) && sent.model) {
    QVariantMap columns = Table().CorrectedColumns(sent.account, *sent.model, sent.groups, reply);
    // The account column is dropped so the correction never rewrites the row's key. If nothing
    // else remains, no update is made.
    columns.remove(Table().keys().accountColumn);
    if (!columns.isEmpty()) DriverinformationTableObject::UpdateFromDriverinformationTable(columns, sent.account);
    // Only the photos of the corrected groups are stored, under the paths the reply returned.
    Table().StorePhotos(*sent.model, BindingTable::FieldsOf(sent.groups), reply);
    PostSubmitted(kDriver, sent.account);
  }
  Answer(updataDriverBindDataDelegate, &UpdataDriverBindDataDelegate::UpdataDriverBindDataFinish, reply);
  // sent.account is the snapshot taken before the exchange, so the logged rows are those of the
  // corrected account.
  LogRows(QStringLiteral("Driverinformation_table---"), RowsOf(sent.account));
}

void DriverDataProcessingObject::PostDriverUpdateError(const platform::Error& error) {
  // The account is taken out as the snapshot is cleared, so the log below still knows which rows
  // to show.
  const QString account = std::exchange(corrected_, {}).account;
  Answer(updataDriverBindDataDelegate, &UpdataDriverBindDataDelegate::UpdataDriverBindDataError, error);
  LogRows(QStringLiteral("Driverinformation_table---"), RowsOf(account));
}

std::optional<QVariantMap> DriverDataProcessingObject::GetDriverData() const {
  const QList<QVariantMap> rows = RowsOf(Account());
  // When the account has several rows, only the first is returned.
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}
