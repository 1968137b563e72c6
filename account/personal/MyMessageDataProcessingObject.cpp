/*
 * Runs the server exchanges for the personal information and writes their results into the user
 * record. Each request method keeps its delegate in a slot, starts an overlay and sends with
 * shared_from_this() as the reply handler. Three of them also take a snapshot of account, model
 * and groups into a Sent member (submitted_, synced_ or corrected_), which the matching Finish or
 * Error callback reads and clears before answering the kept delegate. Every write goes through
 * Save, which first checks that the snapshot's account is still the logged-in one.
 * UpdataMyMessageBindData passes FMyMessageBindStatusResultDict to GroupsToCorrect, and only a
 * successful GetMyMessageBindStatusResult sets that member.
 */
#include "account/personal/MyMessageDataProcessingObject.h"

#include "account/binding/BindingTable.h"
#include "account/personal/PersonalInformationDataModel.h"
#include "shell/ProcessWide.h"
#include "account/login/UserInformationObject.h"
#include "platform/core/Values.h"

namespace {

// The binding table of the personal information; the request bodies, stored columns and photo
// steps below all go through it.
const BindingTable& Table() { return PersonalInformationDataModel::Table(); }

// The model is fetched on each call rather than cached, so each request uses the instance current
// when it starts.
std::shared_ptr<PersonalInformationDataModel> Model() {
  return PersonalInformationDataModel::GetPersonalInformationDataModel();
}


// A member of the reply that is a record (not absent, not null).
std::optional<QVariantMap> RecordIn(const QVariantMap& reply, const char* key) {
  const QVariant value = reply.value(QString::fromLatin1(key));
  // Any other type, including the invalid QVariant of an absent key, gives nullopt. A member that
  // is a string or a list is therefore skipped rather than read.
  if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
  return value.toMap();
}

}  // namespace

// Refuses when the account has changed since the request was sent, so a late reply does not write
// into another account's record. Callers use the false result to skip follow-up work such as
// storing photos.
bool MyMessageDataProcessingObject::Save(const QString& account, const QVariantMap& columns) {
  if (!StillLoggedIn(account)) return false;
  UserRecord()->SaveDataToUserTable(columns);
  return true;
}

std::shared_ptr<MyMessageDataProcessingObject> MyMessageDataProcessingObject::GetMyMessageDataProcessingObject() {
  return ProcessWide<MyMessageDataProcessingObject>::Get();
}

void MyMessageDataProcessingObject::MyMessageDataProcessingObjectdealloc() {
  ProcessWide<MyMessageDataProcessingObject>::Release();
}

void MyMessageDataProcessingObject::SubMyMessageBindingDataWithDelegate(std::shared_ptr<MyMessageBindingDelegate> delegate) {
  myMessageBindingDelegate.Keep(std::move(delegate));
  // The account and model are captured now so the reply is stored under the account that sent it;
  // the groups stay empty because a first submission sends everything.
  submitted_ = {Account(), Model(), {}};
  const QVariantMap body = Table().SubmissionBody(*submitted_.model);
  StartOverlay(kSubmitting);
  PostUser::Send(body, submitted_.account, shared_from_this());
}

void MyMessageDataProcessingObject::PostUserFinish(const QVariantMap& reply) {
  if (Succeeded(reply)) {
    // The reply carries the server paths of the three uploaded photos, and these become the stored
    // photo values.
    InsertMyMessageWithImgUrl(platform::TextOf(reply.value(QStringLiteral("PapersFrontImgUrl"))),
                              platform::TextOf(reply.value(QStringLiteral("PapersBackImgUrl"))),
                              platform::TextOf(reply.value(QStringLiteral("HoldPapersImgUrl"))));
    // A null snapshot model means no submission is pending; the current account then stands in.
    PostSubmitted(kPersonal, submitted_.model ? submitted_.account : Account());
  }
  // Cleared only after the insert, because InsertMyMessageWithImgUrl also reads the snapshot.
  submitted_ = {};
  // The delegate gets the reply whether or not it succeeded, and it judges the reply itself.
  Answer(myMessageBindingDelegate, &MyMessageBindingDelegate::SubMyMessageBindingFinish, reply);
}

void MyMessageDataProcessingObject::PostUserError(const platform::Error& error) {
  // Dropping the snapshot keeps a later InsertMyMessageWithImgUrl call from using a failed
  // submission's account and model.
  submitted_ = {};
  Answer(myMessageBindingDelegate, &MyMessageBindingDelegate::SubMyMessageBindingError, error);
}

void MyMessageDataProcessingObject::InsertMyMessageWithImgUrl(const QString& frontPath, const QString& backPath,
                                                              const QString& holdPath) {
  const QVariantMap paths{{"PapersFrontImgUrl", frontPath}, {"PapersBackImgUrl", backPath}, {"HoldPapersImgUrl", holdPath}};
  // Prefers the pending submission's snapshot. Called with nothing pending, it falls back to the
  // current model and account.
  const std::shared_ptr<const BindingModel> model = submitted_.model ? submitted_.model : Model();
  const QString account = submitted_.model ? submitted_.account : Account();
  // Photos are stored only after the columns were saved, and so only while the account is still
  // logged in.
  if (!Save(account, Table().SubmittedColumns(account, *model, paths))) return;
  Table().StorePhotos(*model, Table().Fields(), paths);
}

void MyMessageDataProcessingObject::GetMyMessageStatus(std::shared_ptr<GetMyMessageStatusDelegate> delegate) {
  getMyMessageStatusDelegate.Keep(std::move(delegate));
  auto user = UserRecord();
  // A missing user record is marked by -1, and the request then sends the version as the string
  // "0" instead of a number.
  const int version = user ? user->VersionNumber : -1;
  const QVariant versionValue = version == -1 ? QVariant(QStringLiteral("0")) : QVariant(version);
  // Only the account is kept; a sync has no model or groups to remember.
  synced_ = {Account(), nullptr, {}};
  StartOverlay(kRequesting);
  GetUser::Send({{"userName", synced_.account}, {"version", versionValue}}, shared_from_this());
}

void MyMessageDataProcessingObject::GetUserFinish(const QVariantMap& reply) {
  // std::exchange reads the account and clears synced_ in one step, so the snapshot is gone on
  // every path that follows.
  const QString account = std::exchange(synced_, {}).account;
  if (Succeeded(reply) && StillLoggedIn(account)) {
    // InfoData and StateData are applied separately, each only when present as a record, so one
    // can be applied without the other.
    if (const auto record = RecordIn(reply, "InfoData")) Save(account, Table().RecordColumns(account, *record));
    if (const auto state = RecordIn(reply, "StateData")) {
      // An empty optional from RecordState leaves the stored examine status as it was.
      if (const std::optional<int> value = Table().RecordState(*state)) UserRecord()->UpdataRealNameExamineStatus(*value);
    }
  }
  EndOverlay();
  // Unlike the other callbacks, this one does not pass the reply: the delegate learns only that
  // the sync ended, whether it succeeded or failed.
  if (auto delegate = getMyMessageStatusDelegate.Take()) delegate->GetMyMessageStatusOver();
}

void MyMessageDataProcessingObject::GetUserError(const platform::Error&) {
  synced_ = {};
  EndOverlay();
  if (auto delegate = getMyMessageStatusDelegate.Take()) delegate->GetMyMessageStatusOver();
}

void MyMessageDataProcessingObject::GetMyMessageBindStatusResult(
    std::shared_ptr<GetMyMessageBindStatusResultDelegate> delegate) {
  getMyMessageBindStatusResultDelegate.Keep(std::move(delegate));
  StartOverlay(kRequesting);
  GetUserResultAudit::Send({{"userName", Account()}}, shared_from_this());
}

void MyMessageDataProcessingObject::GetUserResultAuditFinish(const QVariantMap& reply) {
  // A failed query leaves the previous result in place rather than clearing it.
  if (Succeeded(reply)) FMyMessageBindStatusResultDict = ExaminationRecord(reply);
  Answer(getMyMessageBindStatusResultDelegate, &GetMyMessageBindStatusResultDelegate::GetMyMessageBindStatusResultFinish,
         reply);
}

void MyMessageDataProcessingObject::GetUserResultAuditError(const platform::Error& error) {
  Answer(getMyMessageBindStatusResultDelegate, &GetMyMessageBindStatusResultDelegate::GetMyMessageBindStatusResultError,
         error);
}

void MyMessageDataProcessingObject::UpdataMyMessageBindData(std::shared_ptr<UpdataMyMessageBindDataDelegate> delegate) {
  updataMyMessageBindDataDelegate.Keep(std::move(delegate));
  auto model = Model();
  // The groups are chosen from the last examination result and kept in the snapshot. The reply
  // handler then stores exactly the groups that were sent, even if a new examination result
  // arrives meanwhile.
  corrected_ = {Account(), model, Table().GroupsToCorrect(*model, FMyMessageBindStatusResultDict)};
  const QVariantMap body = Table().CorrectionBody(*model, corrected_.groups);
  StartOverlay(kSubmitting);
  PostUserUpdate::Send(body, corrected_.account, shared_from_this());
}

void MyMessageDataProcessingObject::PostUserUpdateFinish(const QVariantMap& reply) {
  const Sent sent = std::exchange(corrected_, {});
  // A null sent.model, meaning no correction was pending, makes the condition fail before Save is
  // called, so nothing is stored.
  if (Succeeded(reply) && sent.model && Save(sent.account, Table().CorrectedColumns(sent.account, *sent.model, sent.groups, reply))) {
    // Only the photos of the corrected groups' fields are stored, using the paths in the reply.
    Table().StorePhotos(*sent.model, BindingTable::FieldsOf(sent.groups), reply);
    PostSubmitted(kPersonal, sent.account);
  }
  Answer(updataMyMessageBindDataDelegate, &UpdataMyMessageBindDataDelegate::UpdataMyMessageBindDataFinish, reply);
}

void MyMessageDataProcessingObject::PostUserUpdateError(const platform::Error& error) {
  // Clearing the snapshot means a reply arriving later finds no model and stores nothing.
  corrected_ = {};
  Answer(updataMyMessageBindDataDelegate, &UpdataMyMessageBindDataDelegate::UpdataMyMessageBindDataError, error);
}
