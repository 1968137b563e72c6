#include "shell/OutsideAddress.h"

#include "platform/services/System.h"
#include "shell/PhoneCall.h"

void OutsideAddress::Open(const QUrl& url) {
  if (url.scheme().compare(QLatin1String("tel"), Qt::CaseInsensitive) == 0)
    PhoneCall::Dial(url.path());
  else
    platform::System::Instance().OpenURL(url);
}
