#pragma once

#include <QStringList>

#include "fields/DataEditorItemView.h"
#include "platform/ui/TextFieldDelegate.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform

// The plate number: the province character chosen from the shipped list "LicenseReferred" (the
// first entry at first) and the rest typed (the letter and the number, at most six characters),
// upper-cased. Validated against the plate type shown by the form's plate-type field.
class PlateNumberEidtView : public DataEditorItemView, public platform::TextFieldDelegate {
 public:
  explicit PlateNumberEidtView(QWidget* parent = nullptr);

  void InitViewWithViewViewController(DataEditorItemViewOwner* owner, platform::ScrollView* scrollView,
                                      const QStringList& areaCodes);
  void SelectButton();
  bool CheckSpecification() override;
  // Prefix and number, nothing between them.
  QString GetEditContent() const override;
  // A returned business's plate: its first character is the prefix, the rest the number.
  void SetCheckContent(const QString& stored);
  void SetAreaEditContent(const QString& text);
  void SetPlateNumberEditContent(const QString& text);
  void ChangeAuditErroMarkWithString(const QString& number);
  // The plate type shown by the form's plate-type field ("" without one).
  QString PlateType() const;

  platform::TextField* FAreaCodeTextField() const { return area_; }
  platform::TextField* FPlateNumberTextField() const { return number_; }

  void DidBeginEditing(platform::TextField* field) override;
  void DidEndEditing(platform::TextField* field) override;
  bool ShouldChangeCharacters(platform::TextField* field, platform::Range range, const QString& replacement) override;

 protected:
  void Lock() override;

 private:
  bool PlateValid() const;

  platform::TextField* area_;
  platform::TextField* number_;
  platform::Button* areaButton_;
  QStringList FDataArray;
  QString FPlateAreaCheckContent;
  QString FPlateNumberCheckContent;
};
