/*
 * Builds the travel-tax view: a choice strip 60 pixels high over the base photo part, which is
 * moved below the strip. Choosing "contain" hides the photo part and shrinks the view to the
 * strip, while "not contain" shows the photo part again; both ask the owning page to lay out its
 * views again. ImageIsLoad counts the "contain" choice as a present photo. An insured vehicle or a
 * returned business reduces the view to the photo part alone, at the top.
 */
#include "business/TravelTaxImgPhotoView.h"

#include "business/PhotoMember.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "shell/PublicFunction.h"

const QString TravelTaxImgPhotoView::kChosenImage = QStringLiteral("业务办理-单选-选中");
const QString TravelTaxImgPhotoView::kNotChosenImage = QStringLiteral("业务办理-单选-未选中");

namespace {

// One side of the choice: the radio picture under a plain button that carries the text.
platform::Button* ChoiceButton(QWidget* parent, int x, const QString& text, platform::ImageView*& radio) {
  // The 16×16 radio sits at y 37, centred in the 30-high button that starts at y 30: 30 + (30 −
  // 16) / 2 = 37.
  radio = new platform::ImageView(QRect(x + 4, 37, 16, 16), parent);
  radio->SetImage(platform::Image::Named(TravelTaxImgPhotoView::kNotChosenImage));
  auto* button = new platform::Button(QRect(x, 30, 130, 30), parent);
  button->SetTitle(text);
  button->SetTitleFont(platform::SystemFont(14));
  button->SetTitleColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));
  button->SetContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The 26-pixel left margin keeps the title clear of the radio, which spans x + 4 to x + 20.
  button->setContentsMargins(26, 0, 0, 0);
  return button;
}

}  // namespace

TravelTaxImgPhotoView::TravelTaxImgPhotoView(QWidget* parent) : PhotoItemView(QStringLiteral("TravelTaxImgUrl"), parent) {
  FSelectView_ = new platform::View(QRect(0, 0, kWidth, kSelectHeight), this);
  auto* question = new platform::Label(QRect(20, 6, 280, 22), FSelectView_);
  question->SetFont(platform::BoldSystemFont(15));
  question->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));
  question->SetText(QStringLiteral("交强险保单是否已包含车船税"));
  FContainButton_ = ChoiceButton(FSelectView_, 20, QStringLiteral("已包含"), FContainImageView_);
  FContainButton_->AddAction([this] { ContainButton(); });
  FNoContainButton_ = ChoiceButton(FSelectView_, 160, QStringLiteral("未包含"), FNoContainImageView_);
  FNoContainButton_->AddAction([this] { NoContainButton(); });
  // The view's height is 60 for the strip plus the photo part's own height.
  PhotoPart()->move(0, kSelectHeight);
  resize(kWidth, kSelectHeight + PhotoPart()->height());
}

void TravelTaxImgPhotoView::ShowChoice(bool contain) {
  FIsContainBool = contain;
  // Exactly one of the two radios shows as chosen.
  FContainImageView_->SetImage(platform::Image::Named(contain ? kChosenImage : kNotChosenImage));
  FNoContainImageView_->SetImage(platform::Image::Named(contain ? kNotChosenImage : kChosenImage));
}

void TravelTaxImgPhotoView::PhotoPartOnly() {
  FSelectView_->hide();
  PhotoPart()->move(0, 0);
  resize(PhotoPart()->size());
}

void TravelTaxImgPhotoView::ContainButton() {
  ShowChoice(true);
  PhotoPart()->hide();
  // The view's height becomes the strip's, so the page has to lay out again to close the gap; that
  // is why the owner is called.
  resize(FSelectView_->size());
  if (auto* owner = Owner()) owner->SetMainViewFram();
}

void TravelTaxImgPhotoView::NoContainButton() {
  ShowChoice(false);
  PhotoPart()->show();
  // With the strip shown, the photo part's y is 60, so the height is again 60 plus the photo
  // part's height.
  resize(PhotoPart()->width(), PhotoPart()->y() + PhotoPart()->height());
  if (auto* owner = Owner()) owner->SetMainViewFram();
}

void TravelTaxImgPhotoView::SetSelectViewHidden(int isInsurance) {
  // With 1, "contain" is cleared, so ImageIsLoad requires a real photo, and the choice is no
  // longer offered.
  if (isInsurance == 1) {
    FIsContainBool = false;
    PhotoPartOnly();
  } else if (isInsurance == 0) {
    ShowChoice(false);
    FSelectView_->show();
    resize(PhotoPart()->width(), PhotoPart()->y() + PhotoPart()->height());
  }
}

void TravelTaxImgPhotoView::SetTipString(const QString& note, bool approved) {
  // A returned business never offers the choice: the photo is judged as it was sent.
  PhotoPartOnly();
  PhotoItemView::SetTipString(note, approved);
}

bool TravelTaxImgPhotoView::ImageIsLoad() {
  // "Contain" counts as a present photo, but a photo still marked for retaking fails in either
  // case. For example, contain chosen with FIsNeedEidt set shows "请重新拍摄车船税照片" for 2 seconds.
  if (FIsContainBool || FIsImageLoadBool) {
    if (!FIsNeedEidt) return true;
    ShowMessage(Member().retake, Member().retakeSeconds);
    return false;
  }
  // Reached only when neither the choice nor a loaded photo is present. The message and its
  // seconds come from the TravelTaxImgUrl member.
  ShowMessage(Member().missing, Member().missingSeconds);
  return false;
}
