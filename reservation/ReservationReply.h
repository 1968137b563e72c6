#pragma once

#include <QString>
#include <QVariantMap>

namespace platform {
struct Error;
}  // namespace platform

// What every reservation screen does around a request: the "提示" overlay while it runs, the
// "提示" alert for a refused reply or a failed request, and the two values each request carries
// ("UserName" = the login mobile number, "MachineId" = the push device token).
class ReservationReply {
 public:
  ReservationReply() = delete;

  static void Begin(const QString& waitingText);
  static void End();
  // An alert "提示" with the text and "确定".
  static void Alert(const QString& message);
  // Ends the overlay; a refused reply ("IsSuccess" false) shows its "Message". True when the reply
  // may be used.
  static bool Accepted(const QVariantMap& reply);
  // Ends the overlay and shows the error's "error" text; an empty error shows nothing.
  static void Failed(const platform::Error& error);

  static QString UserName();
  static QString MachineId();
  // "UserName" and "MachineId" with `more`.
  static QVariantMap WithUser(QVariantMap more);
};
