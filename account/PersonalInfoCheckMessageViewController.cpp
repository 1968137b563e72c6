/*
 * Shows why the personal information was rejected. On load it clears any held examination and asks
 * the message processor for the bind status, with this screen as delegate. The reply's Data map is
 * stored and turned into notes ordered by the groups of the personal-information table. The next
 * button passes the held examination to the shared personal examine class.
 */
#include "account/PersonalInfoCheckMessageViewController.h"

#include "account/BindingTable.h"
#include "account/ExaminationNotes.h"
#include "account/MyMessageDataProcessingObject.h"
#include "account/PersonalInfoExamineClass.h"
#include "account/PersonalInformationDataModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

PersonalInfoCheckMessageViewController::PersonalInfoCheckMessageViewController(const QString& nibName)
    : platform::ViewController(nibName) {}

void PersonalInfoCheckMessageViewController::LoadView() {
  auto* root = new platform::View(QRect(0, 0, 320, 455));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(root);
  auto* title = new platform::Label(QRect(20, 12, 280, 24), root);
  title->SetFont(platform::BoldSystemFont(16));
  title->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#e60012")));
  title->SetText(QStringLiteral("您的个人信息审核未通过，原因如下："));
  FTextView = new platform::TextView(QRect(20, 44, 280, 260), root);
  FTextView->setFont(platform::SystemFont(15));
  FTextView->SetEditable(false);
  auto* next = new platform::Button(QRect(20, 330, 280, 42), root);
  platform::SetTag(next, kNextButtonTag);
  platform::SetBackgroundColor(next, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(next, 4);
  next->SetTitle(QStringLiteral("修改信息"));
  next->SetTitleColor(Qt::white);
  next->SetTitleFont(platform::SystemFont(18));
  next->AddAction([this] { NextButton(); });
}

void PersonalInfoCheckMessageViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("个人信息"));
  // Cleared first so that a failed or pending request never leaves an older examination for the
  // next button.
  PersonalInfoExamineDic.clear();
  // shared_from_this needs the screen to be owned by a shared_ptr, as the screen factories make
  // it.
  MyMessageDataProcessingObject::GetMyMessageDataProcessingObject()->GetMyMessageBindStatusResult(
      std::dynamic_pointer_cast<GetMyMessageBindStatusResultDelegate>(shared_from_this()));
}

void PersonalInfoCheckMessageViewController::GetMyMessageBindStatusResultFinish(const QVariantMap& reply) {
  const QVariant data = reply.value(QStringLiteral("Data"));
  // Unlike the binding message screens, a reply without a Data map resets the examination to
  // empty.
  PersonalInfoExamineDic = data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
  if (FTextView) FTextView->SetText(GetPerBandingErrorData(PersonalInfoExamineDic));
}

// Errors are ignored: the text stays empty and the held examination stays empty.
void PersonalInfoCheckMessageViewController::GetMyMessageBindStatusResultError(const platform::Error&) {}

QString PersonalInfoCheckMessageViewController::GetPerBandingErrorData(const QVariantMap& examination) {
  // The notes in the order of the groups of the personal-information table.
  QStringList notes;
  // One note key per group, in table order; ExaminationNotes then picks them out of the
  // examination.
  for (const BindingGroup& group : PersonalInformationDataModel::Table().Groups()) notes << group.note;
  return ExaminationNotes::Text(examination, notes);
}

void PersonalInfoCheckMessageViewController::NextButton() {
  // Before any reply arrives, this passes an empty map.
  PersonalInfoExamineClass::ShareExamineClass()->InitPersonalInfoExamineDataWithExamineDict(PersonalInfoExamineDic);
}
