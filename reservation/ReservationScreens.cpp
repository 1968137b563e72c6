/*
 * Maps each reservation screen name to a factory that builds the page from its nib file name,
 * looked up through AppDelegate::GetxibFileNameWithName, and passes the QVariant argument into it.
 * Factories that need no argument ignore it. The others convert it with toMap, toList or toString,
 * so an argument of the wrong type gives empty values instead of an error. One page is built
 * through NibScreenFactory and the rest through lambdas.
 */
#include "reservation/ReservationScreens.h"

#include "reservation/MyReservationViewController.h"
#include "reservation/ReseEditViewController.h"
#include "reservation/ReseSelectStationViewController.h"
#include "reservation/ReservationInformationViewController.h"
#include "reservation/ReservationMainViewController.h"
#include "reservation/ServiceOutletsListViewController.h"
#include "reservation/ServiceOutletsMapListViewController.h"
#include "reservation/ServiceOutletsSelectViewController.h"
#include "reservation/ServiceStationMapViewController.h"
#include "reservation/TermsOfAppointmentViewController.h"
#include "reservation/WeekendLimitedViewController.h"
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
    auto page = std::make_shared<ServiceStationMapViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("ServiceStationMapViewController")));
    // An argument that is not a map leaves an empty station dictionary.
    page->SetServiceStationDictionary(station.toMap());
    return page;
  });
  // Argument: the list of station dictionaries.
  directory.Register(QStringLiteral("ServiceOutletsMapListViewController"), [](const QVariant& outlets) {
    auto page = std::make_shared<ServiceOutletsMapListViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("ServiceOutletsMapListViewController")));
    // An argument that is not a list gives an empty outlet list.
    page->SetServiceOutletsData(outlets.toList());
    return page;
  });
  directory.Register(QStringLiteral("ServiceOutletsSelectViewController"), [](const QVariant&) {
    return std::make_shared<ServiceOutletsSelectViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("ServiceOutletsSelectViewController")));
  });
  // Argument: {"FStationType", "FStationName"} for a category's outlets, or {"FBuss",
  // "FStationName"} for the outlets of a service-guide business.
  directory.Register(QStringLiteral("ServiceOutletsListViewController"), [](const QVariant& argument) {
    auto page = std::make_shared<ServiceOutletsListViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("ServiceOutletsListViewController")));
    const QVariantMap values = argument.toMap();
    page->SetFStationName(platform::TextOf(values.value(QStringLiteral("FStationName"))));
    // The mere presence of "FBuss" selects this branch, even with an empty value. For example,
    // {"FBuss": "X", "FStationType": 3} only calls SetFBuss, and "FStationType" is ignored.
    if (values.contains(QStringLiteral("FBuss"))) {
      page->SetFBuss(platform::TextOf(values.value(QStringLiteral("FBuss"))));
    } else {
      // A map with neither key also lands here, with whatever IntValue gives for an absent value.
      page->SetFStationType(platform::IntValue(values.value(QStringLiteral("FStationType"))));
    }
    return page;
  });
  // Argument: the page title.
  directory.Register(QStringLiteral("WeekendLimitedViewController"), [](const QVariant& title) {
    auto page = std::make_shared<WeekendLimitedViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("WeekendLimitedViewController")));
    // QVariant::toString also converts numbers, so a title of 5 shows as "5"; a map or list gives
    // an empty title.
    page->SetTipString(title.toString());
    return page;
  });
  // Argument: {"BusinessID": category id, "Business": service id, "AgreementId": terms id}.
  directory.Register(QStringLiteral("TermsOfAppointmentViewController"), [](const QVariant& argument) {
    auto page = std::make_shared<TermsOfAppointmentViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("TermsOfAppointmentViewController")));
    const QVariantMap ids = argument.toMap();
    // The three ids go in the order category, service, terms, each read through TextOf.
    page->SetBusinessID(platform::TextOf(ids.value(QStringLiteral("BusinessID"))),
                        platform::TextOf(ids.value(QStringLiteral("Business"))),
                        platform::TextOf(ids.value(QStringLiteral("AgreementId"))));
    return page;
  });
  // No argument is read for this page here; the factory is built from the class and its nib name
  // alone.
  directory.Register(QStringLiteral("ReservationMainViewController"), NibScreenFactory<ReservationMainViewController>(
                                                                         QStringLiteral("ReservationMainViewController")));
  // Argument: {"BusinessID": category id, "Business": service id} (the terms page's agree button).
  directory.Register(QStringLiteral("ReservationInformationViewController"), [](const QVariant& argument) {
    auto page = std::make_shared<ReservationInformationViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("ReservationInformationViewController")));
    const QVariantMap ids = argument.toMap();
    // "BusinessID" becomes the category and "Business" the service, in the order SetBusinessID
    // declares them, which then pick the FormRule.
    page->SetBusinessID(platform::TextOf(ids.value(QStringLiteral("BusinessID"))),
                        platform::TextOf(ids.value(QStringLiteral("Business"))));
    return page;
  });
  // Argument: {"BusinessID": category id, "Business": service id}.
  directory.Register(QStringLiteral("ReseEditViewController"), [](const QVariant& argument) {
    auto page = std::make_shared<ReseEditViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("ReseEditViewController")));
    const QVariantMap ids = argument.toMap();
    // Same argument shape and order as the information page above.
    page->SetBusinessID(platform::TextOf(ids.value(QStringLiteral("BusinessID"))),
                        platform::TextOf(ids.value(QStringLiteral("Business"))));
    return page;
  });
  // The argument is ignored.
  directory.Register(QStringLiteral("ReseSelectStationViewController"), [](const QVariant&) {
    return std::make_shared<ReseSelectStationViewController>(
        AppDelegate::GetxibFileNameWithName(QStringLiteral("ReseSelectStationViewController")));
  });
}
