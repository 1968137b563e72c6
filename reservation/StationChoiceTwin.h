#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class SelectServiceStationViewController;

namespace platform {
class PointAnnotation;
}  // namespace platform

// What one station-choice page differs in from its twin. The office booking's row is
// SelectServiceStationViewController::OfficeTwin(); the calendar reservation gives its own.
struct StationChoiceTwin {
  // Sends the capacity request; its finish and error callbacks reach the page
  // (GetCapsWithserviceTypeId... or GetBookingCaps...).
  std::function<void(const QVariantMap& parameters, const std::shared_ptr<SelectServiceStationViewController>& page)>
      request;
  // The request's parameters, read when a load starts.
  std::function<QVariantMap(const SelectServiceStationViewController& page)> parameters;
  // The reply's list of stations.
  QString payloadKey;
  // A station row made from one entry of that list, before its distance is added. The page adds
  // "Distance" when the row has "Latitude" and "Longitude".
  std::function<QVariantMap(const QVariantMap& entry)> row;
  // The row's keys for the cell and the refusal.
  QString nameKey;
  QString addressKey;
  QString countKey;
  // Nearest first, then the larger count; otherwise the server's order.
  bool byDistance = false;
  // Loads at once, before any position, when the device's location services are off.
  bool loadsWithoutLocationServices = false;
  // Opens the next page for the tapped row; the annotation stands at the station (an invalid
  // coordinate when the row has no position).
  std::function<void(SelectServiceStationViewController& page, const QVariantMap& row,
                     const std::shared_ptr<platform::PointAnnotation>& station)>
      next;
};
