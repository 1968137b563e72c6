#pragma once

#include <QVariantMap>
#include <memory>

#include "account/binding/CorrectionWizard.h"

using VehicleExamineClassDelegate = CorrectionWizardDelegate;

// The correction wizard of a vehicle: the data page ("VehicleInfo") when a text or choice was
// rejected, the photo page ("VehiclePhoto") when a licence photo was; the photo page going away
// posts "NotificationVehicleCount".
class VehicleExamineClass : public CorrectionWizard {
 public:
  static const QString kNotification;

  VehicleExamineClass();

  static std::shared_ptr<VehicleExamineClass> ShareExamineClass();
  static void deallocExamineClass();
  static bool Exists();

  void InitVehicleInfo(const QVariantMap& vehicleInfo, const QVariantMap& vehicleExamineInfo) { Start(vehicleExamineInfo, vehicleInfo); }
  void SetVehicleExamineClassDelegate(const std::weak_ptr<VehicleExamineClassDelegate>& page) { SetDelegate(page); }
  void RealNameModificationCompleted() { ModificationCompleted(); }
  void VehicleInfo() { PerformStep(QStringLiteral("VehicleInfo")); }
  void VehiclePhoto() { PerformStep(QStringLiteral("VehiclePhoto")); }

  const QVariantMap& VehicleInfoDict() const { return PageValues(); }
  const QVariantMap& VehicleExaminenfoDict() const { return Examination(); }
};
