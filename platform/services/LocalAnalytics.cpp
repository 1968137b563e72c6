/*
 * Appends one line per start or event to a log file under Library: the local time in ISO form, a
 * tab, then the entry. The file is opened and closed on each call, so no handle is held between
 * entries.
 */
#include "platform/services/LocalAnalytics.h"

#include <QDir>
#include <QFile>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"

namespace platform {

QString LocalAnalytics::LogPath() { return LibraryFolder() + QStringLiteral("/Analytics.log"); }

void LocalAnalytics::Start(const QString& appKey, int reportPolicy, const QString& channelId) {
  Append(QStringLiteral("start\t%1\t%2\t%3").arg(appKey).arg(reportPolicy).arg(channelId));
}

void LocalAnalytics::Event(const QString& eventId) { Append(QStringLiteral("event\t") + eventId); }

void LocalAnalytics::Append(const QString& entry) {
  QFile file(LogPath());
  // The Library folder is made first so the first entry can create the file.
  QDir().mkpath(QFileInfo(file).absolutePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
    Log(QStringLiteral("analytics log not writable: %1").arg(file.errorString()));
    return;
  }
  // Owner-only permissions are applied on every append.
  RestrictToOwner(file.fileName());
  const QString line = Clock::Now().toString(Qt::ISODate) + QLatin1Char('\t') + entry + QLatin1Char('\n');
  file.write(line.toUtf8());
}

}  // namespace platform
