#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "business/PhotoItemViewOwner.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

struct PhotoMember;

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

// One document photo of a materials page: the sample picture, the camera (asking for the photo
// library first while the user has not decided), the photo reduced to its member's bound,
// enlarge and retake, and, for a returned business, the earlier upload with the examiner's
// verdict (green border and tick; red border, cross, note and retake). The page sets it up,
// asks ImageIsLoad on "next" and then reads GetImage.
//
// Layout in code stands for the nib: 320 points wide, the number (tag 1024) and caption at the
// top, the photo box under them with the mark in its corner, enlarge and retake at its right
// and the examiner's note under the view's bottom edge, which grows to hold it.
class PhotoItemView : public platform::View {
 public:
  static constexpr int kNumberTag = 1024;
  static constexpr int kCaptionTag = 2048;
  static const QString kApprovedImage;
  static const QString kRejectedImage;
  static const QString kPlaceholderImage;
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 176;

  // The member of this photo key gives the texts, the sample and the bound.
  explicit PhotoItemView(const QString& photoKey, QWidget* parent = nullptr);

  const PhotoMember& Member() const { return member_; }

  QImage GetImage() const;
  // The examiner's verdict of an earlier upload (approved true).
  virtual void SetTipString(const QString& note, bool approved);
  static void SetImageViewBorder(QWidget* view, const QColor& color);
  void CheckImageButton();
  void Camera();
  void EnlargeButton();
  void LoadImagePickerController();
  void imagePickerControllerDidFinishPicking(const QImage& original);
  void imagePickerControllerDidCancel();
  void SetMainViewController(PhotoItemViewOwner* owner);
  void SetMainViewController(PhotoItemViewOwner* owner, int natureId);
  // Shows the earlier upload: the copy under Library when there is one, else the download.
  void LoadImageWithUrl(const QString& value);
  virtual bool ImageIsLoad();

  platform::ImageView* FImageView() const { return FImageView_; }
  platform::ImageView* FTipImageView() const { return FTipImageView_; }
  platform::Button* FPhotographButton() const { return FPhotographButton_; }
  platform::Button* FEnlargeButton() const { return FEnlargeButton_; }
  platform::Button* FRetakeButton() const { return FRetakeButton_; }
  platform::Button* FSampleButton() const { return FSampleButton_; }
  platform::Label* FTipLabel() const { return FTipLabel_; }
  platform::Label* CaptionLabel() const { return caption_; }
  bool IsImageLoad() const { return FIsImageLoadBool; }
  bool IsNeedEidt() const { return FIsNeedEidt; }
  int NatureId() const { return FNatureId; }

 protected:
  // The part of the view that holds the caption, the photo and its controls; it fills the view
  // unless a member puts more above it.
  platform::View* PhotoPart() const { return photoPart_; }
  // A short message through the main view controller.
  static void ShowMessage(const QString& message, int seconds);
  bool IsOwn() const { return FNatureId == 1; }
  PhotoItemViewOwner* Owner() const { return owner_.Get(); }

  bool FIsImageLoadBool = false;
  bool FIsNeedEidt = false;
  int FNatureId = 1;

 private:
  const PhotoMember& member_;
  platform::WeakDelegate<PhotoItemViewOwner> owner_;
  platform::View* photoPart_ = nullptr;
  platform::Label* number_ = nullptr;
  platform::Label* caption_ = nullptr;
  platform::Button* FSampleButton_ = nullptr;
  platform::ImageView* FImageView_ = nullptr;
  platform::ImageView* FTipImageView_ = nullptr;
  platform::Button* FPhotographButton_ = nullptr;
  platform::Button* FEnlargeButton_ = nullptr;
  platform::Button* FRetakeButton_ = nullptr;
  platform::Label* FTipLabel_ = nullptr;
};
