#pragma once

#include "fields/DataEditorItemView.h"
#include "platform/ui/TextFieldDelegate.h"

namespace platform {
class Button;
class ImageView;
class TextField;
}  // namespace platform

// Whether the applicant holds a non-local identity card. Yes shows a second row for the
// residence-permit number and the view grows to hold it; every switch asks the page to stack
// the form again.
class IdPlacesSelectView : public DataEditorItemView, public platform::TextFieldDelegate {
 public:
  explicit IdPlacesSelectView(QWidget* parent = nullptr);

  void SetHolderNatureIDSelectWithViewController(DataEditorItemViewOwner* owner, platform::ScrollView* scrollView);
  void IniteView();
  // "是|number" or "否"; a yes without a number shows an empty number.
  void SetCheckContent(const QString& stored);
  void YESButtonDwon();
  void NOButtonDwon();
  QString GetSelectContent() const { return FSelectContent; }
  // The number when the answer is yes, else a single space.
  QString GetEditContent() const override;
  bool GetIdPlacesBool() const { return FIsIdPlacesBool; }
  void SetISRequired(bool required) override;
  bool CheckSpecification() override;
  void ChangeAuditErroMarkWithString(const QString& text);

  platform::View* FSelectView() const { return selectRow_; }
  platform::View* FEditView() const { return editRow_; }
  platform::TextField* FTextField() const { return number_; }
  platform::ImageView* FYESImageView() const { return yesImage_; }
  platform::ImageView* FNOImageView() const { return noImage_; }

  void DidBeginEditing(platform::TextField* field) override;
  void DidEndEditing(platform::TextField* field) override;

 protected:
  int MarkRowTop() const override;
  int MarkRowHeight() const override;
  void Lock() override;

 private:
  void ShowAnswer(bool yes);
  void CentreMarkOn(const QWidget* row);

  platform::View* selectRow_;
  platform::View* editRow_;
  platform::TextField* number_;
  platform::ImageView* yesImage_;
  platform::ImageView* noImage_;
  platform::Button* yesButton_;
  platform::Button* noButton_;
  QString FCheckSelectContent;
  QString FCheckContent;
  QString FSelectContent;
  bool FIsIdPlacesBool = false;
};
