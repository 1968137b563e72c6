#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "platform/services/ImagePicker.h"

class QWidget;

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace platform

// One photo slot of a photo screen, as data: its tag (the take and retake buttons carry it), its
// caption, its sample picture, the message when it is missing at submission, the examination
// flag that marks it in correction mode and the key of its stored path in the page's values.
struct PhotoSlotSpec {
  int tag = 0;
  QString title;
  QString samplePicture;
  QString missingMessage;
  QString flag;
  QString storedKey;
};

// The photo capture flow every photo screen of the bindings follows, over a table of slots:
// permission probe and camera (ImagePicker), the picked photo scaled to 750 points, cancel,
// sample picture, enlarge, the missing check in slot order, stored photos (local file first,
// else the base address and the escaped path through the web-image loader, the title bar's back
// button off until each completion) and the examination marks (3-point green or red border,
// "right" / "photo_wrong"). The screen owns the flow and the views it builds.
class PhotoCaptureFlow {
 public:
  struct Slot {
    PhotoSlotSpec spec;
    platform::ImageView* imageView = nullptr;
    platform::Button* takeButton = nullptr;
    platform::Button* enlargeButton = nullptr;
    platform::Button* retakeButton = nullptr;
    platform::Button* sampleButton = nullptr;
    platform::ImageView* markView = nullptr;
    platform::Label* titleLabel = nullptr;
    bool taken = false;
    bool arrived = false;  // a stored photo shows (the local file, or the download came)
    bool downloading = false;  // the stored photo is on its way
  };

  explicit PhotoCaptureFlow(const QList<PhotoSlotSpec>& specs, int missingSeconds = 2);
  // A screen left while a stored photo still downloads gets its back button back.
  ~PhotoCaptureFlow();
  PhotoCaptureFlow(const PhotoCaptureFlow&) = delete;
  PhotoCaptureFlow& operator=(const PhotoCaptureFlow&) = delete;

  // Lays the slots out in `parent` from `top` down, one block each; answers the bottom.
  int BuildSlots(QWidget* parent, int top);
  // The whole photo page: a grey scroll view (answered; the caller makes it its view) holding
  // `mainView` with the slots and an orange submit button tagged `submitTag` under them.
  platform::ScrollView* BuildPage(QWidget*& mainView, int submitTag, std::function<void()> submit);

  // Correction mode adds the green border to a freshly taken photo.
  bool correctionMode = false;
  // Outside correction mode a taken photo is marked "right" unless the screen has no marks (the
  // new licence and vehicle entries).
  bool marksNewPhotos = true;
  // The enlarge button shows only once a stored photo is there (marks leave it alone).
  bool enlargeOnArrival = false;
  // The slot being photographed.
  int FCurrentOperateInteger = 0;

  // The take and retake buttons of every slot.
  void Camera(int tag);
  // The camera over the main view, asking for the photo library first while the user has not
  // decided (a refusal closes the camera); nothing reaches the callbacks once `owner` is gone.
  static void OpenCamera(QWidget* owner, platform::ImagePicker::Callbacks callbacks);
  void Picked(const QImage& image);
  void Cancelled();
  void ShowSample(int tag);
  void Enlarge(int tag);
  // The first missing photo's message (shown as a short message); answers whether all are taken.
  bool CheckTaken() const;
  // Shows the stored photo of every slot that `values` names a path for.
  void ShowStored(const QVariantMap& values);
  // Marks each slot by its flag in the examination record (accepted: taken; rejected: retake).
  void ShowMarks(const QVariantMap& examination);

  const QList<Slot>& Slots() const { return slots_; }
  Slot* SlotWithTag(int tag);
  QImage ImageOf(int tag) const;

  static void SetImageViewBorder(platform::ImageView* view, const QColor& color);
  // The title bar's back button on or off (off while a stored photo downloads).
  static void EndBack(bool enabled);

 private:
  void ShowStoredPhoto(int index, const QString& path);
  // The slot no longer waits for its stored photo: it came, failed, or a photo was taken over it.
  void DownloadEnded(Slot& slot, bool arrived);
  void Arrived(Slot& slot);
  void MarkSlot(Slot& slot, bool accepted);

  QList<Slot> slots_;
  int missingSeconds_;
  QWidget* parent_ = nullptr;
  int downloading_ = 0;
};
