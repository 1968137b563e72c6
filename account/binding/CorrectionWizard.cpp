/*
 * Runs a correction wizard over only the steps whose examination flags read 0. Start keeps the
 * result and the values, resets the step counter and the delegate, and
 * NeedModificationInterfaceMethod collects the rejected step names in steps_ order before
 * ModificationCompleted opens the first one. A step screen that sets itself as delegate triggers
 * the next ModificationCompleted, which pushes the next step's screen and advances FStepInteger.
 * Once the counter equals the number of needed steps and the delegate still lives, SubmitData is
 * called instead. The observed notification lowers the counter by one, so the step that went away
 * opens again.
 */
#include "account/binding/CorrectionWizard.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Values.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ScreenDirectory.h"

CorrectionWizard::CorrectionWizard(QList<WizardStep> steps, QString notification, bool valuesRequired)
    : steps_(std::move(steps)), notification_(std::move(notification)), valuesRequired_(valuesRequired) {}

// The registration ends with the wizard (its guard).
CorrectionWizard::~CorrectionWizard() = default;

void CorrectionWizard::Observe() {
  // SharedWizard calls this right after making the shared instance, so weak_from_this is not empty
  // and the registration is dropped along with the wizard.
  platform::NotificationCenter::Default().AddObserver(
      platform::Guard(weak_from_this()), notification_, [this](const platform::Notification&) { SetStepInteger(); });
}

void CorrectionWizard::Start(const QVariantMap& examination, const QVariantMap& values) {
  examination_ = examination;
  values_ = values;
  // Both maps are stored before this return, so Examination() and PageValues() answer them, while
  // the counter and the needed list keep their old contents.
  if (valuesRequired_ && values.isEmpty()) return;
  // A second start (a quick second press) begins again at the first step.
  FStepInteger = 0;
  // Forgets the previous run's step screen so that it is not the one told to submit; the step
  // screen of this run sets the delegate again.
  delegate_.reset();
  NeedModificationInterfaceMethod();
}

void CorrectionWizard::NeedModificationInterfaceMethod() {
  FNeedModificationInterfaceMethodArray.clear();
  for (const WizardStep& step : steps_) {
    // Example: flags {"A","B"} with the examination {"A":1}; "B" is absent, reads 0, and so the
    // step is needed.
    const bool rejected = std::any_of(step.flags.begin(), step.flags.end(),
                                      [this](const QString& flag) { return platform::IntValue(examination_.value(flag)) == 0; });
    if (rejected) FNeedModificationInterfaceMethodArray.append(step.name);
  }
  ModificationCompleted();
}

void CorrectionWizard::ModificationCompleted() {
  // With nothing rejected, no screen opens and SubmitData is never called.
  if (FNeedModificationInterfaceMethodArray.isEmpty()) return;
  // Example with two needed steps: after opening step 0 the counter is 1, after step 1 it is 2;
  // the next call with a live delegate submits, and without a delegate it stops at the check
  // below.
  if (auto delegate = delegate_.lock(); delegate && FStepInteger == FNeedModificationInterfaceMethodArray.size()) {
    delegate->SubmitData();
    return;
  }
  if (FStepInteger >= FNeedModificationInterfaceMethodArray.size()) return;
  PerformStep(FNeedModificationInterfaceMethodArray.at(FStepInteger));
  // The counter counts the steps already opened, so it is advanced even when PerformStep pushed
  // nothing.
  ++FStepInteger;
}

void CorrectionWizard::SetDelegate(const std::weak_ptr<CorrectionWizardDelegate>& delegate) {
  delegate_ = delegate;
  if (!delegate.expired()) ModificationCompleted();
}

void CorrectionWizard::SetStepInteger() {
  if (FStepInteger > 0) --FStepInteger;
}

// Only the first step with a matching name is used; an unknown name, or a missing main controller
// or screen, pushes nothing.
void CorrectionWizard::PerformStep(const QString& name) {
  for (const WizardStep& step : steps_) {
    if (step.name != name) continue;
    auto main = AppDelegate::SharedMainViewController();
    auto screen = ScreenDirectory::Shared().Make(step.screen, QVariantMap{{"values", values_}, {"examination", examination_}});
    if (main && screen) main->PushViewController(screen);
    return;
  }
}
