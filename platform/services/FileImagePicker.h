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
