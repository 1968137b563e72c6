#pragma once

#include <QPointer>
#include <QString>

#include "api/RequestCatalogue.h"
#include "platform/ui/ViewController.h"

class ReservationWebView;

// The terms of a service before booking it: the server's HTML (its title becomes the page
// title) and the agree button, which opens the calendar reservation's form for category "53"
// and the office booking's form for every other category.
class TermsOfAppointmentViewController : public platform::ViewController, public NewGetAgreementDelegate {
 public:
  static constexpr int kAgreeButtonTag = 1;
  // The category whose services are booked by calendar.
  static constexpr const char* kCalendarCategory = "53";

  explicit TermsOfAppointmentViewController(const QString& nibName);

  // Category id, service id, terms id (empty from the service guide).
  void SetBusinessID(const QString& category, const QString& service, const QString& agreementId);
  // The next form: by category, opened by name with {"BusinessID": category, "Business": service}.
  QString NextScreenName() const;

  void LoadView() override;
  void viewDidLoad() override;
  void AgreeButtonDown();

  void NewGetAgreementFinish(const QVariantMap& reply) override;
  void NewGetAgreementError(const platform::Error& error) override;

  QString FMajorTypesBusinessString;
  QString FBusinessIDString;
  QString FAgreementIdString;
  // Watched: going home clears the views while the terms request may still hold the page.
  QPointer<ReservationWebView> FWebView;
};
