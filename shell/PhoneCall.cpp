/*
 * Dials a number through the system and shows a one-button alert in two cases: when the trimmed
 * number is empty, or when the system reports that the call was not placed.
 */
#include "shell/PhoneCall.h"

#include "platform/services/System.h"
#include "platform/ui/AlertView.h"

namespace {

void Tell(const QString& message) {
  (new platform::AlertView(QStringLiteral("提示"), message, nullptr, {QStringLiteral("确定")}))->Show();
}

}  // namespace

void PhoneCall::Dial(const QString& number) {
  // Trimming first means a number made only of spaces counts as none.
  const QString dialled = number.trimmed();
  if (dialled.isEmpty()) {
    Tell(QString::fromUtf8(kNoNumberText));
    return;
  }
  // Only the number is captured, by value, for the later answer.
  platform::System::Instance().Call(dialled, {}, [dialled](bool placed) {
    if (!placed) Tell(QStringLiteral("当前设备不能拨打电话，请用手机拨打%1").arg(dialled));
  });
}
