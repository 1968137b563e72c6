#pragma once

#include <QString>

#include "api/RequestCatalogue.h"
#include "platform/ui/ViewController.h"

namespace platform {
class HtmlView;
}  // namespace platform

// The first page of a vehicle application: its terms, fetched by an agreement key, and a button
// on to the applicant screen. The inspection and environmental pages differ only in where the
// key comes from and which screen follows.
class ApplicationTermsViewController : public platform::ViewController, public GetAgreementByKeyDelegate {
 public:
  void LoadView() override;
  void viewDidLoad() override;

  void GetAgreementByKeyFinish(const QVariantMap& reply) override;
  void GetAgreementByKeyError(const platform::Error& error) override;
  // Opens the applicant screen, at any time (there is no consent to give).
  void NextButton();

  platform::HtmlView* FWebView = nullptr;

 protected:
  ApplicationTermsViewController(const QString& nibName, QString nextScreen);
  virtual QString AgreementKey() const = 0;

 private:
  QString nextScreen_;
};

class InspectionNotesViewController : public ApplicationTermsViewController {
 public:
  explicit InspectionNotesViewController(const QString& nibName);
  // Keeps the agreement key; called before the view loads.
  void SetSixInspectionTermsKey(const QString& key) { FSixInspectionTermsKey = key; }
  QString FSixInspectionTermsKey;

 protected:
  QString AgreementKey() const override { return FSixInspectionTermsKey; }
};

class EnvironmentalNotesViewController : public ApplicationTermsViewController {
 public:
  explicit EnvironmentalNotesViewController(const QString& nibName);

 protected:
  QString AgreementKey() const override { return QStringLiteral("yewubanli_huanbao"); }
};
