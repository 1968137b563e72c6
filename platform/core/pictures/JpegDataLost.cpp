/*
 * Installs one logging filter and one message handler for the whole process, each chained to the
 * one it replaces. The filter forces warnings of the JPEG category on, after noting in `shown_`
 * whether the rules had them on. The handler flags data lost on the watcher of the calling thread.
 * It passes JPEG messages on only when `shown_` is set.
 */
#include "platform/core/pictures/JpegDataLost.h"

#include <QLatin1String>
#include <QString>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>

namespace platform::pictures {

namespace {

constexpr char kCategory[] = "qt.gui.imageio.jpeg";
bool IsJpeg(const char* category) { return category && std::strcmp(category, kCategory) == 0; }

}  // namespace

JpegDataLost::JpegDataLost() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    // The previous filter runs first, so `shown_` records what its rules decided before warnings
    // are forced on.
    previousFilter_ = QLoggingCategory::installFilter(Filter);
    previousHandler_ = qInstallMessageHandler(Handle);
  });
  // The watcher is per thread; the latest one constructed on a thread is the one flagged.
  watching_ = this;
}

JpegDataLost::~JpegDataLost() { watching_ = nullptr; }

void JpegDataLost::Filter(QLoggingCategory* category) {
  if (previousFilter_) previousFilter_(category);
  if (!IsJpeg(category->categoryName())) return;
  shown_ = category->isWarningEnabled();
  category->setEnabled(QtWarningMsg, true);
}

void JpegDataLost::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (IsJpeg(context.category)) {
    if (watching_ && type == QtWarningMsg) {
      static const QLatin1String kLost[] = {QLatin1String("Premature end of JPEG file"), QLatin1String("premature end of data segment"),
                                            QLatin1String("bad Huffman code"), QLatin1String("instead of RST")};
      watching_->lost_ = watching_->lost_ || std::any_of(std::begin(kLost), std::end(kLost),
                                                         [&](QLatin1String lost) { return message.contains(lost); });
    }
    // Other categories always reach the previous handler.
    if (!shown_) return;
  }
  previousHandler_(type, context, message);
}

}  // namespace platform::pictures
