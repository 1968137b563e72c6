#pragma once

#include <QPointer>
#include <QVariantMap>

#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class HtmlView;
class Label;
}  // namespace platform

// The content of one guide item "详情": its title, its text, and up to two buttons: the service
// outlets that handle the business and booking an appointment for it (one button stands
// centred). The outlets list and the booking terms open by name; the argument is a map:
// {"FBuss", "FStationName"} for "ServiceOutletsListViewController",
// {"BusinessID", "Business", "AgreementId"} for "TermsOfAppointmentViewController".
class LawGuideContentViewController : public platform::ViewController {
 public:
  static const char* const kNoDetailsText;

  explicit LawGuideContentViewController(const QString& nibName = QString());
  ~LawGuideContentViewController() override;

  void SetLawGuideData(const QVariantMap& item, const QString& lawTypeString);
  void LoadView() override;
  void viewDidLoad() override;
  void ShowItemWithData();
  void NavigationButtonDown();
  void ReservationButtonDown();

  platform::Label* FTipLabel() const;
  platform::Button* FNavigationButton() const;
  platform::Button* FReservationButton() const;
  platform::HtmlView* webview() const;

 private:
  QVariantMap fLawGuideDict_;
  QString fLawTypeString_;
  QPointer<platform::Label> fTipLabel_;
  QPointer<platform::Button> fNavigationButton_;
  QPointer<platform::Button> fReservationButton_;
  QPointer<platform::HtmlView> webview_;
};
