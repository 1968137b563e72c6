#pragma once

#include <QStringList>

#include "platform/core/Log.h"

namespace testing_support {

// The console lines logged while it lives. The console goes back to stderr when it goes, so a
// line logged later (an answer that arrives after the test) never reaches a list that is gone.
class CapturedConsole {
 public:
  CapturedConsole() {
    platform::SetLogSink([this](const QString& line) { lines << line; });
  }
  ~CapturedConsole() { platform::SetLogSink(nullptr); }
  CapturedConsole(const CapturedConsole&) = delete;
  CapturedConsole& operator=(const CapturedConsole&) = delete;

  QStringList lines;
};

}  // namespace testing_support
