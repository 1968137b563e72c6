// Method texts: escaping, filling "%@" with values, and the dot-segment check of the result.
#include <cstddef>
#include <cstdint>

#include <QUrl>

#include "api/InvokerBase.h"
#include "api/MethodText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzz_support::Bytes(data, size);
  // The first line is the format, the rest the values, one per line.
  const QList<QByteArray> lines = bytes.split('\n');
  QList<QByteArray> values;
  for (qsizetype i = 1; i < lines.size(); ++i) values.append(MethodText::EscapeComponent(QString::fromUtf8(lines[i])));
  const MethodText text = MethodText::Format(QString::fromUtf8(lines.value(0)), values);
  const QByteArray address = "http://127.0.0.1:1/api/" + text.Encoded();
  InvokerBase::HasDotSegment(QUrl::fromEncoded(address, QUrl::StrictMode));
  MethodText::QueryText({{QString::fromUtf8(lines.value(0)), QString::fromUtf8(bytes)}});
  return 0;
}
