/*
 * Builds a yes/no field whose yes answer adds a residence-permit row below the choice. ShowAnswer
 * alone sets the answer, the row's visibility, the height and both radio images; the tap handlers
 * call it, then place the mark and note and ask for a relayout. SetCheckContent keeps a returned
 * answer and number, which the edit-mode mark and CheckSpecification compare against.
 */
#include "fields/IdPlacesSelectView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"

namespace {

// These texts are both stored and sent; SetCheckContent matches the first stored part against them
// exactly.
const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");

}  // namespace

IdPlacesSelectView::IdPlacesSelectView(QWidget* parent)
    : DataEditorItemView(QStringLiteral("异地身份证"), 44, parent),
      selectRow_(new platform::View(QRect(0, 0, 320, 44), this)),
      editRow_(new platform::View(QRect(0, 44, 320, 44), this)),
      number_(new platform::TextField(QRect(100, 7, 190, 30), editRow_)) {
  setObjectName(QStringLiteral("IdPlaces"));
  // Sends the select row beneath its siblings, so the base's mark and note draw over it.
  selectRow_->lower();
  // Each option is an image and a label under one 84-wide button, so a tap on either selects it.
  auto option = [this](int x, const QString& text, int tag, platform::ImageView*& image) {
    image = new platform::ImageView(QRect(x, 14, 16, 16), selectRow_);
    image->SetImage(platform::Image::Named(kNotChosenImage));
    auto* label = new platform::Label(QRect(x + 22, 7, 60, 30), selectRow_);
    label->SetText(text);
    label->SetFont(platform::SystemFont(14));
    auto* button = new platform::Button(QRect(x, 7, 84, 30), selectRow_);
    platform::SetTag(button, tag);
    return button;
  };
  yesButton_ = option(100, kYes, 1, yesImage_);
  noButton_ = option(190, kNo, 2, noImage_);
  yesButton_->AddAction([this] { YESButtonDwon(); });
  noButton_->AddAction([this] { NOButtonDwon(); });
  auto* numberCaption = new platform::Label(QRect(10, 0, 88, 44), editRow_);
  numberCaption->SetText(QStringLiteral("居住证号"));
  numberCaption->SetFont(platform::SystemFont(14));
  number_->SetFont(platform::SystemFont(14));
  BoxIn(number_);
  number_->SetDelegate(this);
  // Only a field that must be edited re-evaluates its mark while the number is typed.
  number_->AddEditingChangedAction([this] {
    if (FIsNeedEidt) ChangeAuditErroMarkWithString(number_->Text());
  });
  editRow_->hide();
}

void IdPlacesSelectView::SetHolderNatureIDSelectWithViewController(DataEditorItemViewOwner* owner,
                                                                   platform::ScrollView* scrollView) {
  InitViewWithViewViewController(owner, scrollView);
}

void IdPlacesSelectView::ShowAnswer(bool yes) {
  FSelectContent = yes ? kYes : kNo;
  FIsIdPlacesBool = yes;
  editRow_->setVisible(yes);
  // Yes makes the view 88 high (the edit row's top 44 plus its 44); no shrinks it back to the
  // select row's 44.
  resize(width(), yes ? editRow_->y() + editRow_->height() : selectRow_->height());
  yesImage_->SetImage(platform::Image::Named(yes ? kChosenImage : kNotChosenImage));
  noImage_->SetImage(platform::Image::Named(yes ? kNotChosenImage : kChosenImage));
}

void IdPlacesSelectView::IniteView() {
  ShowAnswer(false);
  SetMarkShown(false);
}

void IdPlacesSelectView::SetCheckContent(const QString& stored) {
  const QStringList parts = stored.split(QLatin1Char('|'));
  // A first part matching neither answer text leaves the field as it was.
  if (parts.first() == kYes) {
    FCheckSelectContent = kYes;
    ShowAnswer(true);
    FCheckContent = parts.value(1);
    number_->SetText(FCheckContent);
  } else if (parts.first() == kNo) {
    FCheckSelectContent = kNo;
    ShowAnswer(false);
  }
}

void IdPlacesSelectView::CentreMarkOn(const QWidget* row) {
  // Example: a 16-high mark on the edit row (top 44, height 44) goes to y 44 + 14 = 58; x is kept.
  FSignImageView()->move(FSignImageView()->x(), row->y() + (row->height() - FSignImageView()->height()) / 2);
}

void IdPlacesSelectView::YESButtonDwon() {
  ShowAnswer(true);
  // Outside edit mode the mark is simply shown; in edit mode it stays while the number is empty
  // and is centred on the number row, with the note moved below the grown view.
  SetMarkShown(true);
  if (FIsNeedEidt) {
    SetMarkShown(number_->Text().isEmpty());
    CentreMarkOn(editRow_);
    MoveNoteTo(height());
  }
  // The height changed, so the page must stack the fields below again.
  AskForRelayout();
}

void IdPlacesSelectView::NOButtonDwon() {
  ShowAnswer(false);
  SetMarkShown(false);
  if (FIsNeedEidt) {
    // A stored answer of no must be changed, so the mark stays while no is chosen again.
    SetMarkShown(FCheckSelectContent == kNo);
    CentreMarkOn(selectRow_);
    MoveNoteTo(height());
  }
  AskForRelayout();
}

QString IdPlacesSelectView::GetEditContent() const { return FIsIdPlacesBool ? number_->Text() : QStringLiteral(" "); }

void IdPlacesSelectView::SetISRequired(bool required) {
  FIsRequired = required;
  FIsNeedEidt = false;
  const bool wasShown = !FSignImageView()->isHidden();
  // The star always belongs to the number row.
  const platform::Image star = platform::Image::Named(kRequiredImage);
  FSignImageView()->SetImage(star);
  // The star is drawn at half the image's size: a 32-by-32 image becomes 16 by 16, its top at 44 +
  // (44 − 16) / 2 = 58.
  const QSizeF size = star.Size() * 0.5;
  FSignImageView()->setGeometry(FSignImageView()->x(),
                                static_cast<int>(editRow_->y() + (editRow_->height() - size.height()) / 2),
                                static_cast<int>(size.width()), static_cast<int>(size.height()));
  // A mark already visible stays visible even when required is false.
  SetMarkShown(required || wasShown);
}

int IdPlacesSelectView::MarkRowTop() const { return FIsIdPlacesBool ? editRow_->y() : selectRow_->y(); }
int IdPlacesSelectView::MarkRowHeight() const { return FIsIdPlacesBool ? editRow_->height() : selectRow_->height(); }

void IdPlacesSelectView::Lock() {
  number_->SetEnabled(false);
  yesButton_->SetEnabled(false);
  noButton_->SetEnabled(false);
}

void IdPlacesSelectView::ChangeAuditErroMarkWithString(const QString& text) {
  // The mark hides only for a non-empty number that differs from the stored one: with stored
  // "123", "124" hides it, while "" or "123" shows it.
  SetMarkShown(!(!text.isEmpty() && text != FCheckContent));
}

bool IdPlacesSelectView::CheckSpecification() {
  const QString number = number_->Text();
  // With yes, the number must be filled when required or in edit mode, and in edit mode must
  // differ from the stored one; with no, edit mode fails only if the stored answer was also no.
  if (FIsIdPlacesBool) {
    if ((FIsRequired || FIsNeedEidt) && number.isEmpty()) return Fail(QStringLiteral("居住证号码不能为空"), 2, number_);
    if (FIsNeedEidt && number == FCheckContent) return Fail(QStringLiteral("请修改居住证号内容"), 2, number_);
  } else if (FIsNeedEidt && FCheckSelectContent == kNo) {
    return Fail(QStringLiteral("请修改是否是异地身份证单选选项"));
  }
  return true;
}

void IdPlacesSelectView::DidBeginEditing(platform::TextField* field) {
  // The field's y is relative to the edit row, so the row's top is added.
  ScrollToControlAt(editRow_->y() + field->y(), field->height());
}

void IdPlacesSelectView::DidEndEditing(platform::TextField* field) { field->SetText(Trimmed(field->Text())); }
