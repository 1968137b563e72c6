/*
 * Declares the licence details page, whose label outlets are set by PlaceDetailRows through member
 * pointers in the source's row table, not one by one.
 */
#pragma once

#include "platform/ui/ViewController.h"

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

// The driving-licence information page with the layout's sample values; its button opens the
// page for an abnormal licence.
class DriverLicenseReceiveViewController : public platform::ViewController {
 public:
  // Tag of the abnormal-handling button, set on it in LoadView.
  enum Tags { kAbnormalButtonTag = 11 };

  explicit DriverLicenseReceiveViewController(const QString& nibName);
  ~DriverLicenseReceiveViewController() override;

  void SetTipString(const QString& text) { FTipString = text; }

  void LoadView() override;
  void viewDidLoad() override;

  void Button();

  QString FTipString;
  platform::ScrollView* FScrollView = nullptr;
  QWidget* FMainView = nullptr;
  // Each outlet stays null until LoadView runs; renaming one means changing its row entry too.
  platform::Label *FNameLabel = nullptr, *FIDTypeLabel = nullptr, *FIDNumLabel = nullptr, *FFileNumLabel = nullptr,
                  *FCollarDateLabel = nullptr, *FQuasiDrivingLabel = nullptr, *FAddressLabel = nullptr,
                  *FPhoneLabel = nullptr, *FStatusLabel = nullptr, *FCumulativeLabel = nullptr, *FReplacement = nullptr,
                  *FExaminationDateLabel = nullptr, *FClearDateLabel = nullptr, *FFactualDate = nullptr,
                  *FQualificationsLabel = nullptr;
};
