#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "platform/services/ImagePicker.h"

namespace platform {

// The picker for tests: records each presentation and lets the test hand in an image, cancel,
// and answer the photo-library permission question.
class RecordingImagePicker : public ImagePicker {
 public:
  struct Presentation {
    QPointer<QWidget> parent;
    Source source;
  };

  // Installs a fresh recorder as the process's picker and returns it.
  static RecordingImagePicker& InstallNew();

  bool IsSourceTypeAvailable(Source source) const override;
  void SetSourceTypeAvailable(Source source, bool available);
  void Present(QWidget* parent, Source source, Guard guard, Callbacks callbacks) override;
  void Dismiss() override;
  bool IsPresented() const override { return presented_; }

  int PhotoLibraryAuthorizationStatus() const override { return status_; }
  void SetPhotoLibraryAuthorizationStatus(int status) { status_ = status; }
  void RequestPhotoLibraryAccess(Guard guard, std::function<void(bool granted)> answered) override;

  // The user's side. Each returns false when there was nothing to answer.
  bool HandIn(const QImage& image);
  bool Cancel();
  bool AnswerAccess(bool granted);

  const QList<Presentation>& Presentations() const { return presentations_; }
  int AccessRequests() const { return accessRequests_; }

 private:
  QList<Source> unavailable_;
  QList<Presentation> presentations_;
  bool presented_ = false;
  Guard guard_;
  Callbacks callbacks_;
  int status_ = Authorized;
  int accessRequests_ = 0;
  Guard accessGuard_;
  std::function<void(bool)> accessAnswered_;
};

}  // namespace platform
