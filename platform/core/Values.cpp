#include "platform/core/Values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>

namespace platform {

namespace {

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

}  // namespace

qint64 Int64Value(const QVariant& value) {
  if (!value.isValid() || IsNull(value)) return 0;
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? 1 : 0;
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
    const double d = value.toDouble();
    return std::isfinite(d) ? static_cast<qint64>(d) : 0;
  }
  if (IsNumber(value)) return value.toLongLong();
  if (IsText(value)) {
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (ok) return n;
    // "12.0" and the like from loosely typed replies.
    const double d = text.toDouble(&ok);
    return ok && std::isfinite(d) ? static_cast<qint64>(d) : 0;
  }
  return 0;
}

int IntValue(const QVariant& value) { return static_cast<int>(Int64Value(value)); }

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
    return Int64Value(value) != 0;
  }
  return false;
}

QString TextOf(const QVariant& value) {
  if (!value.isValid() || IsNull(value)) return QString();
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
    const double d = value.toDouble();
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
  return wrapped.mid(1, wrapped.size() - 2);
}

}  // namespace platform
