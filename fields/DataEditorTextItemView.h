#pragma once

#include "fields/DataEditorItemView.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextViewDelegate.h"

struct TextItemRow;

namespace platform {
class TextField;
class TextView;
}  // namespace platform

// A typed field of the form, driven by its row (TextItemRow): one text field, or a text view
// for the addresses. Rejected, it hides its cross while the typed text passes the row's
// live-mark test and differs from the stored value; ending the edit upper-cases (where the row
// says) and trims; the check runs the row's steps for the field's state.
class DataEditorTextItemView : public DataEditorItemView,
                               public platform::TextFieldDelegate,
                               public platform::TextViewDelegate {
 public:
  explicit DataEditorTextItemView(const QString& formKey, QWidget* parent = nullptr);

  const TextItemRow& Row() const { return row_; }
  QString RequestKey() const;

  // The stored value of a returned business, also the value under review.
  void SetEditContent(const QString& text) override;
  bool CheckSpecification() override;
  QString GetEditContent() const override;

  platform::TextField* FTextField() const { return FTextField_; }
  platform::TextView* FTextView() const { return FTextView_; }
  QWidget* Control() const;

  void ChangeAuditErroMarkWithString(const QString& text);

  void DidBeginEditing(platform::TextField* field) override;
  void DidEndEditing(platform::TextField* field) override;
  void DidBeginEditing(platform::TextView* view) override;
  void DidEndEditing(platform::TextView* view) override;
  void DidChange(platform::TextView* view) override;

 protected:
  QString Prefill() const override;
  void ShowPrefill(const QString& text) override;
  void Lock() override;
  void SetText(const QString& text);
  void TextDidChange();
  void EndEditingTransform();

  QString FCheckContent;

 private:
  const TextItemRow& row_;
  platform::TextField* FTextField_ = nullptr;
  platform::TextView* FTextView_ = nullptr;
};
