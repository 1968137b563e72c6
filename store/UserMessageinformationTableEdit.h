#pragma once

#include <QString>
#include <functional>
#include <optional>

// Composes the examination messages of UserMessage_table: one message per user, message type
// and plate, replaced as the binding moves through its states.
class UserMessageinformationTableEdit {
 public:
  // itemName names what was bound; type 2 messages name the plate. An absent old plate means
  // the message's own plate.
  static void LoadBindingData(const QString& itemName, int type, const QString& plateNumber, int bandingStatus,
                              const std::optional<QString>& oldPlateNumber = std::nullopt);
  static void SaveReservationData(const QString& messageContent, const QString& messageId);
  static void SavePushReservation(int userid, int messageType, const QString& messageContent, const QString& messageId,
                                  const QString& dataTime);

  // Where the logged-in user's userid comes from. By default: the stored user row while it is
  // logged in (IsAutoLogin 1), else -1. The user record may install its own.
  static void SetLoggedInUserIDProvider(std::function<int()> provider);
};
