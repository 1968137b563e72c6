/*
 * Routes an address leaving the app by its scheme. For a tel: address the number is extracted and
 * handed to PhoneCall; every other scheme goes to the system's URL opener.
 */
#include "shell/OutsideAddress.h"

#include "platform/services/System.h"
#include "shell/PhoneCall.h"

namespace {

// "tel:0990-12345678" keeps the number as the address's path, "tel://0990-12345678" as its host.
QString NumberOf(const QUrl& url) {
  QString number = QUrl::fromPercentEncoding(url.authority(QUrl::FullyEncoded).toUtf8()) + url.path(QUrl::FullyDecoded);
  while (number.startsWith(QLatin1Char('/'))) number.remove(0, 1);
  while (number.endsWith(QLatin1Char('/'))) number.chop(1);
  return number;
}

}  // namespace

void OutsideAddress::Open(const QUrl& url) {
  // The scheme is compared case-insensitively, so "TEL:" dials as well.
  if (url.scheme().compare(QLatin1String("tel"), Qt::CaseInsensitive) == 0)
    PhoneCall::Dial(NumberOf(url));
  else
    platform::System::Instance().OpenURL(url);
}
