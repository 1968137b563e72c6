#pragma once

#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "account/binding/CorrectionWizard.h"

using PersonalInfoExamineClassDelegate = CorrectionWizardDelegate;

// The correction wizard of the personal information: the entry step (`PersonalInfo`) when a text
// group was rejected, the photo step (`PersonalInfoPhoto`) when a photo was; the photo screen
// going away posts "NotificationPersonaInfoCount".
class PersonalInfoExamineClass : public CorrectionWizard {
 public:
  static const QString kNotification;

  PersonalInfoExamineClass();

  static std::shared_ptr<PersonalInfoExamineClass> ShareExamineClass();
  static void deallocExamineClass();
  static bool Exists();

  // Keeps the result, takes the stored values from the user record and opens the first step.
  void InitPersonalInfoExamineDataWithExamineDict(const QVariantMap& examination);
  void RealNameModificationCompleted() { ModificationCompleted(); }
  void setPersonalInfoExamineClassDelegate(const std::weak_ptr<PersonalInfoExamineClassDelegate>& delegate) {
    SetDelegate(delegate);
  }

  // The stored values the correction pages show and compare with, from the user record.
  static QVariantMap PersonalInfoDictFromUserRecord();
  const QVariantMap& PersonalInfoDict() const { return PageValues(); }
};
