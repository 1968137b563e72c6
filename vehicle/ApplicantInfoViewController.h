#pragma once

#include <QStringList>

#include "api/RequestCatalogue.h"
#include "shell/VehicleSelectPlateTypesTableView.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"

class ApplicationRecord;

namespace platform {
class Button;
class DatePicker;
class ImageView;
class Label;
class ScrollView;
class TextField;
class TextView;
class View;
}  // namespace platform

// Who applies and for which vehicle, in the two vehicle applications. The inspection and the
// environmental screens are one design; their differences (record, own fields, telephone check,
// order and durations of the checks, list placement, scrolling, what follows) are the row each
// gives this class. Input reaches the application record only when every check has passed.
class ApplicantInfoViewController : public platform::ViewController,
                                    public VehicleSelectPlateTypesTableViewDelegate,
                                    public platform::TextFieldDelegate,
                                    public platform::TextViewDelegate,
                                    public platform::GestureRecognizerDelegate,
                                    public CheckInsuranceInfoDelegate {
 public:
  // One check of the form, in the numbering both screens share.
  struct Check {
    int number;
    int seconds;
  };
  struct Twin {
    bool inspection;
    std::vector<Check> checks;  // in the order this screen runs them
  };

  static constexpr int kPersonTag = 111;
  static constexpr int kUnitTag = 222;

  void LoadView() override;
  void viewDidLoad() override;

  // Owner choice (sender tag 111 the person, 222 the unit) and the collapsible section.
  void SelectCompanyButton(int senderTag);
  void OpenAction();
  // List buttons.
  void SelectAreaButton();
  void SelectOptionalAreaButton();
  void SelectPlateTypeButton();
  void PlateNumberButton();
  void SelectPlateColorButton();
  void SelectProvincesCtiyButton();
  void SelectCityButton();
  void SelectOptionalProvincesCtiyButton();
  void SelectOptionalCityButton();
  void SetSelectTypesTableView(QWidget* field, const QStringList& rows);
  void SetSelectTypesOptionalTableView(QWidget* field, const QStringList& rows);
  void SelectPlateTypesWithID(VehicleSelectPlateTypesTableView* list, int index) override;
  void Disablekeyboard();
  // Runs the checks; on success writes the record and goes on.
  void NextButton();
  bool LabelLength() const;

  void DidBeginEditing(platform::TextField* field) override;
  void DidEndEditing(platform::TextField* field) override;
  void DidBeginEditing(platform::TextView* view) override;
  void DidEndEditing(platform::TextView* view) override;
  bool ShouldReceiveTouch(platform::GestureRecognizer* recognizer, const platform::Touch& touch) override;

  void CheckInsuranceInfoFinish(const QVariantMap& reply) override;
  void CheckInsuranceInfoError(const platform::Error& error) override;

  // Screen state.
  int CheckTypeId = 1;
  int AgentTypeId = 1;
  int NoPlateTypeId = 2;
  bool IsCompanyBool = true;
  bool IsPersonBool = false;
  bool FIsOpenBool = false;
  bool IsFillCompleted = false;
  QStringList FShowTableViewDataArray;
  QStringList FAgentDataArray;
  QStringList FPlateTypeDataArray;
  QStringList FPlateNumberDataArray;
  QStringList FPlateTypeColorDataArray;

  // Views.
  platform::ScrollView* FScrollView = nullptr;
  platform::View* FMainView = nullptr;
  platform::View* FContactsView = nullptr;
  platform::Button* FOpenButton = nullptr;
  platform::Label* ShowTipLabel = nullptr;
  platform::Button* PersonalButton = nullptr;
  platform::Button* CompanyButton = nullptr;
  platform::ImageView* FPersonalImageView = nullptr;
  platform::ImageView* FCompanyImageView = nullptr;
  platform::Label* PersonalLabel = nullptr;
  platform::Label* CompanyLabel = nullptr;
  platform::TextField* VehicleName = nullptr;
  platform::TextField* VehicleUserID = nullptr;
  platform::TextField* VehiclePhoneNumber = nullptr;
  platform::TextField* VehicleFrame = nullptr;
  platform::TextField* VehicleEngine = nullptr;
  platform::TextField* VehicleInsuranceDate = nullptr;
  platform::TextField* VehicleAgentName = nullptr;
  platform::TextField* VehicleAgentID = nullptr;
  platform::TextField* VehicleAgentPhoneNumber = nullptr;
  platform::TextField* VehicleZipCode = nullptr;
  platform::TextField* VehicleZProvincesCtiy = nullptr;
  platform::TextField* VehicleCity = nullptr;
  platform::TextField* VehicleArea = nullptr;
  platform::TextView* VehicleRecipientAddress = nullptr;
  platform::Label* RecipientAddressLabel = nullptr;
  platform::TextField* AddressTextField = nullptr;
  platform::TextField* VehiclePlateType = nullptr;
  platform::TextField* PlateTextField = nullptr;
  platform::TextField* VehiclePlateNumber = nullptr;
  platform::TextField* VehiclePlateColor = nullptr;
  platform::TextField* VehicleOptionalZipCode = nullptr;
  platform::TextField* VehicleOptionalProvincesCtiy = nullptr;
  platform::TextField* VehicleOptionalCity = nullptr;
  platform::TextField* VehicleOptionalArea = nullptr;
  platform::TextView* VehicleOptionalSendAddress = nullptr;
  platform::Label* OptionalSendAddressLabel = nullptr;
  platform::Button* FNextButton = nullptr;
  VehicleSelectPlateTypesTableView* FSelectPlateTypesTableView = nullptr;
  VehicleSelectPlateTypesTableView* FSelectPlateTypesOptionalTableView = nullptr;
  platform::DatePicker* FDatePicker = nullptr;

 protected:
  ApplicantInfoViewController(const QString& nibName, const Twin& twin);
  const Twin& twin_;

 private:
  void InitView();
  void InitSelectTableView();
  void InitDate();
  void SelectDateButtonDown();
  // Shows a check's text on its field for its seconds.
  void Message(QWidget* field, const QString& text, int seconds);
  bool RunChecks();
  // The fields both records have, from the form.
  void WriteCommonFields(ApplicationRecord& record);
  void WriteInspectionRecord();
  void WriteEnvironmentalRecord();
  void ScrollTo(int y);
  // A field's frame in the scrolled content, where the lists lie.
  QRect FrameInContent(const QWidget* field) const;
  QString WholePlate() const;
  void OpenFirstPhotoStep(const QString& className);
};

class VehicleApplicantInfoViewController : public ApplicantInfoViewController {
 public:
  explicit VehicleApplicantInfoViewController(const QString& nibName);
};

class EnvironmentalApplicantInfoViewController : public ApplicantInfoViewController {
 public:
  explicit EnvironmentalApplicantInfoViewController(const QString& nibName);
};
