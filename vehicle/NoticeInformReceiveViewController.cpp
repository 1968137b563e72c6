/*
 * A notice query form with two modes chosen by radio rows. Vehicle mode takes a plate prefix from
 * a pull-down list plus a plate number. Driver mode takes a file number and a licence number, each
 * with a help button that toggles a prompt bubble. Both panels sit at the same spot under the
 * radio rows, and only one is shown at a time. A tap recognizer on the scroll view closes the
 * list, ends editing and hides the bubbles for taps inside the form that are not on a button or
 * the list. The query button pushes the results screen without passing the typed values.
 */
#include "vehicle/NoticeInformReceiveViewController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ResourceList.h"
#include "vehicle/FormParts.h"
#include "vehicle/NoticeInformReceiveResultViewController.h"
#include "vehicle/PromptBubble.h"
#include "shell/ScreenFeedback.h"

namespace {

// Help sheets are 280 x 220. The close button spans 166..206.
constexpr int kSheetWidth = 280;
constexpr int kSheetHeight = 220;

// One help sheet: the name its view is tagged with, a heading and a body, both as UTF-8.
struct HelpSheet {
  const char* nib;
  const char* title;
  const char* text;
};

// Indexed by type - 1 in AddTipViewWithTypeID: type 1 is the file-number sheet and type 2 the
// licence-number sheet.
const HelpSheet kHelpSheets[] = {
    {"NoticeInformReceiveFileNumberView", "档案编号", "档案编号是驾驶证副页上方的12位数字，驾驶证正本背面条形码下方也印有此编号。"},
    {"NoticeInformReceiveDriverNumberView", "驾驶证号", "驾驶证号即驾驶证正本上的证号，与驾驶人的身份证号码相同。"},
};

QWidget* NewHelpSheet(const HelpSheet& help, std::function<void()> close) {
  auto* sheet = new platform::View(QRect(0, 0, kSheetWidth, kSheetHeight));
  sheet->setObjectName(AppDelegate::GetxibFileNameWithName(QString::fromLatin1(help.nib)));
  platform::SetBackgroundColor(sheet, Qt::white);
  platform::SetCornerRadius(sheet, 6);
  FormParts::Caption(QString::fromUtf8(help.title), QRect(15, 10, kSheetWidth - 30, 30), sheet, 16);
  FormParts::Caption(QString::fromUtf8(help.text), QRect(15, 44, kSheetWidth - 30, 100), sheet, 14)->SetNumberOfLines(0);
  auto* button = FormParts::ActionButton(QStringLiteral("知道了"), QRect(15, kSheetHeight - 54, kSheetWidth - 30, 40), sheet,
                                         std::move(close));
  platform::SetTag(button, NoticeInformReceiveViewController::kSheetCloseTag);
  // The close button is the only keyboard stop of this sheet.
  platform::ModalKeys::Hold(sheet, {button});
  return sheet;
}

}  // namespace

NoticeInformReceiveViewController::NoticeInformReceiveViewController(const QString& nibName) : ViewController(nibName) {}

NoticeInformReceiveViewController::~NoticeInformReceiveViewController() = default;

void NoticeInformReceiveViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FScrollView = new platform::ScrollView(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(FScrollView, QColor(0xef, 0xef, 0xf4));
  const int width = size.width();
  // The form has a fixed height of 360, which viewDidLoad uses as the scroll content size.
  FMainView = new platform::View(QRect(0, 0, width, 360));

  FFirstImageView = FormParts::RadioRow(QStringLiteral("机动车查询"), QRect(15, 15, 140, 32), FMainView, [this] { FirstBuinessButton(); });
  FSecondImageView = FormParts::RadioRow(QStringLiteral("驾驶人查询"), QRect(165, 15, 140, 32), FMainView, [this] { SecondBuinessButton(); });

  // Both panels are created without a parent. viewDidLoad places them, adds them to FMainView and
  // hides them.
  FVehicleView = new platform::View(QRect(0, 0, width, 90));
  FormParts::Caption(QStringLiteral("号牌号码"), QRect(15, 0, width - 30, 24), FVehicleView);
  FPlateTypeTextField = FormParts::Field(QString(), QRect(15, 30, 70, 40), FVehicleView);
  FPlateTypeTextField->SetChosen(true);
  // The tap area is created after the prefix field in the same parent, so it lies over the field
  // and takes its taps to open the list.
  auto* plateType = FormParts::TapArea(FPlateTypeTextField->geometry(), FVehicleView, [this] { PlateTypeButton(); });
  platform::SetTag(plateType, kPlateTypeButtonTag);
  FPlateNumTextField = FormParts::Field(QStringLiteral("如A12345"), QRect(95, 30, width - 110, 40), FVehicleView);

  FDriverView = new platform::View(QRect(0, 0, width, 160));
  FormParts::Caption(QStringLiteral("档案编号"), QRect(15, 0, width - 80, 24), FDriverView);
  auto* fileHelp = FormParts::HelpButton(QRect(width - 45, 0, 24, 24), FDriverView, [this] { FileNumberHelpButton(); });
  platform::SetTag(fileHelp, kFileNumberHelpTag);
  DriverFileNumber = FormParts::Field(QStringLiteral("请输入档案编号"), QRect(15, 30, width - 30, 40), FDriverView);
  FormParts::Caption(QStringLiteral("驾驶证号"), QRect(15, 84, width - 80, 24), FDriverView);
  auto* numberHelp = FormParts::HelpButton(QRect(width - 45, 84, 24, 24), FDriverView, [this] { DriverNumberHelpButton(); });
  platform::SetTag(numberHelp, kDriverNumberHelpTag);
  DriverNumber = FormParts::Field(QStringLiteral("请输入驾驶证号"), QRect(15, 114, width - 30, 40), FDriverView);
  // The bubbles sit right under their help buttons, which span y 0..24 and 84..108, and they
  // overlap the fields below them.
  FDriverFileNumberHelpView = new PromptBubble(QRect(width - 200, 24, 170, 30), FDriverView);
  FDriverNumberHelpView = new PromptBubble(QRect(width - 200, 108, 170, 30), FDriverView);

  auto* inquiry = FormParts::ActionButton(QStringLiteral("查询"), QRect(15, 270, width - 30, 44), FMainView, [this] { InquiryButton(); });
  platform::SetTag(inquiry, kInquiryButtonTag);
  // The prefix field gets no delegate, so DidBeginEditing never runs for it.
  for (platform::TextField* field : {FPlateNumTextField, DriverFileNumber, DriverNumber}) field->SetDelegate(this);
  SetView(FScrollView);
}

void NoticeInformReceiveViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(FTipString);
  FScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FScrollView, FMainView);
  FDriverFileNumberHelpView->SetPrompt(QStringLiteral("驾驶证副页上方的12位数字"), FMainView->width());
  FDriverNumberHelpView->SetPrompt(QStringLiteral("与本人身份证号码相同"), FMainView->width());
  // This hides both bubbles and clears both flags, so the toggles in the help buttons start from a
  // known state.
  HideChoices();
  // With the radio row at y 15 and 32 tall, bottom() is 46, so both panels start at 80. The driver
  // panel then ends at 240, above the query button at 270.
  const int panelY = FSecondImageView->geometry().bottom() + 1 + 33;
  for (QWidget* panel : {FVehicleView, FDriverView}) {
    panel->move(0, panelY);
    platform::AddSubview(FMainView, panel);
    panel->hide();
  }
  FirstBuinessButton();
  // If the resource is empty, value(0) gives an empty placeholder.
  FPlateTypeArray = ResourceList::Texts(QStringLiteral("LicenseReferred"));
  // The prefix field shows the first province until one is chosen; the letter goes with the number.
  FPlateTypeTextField->SetPlaceholder(FPlateTypeArray.value(0));
  // The list hangs below the prefix field, past the vehicle panel's bottom edge: it lives in the
  // form's content, which is tall enough to show it whole over what lies below the panel.
  FSelectPlateTypesTableView = new ::VehicleSelectPullDownTableView(QRect(0, 0, 130, kListHeight));
  // The list is added after the panels, so it lies above them in FMainView. It stays null until
  // this point, which SecondBuinessButton checks for.
  platform::AddSubview(FMainView, FSelectPlateTypesTableView);
  FSelectPlateTypesTableView->setPullDownTableViewDelegate(this);
  FSelectPlateTypesTableView->hide();
  // The recognizer is on the scroll view, so it also sees touches below the 360-pixel form.
  auto* tap = new platform::TapGestureRecognizer(FScrollView);
  tap->SetDelegate(this);
}

void NoticeInformReceiveViewController::FirstBuinessButton() {
  FVehicleView->show();
  FDriverView->hide();
  FormParts::ChooseRadio(FFirstImageView, FSecondImageView);
}

void NoticeInformReceiveViewController::SecondBuinessButton() {
  // The prefix list belongs to the vehicle panel and goes with it.
  if (FSelectPlateTypesTableView) FSelectPlateTypesTableView->hide();
  FDriverView->show();
  FVehicleView->hide();
  FormParts::ChooseRadio(FSecondImageView, FFirstImageView);
}

void NoticeInformReceiveViewController::PlateTypeButton() {
  // The field's frame is in FVehicleView coordinates and is shifted by the panel's position into
  // FMainView's, where the list lives. For example, with the panel at y 80 the field (15, 30, 70,
  // 40) maps to (15, 110), so the list opens at x 8 and y 148, 77 wide.
  const QRect field = FPlateTypeTextField->geometry().translated(FVehicleView->pos());
  FSelectPlateTypesTableView->setGeometry(field.x() - 7, field.y() + field.height() - 2, field.width() + 7, kListHeight);
  // The list's data is set again on every opening.
  FSelectPlateTypesTableView->InitDataSoure(FPlateTypeArray);
  FSelectPlateTypesTableView->show();
  FSelectPlateTypesTableView->raise();
}

// Called by the list when a row is chosen. An index outside FPlateTypeArray gives an empty prefix.
void NoticeInformReceiveViewController::VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) {
  list->hide();
  FPlateTypeTextField->SetText(FPlateTypeArray.value(index));
}

void NoticeInformReceiveViewController::FileNumberHelpButton() {
  // Each flag mirrors its bubble's visibility. For example, false shows and raises the bubble,
  // then flips the flag to true, so the next tap hides it.
  FDriverFileNumberHelpView->setVisible(!IsShowDriverFileNumberButtonViewBool);
  if (FDriverFileNumberHelpView->isVisible()) FDriverFileNumberHelpView->raise();
  IsShowDriverFileNumberButtonViewBool = !IsShowDriverFileNumberButtonViewBool;
}

void NoticeInformReceiveViewController::DriverNumberHelpButton() {
  FDriverNumberHelpView->setVisible(!IsShowDriverNumberButtonViewBool);
  if (FDriverNumberHelpView->isVisible()) FDriverNumberHelpView->raise();
  IsShowDriverNumberButtonViewBool = !IsShowDriverNumberButtonViewBool;
}

void NoticeInformReceiveViewController::HideChoices() {
  FDriverFileNumberHelpView->hide();
  FDriverNumberHelpView->hide();
  IsShowDriverFileNumberButtonViewBool = false;
  IsShowDriverNumberButtonViewBool = false;
}

void NoticeInformReceiveViewController::CancelButtonDown() {
  FTipView.Close();
  HideChoices();
}

void NoticeInformReceiveViewController::AddTipViewWithTypeID(int type) {
  // Only types 1 and 2 have a sheet; any other value is ignored.
  if (type < 1 || type > static_cast<int>(std::size(kHelpSheets))) return;
  FTipView.Show(NewHelpSheet(kHelpSheets[type - 1], [this] { CancelButtonDown(); }));
}

// The checks run in order. A tap inside the open list is left to the list. A tap below the form
// returns true without closing anything. A tap on any button is left to that button. Every other
// tap inside the form ends editing, hides the list and hides both bubbles.
bool NoticeInformReceiveViewController::ShouldReceiveTouch(platform::GestureRecognizer*, const platform::Touch& touch) {
  if (FSelectPlateTypesTableView && FSelectPlateTypesTableView->isVisible() &&
      FSelectPlateTypesTableView->rect().contains(touch.LocationInView(FSelectPlateTypesTableView).toPoint()))
    return false;
  if (!FMainView->rect().contains(touch.LocationInView(FMainView).toPoint())) return true;
  // Buttons keep their own taps: a help button toggles its bubble, not this.
  if (dynamic_cast<platform::Button*>(touch.view.data())) return false;
  platform::EndEditing(FMainView);
  FSelectPlateTypesTableView->hide();
  HideChoices();
  return true;
}

void NoticeInformReceiveViewController::DidBeginEditing(platform::TextField* field) {
  const int screenHeight = platform::Device::ScreenSize().height();
  // field->y() is relative to its panel, and the panel's height of 160 is added as the offset. For
  // example, with a screen height of 640 the target is 180, so the file-number field (y 30, 40
  // tall) scrolls to 30 + 160 + 20 - 180 = 30.
  const int y = field->y() + FDriverView->height() + field->height() / 2 - (screenHeight - 280) / 2;
  FScrollView->SetContentOffset(QPoint(0, y), true);
}

void NoticeInformReceiveViewController::InquiryButton() {
  // Only the results screen is created. It reads its rows from the bundled list, not from the
  // form.
  ScreenFeedback::Push(std::make_shared<NoticeInformReceiveResultViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("NoticeInformReceiveResultViewController"))));
}
