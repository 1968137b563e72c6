/*
 * Edits a plate as a picked prefix plus a typed number of at most six characters. SetCheckContent
 * splits a stored plate and keeps both parts; the typing handler and CheckSpecification compare
 * against them and validate the joined plate with PublicFunction::validateCarNo, using the type
 * read from the form's plate-type field.
 */
#include "fields/PlateNumberEidtView.h"

#include "fields/PlateTypeIdSelectView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"

PlateNumberEidtView::PlateNumberEidtView(QWidget* parent)
    : DataEditorItemView(QStringLiteral("号牌号码"), 44, parent),
      area_(new platform::TextField(QRect(100, 7, 60, 30), this)),
      number_(new platform::TextField(QRect(166, 7, 124, 30), this)),
      areaButton_(new platform::Button(area_->geometry(), this)) {
  setObjectName(QStringLiteral("PlateNumber"));
  area_->SetFont(platform::SystemFont(14));
  area_->SetChosen(true);
  number_->SetFont(platform::SystemFont(14));
  BoxIn(area_);
  BoxIn(number_);
  number_->SetPlaceholder(QStringLiteral("如A12345"));
  number_->SetDelegate(this);
  number_->AddEditingChangedAction([this] {
    if (FIsNeedEidt) ChangeAuditErroMarkWithString(number_->Text());
  });
  // The button lies over the prefix field, shows the arrow at its right edge and opens the prefix
  // list.
  areaButton_->SetImage(platform::Image::Named(QStringLiteral("业务办理-下拉箭头.png")));
  areaButton_->SetContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
  platform::SetTag(areaButton_, 1);
  areaButton_->AddAction([this] { SelectButton(); });
}

void PlateNumberEidtView::InitViewWithViewViewController(DataEditorItemViewOwner* owner,
                                                         platform::ScrollView* scrollView,
                                                         const QStringList& areaCodes) {
  DataEditorItemView::InitViewWithViewViewController(owner, scrollView);
  FDataArray = areaCodes;
  // An empty list leaves the prefix as it was.
  if (!areaCodes.isEmpty()) area_->SetText(areaCodes.first());
}

void PlateNumberEidtView::SelectButton() {
  OpenList(area_->x() - 7, YInScrollView() + area_->height(), area_->width() + 7, 100, FDataArray, 13);
}

QString PlateNumberEidtView::GetEditContent() const { return area_->Text() + number_->Text(); }

void PlateNumberEidtView::SetCheckContent(const QString& stored) {
  // The prefix is the province character; the letter belongs to the number, whatever prefix list
  // the plate was entered under.
  FPlateAreaCheckContent = stored.left(1);
  // An empty stored value empties both parts.
  FPlateNumberCheckContent = stored.mid(1);
  area_->SetText(FPlateAreaCheckContent);
  number_->SetText(FPlateNumberCheckContent);
}

void PlateNumberEidtView::SetAreaEditContent(const QString& text) { area_->SetText(text); }

void PlateNumberEidtView::SetPlateNumberEditContent(const QString& text) {
  number_->SetText(text);
  // The text set here also becomes the stored number that later edits are compared against.
  FPlateNumberCheckContent = text;
}

QString PlateNumberEidtView::PlateType() const {
  auto* scroll = FormScrollView();
  if (!scroll) return QString();
  // The first plate-type field among the form's content views decides; without a scroll view or
  // such a field the type is empty.
  for (QWidget* view : platform::Subviews(scroll->ContentView()))
    if (auto* plateType = dynamic_cast<PlateTypeIdSelectView*>(view)) return plateType->GetEditContent();
  return QString();
}

bool PlateNumberEidtView::PlateValid() const { return PublicFunction::validateCarNo(GetEditContent(), PlateType()); }

void PlateNumberEidtView::ChangeAuditErroMarkWithString(const QString& number) {
  const bool changed = area_->Text() != FPlateAreaCheckContent || number != FPlateNumberCheckContent;
  // The mark hides only when the plate is valid and its prefix or number differs from the stored
  // one.
  SetMarkShown(!(PlateValid() && changed));
}

bool PlateNumberEidtView::CheckSpecification() {
  // An unchanged returned plate fails first; validity is checked only for a required field.
  if (FIsNeedEidt && area_->Text() == FPlateAreaCheckContent && number_->Text() == FPlateNumberCheckContent)
    return Fail(QStringLiteral("请修改号牌号码的内容"), 2, number_);
  if (FIsRequired && number_->Text().isEmpty()) return Fail(QStringLiteral("号牌号码不能为空"), 2, number_);
  if (FIsRequired && !PlateValid()) return Fail(QStringLiteral("请填写正确的号牌号码"), 2, number_);
  return true;
}

void PlateNumberEidtView::Lock() {
  number_->SetEnabled(false);
  areaButton_->SetEnabled(false);
}

void PlateNumberEidtView::DidBeginEditing(platform::TextField* field) { ScrollToControlAt(field->y(), field->height()); }

void PlateNumberEidtView::DidEndEditing(platform::TextField* field) {
  // The delegate is set only on the number field, so the upper-cased, trimmed text goes back
  // there.
  number_->SetText(Trimmed(field->Text().toUpper()));
}

bool PlateNumberEidtView::ShouldChangeCharacters(platform::TextField* field, platform::Range range, const QString&) {
  // Replacing a selection is always allowed; an insertion only while the text has at most five
  // characters, so typing stops at six.
  return range.length > 0 || field->Text().size() <= 5;
}
