/*
 * Declares the read-only screen of approved personal information, whose image views point into a
 * privately held photo flow created in LoadView.
 */
#pragma once

#include "account/personal/PersonalInformationForm.h"
#include "platform/ui/ViewController.h"

class PhotoCaptureFlow;

// The approved personal information, read-only, with the three identity photos.
class ShowPersonalInformationViewController : public platform::ViewController {
 public:
  explicit ShowPersonalInformationViewController(const QString& nibName);
  // The destructor is defined in the source file, where PhotoCaptureFlow is complete, as the
  // unique_ptr member requires.
  ~ShowPersonalInformationViewController() override;

  void LoadView() override;
  void viewDidLoad() override;
  void UnfoldButton();
  void ShowPersonalInformation();
  void BackPersonalCenterButton();

  PersonalInformationForm form;
  // These point at image views inside photos_ slots and stay null until LoadView.
  platform::ImageView* FPositiveImageView = nullptr;
  platform::ImageView* FBackImageView = nullptr;
  platform::ImageView* FHandheldImageView = nullptr;

 private:
  std::unique_ptr<PhotoCaptureFlow> photos_;
};
