/*
 * Turns loosely typed reply values into integers, doubles, booleans and text, and bridges QVariant
 * to and from JSON. Each converter first maps an absent value or Null() to zero, false or empty,
 * then branches on the variant's type id. Text is trimmed and parsed, and out-of-range numbers
 * clamp instead of overflowing. IntValue builds on Int64Value, BoolValue falls back to Int64Value
 * for texts, and TextOf uses ToJson for maps and lists.
 */
#include "platform/core/Values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Bool is not among these types, so each converter tests for Bool before calling this.
bool IsNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
      return true;
    default:
      return false;
  }
}

bool IsText(const QVariant& v) {
  return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// Doubles beyond the range of qint64 are clamped (a plain cast would be undefined); NaN is 0.
qint64 ClampToInt64(double d) {
  if (std::isnan(d)) return 0;
  // 2^63 is exactly representable; every double below it converts without overflow.
  constexpr double kLimit = 9223372036854775808.0;
  // For example, 1e19 returns the qint64 maximum, while -2^63 itself passes both tests and casts
  // exactly.
  if (d >= kLimit) return std::numeric_limits<qint64>::max();
  if (d < -kLimit) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(d);
}

}  // namespace

qint64 Int64Value(const QVariant& value) {
  if (!value.isValid() || IsNull(value)) return 0;
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? 1 : 0;
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
    return ClampToInt64(value.toDouble());
  }
  // An unsigned value above the qint64 maximum would wrap negative under toLongLong, so it
  // saturates here instead.
  if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong) {
    const qulonglong n = value.toULongLong();
    return n > qulonglong(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(n);
  }
  if (IsNumber(value)) return value.toLongLong();
  if (IsText(value)) {
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (ok) return n;
    // "12.0" and the like from loosely typed replies; digits beyond the range clamp.
    const double d = text.toDouble(&ok);
    return ok ? ClampToInt64(d) : 0;
  }
  return 0;
}

int IntValue(const QVariant& value) {
  const qint64 n = Int64Value(value);
  // Saturates rather than dropping high bits: 5000000000 becomes 2147483647.
  return static_cast<int>(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double DoubleValue(const QVariant& value) {
  if (!value.isValid() || IsNull(value)) return 0;
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? 1 : 0;
  if (IsNumber(value)) return value.toDouble();
  if (IsText(value)) {
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    return ok ? d : 0;
  }
  return 0;
}

bool BoolValue(const QVariant& value) {
  if (!value.isValid() || IsNull(value)) return false;
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  if (IsNumber(value)) return value.toDouble() != 0;
  if (IsText(value)) {
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes")) return true;
    // Any other text counts by its integer reading, so "2" and "1.5" are true, while "0.4", "no"
    // and "false" give 0.
    return Int64Value(value) != 0;
  }
  return false;
}

QString TextOf(const QVariant& value) {
  if (!value.isValid() || IsNull(value)) return QString();
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
    const double d = value.toDouble();
    // A whole, finite double below 9e15 in magnitude prints as an integer, so 3.0 gives "3". Any
    // other double keeps 15 significant digits, so 0.1 gives "0.1".
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) {
      return QString::number(static_cast<qint64>(d));
    }
    return QString::number(d, 'g', 15);
  }
  if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList) {
    return QString::fromUtf8(ToJson(value));
  }
  return value.toString();
}

QVariant Null() { return QVariant::fromValue(nullptr); }

bool IsNull(const QVariant& value) { return value.typeId() == QMetaType::Nullptr; }

QVariant ParseJson(const QByteArray& bytes) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  // A parse error returns an invalid QVariant, which callers can tell apart from Null().
  if (error.error != QJsonParseError::NoError) return QVariant();
  if (doc.isObject()) return doc.object().toVariantMap();
  if (doc.isArray()) return doc.array().toVariantList();
  return QVariant();
}

QByteArray ToJson(const QVariant& value) {
  const QJsonValue json = QJsonValue::fromVariant(value);
  if (json.isObject()) return QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
  if (json.isArray()) return QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact);
  // Scalars: wrap and cut, so that strings come out escaped as JSON.
  QByteArray wrapped = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
  // For example, the string a"b is wrapped as ["a\"b"] and cut to "a\"b" by dropping the first and
  // last bytes.
  return wrapped.mid(1, wrapped.size() - 2);
}

QString LeftWhole(const QString& text, qsizetype length) {
  QString kept = text.left(length);
  // Drops a high surrogate left dangling by the cut, so the result may be one unit shorter than
  // length. When length covers all of text, nothing is dropped.
  if (kept.size() < text.size() && !kept.isEmpty() && kept.back().isHighSurrogate()) kept.chop(1);
  return kept;
}

}  // namespace platform
