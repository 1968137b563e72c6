/*
 * Tests the logged-in user record: how `SelectUserInfomation` fills it from the login reply, how
 * it stores a single user row, and how it hashes the stored password. It also covers refusals and
 * failed requests, log-out, silent login and password changes. The fixture routes every log line
 * into `lines`, so tests can check that no typed password, hash or identity number reaches the
 * console. It also fixes a device token so request bodies can be compared with it. `Login` and
 * `ChangePassword` turn the asynchronous calls into blocking steps: they run the event loop until
 * a recorder delegate answers and, after a successful login, until the message fetch that follows
 * has gone out. A second fixture runs with the main screen up, to check the loading overlay and
 * the badge.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <memory>
#include <optional>

#include "account/login/PasswordHash.h"
#include "account/login/UserInformationObject.h"
#include "api/BaseURLObject.h"
#include "news/MessageHandleObject.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"
#include "platform/net/Reachability.h"
#include "shell/AppDelegate.h"
#include "sim/OfficeService.h"
#include "store/NewPushMessageTableObject.h"
#include "store/UserTable.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/LoadingOverlay.h"
#include "shell/MainViewController.h"
#include "tests/support/MainScreenTest.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UnlaunchedAppTest.h"

using testing_support::RunUntil;

namespace {

const QString kZhang = QStringLiteral("13800138000");
const QString kZhangPassword = QStringLiteral("123456");
const QString kZhangIdentity = QStringLiteral("990104198805124315");
const QString kWang = QStringLiteral("13900139000");
const QString kWangPassword = QStringLiteral("654321");
const QString kLoginPath = QStringLiteral("/api/AccountApi/Login");
const QString kUpdatePasswordPath = QStringLiteral("/api/AccountApi/UpdatePassword");
const QString kMessagesPath = QStringLiteral("/api/MessageOfUserApi/GetMessages");

// Counts successful logins and collects each error text. `Answered` turns true after either kind
// of call, which is what the `RunUntil` waits poll for.
class LoginRecorder : public loginOverDelegate {
 public:
  void loginOver() override { ++overs; }
  void LoginErrorWithCauseOfError(const QString& text) override { errors << text; }
  bool Answered() const { return overs + errors.size() > 0; }
  int overs = 0;
  QStringList errors;
};

// Same shape as `LoginRecorder`, but for the password-change delegate. It is handed over as a
// `shared_ptr`, matching what `UpdatePassword` takes.
class PasswordRecorder : public UpdatePassWordOverDelegate {
 public:
  void UpdatePassWordOver() override { ++overs; }
  void UpdatePassWordOverError(const QString& text) override { errors << text; }
  bool Answered() const { return overs + errors.size() > 0; }
  int overs = 0;
  QStringList errors;
};

// Expects the user table to hold exactly one row. On an empty table it returns an empty map, so
// later `value()` reads give empty values instead of indexing past the end.
QVariantMap OnlyRow() {
  const QList<QVariantMap> rows = UserTable::SelectFromUserTable();
  EXPECT_EQ(rows.size(), 1);
  return rows.isEmpty() ? QVariantMap() : rows.first();
}

// The user record as the application delegate publishes it, against the stand-in, with the
// message handler in place and no main screen (the record must not need one).
class UserInformationObjectTest : public testing_support::UnlaunchedAppTest {
 protected:
  void SetUp() override {
    UnlaunchedAppTest::SetUp();
    // A fixed 64-character token, "ab" repeated 32 times, so tests can compare the login body and
    // the message-fetch query against it.
    app->FDeviceTokenString = QStringLiteral("ab").repeated(32);
    // Every log line is appended to `lines`. `TearDown` sets the sink back to null, because the
    // lambda captures `this` and must not outlive the fixture.
    platform::SetLogSink([this](const QString& line) { lines << line; });
  }
  void TearDown() override {
    platform::SetLogSink(nullptr);
    UnlaunchedAppTest::TearDown();
  }

  // Logs in and, after a success, lets the message fetch that follows it finish too.
  std::shared_ptr<LoginRecorder> Login(const QString& account, const QString& password) {
    auto recorder = std::make_shared<LoginRecorder>();
    // Counts the fetches already made, so the wait below needs a new one. For example, on a second
    // login to the same account the count starts at 1 and the wait ends at 2.
    const size_t fetches = service->RequestsTo(kMessagesPath).size();
    user->SelectUserInfomation(account, password, recorder);
    EXPECT_TRUE(RunUntil([&] { return recorder->Answered(); }));
    // Only a success triggers a message fetch; waiting for one after a refusal would time out.
    if (recorder->overs > 0) {
      EXPECT_TRUE(RunUntil([&] { return service->RequestsTo(kMessagesPath).size() > fetches; }));
      Settle();
    }
    return recorder;
  }
  // Lets what is on the wire arrive and be handled.
  static void Settle() { RunUntil([] { return false; }, 1); }
  std::shared_ptr<PasswordRecorder> ChangePassword(const QString& account, const QString& oldPassword,
                                                   const QString& newPassword) {
    auto recorder = std::make_shared<PasswordRecorder>();
    user->UpdatePassword(account, oldPassword, newPassword, recorder);
    EXPECT_TRUE(RunUntil([&] { return recorder->Answered(); }));
    return recorder;
  }
  // The field values of a record with nobody logged in: every optional text is empty and the
  // numeric fields sit at -1.
  void ExpectCleared() const {
    EXPECT_FALSE(user->AccountNumber.has_value());
    EXPECT_FALSE(user->Password.has_value());
    EXPECT_FALSE(user->UserName.has_value());
    EXPECT_FALSE(user->CredentialsNumber.has_value());
    EXPECT_FALSE(user->RoleIDS.has_value());
    EXPECT_EQ(user->userid, -1);
    EXPECT_EQ(user->RealNameBindID, -1);
    EXPECT_EQ(user->IsAutoLogin, -1);
    EXPECT_EQ(user->VersionNumber, -1);
  }

  QStringList lines;
};

TEST_F(UserInformationObjectTest, LoginFillsTheRecordFromTheReplyAndStoresOneRow) {
  auto recorder = Login(kZhang, kZhangPassword);

  EXPECT_EQ(recorder->overs, 1);
  EXPECT_TRUE(recorder->errors.isEmpty());
  EXPECT_TRUE(user->GetIsLogin());
  EXPECT_EQ(user->AccountNumber, kZhang);
  EXPECT_EQ(user->UserName, QStringLiteral("张伟"));
  EXPECT_EQ(user->CredentialsNumber, kZhangIdentity);
  EXPECT_EQ(user->Credentials, QStringLiteral("居民身份证"));
  EXPECT_EQ(user->City, QStringLiteral("Veskor"));
  EXPECT_EQ(user->ContactName, QStringLiteral("李娜"));
  EXPECT_EQ(user->IsAutoLogin, 1);
  EXPECT_GT(user->RealNameBindID, 0);
  EXPECT_GT(user->userid, 0);
  // Columns the login reply does not carry read back empty / 0 in a new row.
  EXPECT_EQ(user->RealNameExamine, 0);
  EXPECT_EQ(user->RoleCode, QString());

  const QVariantMap row = OnlyRow();
  EXPECT_EQ(row.value("AccountNumber").toString(), kZhang);
  EXPECT_EQ(row.value("IsAutoLogin").toString(), "1");

  // The first login request must carry the typed password in plain form and the device token set
  // in `SetUp`.
  const QVariantMap sent = service->RequestsTo(kLoginPath).at(0).JsonBody();
  EXPECT_EQ(sent.value("userName").toString(), kZhang);
  EXPECT_EQ(sent.value("password").toString(), kZhangPassword);
  EXPECT_EQ(sent.value("DeviceToken").toString(), app->FDeviceTokenString);
}

// The row and the record both hold a `pbkdf2-sha256$` hash. `CheckPassword` accepts only the typed
// password: it rejects a shorter prefix and rejects the hash itself.
TEST_F(UserInformationObjectTest, TheRowAndTheRecordKeepAHashNeverTheTypedPassword) {
  Login(kZhang, kZhangPassword);

  const QString stored = OnlyRow().value("Password").toString();
  EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$")) << stored.toStdString();
  EXPECT_FALSE(stored.contains(kZhangPassword));
  EXPECT_TRUE(PasswordHash::Matches(kZhangPassword, stored));
  EXPECT_EQ(user->Password, stored);
  EXPECT_TRUE(user->CheckPassword(kZhangPassword));
  EXPECT_FALSE(user->CheckPassword(QStringLiteral("12345")));
  EXPECT_FALSE(user->CheckPassword(stored));

  // The console shows the row, without the password, its hash or the identity number.
  ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("User_table---"); }));
  // The lookarounds make the six digits count only as a whole number, so a longer digit run that
  // happens to contain them is no false hit.
  const QRegularExpression typed(QStringLiteral("(?<!\\d)%1(?!\\d)").arg(kZhangPassword));
  for (const QString& line : lines) {
    EXPECT_FALSE(typed.match(line).hasMatch()) << line.toStdString();
    EXPECT_FALSE(line.contains(stored)) << line.toStdString();
    EXPECT_FALSE(line.contains(kZhangIdentity)) << line.toStdString();
  }
}

TEST_F(UserInformationObjectTest, ACallerHandingInATypedPasswordStillGetsAHashStored) {
  // Writes the row directly with a typed password; `SaveDataToUserTable` must still store a hash
  // of it and load the record from the row.
  user->SaveDataToUserTable({{"AccountNumber", kWang}, {"Password", kWangPassword}, {"Email", "w@example.com"}, {"IsAutoLogin", 1}});

  const QString stored = OnlyRow().value("Password").toString();
  EXPECT_NE(stored, kWangPassword);
  EXPECT_TRUE(PasswordHash::Matches(kWangPassword, stored));
  EXPECT_TRUE(user->CheckPassword(kWangPassword));
  EXPECT_EQ(user->Email, QStringLiteral("w@example.com"));
}

// Logging in again to the same account keeps the row's id and the columns the reply doesn't carry.
// Logging in to another account replaces the row, so those columns start again at 0 or empty.
TEST_F(UserInformationObjectTest, SameAccountKeepsItsColumnsAnotherAccountReplacesTheRow) {
  Login(kZhang, kZhangPassword);
  user->UpdataRealNameExamineStatus(3);
  // Sets columns directly in the row of this account, to see whether the next login keeps them.
  UserTable::UpdateUserTable({{"VersionNumber", 7}, {"RoleCode", "R1"}}, kZhang);
  const int firstId = user->userid;

  Login(kZhang, kZhangPassword);
  EXPECT_EQ(user->userid, firstId);
  EXPECT_EQ(user->RealNameExamine, 3);
  EXPECT_EQ(user->VersionNumber, 7);
  EXPECT_EQ(user->RoleCode, QStringLiteral("R1"));

  Login(kWang, kWangPassword);
  const QVariantMap row = OnlyRow();
  EXPECT_EQ(row.value("AccountNumber").toString(), kWang);
  EXPECT_EQ(user->AccountNumber, kWang);
  EXPECT_EQ(user->RealNameExamine, 0);
  EXPECT_EQ(user->VersionNumber, 0);
  EXPECT_EQ(user->RoleCode, QString());
  // Nothing bound yet: the reply's nulls are left out, so the fields read empty.
  EXPECT_EQ(user->UserName, QString());
  EXPECT_TRUE(user->CheckPassword(kWangPassword));
  EXPECT_FALSE(user->CheckPassword(kZhangPassword));
}

// Seeds a row with `IsAutoLogin` 0, so the record starts logged out. The refused login must then
// clear every field, without touching the row or fetching messages.
TEST_F(UserInformationObjectTest, RefusedLoginClearsTheFieldsOfNobodyLoggedIn) {
  user->SaveDataToUserTable({{"AccountNumber", kZhang}, {"Password", kZhangPassword}, {"IsAutoLogin", 0}});
  ASSERT_FALSE(user->GetIsLogin());

  auto recorder = Login(kZhang, QStringLiteral("000000"));

  EXPECT_EQ(recorder->errors, QStringList{QStringLiteral("密码错误")});
  EXPECT_EQ(recorder->overs, 0);
  EXPECT_FALSE(user->GetIsLogin());
  ExpectCleared();
  // The stored row is not touched by a refusal.
  EXPECT_EQ(OnlyRow().value("AccountNumber").toString(), kZhang);
  EXPECT_TRUE(service->RequestsTo(kMessagesPath).empty());
}

// A refusal for another account must leave the current user's record, hash and row exactly as they
// were.
TEST_F(UserInformationObjectTest, RefusedLoginLeavesTheLoggedInUserAsTheyWere) {
  Login(kZhang, kZhangPassword);
  const QString hash = *user->Password;

  auto recorder = Login(kWang, QStringLiteral("wrong1"));

  EXPECT_EQ(recorder->errors, QStringList{QStringLiteral("密码错误")});
  EXPECT_TRUE(user->GetIsLogin());
  EXPECT_EQ(user->AccountNumber, kZhang);
  EXPECT_EQ(user->UserName, QStringLiteral("张伟"));
  EXPECT_EQ(user->Password, hash);
  EXPECT_EQ(OnlyRow().value("AccountNumber").toString(), kZhang);
}

// Each case replies with `IsSuccess` true but lacks a usable `UserName`. The login must report the
// generic failure text, store no row and make no fetch.
TEST_F(UserInformationObjectTest, ASuccessWithoutTheAccountsDataLogsNobodyIn) {
  struct Case {
    const char* name;
    QVariant data;
  };
  const Case cases[] = {
      {"no Data", QVariant()},
      {"null Data", platform::Null()},
      {"Data without UserName", QVariantMap{{"Email", "x@example.com"}, {"NameOnId", "某人"}}},
      {"Data with a null UserName", QVariantMap{{"UserName", platform::Null()}}},
      {"Data with an empty UserName", QVariantMap{{"UserName", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVariantMap reply{{"IsSuccess", true}, {"Message", "登录成功"}};
    // An invalid `QVariant` leaves the `Data` key out entirely, which is tested apart from a
    // `Data` that is present but null.
    if (c.data.isValid()) reply.insert("Data", c.data);
    service->Override(kLoginPath, platform::SimResponse::Json(reply));
    // Clears the request log so the fetch check below sees only this case's requests.
    service->ClearLog();

    auto recorder = Login(kZhang, kZhangPassword);

    EXPECT_EQ(recorder->errors, QStringList{QStringLiteral("登录失败，请稍后重试！")});
    EXPECT_EQ(recorder->overs, 0);
    EXPECT_FALSE(user->GetIsLogin());
    EXPECT_FALSE(user->AccountNumber.has_value());
    EXPECT_TRUE(UserTable::SelectFromUserTable().isEmpty());
    EXPECT_TRUE(service->RequestsTo(kMessagesPath).empty());
  }
}

// Each case logs in with an account the service doesn't know while another user is logged in. Each
// failure must deliver its own text and leave the record of the logged-in user unchanged.
TEST_F(UserInformationObjectTest, FailedRequestsTellTheScreenWhyAndKeepTheFields) {
  Login(kZhang, kZhangPassword);
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QString text;
  };
  const Case cases[] = {
      {"unknown account (500)", [] {}, QStringLiteral("账号不存在！")},
      {"other server status",
       [this] { service->Override(kLoginPath, platform::SimResponse::Text("busy", 503)); },
       QStringLiteral("网络错误，请检查网络!")},
      {"no network (-1009)", [] { platform::Reachability::SetOverride(-1); }, QStringLiteral("网络错误，请检查网络!")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    auto recorder = Login(QStringLiteral("13700137000"), QStringLiteral("whatever"));
    EXPECT_EQ(recorder->errors, QStringList{c.text});
    EXPECT_TRUE(user->GetIsLogin());
    EXPECT_EQ(user->AccountNumber, kZhang);
    // Puts reachability and the login reply back to their usual state, so the next case isn't
    // affected by this one's arrangement.
    platform::Reachability::SetOverride(2);
    service->ClearOverrides();
  }
}

// After a login, the messages are fetched with the account and device token as query parameters,
// and both replies end up stored as unread.
TEST_F(UserInformationObjectTest, LoginFetchesTheAccountsMessages) {
  Login(kZhang, kZhangPassword);

  // Storing happens when the fetch reply is handled, so this waits for both unread rows to appear
  // rather than checking at once.
  ASSERT_TRUE(RunUntil([] { return NewPushMessageTableObject::SelectFromNewPushMessageTableByIsRead(0, kZhang).size() == 2; }));
  const auto requests = service->RequestsTo(kMessagesPath);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests.at(0).Query("username"), kZhang);
  EXPECT_EQ(requests.at(0).Query("deviceToken"), app->FDeviceTokenString);
}

// Log-out clears the record but keeps the row, with its hash and `IsAutoLogin` set to 0.
// `CheckPassword` then fails, because the record holds no hash.
TEST_F(UserInformationObjectTest, LogOutClearsTheRecordAndKeepsTheRowMarked) {
  Login(kZhang, kZhangPassword);
  const QString hash = *user->Password;

  user->LoginOut();

  EXPECT_FALSE(user->GetIsLogin());
  ExpectCleared();
  EXPECT_FALSE(user->CheckPassword(kZhangPassword));
  const QVariantMap row = OnlyRow();
  EXPECT_EQ(row.value("AccountNumber").toString(), kZhang);
  EXPECT_EQ(row.value("Password").toString(), hash);
  EXPECT_EQ(row.value("IsAutoLogin").toString(), "0");

  // The session's password went with the log-out: a silent login has nothing to send.
  service->ClearLog();
  user->AutoLogin();
  Settle();
  EXPECT_TRUE(service->RequestsTo(kLoginPath).empty());
}

// `AutoLogin` resends the typed password kept from the session. It tells no delegate, so the first
// recorder still counts one success, and it leaves the stored hash as it was.
TEST_F(UserInformationObjectTest, SilentLoginUsesTheSessionPasswordAndTellsNobody) {
  auto first = Login(kZhang, kZhangPassword);
  const QString hash = *user->Password;
  service->ClearLog();

  user->AutoLogin();
  // The fetch follows the login's answer, so once it is out the login has been handled.
  ASSERT_TRUE(RunUntil([&] { return !service->RequestsTo(kMessagesPath).empty(); }));
  Settle();

  EXPECT_EQ(service->RequestsTo(kLoginPath).at(0).JsonBody().value("password").toString(), kZhangPassword);
  EXPECT_EQ(first->overs, 1);
  EXPECT_TRUE(user->GetIsLogin());
  EXPECT_EQ(user->Password, hash);
  EXPECT_EQ(OnlyRow().value("Password").toString(), hash);
}

// A refused change keeps the old hash in the row. A successful one sends both passwords as query
// parameters and stores the new hash in the row only, and the new password then works for a fresh
// login.
TEST_F(UserInformationObjectTest, PasswordChangeStoresTheNewHashOnlyOnSuccess) {
  Login(kZhang, kZhangPassword);
  const QString oldHash = *user->Password;

  auto refused = ChangePassword(kZhang, QStringLiteral("111111"), QStringLiteral("abcdef"));
  EXPECT_EQ(refused->errors, QStringList{QStringLiteral("原密码错误")});
  EXPECT_EQ(OnlyRow().value("Password").toString(), oldHash);

  auto changed = ChangePassword(kZhang, kZhangPassword, QStringLiteral("abcdef"));
  EXPECT_EQ(changed->overs, 1);
  EXPECT_TRUE(changed->errors.isEmpty());
  // `back()` takes the latest update request, which is the successful one; the refused request
  // came earlier.
  const auto request = service->RequestsTo(kUpdatePasswordPath).back();
  EXPECT_EQ(request.Query("Username"), kZhang);
  EXPECT_EQ(request.Query("oldPassword"), kZhangPassword);
  EXPECT_EQ(request.Query("newPassword"), QStringLiteral("abcdef"));

  const QString stored = OnlyRow().value("Password").toString();
  EXPECT_NE(stored, QStringLiteral("abcdef"));
  EXPECT_TRUE(PasswordHash::Matches(QStringLiteral("abcdef"), stored));
  // The record keeps the old hash until the next login (the screen logs out at once).
  EXPECT_EQ(user->Password, oldHash);
  // The new typed password must not appear in any log line, not even while the change is being
  // handled.
  for (const QString& line : lines) EXPECT_FALSE(line.contains(QStringLiteral("abcdef"))) << line.toStdString();

  user->LoginOut();
  auto again = Login(kZhang, QStringLiteral("abcdef"));
  EXPECT_EQ(again->overs, 1);
  EXPECT_TRUE(user->CheckPassword(QStringLiteral("abcdef")));
}

// When the update request is dropped, the delegate gets the network-error text and the row keeps
// the old hash.
TEST_F(UserInformationObjectTest, PasswordChangeThatCannotReachTheServiceSaysNetworkError) {
  Login(kZhang, kZhangPassword);
  const QString oldHash = OnlyRow().value("Password").toString();
  service->Override(kUpdatePasswordPath, platform::SimResponse::Dropped());

  auto recorder = ChangePassword(kZhang, kZhangPassword, QStringLiteral("abcdef"));

  EXPECT_EQ(recorder->errors, QStringList{QStringLiteral("网络错误")});
  EXPECT_EQ(OnlyRow().value("Password").toString(), oldHash);
}

// The record inside the running app: its requests cover the main screen with the loading
// overlay, and every outcome takes it away again.
class UserRecordOnTheMainScreenTest : public testing_support::MainScreenTest {
 protected:
  // Returns each visible overlay as "title/message", so a comparison catches both wrong text and
  // overlays left behind.
  static QStringList Overlays() {
    QStringList shown;
    for (platform::LoadingOverlay* overlay : platform::LoadingOverlay::VisibleOverlays())
      shown << overlay->Title() + "/" + overlay->Message();
    return shown;
  }
};

// For each outcome, the reading overlay must be up as soon as the call returns and gone once the
// delegate has answered.
TEST_F(UserRecordOnTheMainScreenTest, EveryLoginOutcomeEndsTheLoadingOverlay) {
  struct Case {
    const char* name;
    QString account;
    QString password;
    std::optional<platform::SimResponse> answer;
    bool loggedIn;
  };
  const Case cases[] = {
      {"success", kZhang, kZhangPassword, std::nullopt, true},
      {"refused", kZhang, QStringLiteral("000000"), std::nullopt, false},
      {"unknown account", QStringLiteral("13700137000"), kZhangPassword, std::nullopt, false},
      {"yes without data", kZhang, kZhangPassword,
       platform::SimResponse::Json(QVariantMap{{"IsSuccess", true}, {"Message", "登录成功"}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops any earlier case's login override; only a case with its own answer installs one.
    StandIn().ClearOverrides();
    if (c.answer) StandIn().Override(kLoginPath, *c.answer);
    auto recorder = std::make_shared<LoginRecorder>();

    User().SelectUserInfomation(c.account, c.password, recorder);
    // Checked right after the call with no loop turn in between, so the overlay is shown
    // synchronously.
    EXPECT_EQ(Overlays(), QStringList{QStringLiteral("提示/正在读取数据...")});
    ASSERT_TRUE(RunUntil([&] { return recorder->Answered(); }));
    Settle();

    EXPECT_TRUE(Overlays().isEmpty());
    EXPECT_EQ(User().GetIsLogin(), c.loggedIn);
    // Logs out so each case starts from a logged-out record.
    User().LoginOut();
  }
}

// Even a refused password change shows the submitting overlay first and removes it once the
// refusal arrives.
TEST_F(UserRecordOnTheMainScreenTest, ThePasswordChangeShowsTheSubmittingOverlay) {
  ASSERT_TRUE(LogIn());
  auto recorder = std::make_shared<PasswordRecorder>();

  User().UpdatePassword(kZhang, QStringLiteral("111111"), QStringLiteral("abcdef"), recorder);
  EXPECT_EQ(Overlays(), QStringList{QStringLiteral("提示/正在提交数据...")});
  ASSERT_TRUE(RunUntil([&] { return recorder->Answered(); }));
  Settle();

  EXPECT_TRUE(Overlays().isEmpty());
  EXPECT_EQ(recorder->errors, QStringList{QStringLiteral("原密码错误")});
}

// The login's two unread messages bring the badge to "2"; log-out must hide it.
TEST_F(UserRecordOnTheMainScreenTest, LogOutTakesTheBadgeAway) {
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(RunUntil([&] { return Main().FBadgeView()->Text() == "2"; }));

  User().LoginOut();

  EXPECT_TRUE(Main().FBadgeView()->isHidden());
}

}  // namespace
