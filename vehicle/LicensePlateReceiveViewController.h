#pragma once

#include <QString>
#include <QVariantMap>

#include "api/RequestCatalogue.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"
#include "shell/ShadeSheet.h"

namespace platform {
class DatePicker;
class ImageView;
class TextField;
}  // namespace platform

class PromptBubble;

// The plate pickup query: the business type (1 or 2) and the day it was handled go to the
// office, whose answer opens the result page. A help text fetched on opening shows as a short
// bubble beside the help button and, on request, as a sheet over the screen.
class LicensePlateReceiveViewController : public platform::ViewController,
                                          public GetQueryResultDelegate,
                                          public HelpApiDelegate,
                                          public platform::GestureRecognizerDelegate,
                                          public platform::TextFieldDelegate {
 public:
  static constexpr const char* kHelpCode = "haopaichaxun_yewubanlishijian";
  // Tags of the form's buttons and the help sheet's views.
  enum Tags { kFirstTypeTag = 11, kSecondTypeTag = 12, kInquiryButtonTag = 13, kHelpButtonTag = 14,
              kSheetTitleTag = 1, kSheetPageTag = 2, kSheetCloseTag = 3 };

  explicit LicensePlateReceiveViewController(const QString& nibName);
  ~LicensePlateReceiveViewController() override;

  void SetTipString(const QString& text) { FTipString = text; }

  void LoadView() override;
  void viewDidLoad() override;

  void FirstBuinessButton();
  void SecondBuinessButton();
  void InquiryButton();
  void HelpButton();
  void HiddenKeyboardButton();
  void CancelButtonDown();
  // The picker's "确定": its date into the field, picker closed.
  void PickerDone();

  void HelpApiFinish(const QVariantMap& reply) override;
  void HelpApiError(const platform::Error& error) override;
  void GetQueryResultFinish(const QVariantMap& reply) override;
  void GetQueryResultError(const platform::Error& error) override;

  bool ShouldReceiveTouch(platform::GestureRecognizer* recognizer, const platform::Touch& touch) override;
  void DidBeginEditing(platform::TextField* field) override;
  void DidEndEditing(platform::TextField* field) override;
  bool ShouldChangeCharacters(platform::TextField* field, platform::Range range, const QString& replacement) override;

  QString FTipString;
  int FBusinessID = 1;
  QVariantMap FDictionary;

  platform::ImageView* FFirstImageView = nullptr;
  platform::ImageView* FSecondImageView = nullptr;
  platform::TextField* FHandleTimeTextField = nullptr;
  platform::DatePicker* FDatePicker = nullptr;
  PromptBubble* FHelpButtonView = nullptr;
  ShadeSheet FTipView;

 private:
  void MoveFormTo(int y);
};
