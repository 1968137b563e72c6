/*
 * Sets up the generic station chooser for calendar reservations. The twin tells it to request
 * GetBookingCaps with the user and the service id from ReseEditData, find the list under "Data",
 * keep six fields per station and show its title, address and remaining count. When a station is
 * chosen, its row goes into the shared record and the booking page opens for that station.
 */
#include "reservation/ReseSelectStationViewController.h"

#include "reservation/ReseBookingViewController.h"
#include "reservation/ReseEditData.h"
#include "reservation/ReservationReply.h"
#include "shell/AppDelegate.h"
#include "shell/ScreenFeedback.h"

StationChoiceTwin ReseSelectStationViewController::CalendarTwin() {
  StationChoiceTwin twin;
  twin.request = [](const QVariantMap& parameters, const std::shared_ptr<SelectServiceStationViewController>& page) {
    GetBookingCaps::Send(parameters, page);
  };
  twin.parameters = [](const SelectServiceStationViewController&) {
    // Reads the record the applicant form filled; ShareReseEditData creates an empty one if none
    // exists.
    return ReservationReply::WithUser({{QStringLiteral("serviceTypeId"), ReseEditData::ShareReseEditData()->FBusinessIDString}});
  };
  twin.payloadKey = QStringLiteral("Data");
  twin.row = [](const QVariantMap& entry) {
    QVariantMap row;
    // Only these keys are copied, so a key the server leaves out becomes an invalid QVariant in
    // the row.
    for (const char* key : {"Id", "Title", "Longitude", "Latitude", "Addr", "LastCount"})
      row.insert(QLatin1String(key), entry.value(QLatin1String(key)));
    return row;
  };
  twin.nameKey = QStringLiteral("Title");
  twin.addressKey = QStringLiteral("Addr");
  twin.countKey = QStringLiteral("LastCount");
  twin.next = [](SelectServiceStationViewController&, const QVariantMap& row,
                 const std::shared_ptr<platform::PointAnnotation>& station) {
    // The whole trimmed row becomes the reservation's station before the booking page is pushed.
    ReseEditData::ShareReseEditData()->FStationDict = row;
    auto booking = std::make_shared<ReseBookingViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("ReseBookingViewController")));
    booking->SetPointAnnotation(station);
    ScreenFeedback::Push(booking);
  };
  return twin;
}

ReseSelectStationViewController::ReseSelectStationViewController(const QString& nibName)
    : SelectServiceStationViewController(nibName, CalendarTwin()) {}
