#include "store/SQLStatement.h"

#include "platform/core/Values.h"

SQLStatement& SQLStatement::Bind(const QVariant& value) {
  values_.append(value);
  secret_.append(false);
  return *this;
}

SQLStatement& SQLStatement::BindSecret(const QVariant& value) {
  values_.append(value);
  secret_.append(true);
  return *this;
}

namespace {

// Numbers and NULL as SQL reads them. Texts are what the citizen gave or the office holds about
// them (account, names, documents, plates), so none of them is shown.
QString LiteralOf(const QVariant& value) {
  if (!value.isValid() || platform::IsNull(value)) return QStringLiteral("NULL");
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
      return platform::TextOf(value);
    default:
      return QStringLiteral("'***'");
  }
}

}  // namespace

QString SQLStatement::LogText() const {
  QString out;
  out.reserve(text_.size() + 16 * values_.size());
  int next = 0;
  bool inQuote = false;
  for (const QChar c : text_) {
    if (c == QLatin1Char('\'')) inQuote = !inQuote;
    if (c == QLatin1Char('?') && !inQuote && next < values_.size()) {
      out += IsSecret(next) ? QStringLiteral("'***'") : LiteralOf(values_.at(next));
      ++next;
      continue;
    }
    out += c;
  }
  return out;
}
