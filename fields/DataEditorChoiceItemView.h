#pragma once

#include <QStringList>

#include "fields/DataEditorItemView.h"

struct ChoiceItemRow;

namespace platform {
class Button;
class TextField;
}  // namespace platform

// A drop-down choice of the form, driven by its row (ChoiceItemRow): a text field showing the
// chosen text and a select button (tag 1) that opens the page's drop-down list under the field
// with the field's rows and select-type code. The page writes the chosen row back through
// SetEditContent. No typing, no live mark: a rejected field's cross shows while the chosen
// text equals the value under review.
class DataEditorChoiceItemView : public DataEditorItemView {
 public:
  explicit DataEditorChoiceItemView(const QString& formKey, QWidget* parent = nullptr);

  const ChoiceItemRow& Row() const { return row_; }

  // Keeps the page and the rows and shows the default row (none for an empty list).
  void InitViewWithViewViewController(DataEditorItemViewOwner* owner, platform::ScrollView* scrollView,
                                      const QStringList& rows);
  virtual void SelectButton();
  void SetEditContent(const QString& text) override;
  // A returned business's stored value: shown, and the value under review.
  virtual void SetCheckContent(const QString& text);
  bool CheckSpecification() override;
  QString GetEditContent() const override;

  platform::TextField* FTextField() const { return FTextField_; }
  platform::Button* FSelectButton() const { return selectButton_; }
  const QStringList& Rows() const { return FDataArray; }

 protected:
  void Lock() override;

  QStringList FDataArray;
  QString FCheckContent;

 private:
  const ChoiceItemRow& row_;
  platform::TextField* FTextField_;
  platform::Button* selectButton_;
};
