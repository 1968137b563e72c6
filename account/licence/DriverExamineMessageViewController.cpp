/*
 * Shows why the office rejected the licence. It queries the examination result through
 * DriverDataProcessingObject and starts the correction wizard from the stored row and the
 * examination record.
 */
#include "account/licence/DriverExamineMessageViewController.h"

#include "account/binding/BindingProcessing.h"
#include "account/licence/DriverDataProcessingObject.h"
#include "account/licence/DriverExamineClass.h"

const QStringList DriverExamineMessageViewController::kNoteKeys{"NumberNote", "DocIdNote", "TypeId1Note", "PicNote",
                                                                 "ValidDateNote"};

// The arguments are the body title, the lead line, the note keys shown as reasons, the binding
// kind, and the text shown while the review is pending.
DriverExamineMessageViewController::DriverExamineMessageViewController(const QString& nibName)
    : BindingExamineMessageViewController(nibName, {QStringLiteral("消息正文"), QStringLiteral("您的驾驶证信息审核未通过，原因如下："), kNoteKeys,
                                                   BindingProcessing::kDriver, QStringLiteral("您提交的驾驶证信息正在审核中,请您耐心等待")}) {}

// The reply comes back to GetDriverBindStatusResultFinish on this page, which hands it to
// Answered.
void DriverExamineMessageViewController::Query() {
  DriverDataProcessingObject::GetDriverDataProcessingObject()->GetDriverBindStatusResult(
      std::dynamic_pointer_cast<GetDriverBindStatusResultDelegate>(shared_from_this()));
}

void DriverExamineMessageViewController::StartWizard() {
  // InitDriverInfo takes the row first and the examination second, then passes them to Start in
  // the opposite order.
  DriverExamineClass::ShareExamineClass()->InitDriverInfo(InfoDict, ExamineInfoDict);
}
