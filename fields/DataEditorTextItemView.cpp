/*
 * Runs a typed form field from its TextItemRow: the caption, height, prefill source, upper-casing
 * and check steps all come from the row. The constructor makes exactly one control, a text view
 * (70 high) or a text field (44 high). Each edit reaches TextDidChange, which updates the rejected
 * cross. Ending an edit upper-cases and trims the text, and beginning one scrolls the form to the
 * control. CheckSpecification picks the row's step list for the field's state and stops at the
 * first step that fails.
 */
#include "fields/DataEditorTextItemView.h"

#include "account/login/UserInformationObject.h"
#include "fields/TextItemRow.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"

namespace {

constexpr int kFieldHeight = 44;
constexpr int kTextViewFieldHeight = 70;

}  // namespace

// The row is looked up three times because the base needs the caption and height before row_
// exists; a row with textView gets the 70-point height.
DataEditorTextItemView::DataEditorTextItemView(const QString& formKey, QWidget* parent)
    : DataEditorItemView(QString::fromUtf8(TextItemRow::ForKey(formKey).caption),
                         TextItemRow::ForKey(formKey).textView ? kTextViewFieldHeight : kFieldHeight, parent),
      row_(TextItemRow::ForKey(formKey)) {
  setObjectName(formKey);
  if (row_.textView) {
    // The text view is inset 7 points top and bottom, so it is 56 high.
    FTextView_ = new platform::TextView(QRect(100, 7, 190, kTextViewFieldHeight - 14), this);
    FTextView_->SetFont(platform::SystemFont(14));
    BoxIn(FTextView_);
    FTextView_->SetDelegate(static_cast<platform::TextViewDelegate*>(this));
  } else {
    FTextField_ = new platform::TextField(QRect(100, 7, 190, 30), this);
    FTextField_->SetFont(platform::SystemFont(14));
    BoxIn(FTextField_);
    FTextField_->SetDelegate(static_cast<platform::TextFieldDelegate*>(this));
    // Only the text field needs this action; text-view edits arrive through DidChange.
    FTextField_->AddEditingChangedAction([this] { TextDidChange(); });
  }
}

QString DataEditorTextItemView::RequestKey() const { return QString::fromUtf8(row_.requestKey); }

QWidget* DataEditorTextItemView::Control() const {
  return FTextView_ ? static_cast<QWidget*>(FTextView_) : static_cast<QWidget*>(FTextField_);
}

QString DataEditorTextItemView::GetEditContent() const {
  return FTextView_ ? FTextView_->Text() : FTextField_->Text();
}

void DataEditorTextItemView::SetText(const QString& text) {
  if (FTextView_)
    FTextView_->SetText(text);
  else
    FTextField_->SetText(text);
}

// FCheckContent holds the stored value that the live mark and the check steps compare against.
void DataEditorTextItemView::SetEditContent(const QString& text) {
  SetText(text);
  FCheckContent = text;
}

QString DataEditorTextItemView::Prefill() const {
  auto app = AppDelegate::Shared();
  const auto user = app ? app->FUserInformationObject : nullptr;
  // With no app or no logged-in user there is nothing to prefill.
  if (!user) return QString();
  switch (row_.prefill) {
    case TextItemRow::UserName: return user->UserName.value_or(QString());
    case TextItemRow::CredentialsNumber: return user->CredentialsNumber.value_or(QString());
    case TextItemRow::PhoneOrAccount: {
      const QString phone = user->PhoneNumber.value_or(QString());
      // An empty phone number falls back to the account number.
      return phone.isEmpty() ? user->AccountNumber.value_or(QString()) : phone;
    }
    case TextItemRow::NoPrefill: break;
  }
  return QString();
}

void DataEditorTextItemView::ShowPrefill(const QString& text) { SetText(text); }

void DataEditorTextItemView::Lock() {
  if (FTextView_)
    FTextView_->SetEditable(false);
  else
    FTextField_->SetEnabled(false);
}

void DataEditorTextItemView::TextDidChange() {
  if (FIsNeedEidt) ChangeAuditErroMarkWithString(GetEditContent());
}

void DataEditorTextItemView::ChangeAuditErroMarkWithString(const QString& text) {
  // The cross hides only while the text both passes the live-mark test and differs from the stored
  // value. Typing the stored value back shows it again.
  SetMarkShown(!(row_.liveMark.Passes(text, FCheckContent) && text != FCheckContent));
}

bool DataEditorTextItemView::CheckSpecification() {
  const QString text = GetEditContent();
  const std::vector<TextItemStep>* steps = &row_.optional;
  // A rejected field runs the rejected steps, and a required one runs the required steps. An
  // optional field left empty passes without running any step.
  if (FIsNeedEidt)
    steps = &row_.rejected;
  else if (FIsRequired)
    steps = &row_.required;
  else if (text.isEmpty())
    return true;
  for (const TextItemStep& step : *steps)
    if (!step.Passes(text, FCheckContent)) return Fail(QString::fromUtf8(step.message), row_.seconds, Control());
  return true;
}

void DataEditorTextItemView::EndEditingTransform() {
  QString text = GetEditContent();
  if (row_.upperCase) text = text.toUpper();
  // Upper-casing runs first, then leading and trailing white space is trimmed.
  SetText(Trimmed(text));
}

void DataEditorTextItemView::DidBeginEditing(platform::TextField* field) {
  // The control's frame is in this view, which is what ScrollToControlAt expects.
  ScrollToControlAt(field->y(), field->height());
}

void DataEditorTextItemView::DidEndEditing(platform::TextField*) { EndEditingTransform(); }

void DataEditorTextItemView::DidBeginEditing(platform::TextView* view) {
  ScrollToControlAt(view->y(), view->height());
}

void DataEditorTextItemView::DidEndEditing(platform::TextView*) { EndEditingTransform(); }

void DataEditorTextItemView::DidChange(platform::TextView*) { TextDidChange(); }
