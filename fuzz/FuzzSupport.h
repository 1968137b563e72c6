#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "platform/core/Log.h"

namespace fuzz_support {

// The input as bytes; the console is silenced once (the readers log what they read).
inline QByteArray Bytes(const uint8_t* data, size_t size) {
  static const bool silenced = [] {
    platform::SetLogSink([](const QString&) {});
    return true;
  }();
  (void)silenced;
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace fuzz_support
