#pragma once

#include <QPointer>

#include "platform/services/ImagePicker.h"

class QFileDialog;

namespace platform {

// The picker on a desktop: a file chooser for images stands in for camera and album alike.
// Files are the user's own, so the photo library counts as authorised.
class FileImagePicker : public ImagePicker {
 public:
  static constexpr const char* kDialogName = "ImagePickerFileDialog";
  // What the user reads when the chosen file cannot be taken: a format the app does not read,
  // or a picture too large or damaged.
  static constexpr const char* kOtherFormatText = "不支持这种图片格式，请选择JPG、PNG、GIF或BMP图片";
  static constexpr const char* kRefusedText = "这张图片过大或已损坏，请另选一张";

  ~FileImagePicker() override;

  bool IsSourceTypeAvailable(Source) const override { return true; }
  void Present(QWidget* parent, Source source, Guard guard, Callbacks callbacks) override;
  void Dismiss() override;
  bool IsPresented() const override { return !dialog_.isNull(); }

  int PhotoLibraryAuthorizationStatus() const override { return Authorized; }
  void RequestPhotoLibraryAccess(Guard guard, std::function<void(bool granted)> answered) override;

 private:
  QPointer<QFileDialog> dialog_;
};

}  // namespace platform
