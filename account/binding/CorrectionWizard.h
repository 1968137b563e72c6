#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

// The step screen that finished its part; told to send the correction after the last step.
class CorrectionWizardDelegate {
 public:
  virtual ~CorrectionWizardDelegate() = default;
  virtual void SubmitData() = 0;
};

// A step of a correction wizard: its operation's name, the screen it opens, and the flags whose
// rejection makes it needed.
struct WizardStep {
  QString name;
  QString screen;
  QStringList flags;
};

// The correction wizards of the three bindings: from the examination result, the steps whose
// groups were rejected, opened one after the other by the step screens' next buttons; after the
// last step the delegate's SubmitData sends the correction. The photo step going away posts the
// wizard's notification, which steps back one page. The step screens get the stored values and
// the examination result as the argument of their screen factory:
// {"values": PageValues(), "examination": Examination()}.
class CorrectionWizard : public std::enable_shared_from_this<CorrectionWizard> {
 public:
  // A wizard whose pages show a stored row (`valuesRequired`) is not started without one.
  CorrectionWizard(QList<WizardStep> steps, QString notification, bool valuesRequired = false);
  virtual ~CorrectionWizard();

  // Starts over at step 0 with a result and the stored values, then opens the first step.
  // Without the values a row-based wizard only keeps both and opens nothing.
  void Start(const QVariantMap& examination, const QVariantMap& values);
  // The needed steps, from the flags that read 0 (absent counts as 0).
  void NeedModificationInterfaceMethod();
  // Opens the next step, or after the last one calls the delegate's SubmitData.
  void ModificationCompleted();
  // Keeps the step screen (not retained) and, when one is given, moves on.
  void SetDelegate(const std::weak_ptr<CorrectionWizardDelegate>& delegate);
  // The notification: one step back.
  void SetStepInteger();
  // Opens the screen of a step by its name.
  void PerformStep(const QString& name);

  const QVariantMap& Examination() const { return examination_; }
  const QVariantMap& PageValues() const { return values_; }
  const QStringList& NeededSteps() const { return FNeedModificationInterfaceMethodArray; }

  QStringList FNeedModificationInterfaceMethodArray;
  int FStepInteger = 0;

 protected:
  template <class T>
  friend class SharedWizard;
  // Observes the notification for as long as the wizard lives.
  void Observe();

 private:
  QList<WizardStep> steps_;
  QString notification_;
  bool valuesRequired_ = false;
  QVariantMap examination_;
  QVariantMap values_;
  std::weak_ptr<CorrectionWizardDelegate> delegate_;
};
