/*
 * Keeps the single-row "User_table" and the members of UserInformationObject in step, and runs the
 * interactive login, the silent login, log-out and the password change against the service. The
 * kFields table pairs each column with a member pointer, so GetUserData and CleanUserData walk one
 * list, and SaveDataToUserTable writes a row and then reloads every member from the table. The
 * stored password is always a hash from PasswordHash, and the typed text lives only in
 * sessionPassword_ for the silent login. A login runs SelectUserInfomation, then
 * LoginInfoWithUserName, then the Login request, then LoginFinish or LoginError. Each outcome is
 * reported once to the weak delegate, which is then dropped.
 */
#include "account/login/UserInformationObject.h"

#include "account/login/PasswordHash.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"
#include "shell/AppDelegate.h"
#include "shell/FeatureHooks.h"
#include "shell/MainViewController.h"
#include "store/CommonDataObject.h"
#include "store/UserTable.h"

namespace {

using Text = std::optional<QString> UserInformationObject::*;
using Number = int UserInformationObject::*;

// One field of the record: its column in "User_table" and the member that mirrors it.
struct Field {
  // The column's name, both in the table and as a key of row maps.
  const char* column;
  // Each entry sets exactly one of these two, and GetUserData and CleanUserData choose the branch
  // by testing text.
  Text text;
  Number number;
};

// clang-format off
const Field kFields[] = {
    {"userid",                nullptr,                                      &UserInformationObject::userid},
    {"AccountNumber",         &UserInformationObject::AccountNumber,         nullptr},
    {"Password",              &UserInformationObject::Password,              nullptr},
    {"Email",                 &UserInformationObject::Email,                 nullptr},
    {"UserName",              &UserInformationObject::UserName,              nullptr},
    {"CredentialsID",         nullptr,                                      &UserInformationObject::CredentialsID},
    {"Credentials",           &UserInformationObject::Credentials,           nullptr},
    {"CredentialsNumber",     &UserInformationObject::CredentialsNumber,     nullptr},
    {"PhoneNumber",           &UserInformationObject::PhoneNumber,           nullptr},
    {"ProvinceID",            nullptr,                                      &UserInformationObject::ProvinceID},
    {"Province",              &UserInformationObject::Province,              nullptr},
    {"CityID",                nullptr,                                      &UserInformationObject::CityID},
    {"City",                  &UserInformationObject::City,                  nullptr},
    {"AreaID",                nullptr,                                      &UserInformationObject::AreaID},
    {"Area",                  &UserInformationObject::Area,                  nullptr},
    {"Address",               &UserInformationObject::Address,               nullptr},
    {"Driverid",              nullptr,                                      &UserInformationObject::Driverid},
    {"Candidatesid",          nullptr,                                      &UserInformationObject::Candidatesid},
    {"BloodID",               nullptr,                                      &UserInformationObject::BloodID},
    {"BloodType",             &UserInformationObject::BloodType,             nullptr},
    {"ContactName",           &UserInformationObject::ContactName,           nullptr},
    {"ContactPhone",          &UserInformationObject::ContactPhone,          nullptr},
    {"Relationship",          &UserInformationObject::Relationship,          nullptr},
    {"UserType",              &UserInformationObject::UserType,              nullptr},
    {"UpsUserAccount",        &UserInformationObject::UpsUserAccount,        nullptr},
    {"RealNameBindID",        nullptr,                                      &UserInformationObject::RealNameBindID},
    {"RealNameExamine",       nullptr,                                      &UserInformationObject::RealNameExamine},
    {"RealNameExamineResult", &UserInformationObject::RealNameExamineResult, nullptr},
    {"OneselfPhoto",          &UserInformationObject::OneselfPhoto,          nullptr},
    {"Frontphoto",            &UserInformationObject::Frontphoto,            nullptr},
    {"Negativephoto",         &UserInformationObject::Negativephoto,         nullptr},
    {"UserStatusID",          nullptr,                                      &UserInformationObject::UserStatusID},
    {"UserStatus",            &UserInformationObject::UserStatus,            nullptr},
    {"Remarks",               &UserInformationObject::Remarks,               nullptr},
    {"RoleCode",              &UserInformationObject::RoleCode,              nullptr},
    {"RoleIDS",               &UserInformationObject::RoleIDS,               nullptr},
    {"IsAutoLogin",           nullptr,                                      &UserInformationObject::IsAutoLogin},
    {"VersionNumber",         nullptr,                                      &UserInformationObject::VersionNumber},
};

// What a login reply's "Data" gives the stored row (reply key -> column). The password and
// IsAutoLogin are added by the login itself.
const std::pair<const char*, const char*> kLoginColumns[] = {
    {"UserName",          "AccountNumber"},
    {"Email",             "Email"},
    {"NameOnId",          "UserName"},
    {"PapersTypeName",    "Credentials"},
    {"PapersNumber",      "CredentialsNumber"},
    {"BloodTypeName",     "BloodType"},
    {"TelephoneNumber",   "PhoneNumber"},
    {"ProvinceName",      "Province"},
    {"CityName",          "City"},
    {"SubdivisionName",   "Area"},
    {"Address",           "Address"},
    {"LinkmanName",       "ContactName"},
    {"LinkmanTelephone",  "ContactPhone"},
    {"Relation",          "Relationship"},
    {"BandingId",         "RealNameBindID"},
    {"PapersFrontImgUrl", "Frontphoto"},
    {"PapersBackImgUrl",  "Negativephoto"},
    {"HoldPapersImgUrl",  "OneselfPhoto"},
};
// clang-format on

const QString kPasswordColumn = QStringLiteral("Password");
// This column's value decides between an update and a rebuilt table in SaveDataToUserTable.
const QString kAccountColumn = QStringLiteral("AccountNumber");
// Told to the login screen when the service says yes but names no account.
const QString kIncompleteReplyText = QStringLiteral("登录失败，请稍后重试！");

// Empty when there is no app delegate.
QString DeviceToken() {
  auto app = AppDelegate::Shared();
  return app ? app->FDeviceTokenString : QString();
}

// A key counts only if it is present, valid and not the platform's null; any other reply field is
// left out of the row that is saved.
bool HasValue(const QVariantMap& map, const QString& key) {
  return map.contains(key) && map.value(key).isValid() && !platform::IsNull(map.value(key));
}

// The row as the console may show it: no password hash, no identity document number.
QString RowForLog(const QVariantMap& row) {
  // The password is always masked when present, and the identity number only when it is non-empty;
  // the whole JSON then goes through MaskPersonal as well.
  QVariantMap shown = row;
  if (shown.contains(kPasswordColumn)) shown.insert(kPasswordColumn, QStringLiteral("***"));
  const QString identity = QStringLiteral("CredentialsNumber");
  if (!platform::TextOf(shown.value(identity)).isEmpty()) shown.insert(identity, QStringLiteral("***"));
  return platform::MaskPersonal(QString::fromUtf8(platform::ToJson(shown)));
}

}  // namespace

// Each record owns its own CommonDataObject.
UserInformationObject::UserInformationObject() : FCommonDataObject(std::make_shared<CommonDataObject>()) {}

UserInformationObject::~UserInformationObject() = default;

// Starts an interactive login: it stores the delegate to be told once, remembers the attempt, and
// clears FIsAutoLogin so that both the animation and the report happen.
void UserInformationObject::SelectUserInfomation(const QString& userName, const QString& passWord,
                                                 const std::weak_ptr<loginOverDelegate>& delegate) {
  LoginOverDelegate = delegate;
  FUserDataDict = QVariantMap{{"userName", userName}, {"passWord", passWord}};
  FIsAutoLogin = false;
  LoginInfoWithUserName(userName, passWord);
}

std::shared_ptr<UserInformationObject> UserInformationObject::LoggedInUser() {
  auto app = AppDelegate::Shared();
  auto user = app ? app->FUserInformationObject : nullptr;
  // Returns nullptr when the app delegate, its record or the logged-in flag is missing.
  return user && user->GetIsLogin() ? user : nullptr;
}

void UserInformationObject::LoginInfoWithUserName(const QString& userName, const QString& password) {
  // A silent login shows no animation and keeps no typed password in FUserDataDict; LoginFinish
  // takes sessionPassword_ instead.
  if (!FIsAutoLogin) {
    if (auto main = AppDelegate::SharedMainViewController()) main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在读取数据..."));
  }
  if (!FIsAutoLogin) FUserDataDict.insert(QStringLiteral("passWord"), password);
  const QVariantMap parameters{{"userName", userName}, {"password", password}, {"DeviceToken", DeviceToken()}};
  // The record must already be owned by a std::shared_ptr, or shared_from_this fails.
  Login::Send(parameters, shared_from_this());
}

void UserInformationObject::LoginFinish(const QVariantMap& reply) {
  // FIsAutoLogin stays set after a silent login until SelectUserInfomation clears it.
  const bool silent = FIsAutoLogin;
  if (!silent) {
    if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  }
  // What the attempt typed is only needed until its outcome is known.
  const QString typed = silent ? sessionPassword_ : platform::TextOf(FUserDataDict.value(QStringLiteral("passWord")));
  // The entry is removed before any branch, so no outcome leaves the typed password in the map.
  FUserDataDict.remove(QStringLiteral("passWord"));

  const QVariantMap data = reply.value(QStringLiteral("Data")).toMap();
  // Any nonzero IsSuccess counts as accepted.
  const bool accepted = platform::IntValue(reply.value(QStringLiteral("IsSuccess"))) != 0;
  // A yes without the account's data cannot log anyone in: there is nobody to be logged in as.
  const bool complete = HasValue(data, QStringLiteral("UserName")) &&
                        !platform::TextOf(data.value(QStringLiteral("UserName"))).isEmpty();
  // For example, IsSuccess 1 with a Data lacking UserName is accepted but incomplete. If nobody is
  // logged in, the record is cleared, and the login screen gets kIncompleteReplyText instead of
  // the service's Message.
  if (!accepted || !complete) {
    // A refused attempt must not leave a logged-in user with cleared fields: the user who is
    // logged in stays as they were; otherwise the leftovers of an earlier login go.
    if (!IsLogin) CleanUserData();
    // A failed silent attempt tells nobody.
    if (!silent) LoginErrorWithCauseOfError(accepted ? kIncompleteReplyText : platform::TextOf(reply.value(QStringLiteral("Message"))));
    return;
  }

  QVariantMap values;
  // Only the mapped keys found in Data are copied, under their column names. For example,
  // {"NameOnId":"X","TelephoneNumber":null} yields {"UserName":"X"}, because HasValue drops the
  // null.
  for (const auto& [key, column] : kLoginColumns) {
    const QString replyKey = QString::fromLatin1(key);
    if (HasValue(data, replyKey)) values.insert(QString::fromLatin1(column), data.value(replyKey));
  }
  // The row keeps the hash; in silent mode the record's own hash stays.
  values.insert(kPasswordColumn, silent && Password ? *Password : PasswordHash::Make(typed));
  // Every successful login sets the row's IsAutoLogin to 1, which AutoLogin requires.
  values.insert(QStringLiteral("IsAutoLogin"), 1);
  // The save clears the members and reloads them from the stored row.
  SaveDataToUserTable(values);
  // Set here, because the value handed to the save is already a hash and so the save never records
  // the typed text on this path.
  sessionPassword_ = typed;
  // The flag is raised only after the row and the members are in place.
  IsLogin = true;

  // The message handler lives in the news folder: the login hands it over by hook.
  const auto& loggedIn = FeatureHooks::Shared().UserLoggedIn;
  // The hook runs only when the app, its message handler and a registered hook all exist.
  if (auto app = AppDelegate::Shared(); app && app->FMessageHandleObject && loggedIn) loggedIn(*app->FMessageHandleObject);
  if (auto main = AppDelegate::SharedMainViewController()) main->SetUnreadBadge();
  // A silent success notifies no delegate.
  if (!silent) LoginOver();
}

void UserInformationObject::LoginError(const platform::Error& error) {
  // A failed silent login changes nothing, since no animation was shown and no delegate waits.
  if (FIsAutoLogin) return;
  FUserDataDict.remove(QStringLiteral("passWord"));
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  // An error code of 500 is reported as a missing account, and any other code as a network error.
  LoginErrorWithCauseOfError(error.code == 500 ? QStringLiteral("账号不存在！") : QStringLiteral("网络错误，请检查网络!"));
}

void UserInformationObject::LoginOver() {
  // The delegate is dropped before the call, so each login reports at most once, and a delegate
  // that starts a new login from its callback keeps its new registration.
  auto delegate = LoginOverDelegate.lock();
  LoginOverDelegate.reset();
  if (delegate) delegate->loginOver();
}

void UserInformationObject::LoginErrorWithCauseOfError(const QString& text) {
  auto delegate = LoginOverDelegate.lock();
  LoginOverDelegate.reset();
  if (delegate) delegate->LoginErrorWithCauseOfError(text);
}

void UserInformationObject::SaveDataToUserTable(const QVariantMap& values) {
  QVariantMap row = values;
  // Callers may hand in the password as typed; only its hash is ever stored, and the typed
  // text stays in memory as this session's password.
  if (row.contains(kPasswordColumn)) {
    const QString password = platform::TextOf(row.value(kPasswordColumn));
    // For example, "abc" becomes sessionPassword_ and the row gets Make("abc"). A value that is
    // already a hash passes unchanged and leaves sessionPassword_ as it was.
    if (!PasswordHash::IsHash(password)) {
      sessionPassword_ = password;
      row.insert(kPasswordColumn, PasswordHash::Make(password));
    }
  }
  const QString account = platform::TextOf(row.value(kAccountColumn));
  // When exactly one row has this account, that row is updated in place. With none or several, the
  // table is dropped and rebuilt holding only this row, which keeps it to a single user.
  if (UserTable::SelectOneUserFromUserTableWithUserAccount(account).size() == 1) {
    UserTable::UpdateUserTable(row, account);
  } else {
    UserTable::DropUserTable();
    UserTable::CreateUserTable();
    UserTable::InsertIntoUserTable(row);
  }
  // Because the members are cleared first, an empty table after the write leaves them cleared
  // rather than holding the previous user.
  CleanUserData();
  GetUserData();
  const QList<QVariantMap> stored = UserTable::SelectFromUserTable();
  // Logs the first stored row with its secrets masked.
  if (!stored.isEmpty()) platform::Log(QStringLiteral("User_table---%1").arg(RowForLog(stored.first())));
}

void UserInformationObject::GetUserData() {
  UserTable::CreateUserTable();
  const QList<QVariantMap> rows = UserTable::SelectFromUserTable();
  // With no row, the members keep whatever they already held.
  if (rows.isEmpty()) return;
  const QVariantMap& row = rows.first();
  // Only the first row is read, matching the single-row rule that SaveDataToUserTable keeps.
  for (const Field& field : kFields) {
    const QVariant value = row.value(QString::fromLatin1(field.column));
    if (field.text) {
      this->*field.text = platform::TextOf(value);
    } else {
      this->*field.number = platform::IntValue(value);
    }
  }
}

void UserInformationObject::CleanUserData() {
  for (const Field& field : kFields) {
    if (field.text) {
      this->*field.text = std::nullopt;
    } else {
      // -1 marks a cleared integer field, distinct from the 0 that a fresh record starts with.
      this->*field.number = -1;
    }
  }
}

void UserInformationObject::LoginOut() {
  // The row's auto-login flag is cleared by user id before CleanUserData sets userid to -1.
  UserTable::UpdataIsAutoLoginStatusWithUserID(userid, false);
  CleanUserData();
  IsLogin = false;
  // Dropping the in-memory password means AutoLogin cannot log in silently after a log-out.
  sessionPassword_.clear();
  FUserDataDict.clear();
  if (auto main = AppDelegate::SharedMainViewController()) main->SetUnreadBadge();
}

void UserInformationObject::UpdataRealNameExamineStatus(int state) {
  // A cleared record writes with an empty account name.
  UserTable::UpdataRealNameExamineStatusWithAccountNumber(AccountNumber.value_or(QString()), state);
  RealNameExamine = state;
}

void UserInformationObject::UpdatePassword(const QString& account, const QString& oldPassword,
                                           const QString& newPassword,
                                           const std::weak_ptr<UpdatePassWordOverDelegate>& delegate) {
  // The account and the new password are kept until the reply, because the reply handler needs
  // both to update the row.
  AccoutString = account;
  NewPassWordString = newPassword;
  updatePassWordOverDelegate = delegate;
  if (auto main = AppDelegate::SharedMainViewController()) main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在提交数据..."));
  const QVariantMap parameters{{"Username", account}, {"oldPassword", oldPassword}, {"newPassword", newPassword}};
  UpdatePassword::Send(parameters, shared_from_this());
}

void UserInformationObject::UpdatePasswordFinish(const QVariantMap& reply) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  auto delegate = updatePassWordOverDelegate.lock();
  updatePassWordOverDelegate.reset();
  const QString newPassword = NewPassWordString;
  // Cleared before the branch, so the typed new password does not outlive the request whether it
  // succeeds or fails.
  NewPassWordString.clear();
  if (!platform::BoolValue(reply.value(QStringLiteral("IsSuccess")))) {
    if (delegate) delegate->UpdatePassWordOverError(platform::TextOf(reply.value(QStringLiteral("Message"))));
    return;
  }
  // Updates the row of the account that was passed in, which need not be the logged-in one.
  UserTable::UpdateUserTable({{kPasswordColumn, PasswordHash::Make(newPassword)}}, AccoutString);
  // The record's own hash stays until the next login; the session follows the server.
  if (AccountNumber && *AccountNumber == AccoutString) sessionPassword_ = newPassword;
  if (delegate) delegate->UpdatePassWordOver();
}

// On a network failure the delegate gets a generic message and the row stays as it was.
void UserInformationObject::UpdatePasswordError(const platform::Error&) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  auto delegate = updatePassWordOverDelegate.lock();
  updatePassWordOverDelegate.reset();
  NewPassWordString.clear();
  if (delegate) delegate->UpdatePassWordOverError(QStringLiteral("网络错误"));
}

void UserInformationObject::AutoLogin() {
  // After a restart sessionPassword_ is empty, so this returns without sending a request even when
  // the row's IsAutoLogin is 1.
  GetUserData();
  // Only the hash is stored, so a silent login needs this session's password; after a restart
  // there is none and the user logs in from the login screen.
  if (IsAutoLogin != 1 || !AccountNumber || AccountNumber->isEmpty() || sessionPassword_.isEmpty()) return;
  // Setting FIsAutoLogin makes both LoginInfoWithUserName and LoginFinish run silently.
  FIsAutoLogin = true;
  LoginInfoWithUserName(*AccountNumber, sessionPassword_);
}

bool UserInformationObject::CheckPassword(const QString& typed) const {
  // An absent Password, as in a cleared record, never matches.
  return Password && PasswordHash::Matches(typed, *Password);
}
