#pragma once

#include <QStringList>

#include "fields/VehicleSelectPullDownTableView.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class DatePicker;
class ScrollView;
class TextField;
}  // namespace platform

// The vehicle's data for a new binding: plate type, prefix and number, use, brand and model,
// the last six characters of the identification code and of the engine number, and the
// registration date; checked, written into VehicleInfoDataModel, then the photos.
class VehicleInfoViewController : public platform::ViewController,
                                  public platform::GestureRecognizerDelegate,
                                  public platform::TextFieldDelegate,
                                  public VehicleSelectPullDownTableViewDelegate {
 public:
  enum Tags { kNextButtonTag = 81 };
  enum SelectType { kPlateType = 0, kPrefix = 1, kUse = 2 };

  explicit VehicleInfoViewController(const QString& nibName);

  void LoadView() override;
  void viewDidLoad() override;

  void SelectVehicleTypeButton();
  void SelectVehicleNumberTypeButton();
  void SelectVehicleUseTypeButton();
  void SelectDateButtonDown();
  void NextButton();
  void SetSelectTypesTableView(platform::TextField* field, const QStringList& data);
  // The first failing check's message and field; empty when all pass.
  QString FirstFailure(platform::TextField** field) const;

  void VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) override;
  bool ShouldReceiveTouch(platform::GestureRecognizer* recognizer, const platform::Touch& touch) override;
  bool ShouldBeginEditing(platform::TextField* field) override;
  void DidEndEditing(platform::TextField* field) override;

  platform::ScrollView* ScrollView = nullptr;
  QWidget* MainView = nullptr;
  platform::TextField* VehicleType = nullptr;
  platform::TextField* VehicleNumberType = nullptr;
  platform::TextField* VehicleNumber = nullptr;
  platform::TextField* VehicleUseNature = nullptr;
  platform::TextField* VehicleModel = nullptr;
  platform::TextField* VehicleIdentificationNumber = nullptr;
  platform::TextField* VehicleEngineNumber = nullptr;
  platform::TextField* VehicleRegistrationDate = nullptr;
  platform::Button* VehicleTypeSelectButton = nullptr;
  platform::Button* VehicleNumberTypeButton = nullptr;
  platform::Button* VehicleUseNatureSelectButton = nullptr;
  QStringList VehicleTypeArray;
  QStringList VehiclePlateNumberTypeArray;
  QStringList VehicleUseArray;
  int VehicleTypeID = 2;
  int VehicleUseID = 1;
  ::VehicleSelectPullDownTableView* FSelectPlateTypesTableView = nullptr;

 private:
  platform::DatePicker* datePicker_ = nullptr;
};
