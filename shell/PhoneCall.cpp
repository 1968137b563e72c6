#include "shell/PhoneCall.h"

#include "platform/services/System.h"
#include "platform/ui/AlertView.h"

bool PhoneCall::Dial(const QString& number) {
  if (platform::System::Instance().Call(number)) return true;
  (new platform::AlertView(QStringLiteral("提示"), QStringLiteral("当前设备不能拨打电话，请用手机拨打%1").arg(number), nullptr,
                           {QStringLiteral("确定")}))
      ->Show();
  return false;
}
