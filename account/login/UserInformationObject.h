#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "api/RequestCatalogue.h"

class CommonDataObject;

// The screen that waits for a login's outcome.
class loginOverDelegate {
 public:
  virtual ~loginOverDelegate() = default;
  virtual void loginOver() {}
  virtual void LoginErrorWithCauseOfError(const QString&) {}
};

// The screen that waits for a password change's outcome.
class UpdatePassWordOverDelegate {
 public:
  virtual ~UpdatePassWordOverDelegate() = default;
  virtual void UpdatePassWordOver() {}
  virtual void UpdatePassWordOverError(const QString&) {}
};

// The one record of the logged-in user: the login state, the 38 fields mirroring the single row
// of "User_table", and the login, log-out and password change against the office's service.
// Text fields are std::optional (a cleared record has them absent); integer fields are -1 when
// cleared. The Password field and column hold a salted hash (account/login/PasswordHash.h).
class UserInformationObject : public std::enable_shared_from_this<UserInformationObject>,
                              public LoginDelegate,
                              public UpdatePasswordDelegate {
 public:
  UserInformationObject();
  ~UserInformationObject() override;

  // The application's record while a user is logged in, else nullptr.
  static std::shared_ptr<UserInformationObject> LoggedInUser();

  void SelectUserInfomation(const QString& userName, const QString& passWord,
                            const std::weak_ptr<loginOverDelegate>& delegate);
  void LoginInfoWithUserName(const QString& userName, const QString& password);
  void LoginFinish(const QVariantMap& reply) override;
  void LoginError(const platform::Error& error) override;
  void LoginOver();
  void LoginErrorWithCauseOfError(const QString& text);
  void SaveDataToUserTable(const QVariantMap& values);
  void GetUserData();
  void CleanUserData();
  bool GetIsLogin() const { return IsLogin; }
  void LoginOut();
  void UpdataRealNameExamineStatus(int state);
  void SetRegSuccess() { IsLogin = true; }
  void UpdatePassword(const QString& account, const QString& oldPassword, const QString& newPassword,
                      const std::weak_ptr<UpdatePassWordOverDelegate>& delegate);
  void UpdatePasswordFinish(const QVariantMap& reply) override;
  void UpdatePasswordError(const platform::Error& error) override;
  void AutoLogin();
  // Whether `typed` is the record's password (hashes it with the record's salt and compares).
  bool CheckPassword(const QString& typed) const;

  bool IsLogin = false;
  bool FIsAutoLogin = false;
  std::shared_ptr<CommonDataObject> FCommonDataObject;

  int userid = 0;
  std::optional<QString> AccountNumber;
  std::optional<QString> Password;  // the stored hash, never the typed text
  std::optional<QString> Email;
  std::optional<QString> UserName;
  int CredentialsID = 0;
  std::optional<QString> Credentials;
  std::optional<QString> CredentialsNumber;
  std::optional<QString> PhoneNumber;
  int ProvinceID = 0;
  std::optional<QString> Province;
  int CityID = 0;
  std::optional<QString> City;
  int AreaID = 0;
  std::optional<QString> Area;
  std::optional<QString> Address;
  int Driverid = 0;
  int Candidatesid = 0;
  int BloodID = 0;
  std::optional<QString> BloodType;
  std::optional<QString> ContactName;
  std::optional<QString> ContactPhone;
  std::optional<QString> Relationship;
  std::optional<QString> UserType;
  std::optional<QString> UpsUserAccount;
  int RealNameBindID = 0;
  int RealNameExamine = 0;
  std::optional<QString> RealNameExamineResult;
  std::optional<QString> OneselfPhoto;
  std::optional<QString> Frontphoto;
  std::optional<QString> Negativephoto;
  int UserStatusID = 0;
  std::optional<QString> UserStatus;
  std::optional<QString> Remarks;
  std::optional<QString> RoleCode;
  std::optional<QString> RoleIDS;
  int IsAutoLogin = 0;
  int VersionNumber = 0;

 private:
  // The attempt in progress: "userName" and, until its outcome, "passWord" as typed.
  QVariantMap FUserDataDict;
  // The logged-in user's password as typed, for the silent login; only ever in memory, and
  // dropped at log-out.
  QString sessionPassword_;
  std::weak_ptr<loginOverDelegate> LoginOverDelegate;
  std::weak_ptr<UpdatePassWordOverDelegate> updatePassWordOverDelegate;
  QString AccoutString;
  QString NewPassWordString;
};
