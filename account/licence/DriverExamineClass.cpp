/*
 * Defines the driver licence correction wizard: its two steps with the pages they open and the
 * examination flags that select them, its notification name, and access to one shared wizard
 * through SharedWizard.
 */
#include "account/licence/DriverExamineClass.h"

#include "account/binding/SharedWizard.h"

const QString DriverExamineClass::kNotification = QStringLiteral("NotificationDriverCount");

// The data step is chosen by any of four flags and the photo step by IsPic alone. The bool passed
// last is handed to CorrectionWizard unexplained here.
DriverExamineClass::DriverExamineClass()
    : CorrectionWizard({{QStringLiteral("DriverInfo"), QStringLiteral("DriverInfoExamineViewController"),
                         {"IsDocId", "IsNumber", "IsTypeId1", "IsValidDate"}},
                        {QStringLiteral("DriverPhoto"), QStringLiteral("DriverPhotoExamineViewController"), {"IsPic"}}},
                       kNotification, true) {}

// Share creates or returns the shared wizard, and deallocExamineClass releases it. Exists lets a
// caller check for it without creating it.
std::shared_ptr<DriverExamineClass> DriverExamineClass::ShareExamineClass() { return SharedWizard<DriverExamineClass>::Share(); }

void DriverExamineClass::deallocExamineClass() { SharedWizard<DriverExamineClass>::Release(); }

bool DriverExamineClass::Exists() { return SharedWizard<DriverExamineClass>::Exists(); }
