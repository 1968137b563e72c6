#pragma once

#include <QString>
#include <memory>

#include "account/binding/CorrectionWizard.h"

// A data page as the correction step of its wizard: complete, it reports to the wizard (which
// opens the next step or has it submit); a finished correction releases the wizard; leaving the
// a page that was opened abandons the correction (the model being corrected and the wizard go); one
// made and never shown leaves them alone.
template <class Page, class Wizard, void (*ReleaseModel)()>
class WizardDataPage : public Page {
 public:
  explicit WizardDataPage(const QString& nibName) : Page(nibName, Page::kCorrection) {}
  ~WizardDataPage() override {
    if (!opened_) return;
    ReleaseModel();
    Wizard::deallocExamineClass();
  }

  void viewDidLoad() override {
    Page::viewDidLoad();
    opened_ = true;
  }

 protected:
  void ReportToWizard() override {
    Wizard::ShareExamineClass()->SetDelegate(std::dynamic_pointer_cast<CorrectionWizardDelegate>(this->shared_from_this()));
  }
  void ReleaseWizard() override { Wizard::deallocExamineClass(); }

 private:
  bool opened_ = false;
};
