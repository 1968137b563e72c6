/*
 * Builds one photo row in code: number and caption labels, a sample button, a photo box covered by
 * a camera button, a corner mark, enlarge and retake buttons and a hidden note label. Two flags
 * drive it: FIsImageLoadBool says a photo is present and FIsNeedEidt says the examiner rejected
 * it. SetTipString shows an earlier upload's verdict, a new camera picture clears a rejection, and
 * ImageIsLoad checks both flags before the page reads GetImage. Messages and enlargements go
 * through the shared main view controller, and do nothing when there is none.
 */
#include "business/PhotoItemView.h"

#include <QUrl>

#include "account/binding/PhotoCaptureFlow.h"
#include "business/PhotoMember.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/WebImageLoader.h"

const QString PhotoItemView::kApprovedImage = QStringLiteral("业务办理-审核正确标志.png");
const QString PhotoItemView::kRejectedImage = QStringLiteral("业务办理-审核错误标志.png");
const QString PhotoItemView::kPlaceholderImage = QStringLiteral("lmagePlaceholder@2x.png");

namespace {

const QRect kPhotoFrame(20, 38, 200, 130);

// An unknown key gives a default member that lives as long as the program, so the member_
// reference always has something to refer to.
const PhotoMember& MemberOf(const QString& key) {
  static const PhotoMember none;
  const PhotoMember* member = PhotoMember::ForKey(key);
  return member ? *member : none;
}

platform::Button* PictureButton(QWidget* parent, const QRect& frame, const QString& picture) {
  auto* button = new platform::Button(frame, parent);
  button->SetBackgroundImage(platform::Image::Named(picture));
  return button;
}

}  // namespace

// member_ is a reference, so it must be bound here; it points into the member table or at the
// static fallback.
PhotoItemView::PhotoItemView(const QString& photoKey, QWidget* parent)
    : View(QRect(0, 0, kWidth, kHeight), parent), member_(MemberOf(photoKey)) {
  photoPart_ = new platform::View(QRect(0, 0, kWidth, kHeight), this);
  number_ = new platform::Label(QRect(12, 8, 28, 22), photoPart_);
  // The tag lets the page find this label with ViewWithTag and renumber it after a relayout.
  platform::SetTag(number_, kNumberTag);
  number_->SetFont(platform::BoldSystemFont(15));
  number_->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3ca3f7")));
  caption_ = new platform::Label(QRect(40, 8, 180, 22), photoPart_);
  caption_->SetFont(platform::BoldSystemFont(15));
  caption_->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));
  caption_->SetText(member_.title);
  // Only members with a nature get the caption tag, so only their caption is found and replaced
  // with the own or agent text by the page.
  if (member_.HasNature()) platform::SetTag(caption_, kCaptionTag);
  FSampleButton_ = PictureButton(photoPart_, QRect(226, 6, 80, 26), QStringLiteral("业务办理-按钮-查看样图"));
  FSampleButton_->AddAction([this] { CheckImageButton(); });

  // The image view shares the camera button's frame and stays hidden until a photo exists, so the
  // camera button is what the user taps first.
  FImageView_ = new platform::ImageView(kPhotoFrame, photoPart_);
  FImageView_->SetContentMode(platform::ContentMode::ScaleAspectFit);
  platform::SetBackgroundColor(FImageView_, PublicFunction::GetColorWithString(QStringLiteral("#e6e6e6")));
  FImageView_->hide();
  FPhotographButton_ = PictureButton(photoPart_, kPhotoFrame, QStringLiteral("业务办理-拍照框"));
  FPhotographButton_->AddAction([this] { Camera(); });
  // The mark sits in the box's top-right corner: right() of the 20,38,200,130 frame is 219, so the
  // mark lands at x 193, y 42, 22 points square.
  FTipImageView_ = new platform::ImageView(QRect(kPhotoFrame.right() - 26, kPhotoFrame.y() + 4, 22, 22), photoPart_);
  FTipImageView_->hide();
  FEnlargeButton_ = PictureButton(photoPart_, QRect(234, 70, 72, 30), QStringLiteral("业务办理-按钮-放大"));
  FEnlargeButton_->AddAction([this] { EnlargeButton(); });
  FEnlargeButton_->SetHidden(true);
  FRetakeButton_ = PictureButton(photoPart_, QRect(234, 120, 72, 30), QStringLiteral("业务办理-按钮-重拍"));
  FRetakeButton_->AddAction([this] { Camera(); });
  FRetakeButton_->SetHidden(true);
  // The note label starts at the bottom edge with zero height; SetTipString gives it its fitted
  // height.
  FTipLabel_ = new platform::Label(QRect(20, kHeight, 286, 0), photoPart_);
  FTipLabel_->SetFont(platform::SystemFont(13));
  FTipLabel_->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#e60012")));
  FTipLabel_->SetNumberOfLines(0);
  FTipLabel_->hide();
}

// Returns whatever the image view shows: a new photo, the earlier upload, or a null image when
// neither is there.
QImage PhotoItemView::GetImage() const { return FImageView_->GetImage().Pixels(); }

// Marks the photo loaded even while a download may still be pending, so an approved upload passes
// ImageIsLoad; a rejected one sets FIsNeedEidt and blocks until retaken.
void PhotoItemView::SetTipString(const QString& note, bool approved) {
  FImageView_->show();
  FTipImageView_->show();
  FIsNeedEidt = !approved;
  FIsImageLoadBool = true;
  FPhotographButton_->SetHidden(true);
  FEnlargeButton_->SetHidden(false);
  // With the camera button also hidden, an approved photo offers no way to replace it.
  FRetakeButton_->SetHidden(approved);
  if (approved) {
    FTipImageView_->SetImage(platform::Image::Named(kApprovedImage));
    SetImageViewBorder(FImageView_, PublicFunction::GetColorWithString(QStringLiteral("#3cb034")));
    return;
  }
  FTipImageView_->SetImage(platform::Image::Named(kRejectedImage));
  SetImageViewBorder(FImageView_, PublicFunction::GetColorWithString(QStringLiteral("#e60012")));
  FTipLabel_->SetText(note);
  FTipLabel_->show();
  // The note goes under the present bottom edge and the view grows to hold it.
  const int fitted = FTipLabel_->SizeThatFits(FTipLabel_->width()).height();
  // Example: a fitted height of 40 on a 176-point view places the note at y 176 and grows both the
  // part and the view to 219.
  FTipLabel_->setGeometry(FTipLabel_->x(), photoPart_->height(), FTipLabel_->width(), fitted);
  photoPart_->resize(photoPart_->width(), photoPart_->height() + fitted + 3);
  resize(width(), height() + fitted + 3);
}

void PhotoItemView::SetImageViewBorder(QWidget* view, const QColor& color) { platform::SetBorder(view, 3, color); }

void PhotoItemView::CheckImageButton() {
  if (auto main = AppDelegate::SharedMainViewController()) main->LargerImage(platform::Image::Named(member_.sample).Pixels());
}

void PhotoItemView::Camera() { LoadImagePickerController(); }

void PhotoItemView::EnlargeButton() {
  if (auto main = AppDelegate::SharedMainViewController()) main->LargerImage(GetImage());
}

void PhotoItemView::LoadImagePickerController() {
  // The flow gets both callbacks bound to this view and the member's bound for the reduction.
  PhotoCaptureFlow::OpenCamera(this, {[this](const QImage& image) { imagePickerControllerDidFinishPicking(image); },
                                      [this] { imagePickerControllerDidCancel(); }, member_.bound});
}

void PhotoItemView::imagePickerControllerDidFinishPicking(const QImage& original) {
  // Only the reduced photo is kept and later sent.
  FImageView_->SetImage(platform::Image::WithImage(member_.Scaled(original)));
  FImageView_->show();
  FPhotographButton_->SetHidden(true);
  FEnlargeButton_->SetHidden(false);
  FRetakeButton_->SetHidden(false);
  // Only a pending rejection's red border and cross are removed; other states keep their look.
  if (FIsNeedEidt) {
    SetImageViewBorder(FImageView_, Qt::transparent);
    FTipImageView_->hide();
  }
  FIsImageLoadBool = true;
  // Any new photo counts as replacing a rejected one, so ImageIsLoad passes afterwards.
  FIsNeedEidt = false;
}

// Cancelling keeps the previous photo and both flags as they were.
void PhotoItemView::imagePickerControllerDidCancel() {}

void PhotoItemView::SetMainViewController(PhotoItemViewOwner* owner) {
  owner_.Set(owner);
  // Resets the loaded flag, so it must come before LoadImageWithUrl and SetTipString, as the
  // page's CreateItemView does.
  FIsImageLoadBool = false;
}

void PhotoItemView::SetMainViewController(PhotoItemViewOwner* owner, int natureId) {
  SetMainViewController(owner);
  // A nature of 1 counts as the user's own; any other value selects the agent texts in
  // ImageIsLoad.
  FNatureId = natureId;
}

void PhotoItemView::LoadImageWithUrl(const QString& value) {
  // A local copy is shown at once and no download starts.
  if (const std::optional<QImage> local = PublicFunction::LoadLocalImage(value)) {
    FImageView_->SetImage(platform::Image::WithImage(*local));
    return;
  }
  FImageView_->SetImage(platform::Image());
  // The value is the server's address of the upload; only what is not allowed in an address is
  // escaped. The loader fetches http and https only and caches under a plain folder name only.
  const QString address = QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral(":/?#[]@!$&'()*+,;=%~")));
  // The escaped address is fetched while the raw value serves as the cache name; the completion
  // ignores its image.
  WebImageLoader::setWebImage(FImageView_, address, platform::Image::Named(kPlaceholderImage), value, [](const QImage&) {});
}

bool PhotoItemView::ImageIsLoad() {
  // Agent texts apply only to members with a nature whose view is not the user's own.
  const bool agent = member_.HasNature() && !IsOwn();
  // The missing-photo check comes first, so a view lacking a photo never shows the retake message.
  if (!FIsImageLoadBool) {
    ShowMessage(agent ? member_.agentMissing : member_.missing, member_.missingSeconds);
    return false;
  }
  if (FIsNeedEidt) {
    ShowMessage(agent ? member_.agentRetake : member_.retake, member_.retakeSeconds);
    return false;
  }
  return true;
}

void PhotoItemView::ShowMessage(const QString& message, int seconds) {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMessageErrorWarning(message, seconds);
}
