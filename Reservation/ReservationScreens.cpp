/*
 * Registers the reservation screens by class name in the screen directory. Each factory builds its
 * page from the nib name that the app delegate gives for that class. Factories that take an
 * argument copy it into the page before returning it, so the page holds its data before its view
 * loads.
 */
#include "Reservation/ReservationScreens.h"

#include "Reservation/MyReservationViewController.h"
#include "Reservation/ServiceOutletsMapListViewController.h"
#include "Reservation/ServiceStationMapViewController.h"
#include "Reservation/TermsOfAppointmentViewController.h"
#include "platform/core/Values.h"
#include "shell/AppDelegate.h"
#include "shell/ScreenDirectory.h"

void RegisterReservationScreens(ScreenDirectory& directory) {
  directory.Register(QStringLiteral("MyReservationViewController"), [](const QVariant&) {
    return std::make_shared<MyReservationViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("MyReservationViewController")));
  });
  // Argument: the station dictionary.
  directory.Register(QStringLiteral("ServiceStationMapViewController"), [](const QVariant& station) {
    // An argument that is not a map gives an empty map here, so the page still gets a station
    // dictionary, only an empty one.
    auto page = std::make_shared<ServiceStationMapViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("ServiceStationMapViewController")));
    page->SetServiceStationDictionary(station.toMap());
    return page;
  });
  // Argument: the list of station dictionaries.
  directory.Register(QStringLiteral("ServiceOutletsMapListViewController"), [](const QVariant& outlets) {
    // The list is handed over whole; an argument that cannot convert to a list gives an empty
    // list.
    auto page = std::make_shared<ServiceOutletsMapListViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("ServiceOutletsMapListViewController")));
    page->SetServiceOutletsData(outlets.toList());
    return page;
  });
  // Argument: {"BusinessID": category id, "Business": service id, "AgreementId": terms id}.
  directory.Register(QStringLiteral("TermsOfAppointmentViewController"), [](const QVariant& argument) {
    auto page = std::make_shared<TermsOfAppointmentViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("TermsOfAppointmentViewController")));
    // The three ids are read by key and passed in this order: category, service, terms.
    const QVariantMap ids = argument.toMap();
    page->SetBusinessID(platform::TextOf(ids.value(QStringLiteral("BusinessID"))),
                        platform::TextOf(ids.value(QStringLiteral("Business"))),
                        platform::TextOf(ids.value(QStringLiteral("AgreementId"))));
    return page;
  });
}
