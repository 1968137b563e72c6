#pragma once

#include <QVariantMap>

#include "fields/DataEditorChoiceItemView.h"

// The driving type applied for. When the page also has the permitted-types field (made before
// this one), the rows are the types the shipped list "RequestToDriveType" allows with the first
// permitted type shown when the button is tapped; otherwise the rows the page gives.
class RequestToDriveTypeSelectView : public DataEditorChoiceItemView {
 public:
  explicit RequestToDriveTypeSelectView(QWidget* parent = nullptr);

  void InitViewWithViewViewController(DataEditorItemViewOwner* owner, platform::ScrollView* scrollView,
                                      const QStringList& rows, bool havePermittedToDriveType);
  void SetArrayData();
  void UpdateFieldText();
  void SelectButton() override;

 private:
  bool FIsUpdateTextField = false;
  bool FIsHavePermittedToDriveType = false;
  QVariantMap FDict;
};
