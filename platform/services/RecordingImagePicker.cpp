/*
 * Plays the image picker for tests. Present stores the guard and callbacks; the test's HandIn or
 * Cancel ends the presentation and runs the matching callback only while the guard's owner lives.
 * Photo-library access works the same way through AnswerAccess.
 */
#include "platform/services/RecordingImagePicker.h"

namespace platform {

RecordingImagePicker& RecordingImagePicker::InstallNew() {
  auto recorder = std::make_unique<RecordingImagePicker>();
  RecordingImagePicker& ref = *recorder;
  ImagePicker::Install(std::move(recorder));
  return ref;
}

bool RecordingImagePicker::IsSourceTypeAvailable(Source source) const { return !unavailable_.contains(source); }

void RecordingImagePicker::SetSourceTypeAvailable(Source source, bool available) {
  // Removing first keeps each source listed at most once, so one "available" call undoes any
  // number of "unavailable" ones.
  unavailable_.removeAll(source);
  if (!available) unavailable_.append(source);
}

void RecordingImagePicker::Present(QWidget* parent, Source source, Guard guard, Callbacks callbacks) {
  presentations_.append({parent, source});
  presented_ = true;
  guard_ = std::move(guard);
  callbacks_ = std::move(callbacks);
}

void RecordingImagePicker::Dismiss() {
  presented_ = false;
  callbacks_ = {};
}

bool RecordingImagePicker::HandIn(const QImage& image) {
  if (!presented_) return false;
  // Dismiss clears callbacks_, so they are moved out first; running them after Dismiss lets a
  // callback present again.
  auto callbacks = std::move(callbacks_);
  Dismiss();
  // An empty callback or a gone owner is skipped, yet the call still returns true.
  if (callbacks.picked && guard_.Alive()) callbacks.picked(image);
  return true;
}

bool RecordingImagePicker::Cancel() {
  if (!presented_) return false;
  auto callbacks = std::move(callbacks_);
  Dismiss();
  if (callbacks.cancelled && guard_.Alive()) callbacks.cancelled();
  return true;
}

void RecordingImagePicker::RequestPhotoLibraryAccess(Guard guard, std::function<void(bool granted)> answered) {
  ++accessRequests_;
  accessGuard_ = std::move(guard);
  accessAnswered_ = std::move(answered);
}

bool RecordingImagePicker::AnswerAccess(bool granted) {
  if (!accessAnswered_) return false;
  // The status changes even when the asker is gone and its answer is dropped.
  status_ = granted ? Authorized : Denied;
  auto answered = std::move(accessAnswered_);
  accessAnswered_ = nullptr;
  if (accessGuard_.Alive()) answered(granted);
  return true;
}

}  // namespace platform
