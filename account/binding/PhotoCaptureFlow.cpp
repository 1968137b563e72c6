/*
 * Builds and drives the photo slots of a binding photo screen. BuildSlots lays out one 200-point
 * block per PhotoSlotSpec and wires its buttons to Camera, ShowSample and Enlarge by tag. Camera
 * records the tag in FCurrentOperateInteger so that Picked, called back by the picker, knows which
 * slot gets the scaled photo, and CheckTaken later checks the taken flags. Stored photos come from
 * a local file or a download; downloading_ counts the slots still waiting, and the back button is
 * off meanwhile. ShowMarks paints the examination result onto each slot.
 */
#include "account/binding/PhotoCaptureFlow.h"

#include "platform/ui/View.h"

#include "platform/ui/ScrollView.h"

#include <QUrl>

#include "api/BaseURLObject.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"
#include "platform/services/ImagePicker.h"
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

namespace {

constexpr int kSlotHeight = 200;
constexpr int kPhotoWidth = 220;
constexpr int kPhotoHeight = 140;
constexpr int kSampleLeft = 232;
const QString kPlaceholder = QStringLiteral("lmagePlaceholder@2x.png");
// The cache folder of stored binding photos: the server's path ("/Upload/...") is no folder
// name the loader takes, and the address already tells the photos apart.
const QString kStoredPhotoFolder = QStringLiteral("BindingPhoto");

QColor Green() { return PublicFunction::GetColorWithString(QStringLiteral("#3cb034")); }
QColor Red() { return PublicFunction::GetColorWithString(QStringLiteral("#e60012")); }

platform::Button* SmallButton(QWidget* parent, const QRect& frame, const QString& title) {
  auto* button = new platform::Button(frame, parent);
  button->SetTitle(title);
  button->SetTitleColor(PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  button->SetTitleFont(platform::SystemFont(13));
  platform::SetBorder(button, 1, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(button, 3);
  return button;
}

}  // namespace

// slots_ keeps the order of `specs`, which is also the layout order and the order in which
// CheckTaken reports a missing photo.
PhotoCaptureFlow::PhotoCaptureFlow(const QList<PhotoSlotSpec>& specs, int missingSeconds) : missingSeconds_(missingSeconds) {
  for (const PhotoSlotSpec& spec : specs) slots_.append(Slot{spec});
}

PhotoCaptureFlow::~PhotoCaptureFlow() {
  // The download's completion never comes once its view is gone.
  if (downloading_ > 0) EndBack(true);
}

platform::ScrollView* PhotoCaptureFlow::BuildPage(QWidget*& mainView, int submitTag, std::function<void()> submit) {
  auto* scrollView = new platform::ScrollView(QRect(0, 0, 320, 455));
  platform::SetBackgroundColor(scrollView, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  // Starts 10 points high; the real height is set at the end, once the bottom of the slots is
  // known.
  mainView = new platform::View(QRect(0, 0, 320, 10));
  // Example: two slots starting at 4 give bottom 404, the submit button at y 414, and a view 474
  // high (bottom + 70 covers the 10-point gap, the 42-point button and an 18-point margin).
  const int bottom = BuildSlots(mainView, 4);
  auto* button = new platform::Button(QRect(20, bottom + 10, 280, 42), mainView);
  platform::SetTag(button, submitTag);
  platform::SetBackgroundColor(button, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(button, 4);
  button->SetTitle(QStringLiteral("提交"));
  button->SetTitleColor(Qt::white);
  button->SetTitleFont(platform::SystemFont(18));
  button->AddAction(std::move(submit));
  mainView->resize(320, bottom + 70);
  return scrollView;
}

int PhotoCaptureFlow::BuildSlots(QWidget* parent, int top) {
  // Kept as the owner that guards the camera callbacks in OpenCamera.
  parent_ = parent;
  for (Slot& slot : slots_) {
    const int tag = slot.spec.tag;
    // The caption has all the room up to the sample button, so the longest one shows whole.
    slot.titleLabel = new platform::Label(QRect(20, top + 8, kSampleLeft - 20, 20), parent);
    slot.titleLabel->SetFont(platform::BoldSystemFont(15));
    slot.titleLabel->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));
    slot.titleLabel->SetText(slot.spec.title);
    slot.sampleButton = new platform::Button(QRect(kSampleLeft, top + 4, 300 - kSampleLeft, 28), parent);
    slot.sampleButton->SetTitle(QStringLiteral("查看样图"));
    slot.sampleButton->SetTitleColor(PublicFunction::GetColorWithString(QStringLiteral("#2f3b4d")));
    slot.sampleButton->SetTitleFont(platform::SystemFont(13));
    // Each action captures its tag by value, so every button reaches its own slot.
    slot.sampleButton->AddAction([this, tag] { ShowSample(tag); });

    const QRect photo(20, top + 36, kPhotoWidth, kPhotoHeight);
    slot.imageView = new platform::ImageView(photo, parent);
    slot.imageView->SetContentMode(platform::ContentMode::ScaleAspectFit);
    platform::SetBackgroundColor(slot.imageView, PublicFunction::GetColorWithString(QStringLiteral("#e6e6e6")));
    // The take button covers the same 220×140 rectangle as the photo, so tapping the empty photo
    // opens the camera; Picked hides it.
    slot.takeButton = new platform::Button(photo, parent);
    slot.takeButton->SetTitle(QStringLiteral("点击拍照"));
    slot.takeButton->SetTitleColor(PublicFunction::GetColorWithString(QStringLiteral("#808080")));
    slot.takeButton->SetTitleFont(platform::SystemFont(15));
    platform::SetTag(slot.takeButton, tag);
    slot.takeButton->AddAction([this, tag] { Camera(tag); });
    // The mark sits at the photo's top-right corner, 4 points inside: x 214, 22 square.
    slot.markView = new platform::ImageView(QRect(20 + kPhotoWidth - 26, top + 40, 22, 22), parent);
    slot.markView->setVisible(false);

    slot.enlargeButton = SmallButton(parent, QRect(250, top + 60, 50, 30), QStringLiteral("放大"));
    slot.enlargeButton->AddAction([this, tag] { Enlarge(tag); });
    slot.retakeButton = SmallButton(parent, QRect(250, top + 110, 50, 30), QStringLiteral("重拍"));
    platform::SetTag(slot.retakeButton, tag);
    slot.retakeButton->AddAction([this, tag] { Camera(tag); });
    // Enlarge and retake stay hidden until a photo is taken, a stored one arrives, or marks are
    // shown.
    slot.enlargeButton->SetHidden(true);
    slot.retakeButton->SetHidden(true);
    top += kSlotHeight;
  }
  return top;
}

// Answers null for an unknown tag; slots_ is filled only in the constructor, so the pointer stays
// valid.
PhotoCaptureFlow::Slot* PhotoCaptureFlow::SlotWithTag(int tag) {
  for (Slot& slot : slots_) {
    if (slot.spec.tag == tag) return &slot;
  }
  return nullptr;
}

// Answers a null QImage when no slot carries the tag.
QImage PhotoCaptureFlow::ImageOf(int tag) const {
  for (const Slot& slot : slots_) {
    if (slot.spec.tag == tag && slot.imageView) return slot.imageView->GetImage().Pixels();
  }
  return {};
}

void PhotoCaptureFlow::Camera(int tag) {
  // A cancelled picker leaves this tag in place; the next Camera call overwrites it.
  FCurrentOperateInteger = tag;
  OpenCamera(parent_, {[this](const QImage& image) { Picked(image); }, [this] { Cancelled(); },
                       // A camera photo comes decoded at reduced size, no smaller than it is scaled to.
                       PublicFunction::kCompressedImage2Side});
}

void PhotoCaptureFlow::OpenCamera(QWidget* owner, platform::ImagePicker::Callbacks callbacks) {
  auto& picker = platform::ImagePicker::Instance();
  const platform::Guard guard(owner);
  // Asking for the library once makes the system put the permission question; the camera opens
  // at once, without waiting for the answer.
  if (picker.PhotoLibraryAuthorizationStatus() == platform::ImagePicker::NotDetermined) {
    picker.RequestPhotoLibraryAccess(guard, [](bool granted) {
      if (granted) return;
      platform::Log(QStringLiteral("不允许"));
      platform::ImagePicker::Instance().Dismiss();
    });
  }
  auto main = AppDelegate::SharedMainViewController();
  // Presents over the main controller's view when there is one, otherwise over the owner.
  picker.Present(main ? main->View() : owner, platform::ImagePicker::Source::Camera, guard, std::move(callbacks));
}

void PhotoCaptureFlow::Picked(const QImage& image) {
  Slot* slot = SlotWithTag(FCurrentOperateInteger);
  // A tag that matches no slot drops the photo.
  if (!slot) return;
  const QImage scaled = PublicFunction::compressedImage2(image);
  // The new photo is the slot's from now on: a stored one still on its way no longer comes.
  slot->imageView->SetImage(platform::Image::WithImage(scaled));
  // Ending the wait here lowers downloading_, turns the back button on and leaves arrived unset.
  if (slot->downloading) DownloadEnded(*slot, false);
  slot->takeButton->SetHidden(true);
  slot->enlargeButton->SetHidden(false);
  slot->retakeButton->SetHidden(false);
  slot->taken = true;
  // Correction mode always marks the photo and adds the green border; outside it, marksNewPhotos
  // alone decides the mark.
  if (!correctionMode && !marksNewPhotos) return;
  slot->markView->SetImage(platform::Image::Named(QStringLiteral("right")));
  slot->markView->setVisible(true);
  if (correctionMode) SetImageViewBorder(slot->imageView, Green());
}

void PhotoCaptureFlow::Cancelled() {}

void PhotoCaptureFlow::ShowSample(int tag) {
  Slot* slot = SlotWithTag(tag);
  auto main = AppDelegate::SharedMainViewController();
  if (!slot || !main) return;
  // The strip copies the picture; this view only carries it there.
  platform::ImageView sample(platform::Image::Named(slot->spec.samplePicture));
  main->AddTapGestureRecognizer(&sample);
}

void PhotoCaptureFlow::Enlarge(int tag) {
  auto main = AppDelegate::SharedMainViewController();
  if (main) main->LargerImage(ImageOf(tag));
}

// Only the first untaken slot in order is reported, shown for missingSeconds_ (2 by default); the
// answer is false even without a main controller.
bool PhotoCaptureFlow::CheckTaken() const {
  for (const Slot& slot : slots_) {
    if (slot.taken) continue;
    if (auto main = AppDelegate::SharedMainViewController()) main->SetMessageErrorWarning(slot.spec.missingMessage, missingSeconds_);
    return false;
  }
  return true;
}

void PhotoCaptureFlow::ShowStored(const QVariantMap& values) {
  for (int i = 0; i < slots_.size(); ++i) {
    const QString path = platform::TextOf(values.value(slots_[i].spec.storedKey));
    // A key whose text reads empty leaves the slot untouched.
    if (!path.isEmpty()) ShowStoredPhoto(i, path);
  }
}

void PhotoCaptureFlow::ShowStoredPhoto(int index, const QString& path) {
  Slot& slot = slots_[index];
  // A local file shows at once and counts as arrived without touching the download count or the
  // back button.
  if (const std::optional<QImage> local = PublicFunction::LoadLocalImage(path)) {
    slot.imageView->SetImage(platform::Image::WithImage(*local));
    Arrived(slot);
    return;
  }
  auto urls = BaseURLObject::Current();
  const QString base = urls ? urls->FBaseURLString() : QString();
  // Percent-encodes the path but keeps '/', so "/Upload/a b.jpg" becomes "/Upload/a%20b.jpg";
  // without a BaseURLObject the base is empty.
  const QString address = base + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
  EndBack(false);
  // A slot already waiting is not counted twice.
  if (!slot.downloading) ++downloading_;
  slot.downloading = true;
  // The block only comes while the image view, and so the screen owning this flow, lives, and
  // while the view still waits for this photo.
  WebImageLoader::setWebImage(slot.imageView, address, platform::Image::Named(kPlaceholder), kStoredPhotoFolder,
                              [this, index](const QImage& image) { DownloadEnded(slots_[index], !image.isNull()); });
}

void PhotoCaptureFlow::DownloadEnded(Slot& slot, bool arrived) {
  slot.downloading = false;
  --downloading_;
  // arrived is set only for a non-null image, so a failed download leaves the placeholder and the
  // enlarge button as they were.
  if (arrived) Arrived(slot);
  EndBack(true);
}

void PhotoCaptureFlow::Arrived(Slot& slot) {
  slot.arrived = true;
  // With enlargeOnArrival, this is the only place the enlarge button appears for a stored photo.
  if (enlargeOnArrival) slot.enlargeButton->SetHidden(false);
}

void PhotoCaptureFlow::ShowMarks(const QVariantMap& examination) {
  for (Slot& slot : slots_) {
    // Every slot shows its mark and loses its take button, whatever its flag.
    slot.markView->setVisible(true);
    slot.takeButton->SetHidden(true);
    if (!enlargeOnArrival) slot.enlargeButton->SetHidden(false);
    // An absent flag reads 0 and so marks the slot as rejected.
    MarkSlot(slot, platform::IntValue(examination.value(slot.spec.flag)) != 0);
  }
}

void PhotoCaptureFlow::MarkSlot(Slot& slot, bool accepted) {
  SetImageViewBorder(slot.imageView, accepted ? Green() : Red());
  slot.markView->SetImage(platform::Image::Named(accepted ? QStringLiteral("right") : QStringLiteral("photo_wrong")));
  // A rejected slot shows retake and is no longer taken, so CheckTaken asks for a new photo; an
  // accepted one hides retake and counts as taken.
  slot.retakeButton->SetHidden(accepted);
  slot.taken = accepted;
}

void PhotoCaptureFlow::SetImageViewBorder(platform::ImageView* view, const QColor& color) { platform::SetBorder(view, 3, color); }

void PhotoCaptureFlow::EndBack(bool enabled) {
  auto main = AppDelegate::SharedMainViewController();
  // Without a main controller or its left button, nothing changes.
  if (main && main->FLeftButtonView()) platform::SetUserInteractionEnabled(main->FLeftButtonView(), enabled);
}
