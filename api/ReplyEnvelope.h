#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "platform/core/Error.h"

// How the office's answers become reply dictionaries and error objects. Every invoker reads
// answers through here, so the envelope and the error convention live in one place.
class ReplyEnvelope {
 public:
  // The reading of a 200/201 body.
  struct SuccessBody {
    std::optional<QVariantMap> reply;  // nothing for an empty body
    bool isText = true;                // false when the bytes are not UTF-8
  };

  static bool IsSuccessStatus(int status) { return status == 200 || status == 201; }
  // Empty text: no reply; "{...}": the object (empty when it does not parse); other text:
  // {"BackString": text}; bytes that are not UTF-8: isText false.
  static SuccessBody ReadSuccessBody(const QByteArray& body);
  // The error of any status but 200 and 201, after the status table.
  static platform::Error StatusError(int status, const QByteArray& body);

  static platform::Error NoNetwork();         // -1009 "无可用网络"
  static platform::Error ConnectionFailed();  // -1001 "网络连接失败"
  // What a failed exchange tells the caller: a refused address (-1000) "请求地址无效", anything
  // else ConnectionFailed().
  static platform::Error ConnectionError(const platform::Error& cause);

  // The body as text, or nothing when the bytes are not valid UTF-8.
  static std::optional<QString> DecodeUtf8(const QByteArray& bytes);
  // A text wrapped the way non-JSON answers reach callers.
  static QVariantMap TextWrapper(const QString& text);
};
