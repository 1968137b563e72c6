#pragma once

#include <QStringList>
#include <QVariantMap>

#include "account/binding/BindingDelegates.h"
#include "account/binding/BindingFormPage.h"
#include "account/binding/CorrectionWizard.h"

namespace platform {
class Button;
class ImageView;
class TextField;
}  // namespace platform

// The vehicle's data: plate type, prefix and number, use, brand and model, the last six
// characters of the identification code and of the engine number, and the registration date.
// A new entry checks them, writes VehicleInfoDataModel and opens the photos; the correction page
// (VehicleInfoExamineViewController) shows the stored row with the office's marks and notes,
// locks what was accepted, insists that what was rejected changes, and reports to its wizard.
class VehicleInfoViewController : public BindingFormPage,
                                  public CorrectionWizardDelegate,
                                  public UpdataVehicleBindDataDelegate {
 public:
  enum Tags { kNextButtonTag = 81 };
  enum SelectType { kPlateType = 0, kPrefix = 1, kUse = 2 };

  // What tells the new entry and the correction apart: the correction page words three of the
  // checks differently, puts the cursor into the date for a missing date, and adds its own
  // checks for the rejected fields.
  struct Kind {
    bool correction;
    const char16_t* vinCharactersMessage;
    const char16_t* engineShortMessage;
    const char16_t* engineLongMessage;
    bool missingDateFocus;
  };
  static const Kind kNewEntry;
  static const Kind kCorrection;

  explicit VehicleInfoViewController(const QString& nibName, const Kind& kind = kNewEntry);

  void LoadView() override;
  void viewDidLoad() override;

  void SelectVehicleTypeButton();
  void SelectVehicleNumberTypeButton();
  void SelectVehicleUseTypeButton();
  void NextButton();
  void SetSelectTypesTableView(platform::TextField* field, const QStringList& data);
  // The first failing check's message and field; empty when all pass.
  QString FirstFailure(platform::TextField** field);

  // Correction: the stored row into the fields, then the marks and notes.
  void ShowVehicleData();
  void ShowVehicleExamineData();

  void VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) override;
  void DidEndEditing(platform::TextField* field) override;

  void SubmitData() override;
  void UpdataVehicleBindDataFinish(const QVariantMap& reply) override;
  void UpdataVehicleBindDataError(const platform::Error& error) override;

  const Kind& PageKind() const { return kind_; }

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
  platform::ImageView* VehicleTypeImage = nullptr;
  platform::ImageView* VehicleNumberImage = nullptr;
  platform::ImageView* VehicleUseNatureImage = nullptr;
  platform::ImageView* VehicleModelImage = nullptr;
  platform::ImageView* VehicleIdentificationNumberImage = nullptr;
  platform::ImageView* VehicleEngineNumberImage = nullptr;
  platform::ImageView* VehicleRegistrationDateImage = nullptr;
  QStringList VehicleTypeArray;
  QStringList VehiclePlateNumberTypeArray;
  QStringList VehicleUseArray;
  int VehicleTypeID = 2;
  int VehicleUseID = 1;
  // Correction: the vehicle's stored row and the examination result.
  QVariantMap VehicleInfoExamineDictionary;
  QVariantMap VehicleInfoDictionary;

 protected:
  // Correction: the complete page reports to its wizard; a finished correction releases it.
  virtual void ReportToWizard() {}
  virtual void ReleaseWizard() {}

 private:
  QList<Check> Checks();
  QList<ExaminedGroup> Groups() const;

  const Kind& kind_;
};
