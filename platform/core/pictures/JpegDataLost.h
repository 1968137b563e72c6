#pragma once

#include <QLoggingCategory>
#include <QtMessageHandler>
#include <atomic>

namespace platform::pictures {

// Whether libjpeg, decoding on this thread while one is alive, warned that some of the picture's
// data were lost: they ended early or broke, and it filled in the rest (grey, or whatever the
// broken codes gave) and answered a picture all the same. It warns only through Qt's log, under
// the category below, so its messages are watched for: the category's warnings are kept on
// whatever the log's rules say, and shown only where the rules show them. Other warnings lose
// nothing (bytes to skip before a marker, an unknown revision).
class JpegDataLost {
 public:
  JpegDataLost();
  ~JpegDataLost();
  JpegDataLost(const JpegDataLost&) = delete;
  JpegDataLost& operator=(const JpegDataLost&) = delete;
  bool operator()() const { return lost_; }

 private:
  static void Filter(QLoggingCategory* category);
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

  static inline QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
  static inline QtMessageHandler previousHandler_ = nullptr;
  static inline std::atomic<bool> shown_{true};
  static inline thread_local JpegDataLost* watching_ = nullptr;
  bool lost_ = false;
};

}  // namespace platform::pictures
