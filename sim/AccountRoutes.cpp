/*
 * Simulates the office's account endpoints: login, registration, activation by code, password
 * change, counts of a user's open items, a uniqueness check and a user fetch. Each route reads its
 * query or JSON body, works on the shared SimState and answers through OfficeReply. Registration
 * and activation refusals add an ErrorCode. An account that is registered but not activated counts
 * as missing for login-free lookups and may be registered again.
 */
#include <QRegularExpression>

#include "sim/SimRoutes.h"
#include "sim/SimState.h"

namespace platform {

namespace {

// Each field here is always present in the login record, with Null() when the personal information
// lacks it.
const char* const kRecordFields[] = {"NameOnId",   "PapersNumber", "BloodTypeName",    "TelephoneNumber",
                                     "ProvinceName", "CityName",   "SubdivisionName",  "Address",
                                     "LinkmanName", "LinkmanTelephone", "Relation",    "PapersFrontImgUrl",
                                     "PapersBackImgUrl", "HoldPapersImgUrl"};

// A mobile number is "1" and then ten digits, 11 in all. A 12-digit or letter-bearing text fails.
bool IsMobileNumber(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^1\\d{10}$"));
  return pattern.match(text).hasMatch();
}

// The user record that login hands back: account data plus the personal information, whose
// members are null until the user has submitted it.
QVariantMap UserRecord(SimState& state, const SimState::Account& account) {
  QVariantMap record{{"UserName", account.userName}, {"Email", account.email}};
  // Personal data counts only once its binding state is above 0, that is, submitted. Before that
  // every field below is null.
  const bool hasPersonal = state.HasPersonal(account.userName) && state.Personal(account.userName).state > 0;
  const QVariantMap values = hasPersonal ? state.Personal(account.userName).values : QVariantMap();
  for (const char* field : kRecordFields) {
    const QString key = QString::fromLatin1(field);
    record.insert(key, values.contains(key) ? values.value(key) : Null());
  }
  const QVariantMap papersTypes = state.Data(QStringLiteral("accounts")).value(QStringLiteral("PapersTypes")).toMap();
  // PapersTypeId is looked up in the sample data's PapersTypes map. An unknown id, or no personal
  // data, gives null.
  record.insert("PapersTypeName", hasPersonal ? papersTypes.value(TextOf(values.value(QStringLiteral("PapersTypeId"))), Null()) : Null());
  record.insert("BandingId", account.id);
  return record;
}

SimResponse Refused(const QString& message, int errorCode) {
  return OfficeReply(false, message, Null(), {{"ErrorCode", errorCode}});
}

}  // namespace

void InstallAccountRoutes(OfficeService& service, const SimStatePtr& state) {
  // The login screen posts JSON; the older query form of the same action still answers.
  RouteMethods(service, "GET,POST", "/api/AccountApi/Login", [state](const SimRequest& r) {
    // GET reads the query and POST reads the JSON body, with the same key names in both.
    const bool post = r.method == "POST";
    const QVariantMap body = post ? r.JsonBody() : QVariantMap();
    auto value = [&](const char* key) { return post ? TextOf(body.value(QLatin1String(key))) : r.Query(QLatin1String(key)); };
    SimState::Account* account = state->FindAccount(value("userName"));
    // An unknown account is a server error: the login screen tells it apart by the status.
    if (!account) return SimResponse::Json(QVariantMap{{"Message", QStringLiteral("账号不存在")}}, 500);
    if (!account->active) return OfficeReply(false, QStringLiteral("账号尚未激活，请先完成手机验证"));
    if (!SimState::PasswordMatches(*account, value("password"))) return OfficeReply(false, QStringLiteral("密码错误"));
    // The device token is stored only by the JSON login.
    if (post) account->deviceToken = value("DeviceToken");
    return OfficeReply(true, QStringLiteral("登录成功"), UserRecord(*state, *account));
  });

  RouteMethods(service, "POST", "/api/AccountApi/RegisterUser", [state](const SimRequest& r) {
    const QVariantMap body = r.JsonBody();
    const QString userName = TextOf(body.value(QStringLiteral("UserName")));
    const QString password = TextOf(body.value(QStringLiteral("Password")));
    const QString email = TextOf(body.value(QStringLiteral("Email")));
    // The checks run in order and the first one that fails answers. Codes: 1001 for the phone
    // number, 1002 for the email, 1003 for the password.
    if (!IsMobileNumber(userName)) return Refused(QStringLiteral("手机号码格式不正确"), 1001);
    // Only an active account blocks the number. An unactivated one falls through to AddAccount
    // again.
    if (const auto* existing = state->FindAccount(userName); existing && existing->active)
      return Refused(QStringLiteral("该手机号已注册"), 1001);
    if (!email.contains(QLatin1Char('@'))) return Refused(QStringLiteral("邮箱格式不正确"), 1002);
    if (state->EmailTaken(email, userName)) return Refused(QStringLiteral("该邮箱已被注册"), 1002);
    if (password.size() < 6) return Refused(QStringLiteral("密码长度不能少于6位"), 1003);
    SimState::Account& account = state->AddAccount(userName, password, email, false);
    account.deviceToken = TextOf(body.value(QStringLiteral("DeviceToken")));
    return OfficeReply(true, QStringLiteral("注册信息已提交，请获取验证码"), Null(), {{"ErrorCode", 0}});
  });

  // Only reports that a code was sent. ActivationAccount compares against state->ValidateCode(),
  // which is one value for all accounts.
  RouteMethods(service, "GET", "/api/AccountApi/GetValidateCode", [state](const SimRequest& r) {
    const SimState::Account* account = state->FindAccount(r.Query(QStringLiteral("UserName")));
    if (!account) return OfficeReply(false, QStringLiteral("请先提交注册信息"));
    if (account->active) return OfficeReply(false, QStringLiteral("该账号已激活，请直接登录"));
    return OfficeReply(true, QStringLiteral("验证码已发送至%1").arg(account->userName));
  });

  RouteMethods(service, "GET", "/api/AccountApi/ActivationAccount", [state](const SimRequest& r) {
    SimState::Account* account = state->FindAccount(r.Query(QStringLiteral("UserName")));
    if (!account) return Refused(QStringLiteral("请先提交注册信息"), 1001);
    if (account->active) return Refused(QStringLiteral("该账号已激活，请直接登录"), 1001);
    if (r.Query(QStringLiteral("validateCode")) != state->ValidateCode())
      return Refused(QStringLiteral("验证码错误"), 1004);
    account->active = true;
    // Activation is what puts the welcome message into the user's messages.
    state->AddMessage(account->userName, QStringLiteral("注册成功"),
                      QStringLiteral("欢迎使用车管所手机客户端，完成实名认证后即可网上办理业务。"));
    return OfficeReply(true, QStringLiteral("激活成功"), Null(), {{"ErrorCode", 0}});
  });

  RouteMethods(service, "GET", "/api/AccountApi/UpdatePassword", [state](const SimRequest& r) {
    // This route reads the user from the "Username" key, unlike its neighbours.
    SimState::Account* account = state->FindAccount(r.Query(QStringLiteral("Username")));
    if (!account || !account->active) return OfficeReply(false, QStringLiteral("账号不存在"));
    if (!SimState::PasswordMatches(*account, r.Query(QStringLiteral("oldPassword"))))
      return OfficeReply(false, QStringLiteral("原密码错误"));
    const QString newPassword = r.Query(QStringLiteral("newPassword"));
    if (newPassword.size() < 6) return OfficeReply(false, QStringLiteral("新密码长度不能少于6位"));
    SimState::SetPassword(*account, newPassword);
    return OfficeReply(true, QStringLiteral("密码修改成功"));
  });

  RouteMethods(service, "GET", "/api/UserBusinessApi/GetNewChangeCount", [state](const SimRequest& r) {
    const QString userName = r.Query(QStringLiteral("userName"));
    // A business counts when its StateId is in the sample data's NotHandledStates list. A booking
    // counts only with StateId 2.
    const QVariantList open = state->Data(QStringLiteral("business")).value(QStringLiteral("NotHandledStates")).toList();
    int businessCount = 0;
    for (const QVariantMap& business : state->Businesses()) {
      if (TextOf(business.value(QStringLiteral("UserName"))) == userName &&
          open.contains(IntValue(business.value(QStringLiteral("StateId")))))
        ++businessCount;
    }
    int bookCount = 0;
    for (const QVariantMap& booking : state->Bookings()) {
      if (TextOf(booking.value(QStringLiteral("UserName"))) == userName && IntValue(booking.value(QStringLiteral("StateId"))) == 2)
        ++bookCount;
    }
    return OfficeReply(true, QString(), Null(), {{"BusinessCount", businessCount}, {"BookCount", bookCount}});
  });

  RouteMethods(service, "GET", "/api/AccountApi/CheckForUniqueUser", [state](const SimRequest& r) {
    // Takes "userName" when present, otherwise "UserName". A missing key gives whatever Query
    // returns for it.
    const QString userName = r.HasQuery(QStringLiteral("userName")) ? r.Query(QStringLiteral("userName")) : r.Query(QStringLiteral("UserName"));
    const SimState::Account* account = state->FindAccount(userName);
    // The data is the bool itself. The reply is always a success, with a message only when the
    // number is taken by an active account.
    const bool unique = !account || !account->active;
    return OfficeReply(true, unique ? QString() : QStringLiteral("该手机号已注册"), unique);
  });

  RouteMethods(service, "GET", "/api/AccountApi/DeepFetchUser", [state](const SimRequest& r) {
    const QString userName = r.HasQuery(QStringLiteral("userName")) ? r.Query(QStringLiteral("userName")) : r.Query(QStringLiteral("UserName"));
    const SimState::Account* account = state->FindAccount(userName);
    if (!account || !account->active) return OfficeReply(false, QStringLiteral("账号不存在"));
    return OfficeReply(true, QString(), UserRecord(*state, *account));
  });
}

}  // namespace platform
