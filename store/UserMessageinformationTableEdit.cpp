/*
 * Writes the logged-in user's notices into UserMessage_table. A binding status picks a fixed text,
 * which is filled with the item name and, for plate messages, the plate number. The row is then
 * replaced, updated or left alone, depending on what is already stored for the same user, type and
 * plate. Reservation and pushed messages are inserted as new rows. The user id comes from an
 * installed provider or, without one, from the auto-login row of User_table.
 */
#include "store/UserMessageinformationTableEdit.h"

#include <QDateTime>
#include <QVariantMap>

#include "platform/core/RunLoop.h"
#include "store/StoreTable.h"
#include "store/UserMessageinformationTableObject.h"
#include "store/UserTable.h"

namespace {

struct StatusTexts {
  const char* plain;  // %1 = item name
  const char* plate;  // %1 = plate number, %2 = item name
};

// Indexed by the binding status 0 to 4.
const StatusTexts kStatusTexts[] = {
    {"您已经成功修改的%1信息正在审核中，请耐心等待！", "您已经成功修改车牌号为:%1的%2信息正在审核中，请耐心等待！"},
    {"您提交的%1信息正在审核中，请耐心等待！", "您提交的车牌号为:%1的%2信息正在审核中，请耐心等待！"},
    {"您好！您提交的%1认证信息未通过审核，请重新修改并提交.",
     "您好！您提交的车牌号为:%1的%2认证信息未通过审核，请重新修改并提交."},
    {"您已经成功绑定%1信息! 登陆后即可使用相关功能", "您已经成功绑定车牌号为:%1的%2信息! 登陆后即可使用相关功能"},
    {"您好！您提交的%1认证信息已经注销,请重新提交.", "您好！您提交的车牌号为:%1的%2认证信息已经注销,请重新提交."},
};
constexpr int kPlateMessageType = 2;
constexpr int kReservationMessageType = 5;

// The first user row whose IsAutoLogin reads 1 wins. No such row gives -1; a row without userid
// gives 0.
int StoredLoggedInUserID() {
  for (const QVariantMap& row : UserTable::SelectFromUserTable()) {
    if (StoreTable::IntegerValue(row.value(QStringLiteral("IsAutoLogin"))) == 1) {
      return StoreTable::IntegerValue(row.value(QStringLiteral("userid")));
    }
  }
  return -1;
}

// A function-local static, so the provider is empty until SetLoggedInUserIDProvider runs.
std::function<int()>& Provider() {
  static std::function<int()> provider;
  return provider;
}

// With no provider installed, User_table is read on every call.
int LoggedInUserID() { return Provider() ? Provider()() : StoredLoggedInUserID(); }

// "yyyy-MM-dd hh:mm:ss" with the hour on the 12-hour clock and no AM/PM mark.
QString ReceiveTimeNow() {
  const QDateTime now = platform::Clock::Now().toLocalTime();
  // 13:05 gives hour 1, written "01". Midnight and noon both give 0, which becomes 12.
  int hour = now.time().hour() % 12;
  if (hour == 0) hour = 12;
  return now.toString(QStringLiteral("yyyy-MM-dd ")) + QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')) +
         now.toString(QStringLiteral(":mm:ss"));
}

void InsertMessage(int userid, int messageType, const QString& content, const QString& plateNumber,
                   const QString& receiveTime) {
  // Ensures the table exists, since callers may write before anything else has created it.
  UserMessageinformationTableObject::CreateMessageinformationTable();
  // IsRead goes in as the text "0"; InsertFields binds it through IntegerValue as 0. Every
  // inserted message starts at AuditStatus 1.
  UserMessageinformationTableObject::InsertIntoMessageinformationTable({
      {QStringLiteral("userid"), userid},
      {QStringLiteral("MessageType"), messageType},
      {QStringLiteral("IsRead"), QStringLiteral("0")},
      {QStringLiteral("AuditStatus"), 1},
      {QStringLiteral("MessageContent"), content},
      {QStringLiteral("PlateNumber"), plateNumber},
      {QStringLiteral("ReceiveTime"), receiveTime},
  });
}

}  // namespace

void UserMessageinformationTableEdit::SetLoggedInUserIDProvider(std::function<int()> provider) {
  Provider() = std::move(provider);
}

void UserMessageinformationTableEdit::LoadBindingData(const QString& itemName, int type, const QString& plateNumber,
                                                      int bandingStatus, const std::optional<QString>& oldPlateNumber) {
  UserMessageinformationTableObject::CreateMessageinformationTable();
  // Status 0 to 4 indexes kStatusTexts; any other value writes nothing and leaves only the table
  // creation behind.
  if (bandingStatus < 0 || bandingStatus > 4) return;

  const StatusTexts& texts = kStatusTexts[bandingStatus];
  const bool plateForm = type == kPlateMessageType;
  // Messages of other types are keyed by the plate "0", so there is one per user and type.
  const QString plate = plateForm ? plateNumber : QStringLiteral("0");
  QVariantMap message{
      {QStringLiteral("IsRead"), QStringLiteral("0")},
      {QStringLiteral("AuditStatus"), bandingStatus},
      {QStringLiteral("MessageContent"), plateForm ? QString::fromUtf8(texts.plate).arg(plateNumber, itemName)
                                                   : QString::fromUtf8(texts.plain).arg(itemName)},
      {QStringLiteral("PlateNumber"), plate},
      {QStringLiteral("ReceiveTime"), ReceiveTimeNow()},
  };
  const int userid = LoggedInUserID();

  // For status 1, the delete and then the insert leave exactly one row for this (userid, type,
  // plate).
  if (bandingStatus == 1) {
    // A new submission replaces whatever message this binding had.
    message.insert(QStringLiteral("userid"), userid);
    message.insert(QStringLiteral("MessageType"), type);
    UserMessageinformationTableObject::DeleteFromMessageinformationTable(userid, type, plate);
    UserMessageinformationTableObject::InsertIntoMessageinformationTable(message);
    return;
  }

  const QList<QVariantMap> rows =
      UserMessageinformationTableObject::SelectFromMessageIsReadInformationTable(userid, type, plate);
  // Only the newest matching row is checked. Repeating its status changes nothing, so the receive
  // time is not refreshed either.
  if (!rows.isEmpty() && StoreTable::IntegerValue(rows.last().value(QStringLiteral("AuditStatus"))) == bandingStatus) {
    return;  // already told
  }
  // Only the five fields UpdateFields lists are written, so the missing userid and MessageType
  // entries do not matter. The row is found under the old plate and moved to `plate`. If no row
  // exists for that key, the update touches none and nothing is inserted.
  UserMessageinformationTableObject::UpdateMessageContentFromMessageinformationTable(message, userid, type,
                                                                                     oldPlateNumber.value_or(plate));
}

void UserMessageinformationTableEdit::SaveReservationData(const QString& messageContent, const QString& messageId) {
  // The message id is stored in the PlateNumber column.
  InsertMessage(LoggedInUserID(), kReservationMessageType, messageContent, messageId, ReceiveTimeNow());
}

void UserMessageinformationTableEdit::SavePushReservation(int userid, int messageType, const QString& messageContent,
                                                          const QString& messageId, const QString& dataTime) {
  // The caller's time text is stored as given, without the 12-hour formatting of ReceiveTimeNow.
  InsertMessage(userid, messageType, messageContent, messageId, dataTime);
}
