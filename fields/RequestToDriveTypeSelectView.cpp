/*
 * Fills the requested-driving-type choice list either from the rows the page hands over or, when
 * the page has permitted-type fields, from the types the "RequestToDriveType" dictionary gives for
 * each permitted type chosen. SetArrayData rebuilds the rows by scanning the scroll view's
 * content. UpdateFieldText makes that rebuild also show the first row. SelectButton rebuilds just
 * before the base opens the list.
 */
#include "fields/RequestToDriveTypeSelectView.h"

#include "fields/PermittedToDriveTypeSelectView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/ResourceList.h"

RequestToDriveTypeSelectView::RequestToDriveTypeSelectView(QWidget* parent)
    : DataEditorChoiceItemView(QStringLiteral("RequestToDriveType"), parent) {}

void RequestToDriveTypeSelectView::InitViewWithViewViewController(DataEditorItemViewOwner* owner,
                                                                  platform::ScrollView* scrollView,
                                                                  const QStringList& rows,
                                                                  bool havePermittedToDriveType) {
  // The base gets an empty list; the rows are set below in either branch.
  DataEditorChoiceItemView::InitViewWithViewViewController(owner, scrollView, QStringList());
  FIsUpdateTextField = false;
  FIsHavePermittedToDriveType = havePermittedToDriveType;
  if (havePermittedToDriveType) {
    FDict = ResourceList::Dictionary(QStringLiteral("RequestToDriveType"));
    SetArrayData();
    FTextField()->SetText(QStringLiteral("A2"));
  } else {
    FDataArray = rows;
  }
}

void RequestToDriveTypeSelectView::SetArrayData() {
  FDataArray.clear();
  if (auto* scroll = FormScrollView()) {
    for (QWidget* view : platform::Subviews(scroll->ContentView())) {
      auto* permitted = dynamic_cast<PermittedToDriveTypeSelectView*>(view);
      if (!permitted) continue;
      // A missing key or missing "Type" gives an empty string, which is skipped; a value such as
      // "A1,A2" adds two rows.
      const QString types = FDict.value(permitted->GetEditContent()).toMap().value(QStringLiteral("Type")).toString();
      if (!types.isEmpty()) FDataArray += types.split(QLatin1Char(','));
    }
  }
  // Once UpdateFieldText has set the flag, it stays set, so every later rebuild, including the one
  // in SelectButton, also overwrites the shown text.
  if (FIsUpdateTextField && !FDataArray.isEmpty()) FTextField()->SetText(FDataArray.first());
}

void RequestToDriveTypeSelectView::UpdateFieldText() {
  FIsUpdateTextField = true;
  SetArrayData();
}

void RequestToDriveTypeSelectView::SelectButton() {
  // Rebuilding first makes the list match the permitted types chosen so far.
  if (FIsHavePermittedToDriveType) SetArrayData();
  DataEditorChoiceItemView::SelectButton();
}
