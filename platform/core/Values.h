#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Loose values as the app reads them: the server mixes numbers, booleans and digit texts
// freely, so every reply value goes through these instead of toInt()/toBool().
namespace platform {

// Numbers (rounded toward zero), booleans (1/0) and texts holding an integer; anything else 0.
int IntValue(const QVariant& value);
qint64 Int64Value(const QVariant& value);
// Numbers and numeric texts as a double; anything else 0.
double DoubleValue(const QVariant& value);
// true for true, non-zero numbers and texts "true"/"yes" (any case) or a non-zero integer.
bool BoolValue(const QVariant& value);
// The text form: integers without ".0", booleans "1"/"0", null and absent "".
QString TextOf(const QVariant& value);

// The first `length` characters of `text` (UTF-16 units), never ending in half of a pair: what a
// kept copy of a text the server gives keeps of it.
QString LeftWhole(const QString& text, qsizetype length);

// A JSON null is a present value holding nullptr; absent is an invalid QVariant.
QVariant Null();
bool IsNull(const QVariant& value);

// JSON to QVariant (objects to QVariantMap, arrays to QVariantList, null to Null()).
// Returns an invalid QVariant when the bytes are not JSON.
QVariant ParseJson(const QByteArray& bytes);
// QVariant to compact JSON; Null() becomes null.
QByteArray ToJson(const QVariant& value);

}  // namespace platform
