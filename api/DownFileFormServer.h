#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>

class QThread;

// Fetches one file below the base address on a worker thread and stores it in Library's
// advertising folder, telling nobody: the caller finds the file by name later. Create it with
// std::make_shared; the worker keeps it alive until the download has ended.
class DownFileFormServer : public std::enable_shared_from_this<DownFileFormServer> {
 public:
  // The worker of the running download (null once it has ended and been cleaned up).
  QPointer<QThread> thread;

  // path: below the base address; fileName: a plain file name (see platform::ServerFilePath).
  // Returns at once.
  void DownFileWithURL(const QString& path, const QString& fileName);

  // Downloads started in this process (scripted runs and tests tell "none started" from "none
  // arrived yet").
  static int StartedCount();

  // The worker's body; "AUrl" is the whole address here, "AFileName" the file name.
  static void downloadImage(const QVariantMap& arguments);
};
