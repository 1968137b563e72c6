#pragma once

#include <QPointer>
#include <QString>

#include "api/RequestCatalogue.h"
#include "platform/ui/ViewController.h"

namespace platform {
class HtmlView;
class ImageView;
}  // namespace platform

// What tells the three terms pages apart: the agreement's key, the short message when the box is
// not ticked, and the screen the next button opens.
struct TermsPage {
  QString agreementKey;
  QString refusalText;
  QString nextScreen;
};

// The terms of a binding: the office's agreement text (HTML without scripts), a tick box and the
// next button, which goes on only when the box is ticked.
class BindingTermsViewController : public platform::ViewController, public GetAgreementByKeyDelegate {
 public:
  BindingTermsViewController(const QString& nibName, TermsPage page);

  void LoadView() override;
  void viewDidLoad() override;

  void AgreeButton();
  void NextButton();
  void GetAgreementByKeyFinish(const QVariantMap& reply) override;
  void GetAgreementByKeyError(const platform::Error& error) override;

  const TermsPage& Page() const { return page_; }

  bool IsAgreeBool = false;
  // Watched: the main view controller clears a screen's views on its way home while the terms
  // request may still hold the screen.
  QPointer<platform::ImageView> FAgreeImageView;
  QPointer<platform::HtmlView> FWebView;

  enum Tags { kAgreeButtonTag = 51, kNextButtonTag = 52 };

 private:
  TermsPage page_;
};
