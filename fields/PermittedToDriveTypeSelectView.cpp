/*
 * Lays out four picker positions side by side and fills them in order. A tap asks GetDrivingType
 * for the types allowed after the earlier positions and opens them as a list; the page writes the
 * choice back through a setter, which opens the next position. The positions are compared with the
 * stored ones for the edit-mode mark and the checks.
 */
#include "fields/PermittedToDriveTypeSelectView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"

PermittedToDriveTypeSelectView::PermittedToDriveTypeSelectView(QWidget* parent)
    : DataEditorItemView(QStringLiteral("准驾车型"), 44, parent) {
  setObjectName(QStringLiteral("PermittedToDriveType"));
  FSignImageView()->move(296, 14);
  for (int i = 0; i < kPositions; ++i) {
    // Positions sit 48 apart from x 100 (100, 148, 196, 244), each 44 wide, with a button over the
    // same frame to take the taps.
    const QRect frame(100 + i * 48, 7, 44, 30);
    fields_[i] = new platform::TextField(frame, this);
    fields_[i]->SetFont(platform::SystemFont(14));
    fields_[i]->SetTextAlignment(Qt::AlignHCenter);
    fields_[i]->SetChosen(true);
    BoxIn(fields_[i]);
    buttons_[i] = new platform::Button(frame, this);
    buttons_[i]->AddAction([this, i] { SelectButtonAt(i); });
    // The later positions open once the one in front of them is chosen.
    buttons_[i]->SetEnabled(i == 0);
  }
  platform::SetTag(buttons_[0], 1);
}

void PermittedToDriveTypeSelectView::InitViewWithViewViewController(DataEditorItemViewOwner* owner,
                                                                    platform::ScrollView* scrollView,
                                                                    const QStringList&) {
  DataEditorItemView::InitViewWithViewViewController(owner, scrollView);
  // Lists come per position from GetDrivingType, so the passed rows are ignored and any old list
  // is dropped.
  FDataArray.clear();
}

QString PermittedToDriveTypeSelectView::PositionText(int position) const { return fields_[position]->Text(); }

void PermittedToDriveTypeSelectView::SelectButtonAt(int position) {
  QStringList chosen;
  for (int i = 0; i < position; ++i) chosen << PositionText(i);
  // Example: tapping position 2 after A1 and A2 asks for "A1,A2"; no answer counts as an empty
  // list.
  FDataArray = PublicFunction::GetDrivingType(chosen.join(QLatin1Char(','))).value_or(QStringList());
  if (FDataArray.isEmpty()) {
    // With nothing allowed, the positions after this one are closed and no list opens.
    for (int i = position + 1; i < kPositions; ++i) buttons_[i]->SetEnabled(false);
    return;
  }
  platform::TextField* field = fields_[position];
  // Lists after the first are widened 6 pixels to the left.
  const int widen = position == 0 ? 0 : 6;
  OpenList(field->x() - widen, YInScrollView() + field->y() + field->height(), field->width() + widen, 100,
           FDataArray, 26 + position);
}

void PermittedToDriveTypeSelectView::SetPosition(int position, const QString& text) {
  fields_[position]->SetText(text);
  // Setting a position opens the next one and closes those after it.
  if (position < kPositions - 1) {
    // Example: setting position 1 enables buttons 1 and 2 and disables 3; button 0 is never
    // touched here, and setting position 3 changes no button.
    for (int i = 1; i < kPositions; ++i) buttons_[i]->SetEnabled(i <= position + 1);
  }
  if (FIsNeedEidt) SetMarkShown(AllUnchanged());
}

bool PermittedToDriveTypeSelectView::AllUnchanged() const {
  for (int i = 0; i < kPositions; ++i)
    if (PositionText(i) != checkContents_[i]) return false;
  return true;
}

QString PermittedToDriveTypeSelectView::JoinedContent() const {
  QStringList filled;
  for (int i = 0; i < kPositions; ++i)
    if (!PositionText(i).isEmpty()) filled << PositionText(i);
  return filled.join(QLatin1Char('|'));
}

void PermittedToDriveTypeSelectView::SetCheckContent(const QString& text) {
  QStringList parts;
  // Under three characters the text is one type; a longer one must split into two to four parts,
  // or nothing changes. Missing parts become empty positions.
  if (text.size() < 3) {
    parts = {text};
  } else {
    parts = text.split(QLatin1Char('|'));
    if (parts.size() < 2 || parts.size() > kPositions) return;
  }
  for (int i = 0; i < kPositions; ++i) {
    checkContents_[i] = parts.value(i);
    fields_[i]->SetText(checkContents_[i]);
  }
}

void PermittedToDriveTypeSelectView::SetSignImageViewWithImage(const platform::Image& image) {
  FSignImageView()->show();
  FSignImageView()->SetImage(image);
  const QSizeF size = image.Size() * 0.5;
  FSignImageView()->resize(size.toSize());
}

bool PermittedToDriveTypeSelectView::CheckSpecification() {
  if (FIsNeedEidt) {
    if (PositionText(0).isEmpty()) return Fail(QStringLiteral("请选择准驾车型"));
    if (AllUnchanged()) return Fail(QStringLiteral("请修改准驾车型内容"));
  }
  if (FIsRequired && PositionText(0).isEmpty()) return Fail(QStringLiteral("请选择准驾车型"));
  return true;
}

void PermittedToDriveTypeSelectView::Lock() {
  buttons_[0]->SetEnabled(false);
  fields_[0]->SetEnabled(false);
}
