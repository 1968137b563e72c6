/*
 * Builds the delivery or pick-up address field. A default panel holds two radio rows: the default
 * address from the server and a "use another address" row. Below the panel sits the cascade's
 * other-address view. Choosing a row sets the default and other flags, shows or hides the
 * other-address view, resizes the field to the visible part and asks the page to restack. The
 * getters answer from the four default parts or from the cascade's fields, depending on the
 * default flag.
 */
#include "fields/DeliveryAddressView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"

namespace {

// The image is centred vertically 10 points in, and the multi-line label starts at 32 and is 60
// narrower than the row. The button covers the whole row and is made last, so it takes the tap.
// Callers that need the label pass a pointer to receive it.
platform::Button* RadioRow(QWidget* parent, const QRect& frame, const QString& text, platform::ImageView*& image,
                           platform::Label** label = nullptr) {
  image = new platform::ImageView(QRect(frame.x() + 10, frame.y() + (frame.height() - 16) / 2, 16, 16), parent);
  image->SetImage(platform::Image::Named(DataEditorItemView::kNotChosenImage));
  auto* title = new platform::Label(QRect(frame.x() + 32, frame.y(), frame.width() - 60, frame.height()), parent);
  title->SetText(text);
  title->SetFont(platform::SystemFont(13));
  title->SetNumberOfLines(0);
  if (label) *label = title;
  return new platform::Button(frame, parent);
}

}  // namespace

DeliveryAddressView::DeliveryAddressView(const Texts& texts, const Options& options, QWidget* parent)
    : CascadeAddressView(QString::fromUtf8(texts.caption), options, parent),
      texts_(texts),
      defaultPanel_(new platform::View(QRect(0, 44, 320, 80), this)) {
  // The default row starts with no text; InitViewWithData fills it, and the label is moved to a
  // 250-wide line.
  platform::Button* defaultButton =
      RadioRow(defaultPanel_, QRect(0, 0, 320, 40), QString(), defaultImage_, &defaultLabel_);
  defaultButton->AddAction([this] { DefaultAdressButton(); });
  defaultLabel_->setGeometry(32, 10, 250, 20);
  // The "other" row is a child of the default panel, so it hides and moves with the panel.
  otherTipRow_ = new platform::View(QRect(0, 40, 320, 30), defaultPanel_);
  platform::Button* otherButton = RadioRow(otherTipRow_, QRect(0, 0, 320, 30), QStringLiteral("使用其他地址"), otherImage_);
  otherButton->AddAction([this] { OtherAdressButton(); });
}

void DeliveryAddressView::InitDataWithViewController(DataEditorItemViewOwner* owner, platform::ScrollView* scrollView) {
  InitViewWithViewViewController(owner, scrollView);
  SetUpCascade();
}

void DeliveryAddressView::InitViewWithData(const QStringList& parts) {
  // Any count but four, three parts for example, means no default address. The panel is hidden,
  // the other-address view moves under the caption, and the field ends at that view's bottom.
  if (parts.size() != 4) {
    FIsDefaultAddressBool = false;
    FIsOtherAddressBool = true;
    defaultPanel_->hide();
    FOtherAddressView()->move(FOtherAddressView()->x(), CaptionLabel()->y() + CaptionLabel()->height());
    resize(width(), FOtherAddressView()->y() + FOtherAddressView()->height());
    return;
  }
  defaultParts_ = parts;
  defaultLabel_->SetText(parts.join(QString()));
  FIsDefaultAddressBool = true;
  FIsOtherAddressBool = false;
  FOtherAddressView()->hide();
  // The label is fitted so a long address wraps, and the rows below follow it. For example, a
  // label fitted 40 high at y 10 puts the tip row at y 60, makes the panel 90 high and the field
  // 134 high.
  const QSize fitted = defaultLabel_->SizeThatFits(defaultLabel_->width());
  defaultLabel_->setGeometry(defaultLabel_->x(), defaultLabel_->y(), fitted.width(), fitted.height());
  otherTipRow_->move(0, defaultLabel_->y() + defaultLabel_->height() + 10);
  defaultPanel_->resize(defaultPanel_->width(), otherTipRow_->y() + otherTipRow_->height());
  resize(width(), defaultPanel_->y() + defaultPanel_->height());
  ShowChosen(true);
}

void DeliveryAddressView::ShowChosen(bool defaultAddress) {
  defaultImage_->SetImage(platform::Image::Named(defaultAddress ? kChosenImage : kNotChosenImage));
  otherImage_->SetImage(platform::Image::Named(defaultAddress ? kNotChosenImage : kChosenImage));
}

void DeliveryAddressView::DefaultAdressButton() {
  FIsDefaultAddressBool = true;
  FIsOtherAddressBool = false;
  FOtherAddressView()->hide();
  // The field's height changed, so the page must restack its fields.
  resize(width(), defaultPanel_->y() + defaultPanel_->height());
  ShowChosen(true);
  AskForRelayout();
}

void DeliveryAddressView::OtherAdressButton() {
  FIsDefaultAddressBool = false;
  FIsOtherAddressBool = true;
  // The other-address view goes just below the panel, which stays visible.
  FOtherAddressView()->move(0, defaultPanel_->y() + defaultPanel_->height());
  FOtherAddressView()->show();
  resize(width(), FOtherAddressView()->y() + FOtherAddressView()->height());
  ShowChosen(false);
  AskForRelayout();
}

void DeliveryAddressView::SetISRequired(bool required) {
  FIsRequired = required;
  // Setting required also clears the rejected state. A field that is not required hides its mark.
  FIsNeedEidt = false;
  if (required)
    SetSignImageViewWithImage(platform::Image::Named(kRequiredImage));
  else
    SetMarkShown(false);
}

void DeliveryAddressView::SetTipString(const QString& note, bool approved) {
  // A returned business drops the default address before the base shows the verdict; the panel is
  // hidden and the stored address moves under the caption.
  FIsDefaultAddressBool = false;
  defaultPanel_->hide();
  PlaceStoredAddressUnderTitle();
  CascadeAddressView::SetTipString(note, approved);
}

// The mark is centred on the other-address view's height, counted from the field's top.
int DeliveryAddressView::MarkRowHeight() const { return FOtherAddressView()->height(); }

QString DeliveryAddressView::AnsweredPart(int index) const {
  // With the default address chosen, parts answer by index, and a missing index gives an empty
  // string. Otherwise index 3 and above answer the street.
  if (FIsDefaultAddressBool) return defaultParts_.value(index);
  switch (index) {
    case 0: return CascadeAddressView::GetProvinceEditContent();
    case 1: return CascadeAddressView::GetCityEditContent();
    case 2: return CascadeAddressView::GetAreaEditContent();
    default: return CascadeAddressView::GetAddressEditContent();
  }
}

QString DeliveryAddressView::GetProvinceEditContent() const { return AnsweredPart(0); }
QString DeliveryAddressView::GetCityEditContent() const { return AnsweredPart(1); }
QString DeliveryAddressView::GetAreaEditContent() const { return AnsweredPart(2); }
QString DeliveryAddressView::GetAddressEditContent() const { return AnsweredPart(3); }

bool DeliveryAddressView::CheckSpecification() {
  // A required field with another address needs a street. A rejected field must differ from the
  // stored address. Both failures focus the address text view.
  if (FIsRequired && FIsOtherAddressBool && StreetText().isEmpty())
    return Fail(QString::fromUtf8(texts_.emptyMessage), 2, FAddressTextView());
  if (FIsNeedEidt && AllEqualStored()) return Fail(QString::fromUtf8(texts_.changeMessage), 2, FAddressTextView());
  return true;
}
