/*
 * Shows the feedback form: a type picker over a bordered field and a text view for content.
 * viewDidLoad starts the loading animation and requests the types. A successful reply fills
 * FFeedTypeArray and builds the hidden pull-down list that the type button shows. Picking a type
 * stores its position as FeedBackTypeId. OKButton checks both inputs and sends AddFeedBack with
 * the account name when logged in. The success alert uses this screen as its delegate, and tapping
 * it returns to the root view.
 */
#include "news/FeedbackViewController.h"

#include "account/login/UserInformationObject.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

namespace {

constexpr int kRowHeight = 44;
const QColor kBorder(0xd2, 0xd2, 0xd2);

// The alert is created on the heap and shown. With no delegate, closing it does nothing here.
void ShowAlert(const QString& message, platform::AlertViewDelegate* delegate = nullptr) {
  (new platform::AlertView(QStringLiteral("提示"), message, delegate, {QStringLiteral("确定")}))->Show();
}

void ShortMessage(const QString& text) {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMessageErrorWarning(text, 2);
}

void EndLoading() {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
}

platform::Label* Caption(const QString& text, const QRect& frame, QWidget* parent) {
  auto* label = new platform::Label(frame, parent);
  label->SetFont(platform::SystemFont(15));
  label->SetTextColor(platform::ColorWithString(QStringLiteral("#4b5866")));
  label->SetText(text);
  return label;
}

}  // namespace

FeedbackViewController::FeedbackViewController(const QString& nibName) : ViewController(nibName) {}

FeedbackViewController::~FeedbackViewController() = default;

// The form is 380 points tall inside a screen-sized scroll view. Subtracting 30 from the width
// leaves 15-point margins on both sides for every control.
void FeedbackViewController::LoadView() {
  FScrollView = new platform::ScrollView(QRect(QPoint(0, 0), platform::Device::ScreenSize()));
  platform::SetBackgroundColor(FScrollView, platform::ColorWithString(QStringLiteral("#efeff4")));

  FMainView = new platform::View(QRect(0, 0, FScrollView->width(), 380));
  const int width = FMainView->width() - 30;

  // Added first so every control sits above it. A tap on empty form space hides the keyboard and
  // the type list.
  auto* background = new platform::Button(QRect(QPoint(0, 0), FMainView->size()), FMainView);
  platform::SetTag(background, kBackgroundButtonTag);
  background->AddAction([this] { HiddenKeyboardButton(); });

  Caption(QStringLiteral("反馈类型"), QRect(15, 12, width, 24), FMainView);
  FFeedTypeImageView = new platform::ImageView(QRect(15, 40, width, 40), FMainView);
  platform::SetBackgroundColor(FFeedTypeImageView, Qt::white);
  platform::SetBorder(FFeedTypeImageView, 1, kBorder);
  platform::SetCornerRadius(FFeedTypeImageView, 4);
  // Shares its frame with the image view behind it, which draws the white box and border. The
  // field itself is frameless and see-through.
  FFeedTypeTextField = new platform::TextField(QRect(15, 40, width, 40), FMainView);
  FFeedTypeTextField->SetPlaceholder(QStringLiteral("请选择反馈类型"));
  FFeedTypeTextField->setFrame(false);
  FFeedTypeTextField->setTextMargins(10, 0, 10, 0);
  FFeedTypeTextField->setAttribute(Qt::WA_TranslucentBackground);
  FFeedTypeTextField->SetChosen(true);
  // Chosen from the list only: the button over the field takes every touch.
  auto* typeButton = new platform::Button(FFeedTypeTextField->geometry(), FMainView);
  platform::SetTag(typeButton, kTypeButtonTag);
  typeButton->AddAction([this] { FeedbackTypeButton(); });

  Caption(QStringLiteral("反馈内容"), QRect(15, 92, width, 24), FMainView);
  FFeedContentTextView = new platform::TextView(QRect(15, 120, width, 170), FMainView);
  FFeedContentTextView->SetFont(platform::SystemFont(15));
  platform::SetBorder(FFeedContentTextView, 1, kBorder);
  FFeedContentTextView->SetDelegate(this);

  auto* ok = new platform::Button(QRect(15, 310, width, 44), FMainView);
  platform::SetTag(ok, kOKButtonTag);
  ok->SetTitle(QStringLiteral("提交"));
  ok->SetTitleColor(Qt::white);
  ok->SetTitleFont(platform::SystemFont(17));
  platform::SetBackgroundColor(ok, platform::ColorWithString(QStringLiteral("#FE5000")));
  platform::SetCornerRadius(ok, 4);
  ok->AddAction([this] { OKButton(); });

  SetView(FScrollView);
}

void FeedbackViewController::viewDidLoad() {
  auto main = AppDelegate::SharedMainViewController();
  if (main) {
    main->SetMiddleLabelText(QStringLiteral("意见反馈"));
    main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在请求数据..."));
  }
  // The reply lands in GetFeedBackTypesFinish or GetFeedBackTypesError, and both of them stop the
  // loading animation.
  GetFeedBackTypes::Send(std::static_pointer_cast<FeedbackViewController>(shared_from_this()));
  FFeedTypeArray.clear();
  // The scroll view's content is exactly the form, so it scrolls only when the screen is shorter
  // than 380 points.
  FScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FScrollView, FMainView);
}

void FeedbackViewController::InitSelectTableView() {
  // The height is 44 points per type, so 4 types give 176. The list starts hidden and appears only
  // through the type button.
  FSelectPlateTypesTableView = new ::VehicleSelectPullDownTableView(
      QRect(0, 0, FFeedTypeImageView->width(), kRowHeight * static_cast<int>(FFeedTypeArray.size())));
  FSelectPlateTypesTableView->setPullDownTableViewDelegate(this);
  platform::AddSubview(FMainView, FSelectPlateTypesTableView);
  FSelectPlateTypesTableView->hide();
}

void FeedbackViewController::HiddenKeyboardButton() {
  platform::EndEditing(FMainView);
  if (FSelectPlateTypesTableView) FSelectPlateTypesTableView->hide();
}

void FeedbackViewController::FeedbackTypeButton() {
  platform::EndEditing(View());
  SetSelectTypesTableView(FFeedTypeTextField, FFeedTypeArray);
}

void FeedbackViewController::SetSelectTypesTableView(platform::TextField* field, const QStringList& data) {
  // Without the server's types there is nothing to choose from.
  if (!FSelectPlateTypesTableView) return;
  FSelectPlateTypesTableView->InitDataSoure(data);
  // Placed directly under the field, left-aligned with the bordered box.
  FSelectPlateTypesTableView->move(FFeedTypeImageView->x(), field->y() + field->height());
  FSelectPlateTypesTableView->show();
  FSelectPlateTypesTableView->raise();
}

void FeedbackViewController::VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) {
  FFeedTypeTextField->SetText(FFeedTypeArray.value(index));
  // The position plus one, so the first type in the list sends "1".
  FeedBackTypeId = index + 1;
  list->hide();
}

void FeedbackViewController::DidBeginEditing(platform::TextView*) {
  if (FSelectPlateTypesTableView) FSelectPlateTypesTableView->hide();
}

void FeedbackViewController::OKButton() {
  // The type is checked before the content. Only an empty content moves the focus, into the text
  // view.
  if (FFeedTypeTextField->Text().isEmpty()) {
    ShortMessage(QStringLiteral("请选择意见反馈类型"));
    return;
  }
  if (FFeedContentTextView->Text().isEmpty()) {
    ShortMessage(QStringLiteral("意见反馈内容不能为空"));
    FFeedContentTextView->BecomeFirstResponder();
    return;
  }
  if (auto main = AppDelegate::SharedMainViewController()) main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在提交数据..."));
  QString userName;
  // Stays empty when nobody is logged in or the account number is unset.
  if (auto app = AppDelegate::Shared(); app && app->FUserInformationObject && app->FUserInformationObject->IsLogin)
    userName = app->FUserInformationObject->AccountNumber.value_or(QString());
  const QVariantMap parameters{{QStringLiteral("UserName"), userName},
                               {QStringLiteral("Content"), FFeedContentTextView->Text()},
                               {QStringLiteral("FeedBackTypeId"), QString::number(FeedBackTypeId)}};
  AddFeedBack::Send(parameters, std::static_pointer_cast<FeedbackViewController>(shared_from_this()));
}

void FeedbackViewController::GetFeedBackTypesFinish(const QVariantMap& reply) {
  EndLoading();
  // On failure, the server's message is shown and no list is built. The type button then does
  // nothing.
  if (platform::IntValue(reply.value(QStringLiteral("IsSuccess"))) != 1) {
    ShowAlert(platform::TextOf(reply.value(QStringLiteral("Message"))));
    return;
  }
  const QVariant data = reply.value(QStringLiteral("Data"));
  // The form goes with the screen's view when the user leaves before the types come.
  if (platform::IsNull(data) || !data.isValid() || !FMainView) return;
  for (const QVariant& item : data.toList())
    FFeedTypeArray.append(platform::TextOf(item.toMap().value(QStringLiteral("FeedBackTypeName"))));
  // The list size comes from the number of types just appended.
  InitSelectTableView();
}

void FeedbackViewController::GetFeedBackTypesError(const platform::Error&) {
  EndLoading();
  ShortMessage(QStringLiteral("获取意见反馈类型出错"));
}

void FeedbackViewController::AddFeedBackFinish(const QVariantMap& reply) {
  EndLoading();
  if (platform::IntValue(reply.value(QStringLiteral("IsSuccess"))) != 1) {
    ShowAlert(platform::TextOf(reply.value(QStringLiteral("Message"))));
    return;
  }
  // Passing this screen makes the alert's button call ClickedButtonAtIndex.
  ShowAlert(QStringLiteral("您的反馈已提交成功"), this);
}

void FeedbackViewController::AddFeedBackError(const platform::Error& error) {
  EndLoading();
  // An error with empty text shows nothing. Only the loading animation stops.
  const QString text = error.Text();
  if (!text.isEmpty()) ShowAlert(text);
}

// Every button index leads back to the root view.
void FeedbackViewController::ClickedButtonAtIndex(platform::AlertView*, int) {
  // Going home releases this screen; stay alive until the call is over.
  auto self = shared_from_this();
  if (auto main = AppDelegate::SharedMainViewController()) main->BackRootView(false);
}
