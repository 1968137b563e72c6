#pragma once

#include <QStringList>
#include <QVariantMap>

#include "account/binding/BindingDelegates.h"
#include "account/binding/CorrectionWizard.h"
#include "account/personal/PersonalInformationForm.h"
#include "shell/VehicleSelectPullDownTableView.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"

// The personal-information entry: a new entry (checks, then the photo screen) or, when the
// user's information was rejected, the first step of the correction wizard (stored values,
// marks and notes, accepted groups locked, rejected groups must change).
class PersonalInformationInputViewController : public platform::ViewController,
                                               public platform::GestureRecognizerDelegate,
                                               public platform::TextFieldDelegate,
                                               public platform::TextViewDelegate,
                                               public VehicleSelectPullDownTableViewDelegate,
                                               public CorrectionWizardDelegate,
                                               public UpdataMyMessageBindDataDelegate {
 public:
  explicit PersonalInformationInputViewController(const QString& nibName);
  ~PersonalInformationInputViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  void InitSelectTableView();
  void InitSelectTableViewData();
  void UnfoldButton();
  void CredentialsTypeButton();
  void ProvincesButton();
  void CityButton();
  void NextButton();
  void ShowDriverData();
  void ShowDriverExamineData();
  void MessageError(QWidget* field, const QString& message, int seconds);
  void SetSelectTypesTableView(QWidget* field, const QStringList& data);

  void SubmitData() override;
  void UpdataMyMessageBindDataFinish(const QVariantMap& reply) override;
  void UpdataMyMessageBindDataError(const platform::Error& error) override;
  void VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) override;
  bool ShouldReceiveTouch(platform::GestureRecognizer* recognizer, const platform::Touch& touch) override;
  void DidBeginEditing(platform::TextField* field) override;
  void DidBeginEditing(platform::TextView* view) override;

  // Correction mode: the user's RealNameExamine is 2.
  static bool IsCorrectionMode();

  PersonalInformationForm form;
  QVariantMap PersonalInfoDict;
  QVariantMap PersonalInfoExamineDict;
  QStringList FCredentialsDataArray;
  QStringList FProvincesDataArray;
  QStringList FCityDataArray;
  int FCredentialsTypeInteger = 1;
  ::VehicleSelectPullDownTableView* FSelectPlateTypesTableView = nullptr;

 private:
  // Scrolls the focused field towards the middle of what the keyboard leaves visible.
  void KeepVisible(QWidget* editor);

  bool correction_ = false;
};
