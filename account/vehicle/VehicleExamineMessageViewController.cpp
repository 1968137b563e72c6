/*
 * Fills the shared examination-message screen with the vehicle title, the intro text, the note
 * keys, the vehicle binding kind and the waiting prompt. It supplies the two hooks the base screen
 * calls: Query asks for the examination result of the row's plate, and StartWizard hands the row
 * and that result to the shared vehicle wizard.
 */
#include "account/vehicle/VehicleExamineMessageViewController.h"

#include "account/binding/BindingProcessing.h"
#include "account/vehicle/VehicleDataProcessingObject.h"
#include "account/vehicle/VehicleExamineClass.h"
#include "platform/core/Values.h"

// The members of the examination result that the base screen reads as rejection reasons, covering
// the text fields and the two photo notes.
const QStringList VehicleExamineMessageViewController::kNoteKeys{
    "NoPlateTypeIdNote", "PlateNumberNote", "VehicleUsageTypeIdNote", "VehicleModelNote", "VinNote",
    "EngineIdNote",      "RegoDateNote",    "VehiclePic12Note",       "VehiclePic34Note"};

VehicleExamineMessageViewController::VehicleExamineMessageViewController(const QString& nibName)
    : BindingExamineMessageViewController(nibName, {QStringLiteral("消息正文"), QStringLiteral("您的机动车信息审核未通过，原因如下："), kNoteKeys,
                                                   BindingProcessing::kVehicle, QStringLiteral("您提交的机动车信息正在审核中,请您耐心等待")}) {}

VehicleExamineMessageViewController::~VehicleExamineMessageViewController() {
  VehicleDataProcessingObject::VehicleDataProcessingObjectdealloc();
}

void VehicleExamineMessageViewController::Query() {
  // Without a row there is no plate to ask for.
  if (InfoDict.isEmpty()) return;
  // Asking for this plate also makes it the one a later correction updates.
  VehicleDataProcessingObject::GetVehicleDataProcessingObject()->GetVehicleBindStatusResult(
      std::dynamic_pointer_cast<GetVehicleBindStatusResultDelegate>(shared_from_this()),
      platform::TextOf(InfoDict.value(QStringLiteral("LicenseNumber"))));
}

void VehicleExamineMessageViewController::StartWizard() {
  // The row goes first here; InitVehicleInfo passes the examination info and the row on to Start
  // in the reverse order.
  VehicleExamineClass::ShareExamineClass()->InitVehicleInfo(InfoDict, ExamineInfoDict);
}
