#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

// The action path of a request as it goes on the wire. Fixed texts get the whole-URL escaping
// the server has always seen (delimiters kept, blanks, "%", "#" and non-ASCII escaped once);
// values filled into a path or query are encoded as one component each, so "&", "=", "+", "%"
// or "#" in a value reaches the server as typed.
class MethodText {
 public:
  MethodText() = default;
  MethodText(const QString& text);  // NOLINT(google-explicit-constructor)
  MethodText(const char* text);     // NOLINT(google-explicit-constructor)

  // Fills each "%@" of the format, in order, with an already encoded argument.
  static MethodText Format(const QString& format, const QList<QByteArray>& encodedArguments);
  // Encodes text that is wire-ready already (a joined query, say).
  static MethodText FromEncoded(const QByteArray& encoded);

  // Whole-URL escaping of a text in UTF-8.
  static QByteArray EscapeWhole(const QString& text);
  // One query component or path segment.
  static QByteArray EscapeComponent(const QString& text);
  // key=value pairs joined by "&", in the dictionary's order, each key and value a component.
  static QByteArray QueryText(const QVariantMap& parameters);

  const QByteArray& Encoded() const { return encoded_; }
  bool IsEmpty() const { return encoded_.isEmpty(); }

 private:
  QByteArray encoded_;
};
