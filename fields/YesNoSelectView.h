#pragma once

#include "fields/DataEditorRadioItemView.h"

// A yes/no question: "是" or "否", "是" at first. A stored answer locks the buttons.
class YesNoSelectView : public DataEditorRadioItemView {
 public:
  YesNoSelectView(const QString& formKey, const QString& caption, QWidget* parent = nullptr);

  void InitView();
  void InitAuditViewWithContent(const QString& stored);
  QString GetSelectContent() const { return FSelectContent; }
  void YESButton() { Tapped(1); }
  void NOButton() { Tapped(2); }

 protected:
  void Tapped(int option) override;
  // The answer after a tap.
  virtual void Answered(const QString& answer) {}

 private:
  void Answer(int option);

  QString FSelectContent;
};
