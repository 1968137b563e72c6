/*
 * Sets up the shared examination-result screen for the personal information. The constructor
 * supplies the title, the rejection lead-in, the note keys in table-group order, the kPersonal
 * kind and the pending message. Query asks MyMessageDataProcessingObject for the result.
 * StartWizard hands the result to PersonalInfoExamineClass so correction can begin.
 */
#include "account/personal/PersonalInfoCheckMessageViewController.h"

#include "account/binding/BindingProcessing.h"
#include "account/binding/BindingTable.h"
#include "account/binding/ExaminationNotes.h"
#include "account/personal/MyMessageDataProcessingObject.h"
#include "account/personal/PersonalInfoExamineClass.h"
#include "account/personal/PersonalInformationDataModel.h"

namespace {

// The notes in the order of the groups of the personal-information table.
QStringList NoteKeys() {
  QStringList notes;
  // Read from the table on each call, so the note order always follows the table's group order.
  for (const BindingGroup& group : PersonalInformationDataModel::Table().Groups()) notes << group.note;
  return notes;
}

}  // namespace

PersonalInfoCheckMessageViewController::PersonalInfoCheckMessageViewController(const QString& nibName)
    : BindingExamineMessageViewController(
          nibName, {QStringLiteral("个人信息"), QStringLiteral("您的个人信息审核未通过，原因如下："), NoteKeys(),
                   BindingProcessing::kPersonal, QStringLiteral("您提交的个人信息正在审核中,请您耐心等待")}) {}

void PersonalInfoCheckMessageViewController::Query() {
  MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->GetMyMessageBindStatusResult(
      std::dynamic_pointer_cast<GetMyMessageBindStatusResultDelegate>(shared_from_this()));
}

QString PersonalInfoCheckMessageViewController::GetPerBandingErrorData(const QVariantMap& examination) {
  // The notes are read with the same keys, in the same order, that the constructor passes to the
  // base class.
  return ExaminationNotes::Text(examination, NoteKeys());
}

void PersonalInfoCheckMessageViewController::StartWizard() {
  PersonalInfoExamineClass::ShareExamineClass()->InitPersonalInfoExamineDataWithExamineDict(ExamineInfoDict);
}
