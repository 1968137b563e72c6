#pragma once

#include <QString>
#include <QStringList>

#include "shell/VehicleSelectPullDownTableView.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"
#include "shell/ShadeSheet.h"

class PromptBubble;

namespace platform {
class ImageView;
class ScrollView;
class TextField;
}  // namespace platform

// The notice query form: by vehicle (plate prefix from a pull-down and number) or by driver
// (file number and licence number, each with a help bubble). Nothing is checked or sent: the
// query button opens the notices shipped with the app.
class NoticeInformReceiveViewController : public platform::ViewController,
                                          public VehicleSelectPullDownTableViewDelegate,
                                          public platform::GestureRecognizerDelegate,
                                          public platform::TextFieldDelegate {
 public:
  // Tags of the form's buttons and of the help sheets' close button.
  enum Tags { kPlateTypeButtonTag = 11, kFileNumberHelpTag = 12, kDriverNumberHelpTag = 13, kInquiryButtonTag = 14,
              kSheetCloseTag = 1 };
  static constexpr int kListHeight = 88;

  explicit NoticeInformReceiveViewController(const QString& nibName);
  ~NoticeInformReceiveViewController() override;

  void SetTipString(const QString& text) { FTipString = text; }

  void LoadView() override;
  void viewDidLoad() override;

  void FirstBuinessButton();
  void SecondBuinessButton();
  void PlateTypeButton();
  void FileNumberHelpButton();
  void DriverNumberHelpButton();
  void InquiryButton();
  void CancelButtonDown();
  // A help sheet: type 1 the file number, type 2 the licence number.
  void AddTipViewWithTypeID(int type);

  void VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) override;
  bool ShouldReceiveTouch(platform::GestureRecognizer* recognizer, const platform::Touch& touch) override;
  void DidBeginEditing(platform::TextField* field) override;

  QString FTipString;
  QStringList FPlateTypeArray;
  ::VehicleSelectPullDownTableView* FSelectPlateTypesTableView = nullptr;
  bool IsShowDriverFileNumberButtonViewBool = false;
  bool IsShowDriverNumberButtonViewBool = false;

  platform::ScrollView* FScrollView = nullptr;
  QWidget* FMainView = nullptr;
  platform::ImageView* FFirstImageView = nullptr;
  platform::ImageView* FSecondImageView = nullptr;
  QWidget* FVehicleView = nullptr;
  platform::TextField* FPlateTypeTextField = nullptr;
  platform::TextField* FPlateNumTextField = nullptr;
  QWidget* FDriverView = nullptr;
  platform::TextField* DriverFileNumber = nullptr;
  platform::TextField* DriverNumber = nullptr;
  PromptBubble* FDriverFileNumberHelpView = nullptr;
  PromptBubble* FDriverNumberHelpView = nullptr;
  ShadeSheet FTipView;

 private:
  void HideChoices();
};
