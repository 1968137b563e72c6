/*
 * Shows why a binding was rejected, using a view built in code: a heading, a read-only text view
 * for the notes and a correction button. On load the page title is set and the subclass's Query
 * runs. Answered keeps a reply's Data map and fills the text view from the page's note keys. The
 * correction button hands control to the subclass's StartWizard.
 */
#include "account/BindingExamineMessageViewController.h"

#include "account/ExaminationNotes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

BindingExamineMessageViewController::BindingExamineMessageViewController(const QString& nibName, Page page)
    : platform::ViewController(nibName), page_(std::move(page)) {}

void BindingExamineMessageViewController::LoadView() {
  auto* root = new platform::View(QRect(0, 0, 320, 455));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(root);
  auto* heading = new platform::Label(QRect(20, 12, 280, 24), root);
  heading->SetFont(platform::BoldSystemFont(16));
  heading->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#e60012")));
  heading->SetText(page_.heading);
  textView = new platform::TextView(QRect(20, 44, 280, 260), root);
  textView->setFont(platform::SystemFont(15));
  textView->SetEditable(false);
  auto* revise = new platform::Button(QRect(20, 330, 280, 42), root);
  platform::SetTag(revise, kReviseButtonTag);
  platform::SetBackgroundColor(revise, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(revise, 4);
  revise->SetTitle(QStringLiteral("修改信息"));
  revise->SetTitleColor(Qt::white);
  revise->SetTitleFont(platform::SystemFont(18));
  revise->AddAction([this] { ReviseButton(); });
}

void BindingExamineMessageViewController::viewDidLoad() {
  // The title goes to the shared main controller's middle label only when a main controller
  // exists.
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(page_.title);
  Query();
}

void BindingExamineMessageViewController::Answered(const QVariantMap& reply) {
  const QVariant data = reply.value(QStringLiteral("Data"));
  // A reply without a Data map leaves the previously held examination in place rather than
  // clearing it.
  if (data.typeId() == QMetaType::QVariantMap) ExamineInfoDict = data.toMap();
  // The notes are rebuilt even when Data was missing, from whatever examination is held at that
  // point.
  if (textView) textView->SetText(Notes());
}

// The order of the notes follows page_.noteKeys, not the order of the reply.
QString BindingExamineMessageViewController::Notes() const { return ExaminationNotes::Text(ExamineInfoDict, page_.noteKeys); }

void BindingExamineMessageViewController::ReviseButton() { StartWizard(); }
