#pragma once

#include <QPointer>
#include <QString>

#include "api/RequestCatalogue.h"
#include "platform/ui/ViewController.h"

class ReservationWebView;

namespace platform {
class Label;
}  // namespace platform

// "详情": the chosen service's description (server HTML) and the reserve button, which opens
// the service's terms.
class BusinessDescriptionViewController : public platform::ViewController, public GetDetailByServiceIdDelegate {
 public:
  static constexpr int kReserveButtonTag = 1;

  explicit BusinessDescriptionViewController(const QString& nibName);

  // Category id, service id, service title, terms id.
  void SetBusinessID(const QString& category, const QString& service, const QString& tipName, const QString& agreementId);

  void LoadView() override;
  void viewDidLoad() override;
  void ReservationButtonDown();

  void GetDetailByServiceIdFinish(const QVariantMap& reply) override;
  void GetDetailByServiceIdError(const platform::Error& error) override;

  QString FMajorTypesBusinessString;
  QString FBusinessIDString;
  QString FTipNameString;
  QString FAgreementIdString;
  QPointer<platform::Label> FTipLabel;
  QPointer<ReservationWebView> FWebView;
};
