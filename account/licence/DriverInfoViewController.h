#pragma once

#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "account/binding/BindingDelegates.h"
#include "account/binding/BindingFormPage.h"
#include "account/binding/CorrectionWizard.h"

namespace platform {
class Button;
class ImageView;
class TextField;
}  // namespace platform

// The driver licence's data: number, file number, up to four permitted driving types chosen one
// after the other (each later list holds only what may be held with the earlier ones) and the
// valid-from date. A new entry checks them, writes DriverInfoDataModel and opens the photo; the
// correction page (DriverInfoExamineViewController) shows the stored row with the office's marks
// and notes, locks what was accepted, insists that what was rejected changes, and reports to its
// wizard.
class DriverInfoViewController : public BindingFormPage,
                                 public CorrectionWizardDelegate,
                                 public UpdataDriverBindDataDelegate {
 public:
  enum Tags { kNextButtonTag = 71 };

  // What tells the new entry and the correction apart: the fields the type and date checks put
  // the cursor in, and whether the later type controls start disabled.
  struct Kind {
    bool correction;
    platform::TextField* DriverInfoViewController::*typeCheckField;
    platform::TextField* DriverInfoViewController::*dateCheckField;
  };
  static const Kind kNewEntry;
  static const Kind kCorrection;

  explicit DriverInfoViewController(const QString& nibName, const Kind& kind = kNewEntry);

  void LoadView() override;
  void viewDidLoad() override;

  // The four select controls open the type list for the first to fourth type.
  void DriverCarTypeAction();
  void DriverAddOneCarTypeAction();
  void DriverAddTwoCarTypeAction();
  void DriverAddThreeCarTypeAction();
  // Opens the list for a type field (the list's DriverType, 0 to 3).
  void OpenTypeList(int driverType);
  void NextButton();
  // The first failing check's message and field; empty when all pass.
  QString FirstFailure(platform::TextField** field);

  // Correction: the stored row into the fields, then the marks and notes.
  void ShowDriverData();
  void ShowDriverExamineData();

  void VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) override;

  void SubmitData() override;
  void UpdataDriverBindDataFinish(const QVariantMap& reply) override;
  void UpdataDriverBindDataError(const platform::Error& error) override;

  const Kind& PageKind() const { return kind_; }
  // The type field and select control of a DriverType.
  platform::TextField* TypeField(int driverType) const;
  platform::Button* TypeButton(int driverType) const;

  platform::TextField* DriverNumber = nullptr;
  platform::TextField* DriverFileNumber = nullptr;
  platform::TextField* DriverCarType = nullptr;
  platform::TextField* DriverAddOneCarType = nullptr;
  platform::TextField* DriverAddTwoCarType = nullptr;
  platform::TextField* DriverAddThreeCarType = nullptr;
  platform::TextField* DriverRegistrationDate = nullptr;
  // The select controls of the first to fourth type.
  platform::Button* SelectCarTypeButton = nullptr;
  platform::Button* FDriverFirstButton = nullptr;
  platform::Button* FDriverSecondButton = nullptr;
  platform::Button* FDriverThreeButton = nullptr;
  // Correction marks: number, file number, the types, date.
  platform::ImageView* DriverBgImageView = nullptr;
  platform::ImageView* DriverFileBgImageView = nullptr;
  platform::ImageView* DriverCarTypeGgImageView = nullptr;
  platform::ImageView* DriverDateBgImageView = nullptr;
  // The types the open list offers.
  QStringList FQuasiDrivingArray;
  // Which types may be held with a type or with types joined by ",".
  std::function<std::optional<QStringList>(const QString&)> DrivingTypes;
  // Correction: the licence row and the examination record.
  QVariantMap DriverInfoDict;
  QVariantMap DriverExamineInfoDict;

 protected:
  // Correction: the complete page reports to its wizard; a finished correction releases it.
  virtual void ReportToWizard() {}
  virtual void ReleaseWizard() {}

 private:
  QList<Check> Checks();

  const Kind& kind_;
};
