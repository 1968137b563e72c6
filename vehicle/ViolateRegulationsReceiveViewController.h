#pragma once

#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

class PromptBubble;

namespace platform {
class ScrollView;
class TextField;
}  // namespace platform

// The violation query form. It asks the server nothing: "下一步" opens the sample result page.
// The engine-number tip shows for 4 seconds after opening, then is gone for good.
class ViolateRegulationsReceiveViewController : public platform::ViewController, public platform::TextFieldDelegate {
 public:
  static constexpr const char* kEngineTip = "发动机号是什么？在哪儿找？";
  enum Tags { kNextButtonTag = 11 };

  explicit ViolateRegulationsReceiveViewController(const QString& nibName);
  ~ViolateRegulationsReceiveViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  void NextButton();
  // Buttons of the layout that do nothing yet.
  void AreaCodeButton() {}
  void PlateNumButton() {}
  void VehicleTypeButton() {}
  void TipButton() {}
  // The countdown always starts at 3, whatever the duration says.
  void SetTipContent(const QString& text, int duration);

  void DidBeginEditing(platform::TextField* field) override;

  platform::ScrollView* FScrollView = nullptr;
  QWidget* FMainView = nullptr;
  PromptBubble* FEngineTipView = nullptr;
  platform::TextField* FPlateNumTextField = nullptr;
  platform::TextField* FEngineTextField = nullptr;
};
