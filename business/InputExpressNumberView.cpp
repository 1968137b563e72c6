/*
 * Courier dialog for one business. The constructor lays out a fixed 270 by 225 panel.
 * SetBusinessID stores the id and close action and runs SetUp once, which creates the company
 * drop-down and fills it from the CommonDataObject cache or from a GetExpressList request.
 * FillInTheForm checks the entries before PostExpressNumber, and success posts both reloads before
 * Close hands the owner's action to the run loop.
 */
#include "business/InputExpressNumberView.h"

#include <QPointer>

#include "account/login/UserInformationObject.h"
#include "api/RequestCatalogue.h"
#include "business/MyBusinessRoad.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/PublicFunction.h"
#include "store/CommonDataObject.h"
#include "shell/ScreenFeedback.h"

namespace {

const QColor kBlue(0x3c, 0xa3, 0xf7);
const QString kOther = QStringLiteral("其它");

// Null without an app delegate or user record, so each caller checks first.
std::shared_ptr<CommonDataObject> Companies() {
  auto app = AppDelegate::Shared();
  return app && app->FUserInformationObject ? app->FUserInformationObject->FCommonDataObject : nullptr;
}

// One form row at height y: a 68-wide caption at x 15, then a 158-wide field at x 83; only the
// field is returned.
platform::TextField* NewField(QWidget* parent, int y, const QString& caption, const QString& placeholder) {
  auto* label = new platform::Label(QRect(15, y, 68, 30), parent);
  label->SetText(caption);
  label->SetFont(platform::SystemFont(14));
  label->SetTextColor(QColor(0x4b, 0x58, 0x66));
  auto* field = new platform::TextField(QRect(83, y, 158, 30), parent);
  field->SetPlaceholder(placeholder);
  field->SetFont(platform::SystemFont(14));
  platform::SetBorder(field, 1, QColor(0xd5, 0xd9, 0xde));
  return field;
}

}  // namespace

// Request answers reach the panel only while it is on screen.
struct InputExpressNumberView::Replies : GetExpressListDelegate, PostExpressNumberDelegate {
  explicit Replies(InputExpressNumberView* panel) : panel(panel) {}
  void GetExpressListFinish(const QVariantMap& reply) override {
    if (panel) panel->GetExpressListFinish(reply); else ScreenFeedback::EndLoading();
  }
  void GetExpressListError(const platform::Error& error) override {
    if (panel) panel->GetExpressListError(error); else ScreenFeedback::EndLoading();
  }
  void PostExpressNumberFinish(const QVariantMap& reply) override {
    if (panel) panel->PostExpressNumberFinish(reply); else ScreenFeedback::EndLoading();
  }
  void PostExpressNumberError(const platform::Error& error) override {
    if (panel) panel->PostExpressNumberError(error); else ScreenFeedback::EndLoading();
  }
  // Reads null once the panel is destroyed, so a late answer then only ends the loading indicator
  // the panel started.
  QPointer<InputExpressNumberView> panel;
};

// Qt stacks later siblings above earlier ones, so the full-size button made first lies beneath
// every other child and catches only taps that miss them.
InputExpressNumberView::InputExpressNumberView() : platform::View(QRect(0, 0, 270, 225)) {
  platform::SetBackgroundColor(this, Qt::white);
  platform::SetCornerRadius(this, 6);
  // A tap beside the fields closes the drop-down.
  auto* beside = new platform::Button(QRect(0, 0, width(), height()), this);
  beside->AddAction([this] { UnSelectButtonDwon(); });
  auto* title = new platform::Label(QRect(0, 10, width(), 30), this);
  title->SetText(QStringLiteral("填写快递信息"));
  title->SetFont(platform::BoldSystemFont(17));
  title->SetTextAlignment(Qt::AlignHCenter);
  FTypeTextField = NewField(this, 55, QStringLiteral("快递公司"), QStringLiteral("请选择快递公司"));
  FTypeTextField->SetChosen(true);
  // Laid exactly over the company field and taking its taps, so the company is picked from the
  // list rather than typed.
  select_ = new platform::Button(FTypeTextField->geometry(), this);
  select_->AddAction([this] { SelctTypeButtonDwon(); });
  FOtherTextField = NewField(this, 95, QStringLiteral("其它公司"), QStringLiteral("请输入快递公司"));
  FContentTextField = NewField(this, 135, QStringLiteral("快递单号"), QStringLiteral("请输入快递单号"));
  FCancelButton = new platform::Button(QRect(15, 180, 110, 32), this);
  FCancelButton->SetTitle(QStringLiteral("取消"));
  FCancelButton->SetTitleColor(kBlue);
  platform::SetBorder(FCancelButton, 1, kBlue);
  platform::SetTag(FCancelButton, kCancelTag);
  FSubmitButton = new platform::Button(QRect(145, 180, 110, 32), this);
  FSubmitButton->SetTitle(QStringLiteral("提交"));
  FSubmitButton->SetTitleColor(Qt::white);
  platform::SetBackgroundColor(FSubmitButton, kBlue);
  platform::SetTag(FSubmitButton, kSubmitTag);
  for (platform::Button* button : {FCancelButton, FSubmitButton}) {
    platform::SetCornerRadius(button, 4);
    const int tag = platform::Tag(button);
    button->AddAction([this, tag] { FillInTheForm(tag); });
  }
  // Over its shade it holds the keys as a dialog does; Escape answers as 取消.
  platform::ModalKeys::Hold(this, {FCancelButton, FSubmitButton}, FCancelButton);
}

InputExpressNumberView::~InputExpressNumberView() = default;

// The id and action are replaced on every call, but the drop-down and the request come only from
// the first.
void InputExpressNumberView::SetBusinessID(const QString& businessId, std::function<void()> action) {
  FBusinessID = businessId;
  action_ = std::move(action);
  SetUp();
}

void InputExpressNumberView::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  // The drop-down exists only from here on, hence the null checks in the list handlers.
  FSelectPlateTypesTableView = new VehicleSelectPlateTypesTableView(this);
  FSelectPlateTypesTableView->setDelegate(this);
  // Same x and width as the fields, starting under the company row, so when shown it covers the
  // other two rows and must be raised.
  FSelectPlateTypesTableView->setGeometry(83, 93, 158, 100);
  FSelectPlateTypesTableView->setFSelectType(kSelectType);
  FSelectPlateTypesTableView->hide();
  // Tab goes round the company, the two fields and the open list, then 取消 and 提交.
  platform::ModalKeys::Of(this)->SetStops(
      {select_, FOtherTextField, FContentTextField, FSelectPlateTypesTableView->FItemTableView()});
  // A non-empty cache is used at once with no request; an empty one counts as none.
  auto companies = Companies();
  if (companies && !companies->FExpressListArray().isEmpty()) {
    BuildCompanyList();
    return;
  }
  ScreenFeedback::StartLoading(QStringLiteral("正在请求数据..."));
  GetExpressList::Send(std::make_shared<Replies>(this));
}

// Rebuilds FItemArray from each entry's "Name". With names, the first is preselected and the other
// field locked; with none, the company stays empty and the other field open, which FillInTheForm
// reads as a typed company. Example: ["A", "其它"] shows "A" with the other field locked.
void InputExpressNumberView::BuildCompanyList() {
  FItemArray.clear();
  if (auto companies = Companies()) {
    for (const QVariant& company : companies->FExpressListArray())
      FItemArray << platform::TextOf(company.toMap().value(QStringLiteral("Name")));
  }
  if (!FItemArray.isEmpty()) {
    platform::SetUserInteractionEnabled(FOtherTextField, false);
    FTypeTextField->SetText(FItemArray.first());
  } else {
    platform::SetUserInteractionEnabled(FOtherTextField, true);
  }
  FSelectPlateTypesTableView->InitWithData(FItemArray);
}

// A refused reply alerts its "Message" and keeps the old list; an accepted one stores "Data" in
// the shared cache first, so later panels skip the request, then rebuilds.
void InputExpressNumberView::GetExpressListFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(ScreenFeedback::Text(reply, QStringLiteral("Message")));
    return;
  }
  if (auto companies = Companies()) companies->SaveExpressList(reply.value(QStringLiteral("Data")).toList());
  BuildCompanyList();
}

void InputExpressNumberView::GetExpressListError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

void InputExpressNumberView::SelctTypeButtonDwon() {
  if (!FSelectPlateTypesTableView) return;
  if (!FSelectPlateTypesTableView->isHidden()) {
    HideCompanyList();
    return;
  }
  FSelectPlateTypesTableView->show();
  FSelectPlateTypesTableView->raise();
  // Opened by keys, the list takes them, as a drop-down does.
  if (window()->focusWidget() == select_) FSelectPlateTypesTableView->FItemTableView()->setFocus(Qt::OtherFocusReason);
}

void InputExpressNumberView::HideCompanyList() {
  if (!FSelectPlateTypesTableView) return;
  // The keys in the list go back to the company they chose for.
  if (FSelectPlateTypesTableView->isAncestorOf(window()->focusWidget())) select_->setFocus(Qt::OtherFocusReason);
  FSelectPlateTypesTableView->hide();
}

void InputExpressNumberView::UnSelectButtonDwon() {
  platform::EndEditing(this);
  HideCompanyList();
}

// Any choice, even an out-of-range index, closes the list; a valid one sets the company, clears
// the typed company and opens that field only for "其它".
void InputExpressNumberView::SelectPlateTypesWithID(VehicleSelectPlateTypesTableView*, int index) {
  HideCompanyList();
  if (index < 0 || index >= FItemArray.size()) return;
  FTypeTextField->SetText(FItemArray.at(index));
  FOtherTextField->SetText(QString());
  platform::SetUserInteractionEnabled(FOtherTextField, FItemArray.at(index) == kOther);
}

bool InputExpressNumberView::Refuse(const QString& message, platform::TextField* field) {
  ScreenFeedback::ShortMessage(message, 2);
  field->setFocus();
  return false;
}

// Any tag but kSubmitTag closes. Checks run company, empty number, number format, and the first
// failure refuses the submit.
void InputExpressNumberView::FillInTheForm(int tag) {
  if (tag != kSubmitTag) {
    Close();
    return;
  }
  const QString company = FTypeTextField->Text();
  // Typed means no company was chosen (no list) or "其它" was; then the other field must be filled.
  const bool typed = company.isEmpty() || company == kOther;
  const QString number = FContentTextField->Text();
  if (typed && FOtherTextField->Text().isEmpty()) {
    Refuse(QStringLiteral("快递公司不能为空"), FTypeTextField);
    return;
  }
  if (number.isEmpty()) {
    Refuse(QStringLiteral("快递单号不能为空"), FContentTextField);
    return;
  }
  if (!PublicFunction::validateExpressNumber(number)) {
    Refuse(QStringLiteral("快递单号输入错误"), FContentTextField);
    return;
  }
  ScreenFeedback::StartLoading(QStringLiteral("正在请求数据..."));
  // Example: "其它" chosen with "X" typed sends "X" as ExpressName.
  PostExpressNumber::Send({{QStringLiteral("Id"), FBusinessID},
                           {QStringLiteral("UserName"), MyBusinessRoad::AccountNumber()},
                           {QStringLiteral("ExpressName"), typed ? FOtherTextField->Text() : company},
                           {QStringLiteral("ExpressNumber"), number}},
                          std::make_shared<Replies>(this));
}

// A refused reply keeps the panel and its entries for correction; only success reloads and closes.
void InputExpressNumberView::PostExpressNumberFinish(const QVariantMap& reply) {
  ScreenFeedback::EndLoading();
  if (!ScreenFeedback::Succeeded(reply)) {
    ScreenFeedback::Alert(ScreenFeedback::Text(reply, QStringLiteral("Message")));
    return;
  }
  MyBusinessRoad::PostReloads();
  Close();
}

void InputExpressNumberView::PostExpressNumberError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

// With no action nothing closes, cancel included. The action is posted with a guard on this panel
// rather than called, so an owner removing the panel does not do it inside the panel's own
// handler.
void InputExpressNumberView::Close() {
  if (!action_) return;
  platform::RunLoop::Post(platform::Guard(this), action_);
}
