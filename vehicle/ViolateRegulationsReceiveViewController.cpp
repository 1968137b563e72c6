/*
 * Builds the violation query form inside a scroll view and opens the sample result page from
 * "下一步". LoadView creates the 420-pixel-tall FMainView with its fields but does not attach it.
 * viewDidLoad sets the scroll content size, adds FMainView and starts the engine-number tip. Both
 * text fields report to this controller, which scrolls the form when one of them starts editing.
 */
#include "vehicle/ViolateRegulationsReceiveViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ResourceList.h"
#include "vehicle/FormParts.h"
#include "vehicle/PromptBubble.h"
#include "shell/ScreenFeedback.h"
#include "vehicle/ViolateRegulationsReceiveResultViewController.h"

ViolateRegulationsReceiveViewController::ViolateRegulationsReceiveViewController(const QString& nibName)
    : ViewController(nibName) {}

ViolateRegulationsReceiveViewController::~ViolateRegulationsReceiveViewController() = default;

void ViolateRegulationsReceiveViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FScrollView = new platform::ScrollView(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(FScrollView, QColor(0xef, 0xef, 0xf4));
  const int width = size.width();
  // FMainView is only attached to FScrollView in viewDidLoad, which also uses its height as the
  // content size.
  FMainView = new platform::View(QRect(0, 0, width, 420));

  FormParts::Caption(QStringLiteral("号牌号码"), QRect(15, 15, width - 30, 24), FMainView);
  // Shows the first entry of the LicenseReferred list, or an empty string if the list is empty.
  auto* area = FormParts::Field(ResourceList::Texts(QStringLiteral("LicenseReferred")).value(0), QRect(15, 45, 70, 40), FMainView);
  area->SetChosen(true);
  // The tap area covers the same rectangle as the area field and calls AreaCodeButton.
  FormParts::TapArea(area->geometry(), FMainView, [this] { AreaCodeButton(); });
  FPlateNumTextField = FormParts::Field(QStringLiteral("如A12345"), QRect(95, 45, width - 110, 40), FMainView);
  FormParts::Caption(QStringLiteral("车辆类型"), QRect(15, 100, width - 30, 24), FMainView);
  auto* type = FormParts::Field(QStringLiteral("小型汽车"), QRect(15, 130, width - 30, 40), FMainView);
  type->SetChosen(true);
  FormParts::TapArea(type->geometry(), FMainView, [this] { VehicleTypeButton(); });
  FormParts::Caption(QStringLiteral("发动机号后六位"), QRect(15, 185, width - 80, 24), FMainView);
  FormParts::HelpButton(QRect(width - 45, 185, 24, 24), FMainView, [this] { TipButton(); });
  FEngineTextField = FormParts::Field(QStringLiteral("请输入发动机号后六位"), QRect(15, 225, width - 30, 40), FMainView);
  FEngineTipView = new PromptBubble(QRect(width - 200, 209, 170, 30), FMainView);
  auto* next = FormParts::ActionButton(QStringLiteral("下一步"), QRect(15, 300, width - 30, 44), FMainView, [this] { NextButton(); });
  platform::SetTag(next, kNextButtonTag);
  // Both fields report editing to this controller, which is how DidBeginEditing gets called for
  // them.
  for (platform::TextField* field : {FPlateNumTextField, FEngineTextField}) field->SetDelegate(this);
  SetView(FScrollView);
}

void ViolateRegulationsReceiveViewController::viewDidLoad() {
  FScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FScrollView, FMainView);
  // The 3 passed here is ignored, because SetTipContent does not use its second parameter.
  SetTipContent(QString::fromUtf8(kEngineTip), 3);
}

void ViolateRegulationsReceiveViewController::SetTipContent(const QString& text, int) {
  // The bubble is given the view's width to lay out its prompt.
  FEngineTipView->SetPrompt(text, View()->width());
  FEngineTipView->StartCounterWithPromptTime(3);
}

void ViolateRegulationsReceiveViewController::DidBeginEditing(platform::TextField* field) {
  // d is how far the field's centre lies below the middle of the screen height minus 280. At
  // height 568 that middle is 144. The engine field's centre is 225 + 20 = 245, so the form
  // scrolls by 101. The plate field's centre is 65, so d is negative and the form does not move.
  const int d = field->y() + field->height() / 2 - (platform::Device::ScreenSize().height() - 280) / 2;
  if (d > 0) FScrollView->SetContentOffset(QPoint(0, d), true);
}

void ViolateRegulationsReceiveViewController::NextButton() {
  // Unlike the vehicle info screen, the nib name here is resolved through AppDelegate.
  ScreenFeedback::Push(std::make_shared<ViolateRegulationsReceiveResultViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("ViolateRegulationsReceiveResultViewController"))));
}
