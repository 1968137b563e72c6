/*
 * Resolves a named setting from the environment, then from the top-level dict of the property list
 * in the home folder, then from the caller's fallback. The two named settings tidy the text they
 * find before returning it.
 */
#include "platform/core/Settings.h"

#include <QVariantMap>

#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"

namespace platform {

QString Settings::FilePath() { return HomeFolder() + QStringLiteral("/Settings.plist"); }

QString Settings::Value(const QString& name, const QString& fallback) {
  const QByteArray env = qgetenv(name.toUtf8().constData());
  // A variable that is set but empty counts as unset, so the file or the fallback still applies.
  if (!env.isEmpty()) return QString::fromUtf8(env);
  if (const auto file = ReadPlist(FilePath())) {
    const QVariantMap map = file->toMap();
    // A value of another type goes through TextOf, so a number 8080 in the file reads as "8080".
    if (map.contains(name)) return TextOf(map.value(name));
  }
  return fallback;
}

QString Settings::ConfigHost() {
  QString host = Value(QStringLiteral("VEHICLE_OFFICE_CONFIG_HOST"), QStringLiteral(VO_DEFAULT_CONFIG_HOST));
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host;
}

QString Settings::ServiceHotline() {
  return Value(QStringLiteral("VEHICLE_OFFICE_HOTLINE"), QStringLiteral(VO_DEFAULT_HOTLINE)).trimmed();
}

}  // namespace platform
