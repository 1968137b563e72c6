#include "platform/services/System.h"

#include "platform/core/Log.h"
#include "platform/services/DesktopSystem.h"
#include "platform/services/ServiceSlot.h"

namespace platform {

System& System::Instance() { return ServiceSlot<System>::Get(); }
void System::Install(std::unique_ptr<System> system) { ServiceSlot<System>::Install(std::move(system)); }
std::unique_ptr<System> System::Production() { return std::make_unique<DesktopSystem>(); }

bool System::IsOpenable(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
  if (scheme == QLatin1String("tel")) return !url.path().isEmpty();
  return false;
}

bool System::OpenURL(const QUrl& url) {
  if (!IsOpenable(url)) {
    Log(QStringLiteral("refused to open %1").arg(url.toDisplayString()));
    return false;
  }
  return Open(url);
}

bool System::Call(const QString& number) {
  QUrl url;
  url.setScheme(QStringLiteral("tel"));
  url.setPath(number);
  return OpenURL(url);
}

}  // namespace platform
