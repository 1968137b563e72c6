/*
 * Asks when licence plates can be picked up. The user picks one of two business types (FBusinessID
 * 1 or 2) and a day from a date picker bound to a field that takes no typing. The query sends Type
 * and Date, and on success the reply's Data goes to a new result controller that is pushed. On
 * load, a help request by kHelpCode fills FDictionary. Its "Prompt" shows in a bubble beside the
 * help button for "PromptTime" (default 3), and the help button opens a sheet with "Prompt" as
 * heading and "Content" as HTML. Editing the date field slides the whole root view, and ending
 * editing slides it back to 0.
 */
#include "vehicle/LicensePlateReceiveViewController.h"

#include <QTextBrowser>

#include "platform/core/Values.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/HtmlView.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "vehicle/FormParts.h"
#include "vehicle/LicensePlateReceiveResultViewController.h"
#include "vehicle/PromptBubble.h"
#include "shell/ScreenFeedback.h"

namespace {

// The help sheet has a fixed size. The title spans 10..54, the page 58..258 (kSheetHeight - 120 =
// 200 tall) and the close button 266..306, leaving 14 at the bottom.
constexpr int kSheetWidth = 280;
constexpr int kSheetHeight = 320;

// "InformationServiceTipView": heading, the help page and a close button.
QWidget* NewHelpSheet(const QString& heading, const QString& page, std::function<void()> close) {
  auto* sheet = new platform::View(QRect(0, 0, kSheetWidth, kSheetHeight));
  sheet->setObjectName(QStringLiteral("InformationServiceTipView_iPhone"));
  platform::SetBackgroundColor(sheet, Qt::white);
  platform::SetCornerRadius(sheet, 6);
  auto* title = FormParts::Caption(heading, QRect(15, 10, kSheetWidth - 30, 44), sheet, 16);
  platform::SetTag(title, LicensePlateReceiveViewController::kSheetTitleTag);
  title->SetNumberOfLines(0);
  auto* web = new platform::HtmlView(sheet);
  web->setGeometry(15, 58, kSheetWidth - 30, kSheetHeight - 120);
  platform::SetTag(web, LicensePlateReceiveViewController::kSheetPageTag);
  web->LoadHTMLString(page);
  // The close callback is passed on to the button, so pressing it runs CancelButtonDown, which
  // closes the shade and hides the bubble.
  auto* button = FormParts::ActionButton(QStringLiteral("关闭"), QRect(15, kSheetHeight - 54, kSheetWidth - 30, 40), sheet,
                                         std::move(close));
  platform::SetTag(button, LicensePlateReceiveViewController::kSheetCloseTag);
  // The page is a stop of its own: Tab reaches it, and the arrows and page keys move it.
  platform::ModalKeys::Hold(sheet, {button})->SetStops({web->TextBrowser()});
  return sheet;
}

}  // namespace

LicensePlateReceiveViewController::LicensePlateReceiveViewController(const QString& nibName) : ViewController(nibName) {}

LicensePlateReceiveViewController::~LicensePlateReceiveViewController() = default;

void LicensePlateReceiveViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, QColor(0xef, 0xef, 0xf4));
  const int width = size.width();

  // The full-screen tap area is created first, so every later control lies above it. Only taps on
  // empty space reach it, and these end editing and slide the form back to 0.
  FormParts::TapArea(QRect(QPoint(0, 0), size), root, [this] { HiddenKeyboardButton(); });
  FormParts::Caption(QStringLiteral("业务类型"), QRect(15, 15, width - 30, 24), root);
  // The two radio rows sit side by side at x 15 and 165, each 140 wide. Their tags let them be
  // found by tag.
  FFirstImageView = FormParts::RadioRow(QStringLiteral("新车注册登记"), QRect(15, 45, 140, 32), root, [this] { FirstBuinessButton(); });
  FSecondImageView = FormParts::RadioRow(QStringLiteral("转移登记"), QRect(165, 45, 140, 32), root, [this] { SecondBuinessButton(); });
  platform::SetTag(FFirstImageView, kFirstTypeTag);
  platform::SetTag(FSecondImageView, kSecondTypeTag);

  FormParts::Caption(QStringLiteral("业务办理时间"), QRect(15, 95, width - 80, 30), root);
  auto* help = FormParts::HelpButton(QRect(width - 45, 97, 26, 26), root, [this] { HelpButton(); });
  platform::SetTag(help, kHelpButtonTag);
  FHandleTimeTextField = FormParts::Field(QStringLiteral("请选择业务办理时间"), QRect(15, 135, width - 30, 40), root);
  // The bubble's frame runs from width - 200 to width - 30 and from y 123, just under the help
  // button. It is hidden in viewDidLoad and given its text when the help reply arrives.
  FHelpButtonView = new PromptBubble(QRect(width - 200, 123, 170, 30), root);

  auto* inquiry = FormParts::ActionButton(QStringLiteral("查询"), QRect(15, 205, width - 30, 44), root, [this] { InquiryButton(); });
  platform::SetTag(inquiry, kInquiryButtonTag);
  SetView(root);
}

void LicensePlateReceiveViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(FTipString);
  // Type 1 is selected before any input, so FBusinessID is 1 unless the second row is tapped.
  FirstBuinessButton();
  FHelpButtonView->hide();

  // The picker starts on today's date. The field's delegate is this controller, so
  // ShouldChangeCharacters blocks typing and PickerDone is the only way text gets into the field.
  FDatePicker = platform::DatePicker::AttachToField(FHandleTimeTextField, [this] { PickerDone(); });
  FDatePicker->SetDate(platform::Clock::Now().date());
  FHandleTimeTextField->SetDelegate(this);

  // The recognizer covers the root view, and its ShouldReceiveTouch ends editing on every touch.
  auto* tap = new platform::TapGestureRecognizer(View());
  tap->SetDelegate(this);

  // This loading indicator is ended in HelpApiFinish or HelpApiError.
  ScreenFeedback::StartLoading(QStringLiteral("正在请求数据..."));
  HelpApi::Send(QVariantMap{{QStringLiteral("Code"), QString::fromLatin1(kHelpCode)}},
                std::static_pointer_cast<LicensePlateReceiveViewController>(shared_from_this()));
}

void LicensePlateReceiveViewController::FirstBuinessButton() {
  FormParts::ChooseRadio(FFirstImageView, FSecondImageView);
  // FBusinessID is sent as the query's "Type" in InquiryButton.
  FBusinessID = 1;
}

void LicensePlateReceiveViewController::SecondBuinessButton() {
  FormParts::ChooseRadio(FSecondImageView, FFirstImageView);
  FBusinessID = 2;
}

void LicensePlateReceiveViewController::PickerDone() {
  // Gregorian year, month and day with leading zeros.
  FHandleTimeTextField->SetText(FDatePicker->Date().toString(QStringLiteral("yyyy-MM-dd")));
  FHandleTimeTextField->ResignFirstResponder();
}

void LicensePlateReceiveViewController::HiddenKeyboardButton() {
  platform::EndEditing(View());
  // Undoes the offset set by DidBeginEditing.
  MoveFormTo(0);
}

bool LicensePlateReceiveViewController::ShouldReceiveTouch(platform::GestureRecognizer*, const platform::Touch&) {
  // Any touch on the screen closes the picker without taking its date.
  platform::EndEditing(View());
  return true;
}

void LicensePlateReceiveViewController::DidBeginEditing(platform::TextField* field) {
  const int screenHeight = platform::Device::ScreenSize().height();
  // The view moves so that the field's centre lands at (screen height - 280) / 2. For example,
  // with a screen height of 640 the target is 180. The date field's centre is 135 + 20 = 155, so
  // the view moves down by 25. With a height of 568 the target is 144, so the view moves up by 11.
  MoveFormTo((screenHeight - 280) / 2 - (field->y() + field->height() / 2));
}

void LicensePlateReceiveViewController::DidEndEditing(platform::TextField*) { MoveFormTo(0); }

bool LicensePlateReceiveViewController::ShouldChangeCharacters(platform::TextField*, platform::Range, const QString&) {
  // The date comes from the picker only.
  return false;
}

void LicensePlateReceiveViewController::MoveFormTo(int y) {
  QWidget* view = View();
  // Animates over 0.3 s. It moves the root view itself with x fixed at 0, and the lambda captures
  // the view pointer and the offset, not this.
  platform::Animation::Animate(0.3, [view, y] { view->move(0, y); });
}

void LicensePlateReceiveViewController::HelpButton() {
  const QString heading = ScreenFeedback::Text(FDictionary, QStringLiteral("Prompt"));
  const QString page = ScreenFeedback::Text(FDictionary, QStringLiteral("Content"));
  // The texts are read when the button is tapped, so the sheet shows the latest successful help
  // reply held in FDictionary.
  FTipView.Show(NewHelpSheet(heading, page, [this] { CancelButtonDown(); }));
}

void LicensePlateReceiveViewController::CancelButtonDown() {
  // Closing the sheet also hides the prompt bubble, even if its countdown has not ended.
  FTipView.Close();
  // The countdown, if still running, goes on and ends by itself.
  FHelpButtonView->hide();
}

void LicensePlateReceiveViewController::HelpApiFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(platform::TextOf(reply.value(QStringLiteral("Message"))));
    return;
  }
  FDictionary = reply.value(QStringLiteral("Data")).toMap();
  const QVariant prompt = FDictionary.value(QStringLiteral("Prompt"));
  // A missing key or a null value both give an empty prompt. The view's width is passed along with
  // the text.
  const bool absent = !prompt.isValid() || platform::IsNull(prompt);
  FHelpButtonView->SetPrompt(absent ? QString() : platform::TextOf(prompt), View()->width());
  const QVariant time = FDictionary.value(QStringLiteral("PromptTime"));
  // For example, a PromptTime of 5 gives 5, and a missing or null PromptTime gives 3.
  FHelpButtonView->StartCounterWithPromptTime(!time.isValid() || platform::IsNull(time) ? 3 : platform::IntValue(time));
}

void LicensePlateReceiveViewController::HelpApiError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

void LicensePlateReceiveViewController::InquiryButton() {
  const QString date = FHandleTimeTextField->Text();
  // The field is empty until PickerDone runs once. With no date, a short message shows for 2 and
  // no request is sent.
  if (date.isEmpty()) {
    ScreenFeedback::ShortMessage(QStringLiteral("请选择业务办理时间"), 2);
    return;
  }
  ScreenFeedback::StartLoading(QStringLiteral("正在请求数据..."));
  // Type goes as the decimal text "1" or "2", and Date in the yyyy-MM-dd form written by
  // PickerDone. The loading indicator is ended in either callback.
  GetQueryResult::Send(QVariantMap{{QStringLiteral("Type"), QString::number(FBusinessID)}, {QStringLiteral("Date"), date}},
                       std::static_pointer_cast<LicensePlateReceiveViewController>(shared_from_this()));
}

void LicensePlateReceiveViewController::GetQueryResultFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(platform::TextOf(reply.value(QStringLiteral("Message"))));
    return;
  }
  // The result screen is created only on success. Its dictionary is set before the push because
  // its viewDidLoad reads it.
  auto result = std::make_shared<LicensePlateReceiveResultViewController>(
      AppDelegate::GetxibFileNameWithName(QStringLiteral("LicensePlateReceiveResultViewController")));
  result->SetFDictionary(reply.value(QStringLiteral("Data")).toMap());
  ScreenFeedback::Push(result);
}

void LicensePlateReceiveViewController::GetQueryResultError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}
