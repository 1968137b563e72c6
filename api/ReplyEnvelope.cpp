/*
 * Turns the office's answer bodies and transport failures into reply dictionaries or
 * platform::Error values. A status error takes its domain and text source from the first matching
 * row of kStatusRules. Every error carries its shown text under "error" and the status or failure
 * code as its code.
 */
#include "api/ReplyEnvelope.h"

#include <QStringDecoder>

#include "platform/core/Values.h"

namespace {

const char* const kSystemError = "系统出错";
const char* const kErrorNotice = "错误提示";
const char* const kServerError = "服务器出错";

// Where the shown text of a status error comes from.
enum class TextSource { MessageMember, WholeBody, ServerError };

struct StatusRule {
  int status;  // 0: every status not listed
  const char* domain;
  TextSource source;
};

// Rows are tried in order and the status-0 row matches any status, so it must stay last. A 404
// matches no listed row and ends there, with the kSystemError domain and the kServerError text.
const StatusRule kStatusRules[] = {
    {417, kErrorNotice, TextSource::MessageMember},
    {302, kErrorNotice, TextSource::MessageMember},
    {400, kSystemError, TextSource::WholeBody},
    {0, kSystemError, TextSource::ServerError},
};

QString ShownText(TextSource source, const QByteArray& body) {
  // A body without the expected text still gets something to show.
  const QString fallback = QString::fromUtf8(kServerError);
  switch (source) {
    case TextSource::MessageMember: {
      // A body that is not a JSON object, or that lacks a non-empty "Message", shows the fallback.
      const QVariant message = platform::ParseJson(body).toMap().value(QStringLiteral("Message"));
      const QString text = platform::TextOf(message);
      return text.isEmpty() ? fallback : text;
    }
    case TextSource::WholeBody:
      return ReplyEnvelope::DecodeUtf8(body).value_or(fallback);
    case TextSource::ServerError:
      return fallback;
  }
  return fallback;
}

platform::Error MakeError(const char* domain, int code, const QString& text) {
  return platform::Error{QString::fromUtf8(domain), code, {{QStringLiteral("error"), text}}};
}

}  // namespace

std::optional<QString> ReplyEnvelope::DecodeUtf8(const QByteArray& bytes) {
  // The decoder flags any invalid sequence, so partly valid bytes give nothing rather than text
  // with replacement characters.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

QVariantMap ReplyEnvelope::TextWrapper(const QString& text) { return {{QStringLiteral("BackString"), text}}; }

ReplyEnvelope::SuccessBody ReplyEnvelope::ReadSuccessBody(const QByteArray& body) {
  const std::optional<QString> text = DecodeUtf8(body);
  if (!text) return {std::nullopt, false};
  if (text->isEmpty()) return {std::nullopt, true};
  // Only a leading "{" counts, so a JSON array or a body starting with whitespace is wrapped as
  // text.
  if (text->startsWith(QLatin1Char('{'))) return {platform::ParseJson(body).toMap(), true};
  return {TextWrapper(*text), true};
}

platform::Error ReplyEnvelope::StatusError(int status, const QByteArray& body) {
  for (const StatusRule& rule : kStatusRules) {
    if (rule.status == status || rule.status == 0) return MakeError(rule.domain, status, ShownText(rule.source, body));
  }
  return MakeError(kSystemError, status, QString::fromUtf8(kServerError));
}

platform::Error ReplyEnvelope::NoNetwork() { return MakeError(kSystemError, -1009, QStringLiteral("无可用网络")); }

platform::Error ReplyEnvelope::ConnectionFailed() {
  return MakeError(kSystemError, -1001, QStringLiteral("网络连接失败"));
}

platform::Error ReplyEnvelope::ConnectionError(const platform::Error& cause) {
  // Only the cause's code is read; its domain and texts are dropped.
  if (cause.code == -1000) return MakeError(kSystemError, -1000, QStringLiteral("请求地址无效"));
  return ConnectionFailed();
}
