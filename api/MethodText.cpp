/*
 * Turns action texts and parameter dictionaries into the escaped bytes of a request address. Fixed
 * format text gets the whole-URL escaping, while filled-in values arrive already encoded, and keys
 * and values are escaped as single components.
 */
#include "api/MethodText.h"

#include <QUrl>

#include "platform/core/Values.h"

MethodText::MethodText(const QString& text) : encoded_(EscapeWhole(text)) {}

MethodText::MethodText(const char* text) : MethodText(QString::fromUtf8(text)) {}

MethodText MethodText::Format(const QString& format, const QList<QByteArray>& encodedArguments) {
  MethodText result;
  const QStringList pieces = format.split(QStringLiteral("%@"));
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    result.encoded_ += EscapeWhole(pieces[i]);
    // Only a piece followed by "%@" takes an argument, and surplus arguments are dropped. For
    // example, "a/%@/b/%@" with one argument gives "a/<arg>/b/".
    if (i + 1 < pieces.size() && i < encodedArguments.size()) result.encoded_ += encodedArguments[i];
  }
  return result;
}

MethodText MethodText::FromEncoded(const QByteArray& encoded) {
  MethodText result;
  result.encoded_ = encoded;
  return result;
}

QByteArray MethodText::EscapeWhole(const QString& text) {
  // Letters, digits and - . _ ~ are never escaped; these delimiters stay as well.
  return QUrl::toPercentEncoding(text, QByteArrayLiteral("!$&'()*+,/:;=?@"));
}

QByteArray MethodText::EscapeComponent(const QString& text) { return QUrl::toPercentEncoding(text); }

QByteArray MethodText::QueryText(const QVariantMap& parameters) {
  QByteArray query;
  for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
    if (!query.isEmpty()) query += '&';
    // The full escaping turns "&", "=", "+" and "/" in a key or value into percent codes, so they
    // cannot split the query.
    query += EscapeComponent(it.key()) + '=' + EscapeComponent(platform::TextOf(it.value()));
  }
  return query;
}
