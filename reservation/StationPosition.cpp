/*
 * Turns a station dictionary's "Latitude" and "Longitude" into a map coordinate. Each value is
 * read as a float, and the pair is passed through PublicFunction::getBaiduFromGoogle. A missing or
 * unusable value, a 0, 0 pair or an invalid converted coordinate all give no position.
 */
#include "reservation/StationPosition.h"

#include "platform/core/Values.h"
#include "shell/PublicFunction.h"

namespace {

std::optional<float> FloatOf(const QVariant& value) {
  if (!value.isValid() || platform::IsNull(value)) return std::nullopt;
  bool ok = false;
  // Text values are trimmed before parsing, so " 31.2 " reads as 31.2.
  const double number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                             : value.toDouble(&ok);
  if (!ok || value.typeId() == QMetaType::Bool) return std::nullopt;
  return static_cast<float>(number);
}

}  // namespace

std::optional<QGeoCoordinate> StationPosition(const QVariantMap& station) {
  const auto latitude = FloatOf(station.value(QStringLiteral("Latitude")));
  const auto longitude = FloatOf(station.value(QStringLiteral("Longitude")));
  if (!latitude || !longitude || (*latitude == 0 && *longitude == 0)) return std::nullopt;
  const QGeoCoordinate coordinate = PublicFunction::getBaiduFromGoogle(QGeoCoordinate(*latitude, *longitude));
  // Even after a valid input pair, the conversion's result is checked again.
  if (!coordinate.isValid()) return std::nullopt;
  return coordinate;
}
