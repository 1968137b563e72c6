#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include "reservation/SelectPlateTypesTableView.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Label;
class TextField;
class View;
}  // namespace platform

// "预约信息填写": the applicant of an office booking (name, identity card, mobile, and for vehicle
// businesses the plate type and number), prefilled from the user, checked in a fixed order and
// handed to the station choice.
class ReservationInformationViewController : public platform::ViewController,
                                             public platform::TextFieldDelegate,
                                             public platform::GestureRecognizerDelegate,
                                             public SelectPlateTypesTableViewDelegate {
 public:
  // What the form shows, checks and sends for a category and service.
  struct FormRule {
    bool plateType = false;        // the plate-type field
    bool plateTypeChoice = false;  // its list button
    bool plateNumber = false;      // prefix and number
    bool checkPlateType = false;
    bool checkPlateNumber = false;
    bool sendPlateType = false;    // "PlateTypes"
    bool sendPlateNumber = false;  // "PlateNum"
  };
  static FormRule Rule(const QString& category, const QString& service);

  explicit ReservationInformationViewController(const QString& nibName);

  void SetBusinessID(const QString& category, const QString& service);

  void LoadView() override;
  void viewDidLoad() override;

  void DetermineButtonDown();
  void SelectItemButtonDown();
  void SelectPlateNumTypeButtonDown();
  void TapGestureRecognizerDown();
  void SetSelectTypesTableView(platform::TextField* field, const QStringList& texts);
  // The first failed check's message, or "" when every check passes.
  QString FirstFault() const;
  // The applicant dictionary as the form would send it now.
  QVariantMap ApplicantDictionary() const;

  void DidBeginEditing(platform::TextField* field) override;
  void DidEndEditing(platform::TextField* field) override;
  bool ShouldReceiveTouch(platform::GestureRecognizer* recognizer, const platform::Touch& touch) override;
  void SelectTypeTableView(SelectPlateTypesTableView* list, int index) override;

  QString FMajorTypesBusinessString;
  QString FBusinessIDString;
  int FNoPlateTypeIdInteger = 2;
  QStringList FItemsArray;
  QStringList FPlateNumTypeArray;

  QPointer<platform::TextField> FNameTextField;
  QPointer<platform::TextField> FIDTextField;
  QPointer<platform::TextField> FPhoneTextField;
  QPointer<platform::TextField> FPlateTypesField;
  QPointer<platform::TextField> FPlateNumTextField;
  QPointer<platform::TextField> FPlateNumTypeTextField;
  QPointer<platform::Label> FNameTipLabel;
  QPointer<platform::Label> FIDTipLabel;
  QPointer<platform::Label> FPhoneTipLabel;
  QPointer<platform::Label> FPlateTypesTipLabel;
  QPointer<platform::View> FSelectImageView;
  QPointer<platform::View> FPlateTypesBackView;
  QPointer<platform::View> FPlateNumTypesBackView;
  QPointer<platform::View> FPlateNumTypesButtonBackView;
  QPointer<platform::View> FPlateNumTextFieldBackView;
  QPointer<platform::Button> FSelectItemButton;
  QPointer<platform::Button> FSelectPlateNumButton;
  QPointer<SelectPlateTypesTableView> FSelectPlateTypesTableView;

 private:
  void ColourTips(platform::Label* active, bool prefixActive);
  void PlaceHighlight(platform::TextField* field);
  void MoveView(int y);
};
