/*
 * Builds the page of the examiner's reasons for a rejected binding. LoadView lays out a wrapping
 * heading, a read-only text view down to the correction button, and the button itself. viewDidLoad
 * subscribes to the submission notification and then calls the subclass's Query, whose reply is
 * expected to come back through Answered. Answered either keeps the reply's "Data" and renders the
 * notes through ExaminationNotes, or shows the office's message through ShowInstead, which hides
 * the heading and the button. The correction button only hands over to the subclass's StartWizard.
 */
#include "account/binding/BindingExamineMessageViewController.h"

#include "account/binding/BindingProcessing.h"
#include "account/binding/ExaminationNotes.h"
#include "account/login/UserInformationObject.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"

namespace {

constexpr int kMargin = 20;
constexpr int kWidth = 280;
// Top of the correction button; the text view ends 26 points above it.
constexpr int kReviseTop = 330;

}  // namespace

BindingExamineMessageViewController::BindingExamineMessageViewController(const QString& nibName, Page page)
    : platform::ViewController(nibName), page_(std::move(page)) {}

void BindingExamineMessageViewController::LoadView() {
  auto* root = new platform::View(QRect(0, 0, 320, 455));
  platform::SetBackgroundColor(root, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(root);
  // The heading wraps rather than being cut on the narrow screen; the reasons start below it.
  headingLabel = new platform::Label(QRect(kMargin, 12, kWidth, 24), root);
  headingLabel->SetFont(platform::BoldSystemFont(16));
  headingLabel->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#e60012")));
  headingLabel->SetNumberOfLines(0);
  headingLabel->SetText(page_.heading);
  // SizeThatFits gives the wrapped height at the fixed width, never less than 24. With one line of
  // 24, bottom() is 12 + 24 - 1 = 35, so textTop is 44 and the text view is 330 - 26 - 44 = 260
  // high.
  headingLabel->resize(kWidth, std::max(24, headingLabel->SizeThatFits(kWidth).height()));
  const int textTop = headingLabel->geometry().bottom() + 9;
  textView = new platform::TextView(QRect(kMargin, textTop, kWidth, kReviseTop - 26 - textTop), root);
  textView->setFont(platform::SystemFont(15));
  textView->SetEditable(false);
  reviseButton = new platform::Button(QRect(kMargin, kReviseTop, kWidth, 42), root);
  platform::SetTag(reviseButton, kReviseButtonTag);
  platform::SetBackgroundColor(reviseButton, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(reviseButton, 4);
  reviseButton->SetTitle(QStringLiteral("修改信息"));
  reviseButton->SetTitleColor(Qt::white);
  reviseButton->SetTitleFont(platform::SystemFont(18));
  reviseButton->AddAction([this] { ReviseButton(); });
}

void BindingExamineMessageViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(page_.title);
  // The correction pages lie above this one: once the office took a correction, coming back
  // here must not offer the old reasons again.
  std::weak_ptr<platform::ViewController> weak = shared_from_this();
  // The observer is registered through a weak reference to this controller rather than a strong
  // one.
  platform::NotificationCenter::Default().AddObserver(platform::Guard(weak), BindingProcessing::kSubmittedNotification,
                                                      [this](const platform::Notification& notification) {
                                                        // Only a submission of this page's own binding and
                                                        // account replaces the reasons; other bindings'
                                                        // notifications are ignored.
                                                        if (IsOwnBinding(notification)) ShowInstead(page_.underExamination);
                                                      });
  Query();
}

bool BindingExamineMessageViewController::IsOwnBinding(const platform::Notification& notification) const {
  const QVariantMap& info = notification.userInfo;
  // With no logged-in user nothing matches; an account without a number compares as an empty
  // string.
  if (platform::TextOf(info.value(QStringLiteral("binding"))) != page_.binding) return false;
  auto user = UserInformationObject::LoggedInUser();
  if (!user || platform::TextOf(info.value(QStringLiteral("account"))) != user->AccountNumber.value_or(QString())) return false;
  // A notification without "plateNumber", or a row without "LicenseNumber", matches every row of
  // this binding and account; only when both hold a plate must they be equal.
  const QString plate = platform::TextOf(InfoDict.value(QStringLiteral("LicenseNumber")));
  return !info.contains(QStringLiteral("plateNumber")) || plate.isEmpty() ||
         platform::TextOf(info.value(QStringLiteral("plateNumber"))) == plate;
}

void BindingExamineMessageViewController::Answered(const QVariantMap& reply) {
  const QVariant data = reply.value(QStringLiteral("Data"));
  // A "Data" map is kept even when "IsSuccess" is false. A success without a map keeps the
  // previous dictionary, and its notes are shown again.
  if (data.typeId() == QMetaType::QVariantMap) {
    ExamineInfoDict = data.toMap();
  } else if (!platform::BoolValue(reply.value(QStringLiteral("IsSuccess")))) {
    // The office says why it gives no reasons (none kept for this binding, under examination):
    // that is what the citizen reads, and there is nothing to correct.
    ShowInstead(platform::TextOf(reply.value(QStringLiteral("Message"))));
    // Returning here keeps the notes from overwriting the message.
    return;
  }
  // The QPointer is null once the views are gone, so a late reply writes nothing.
  if (textView) textView->SetText(Notes());
}

void BindingExamineMessageViewController::ShowInstead(const QString& text) {
  if (headingLabel) headingLabel->hide();
  if (reviseButton) reviseButton->SetHidden(true);
  if (textView) {
    // The text view moves to the heading's top (12, or 12 again when the heading is gone) but
    // keeps its height, so it ends higher than before.
    textView->move(kMargin, headingLabel ? headingLabel->y() : 12);
    textView->SetText(text);
  }
}

QString BindingExamineMessageViewController::Notes() const { return ExaminationNotes::Text(ExamineInfoDict, page_.noteKeys); }

void BindingExamineMessageViewController::ReviseButton() { StartWizard(); }
