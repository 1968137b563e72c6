#pragma once

#include <QGeoCoordinate>
#include <QVariantMap>
#include <optional>

// Where a station dictionary puts its station: "Latitude" and "Longitude" (numbers or texts of
// numbers) read as 32-bit floats. None when either is absent, null or not a number, or when both
// are 0: the server writes 0, 0 for a station it has no position for.
std::optional<QGeoCoordinate> StationPosition(const QVariantMap& station);
