/*
 * Declares the vehicle result page controller. Its views and labels are public so that the
 * source's namespace-scope row tables can name them through member pointers. The scroll view holds
 * the main view, which holds the status band. The 17 label pointers start null, and each one is
 * named by exactly one row of those tables.
 */
#pragma once

#include "platform/ui/ViewController.h"

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

// The vehicle information page with the layout's sample values, opened at its status area.
class VehicleInfoReceiveResultViewController : public platform::ViewController {
 public:
  explicit VehicleInfoReceiveResultViewController(const QString& nibName);
  ~VehicleInfoReceiveResultViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  platform::ScrollView* FScrollView = nullptr;
  QWidget* FMainView = nullptr;
  // Child of FMainView, and the scroll target when the page opens.
  QWidget* FStatusView = nullptr;
  platform::Label *FPlateTypeLabel = nullptr, *FPlateNumLabel = nullptr, *FOwnerLabel = nullptr, *FAddressLabel = nullptr,
                  *FPhoneLabel = nullptr, *FStatus = nullptr, *FUseNatureLabel = nullptr, *FModelLabel = nullptr,
                  *FRegistrationDateLabel = nullptr, *FInspectionDateLabel = nullptr, *FWasteDateLabel = nullptr,
                  *FInspectionEndLabel = nullptr, *FIdentifierLabel = nullptr, *FEngineLabel = nullptr,
                  *FPowerLabel = nullptr, *FProductiDateLabel = nullptr, *FPassengersNumLabel = nullptr;
};
