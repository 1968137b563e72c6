/*
 * Gives System its process-wide instance through ServiceSlot, with DesktopSystem as the production
 * form. Non-virtual checks stand in front of the virtual Open and Dial. OpenURL and Call both
 * filter through IsOpenable, so subclasses only see http or https addresses with a host, or tel
 * addresses with a path. Call also wraps the caller's callback so that it is dropped once the
 * guard's owner is gone.
 */
#include "platform/services/System.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/services/DesktopSystem.h"
#include "platform/services/ServiceSlot.h"

namespace platform {

System& System::Instance() { return ServiceSlot<System>::Get(); }
void System::Install(std::unique_ptr<System> system) { ServiceSlot<System>::Install(std::move(system)); }
std::unique_ptr<System> System::Production() { return std::make_unique<DesktopSystem>(); }

bool System::IsOpenable(const QUrl& url) {
  if (!url.isValid()) return false;
  // The scheme is lowercased first, so "HTTPS" passes like "https"; any other scheme, such as
  // file, falls through to false.
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
  // "tel:" with an empty number is refused.
  if (scheme == QLatin1String("tel")) return !url.path().isEmpty();
  return false;
}

bool System::OpenURL(const QUrl& url) {
  // The case-insensitive compare refuses "TEL:" as well as "tel:", even though IsOpenable accepts
  // both.
  if (!IsOpenable(url) || url.scheme().compare(QLatin1String("tel"), Qt::CaseInsensitive) == 0) {
    Log(QStringLiteral("refused to open %1").arg(url.toDisplayString()));
    return false;
  }
  return Open(url);
}

void System::Call(const QString& number, Guard guard, std::function<void(bool placed)> placed) {
  QUrl url;
  url.setScheme(QStringLiteral("tel"));
  url.setPath(number);
  // Subclasses get this wrapper, so the null check on `placed` and the guard check happen here, at
  // answer time, not in Dial.
  auto answer = [guard = std::move(guard), placed = std::move(placed)](bool taken) {
    if (placed && guard.Alive()) placed(taken);
  };
  if (!IsOpenable(url)) {
    Log(QStringLiteral("refused to dial %1").arg(url.toDisplayString()));
    // The refusal is posted rather than answered now, so even a refused call answers only after
    // Call has returned.
    RunLoop::Post({}, [answer = std::move(answer)] { answer(false); });
    return;
  }
  Dial(url, std::move(answer));
}

}  // namespace platform
