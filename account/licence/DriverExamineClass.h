#pragma once

#include <QVariantMap>
#include <memory>

#include "account/binding/CorrectionWizard.h"

using DriverExamineClassDelegate = CorrectionWizardDelegate;

// The correction wizard of the driver licence: the data page ("DriverInfo") when the number, file
// number, types or date were rejected, the photo page ("DriverPhoto") when the photo was; the
// photo page going away posts "NotificationDriverCount". Without the licence row it opens
// nothing.
class DriverExamineClass : public CorrectionWizard {
 public:
  static const QString kNotification;

  DriverExamineClass();

  static std::shared_ptr<DriverExamineClass> ShareExamineClass();
  static void deallocExamineClass();
  static bool Exists();

  void InitDriverInfo(const QVariantMap& driverInfo, const QVariantMap& driverExamineInfo) { Start(driverExamineInfo, driverInfo); }
  void SetDriverExamineClassDelegate(const std::weak_ptr<DriverExamineClassDelegate>& page) { SetDelegate(page); }
  void RealNameModificationCompleted() { ModificationCompleted(); }
  void DriverInfo() { PerformStep(QStringLiteral("DriverInfo")); }
  void DriverPhoto() { PerformStep(QStringLiteral("DriverPhoto")); }

  const QVariantMap& DriverInfoDict() const { return PageValues(); }
  const QVariantMap& DriverExamineInfoDict() const { return Examination(); }
};
