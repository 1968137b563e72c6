#pragma once

#include <functional>
#include <memory>

#include "platform/core/Guard.h"

class QImage;
class QWidget;

namespace platform {

// The camera and album picker with the photo library's permission. One instance per process;
// production offers a file chooser for every source, tests install RecordingImagePicker and hand
// in an image or cancel.
class ImagePicker {
 public:
  enum class Source { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };
  enum AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

  // Exactly one of them follows a presentation, unless the picker is dismissed by code or the
  // guard's owner is gone.
  struct Callbacks {
    std::function<void(const QImage& image)> picked;
    std::function<void()> cancelled;
    // The longer side the caller scales the picture down to (0: none). A larger photo may then
    // come decoded at a reduced size, never below it, so its scaled size stays the same.
    int largestSide = 0;
  };

  virtual ~ImagePicker() = default;

  static ImagePicker& Instance();
  static void Install(std::unique_ptr<ImagePicker> picker);
  static std::unique_ptr<ImagePicker> Production();

  virtual bool IsSourceTypeAvailable(Source source) const = 0;
  // Shows the picker over `parent`; the picker closes itself when it answers.
  virtual void Present(QWidget* parent, Source source, Guard guard, Callbacks callbacks) = 0;
  // Closes a showing picker without an answer.
  virtual void Dismiss() = 0;
  virtual bool IsPresented() const = 0;

  virtual int PhotoLibraryAuthorizationStatus() const = 0;
  // Makes the system ask the user for photo-library access while the status is NotDetermined;
  // `answered` follows once the user decided, unless the guard's owner is gone.
  virtual void RequestPhotoLibraryAccess(Guard guard, std::function<void(bool granted)> answered) = 0;
};

}  // namespace platform
