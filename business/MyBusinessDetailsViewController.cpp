/*
 * Details page for one business. LoadView builds a scroll view with four hidden groups:
 * cancelling, the state's main action, tips and the courier number. Each GetBusinessInfo reply
 * clears the previous rows and lays out the server's sections downward. It then stacks below them
 * only the groups that kStates and the reply allow. The cancel tip and the courier panel are shown
 * in overlay_, and their callbacks reach the page through a weak pointer; a details notification
 * clears and reloads it.
 */
#include "business/MyBusinessDetailsViewController.h"

#include <algorithm>

#include "business/BackOfficeTip.h"
#include "business/BusinessControlCenter.h"
#include "business/BusinessSections.h"
#include "business/InputExpressNumberView.h"
#include "business/MyBusinessRoad.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ScreenFeedback.h"

namespace {

using Action = MyBusinessDetailsViewController::MainAction;

// Columns: state, cancel at the office, main action, button image. A row has an image exactly when
// it has an action; a state missing here, such as 2, offers neither cancel nor action, and 16
// alone offers no cancel.
const MyBusinessDetailsViewController::StateRow kStates[] = {
    {1, true, Action::None, nullptr},      {3, true, Action::Pay, "主按钮-支付.png"},
    {4, true, Action::None, nullptr},      {5, true, Action::None, nullptr},
    {6, true, Action::Modify, "主按钮-前往修改.png"}, {7, true, Action::None, nullptr},
    {9, true, Action::Modify, "主按钮-前往修改.png"}, {10, true, Action::None, nullptr},
    {11, true, Action::None, nullptr},     {13, true, Action::None, nullptr},
    {14, true, Action::Postpone, "主按钮-延期办理.png"}, {15, true, Action::None, nullptr},
    {16, false, Action::Refund, "主按钮-申请退款.png"},
};

const QColor kBlue(0x3c, 0xa3, 0xf7);
const QColor kOrange(0xe9, 0x55, 0x13);

// These sections show one note text instead of titled rows.
bool IsNoteSection(const QString& key) {
  return key == QLatin1String("Material") || key == QLatin1String("Error") || key == QLatin1String("NoPostWay");
}

// Groups span the full 320 width and stay hidden until a reply places them.
platform::View* NewGroup(QWidget* parent, int height) {
  auto* group = new platform::View(QRect(0, 0, 320, height), parent);
  group->hide();
  return group;
}

// Filled buttons have white text on the colour, others the colour on white; both are bordered.
platform::Button* NewGroupButton(QWidget* group, const QString& title, const QColor& colour, bool filled) {
  auto* button = new platform::Button(QRect(20, 10, 280, 40), group);
  button->SetTitle(title);
  button->SetTitleColor(filled ? Qt::white : colour);
  platform::SetBackgroundColor(button, filled ? colour : Qt::white);
  platform::SetBorder(button, 1, colour);
  platform::SetCornerRadius(button, 4);
  return button;
}

}  // namespace

// Linear scan for the first matching row; null for any state not in the table.
const MyBusinessDetailsViewController::StateRow* MyBusinessDetailsViewController::RowFor(int state) {
  for (const StateRow& row : kStates) {
    if (row.state == state) return &row;
  }
  return nullptr;
}

MyBusinessDetailsViewController::MyBusinessDetailsViewController(const QString& nibName) : platform::ViewController(nibName) {}

MyBusinessDetailsViewController::~MyBusinessDetailsViewController() {
  overlay_.Close();
  ClearItems();
}

// Sized from the main view when there is one, else the screen, less 49 in height. The four groups
// are made once here and reused on every reload; only section rows are recreated.
void MyBusinessDetailsViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  FMainScrollView = new platform::ScrollView();
  FMainScrollView->setGeometry(0, 0, size.width(), size.height() - 49);
  platform::SetBackgroundColor(FMainScrollView, Qt::white);
  QWidget* content = FMainScrollView->ContentView();
  FButtonView = NewGroup(content, 60);
  NewGroupButton(FButtonView, QStringLiteral("撤销业务"), kBlue, false)->AddAction([this] { BackOfficeButtonDwon(); });
  FEditButtonView = NewGroup(content, 60);
  FEditButton = new platform::Button(QRect(20, 10, 280, 40), FEditButtonView);
  FEditButton->AddAction([this] { EditButtonDwon(); });
  FWarningLabelView = NewGroup(content, 40);
  FWarningLabel = new platform::Label(QRect(20, 5, 280, 30), FWarningLabelView);
  FWarningLabel->SetNumberOfLines(0);
  FWarningLabel->SetFont(platform::SystemFont(13));
  FWarningLabel->SetTextColor(kOrange);
  FExpressNumberButtonView = NewGroup(content, 60);
  FExpressNumberButton = NewGroupButton(FExpressNumberButtonView, QStringLiteral("填写快递单号"), kBlue, true);
  FExpressNumberButton->AddAction([this] { ExpressNumberButtonDwon(); });
  SetView(FMainScrollView);
}

// Registered with a guard on the page; every details notification clears and reloads it, as after
// a courier number is sent.
void MyBusinessDetailsViewController::viewDidLoad() {
  auto self = std::static_pointer_cast<MyBusinessDetailsViewController>(shared_from_this());
  platform::NotificationCenter::Default().AddObserver(platform::Guard(self), QString::fromLatin1(MyBusinessRoad::kDetailsNotification),
                                                      [this](const platform::Notification&) { BusinessDetails(); });
  ScreenFeedback::SetTitle(QStringLiteral("业务详情"));
  LoadBusinessInfo();
}

// Null when the overlay holds nothing or the cancel tip.
InputExpressNumberView* MyBusinessDetailsViewController::ExpressPanel() const {
  return dynamic_cast<InputExpressNumberView*>(overlay_.FTipView.data());
}

// QPointer entries skip views already destroyed elsewhere.
void MyBusinessDetailsViewController::ClearItems() {
  for (const QPointer<QWidget>& view : FItemViewArray) {
    if (view) platform::RemoveFromSuperview(view);
  }
  FItemViewArray.clear();
}

void MyBusinessDetailsViewController::BusinessDetails() {
  ClearItems();
  LoadBusinessInfo();
}

// The page itself is the reply delegate, passed to the request as a shared pointer.
void MyBusinessDetailsViewController::LoadBusinessInfo() {
  ScreenFeedback::StartLoading(QStringLiteral("正在请求数据..."));
  GetBusinessInfo::Send({{QStringLiteral("Id"), FBusinessID}},
                        std::static_pointer_cast<MyBusinessDetailsViewController>(shared_from_this()));
}

// Lays one section from y downward and returns the y for the next. The header goes at x 20, 5
// below y; a note section is sized to its text and followed by a 15 gap; otherwise each detail row
// is fitted, the last without separator, with a 15 gap after. Example: y 0, header 30 high, note
// text 40 high returns 90. A section without details returns right after its header, with no gap.
int MyBusinessDetailsViewController::LayOutSection(const QVariantMap& section, int y) {
  QWidget* content = FMainScrollView->ContentView();
  QWidget* header = BusinessSections::NewHeaderView(content, platform::TextOf(section.value(QStringLiteral("Header"))));
  header->move(20, y + 5);
  FItemViewArray.append(header);
  y += 5 + header->height();
  const QString key = platform::TextOf(section.value(QStringLiteral("Key")));
  if (IsNoteSection(key)) {
    QWidget* note = BusinessSections::NewNoteView(content);
    auto* label = platform::ViewWithTag<platform::Label>(note, BusinessSections::kNoteTag);
    const QVariant text = section.value(QStringLiteral("Note"));
    // A null note keeps whatever text NewNoteView gave the label, and only a present NoPostWay
    // note turns orange.
    if (!platform::IsNull(text)) {
      label->SetText(platform::TextOf(text));
      if (key == QLatin1String("NoPostWay")) label->SetTextColor(kOrange);
    }
    const int h = label->SizeThatFits(label->width()).height();
    label->resize(label->width(), h);
    note->setGeometry(20, y, note->width(), h);
    FItemViewArray.append(note);
    return y + h + 15;
  }
  const QVariant details = section.value(QStringLiteral("BusinessInfoDetails"));
  if (!details.isValid() || platform::IsNull(details)) return y;
  const QVariantList rows = details.toList();
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QVariantMap item = rows[i].toMap();
    const QString text = platform::TextOf(item.value(QStringLiteral("Content")));
    QWidget* row = BusinessSections::NewRow(content, platform::TextOf(item.value(QStringLiteral("Title"))), text);
    row->move(20, y);
    if (const auto colour = BusinessSections::DetailsContentColour(text))
      platform::ViewWithTag<platform::Label>(row, BusinessSections::kContentTag)->SetTextColor(*colour);
    if (i == rows.size() - 1) BusinessSections::HideSeparator(row);
    y += BusinessSections::FitRow(row);
    FItemViewArray.append(row);
  }
  return y + 15;
}

// Stops unless ScreenFeedback::Accepted passes the reply, given whether the view is loaded.
// FDataDict keeps the reply for the order number EditButtonDwon reads.
void MyBusinessDetailsViewController::GetBusinessInfoFinish(const QVariantMap& reply) {
  if (!ScreenFeedback::Accepted(IsViewLoaded(), reply)) return;
  FState = platform::IntValue(reply.value(QStringLiteral("StateId")));
  FDataDict = reply;
  ClearItems();
  int y = 0;
  for (const QVariant& section : reply.value(QStringLiteral("Data")).toList()) y = LayOutSection(section.toMap(), y);

  const StateRow* row = RowFor(FState);
  // Hidden groups take no space; shown ones stack in order cancel, main action, tips, courier,
  // each raised above the rows. Example: rows ending at 300 in state 3 with no tips put cancel at
  // 300 and the pay button at 360, so the content height is 440.
  auto place = [&y](QWidget* group, bool shown) {
    group->setVisible(shown);
    if (!shown) return;
    group->move(0, y);
    group->raise();
    y += group->height();
  };
  place(FButtonView, row && row->cancelAtOffice);
  if (row && row->image) FEditButton->SetBackgroundImage(platform::Image::Named(QString::fromUtf8(row->image)));
  place(FEditButtonView, row && row->action != MainAction::None);
  const QString tips = ScreenFeedback::Text(reply, QStringLiteral("Tips"));
  if (!tips.isEmpty()) {
    FWarningLabel->SetText(tips);
    const int h = FWarningLabel->SizeThatFits(FWarningLabel->width()).height();
    FWarningLabel->resize(FWarningLabel->width(), h);
    // Long tips stretch their group rather than run into the next one.
    FWarningLabelView->resize(FWarningLabelView->width(), std::max(40, FWarningLabel->y() + h + 5));
  }
  place(FWarningLabelView, !tips.isEmpty());
  const QVariant postWay = reply.value(QStringLiteral("PostWay"));
  place(FExpressNumberButtonView, postWay.isValid() && !platform::IsNull(postWay) && FState == 4 && platform::IntValue(postWay) == 2);
  FMainScrollView->SetContentSize(QSize(0, y + 20));
}

void MyBusinessDetailsViewController::GetBusinessInfoError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

// Acts on the state's main action; the payment page gets kFromDetails as its business id, and a
// state without a row does nothing.
void MyBusinessDetailsViewController::EditButtonDwon() {
  const StateRow* row = RowFor(FState);
  const QString order = ScreenFeedback::Text(FDataDict, QStringLiteral("OrderNumber"));
  switch (row ? row->action : MainAction::None) {
    case MainAction::Pay:
      MyBusinessRoad::OpenPayment(order, QString::fromLatin1(MyBusinessRoad::kFromDetails));
      break;
    case MainAction::Modify:
      BusinessControlCenter::GetBusinessControlCenter()->StarGetAuditDataWitdBusinessID(FBusinessID);
      break;
    case MainAction::Refund:
      MyBusinessRoad::OpenRefund(order, FBusinessID);
      break;
    case MainAction::Postpone:  // shown, but the office offers no postponement online
    case MainAction::None:
      break;
  }
}

// The tip's callback runs CloseView only while the page still exists, checked through a weak
// pointer.
void MyBusinessDetailsViewController::BackOfficeButtonDwon() {
  auto weak = std::weak_ptr<platform::ViewController>(shared_from_this());
  overlay_.Show(new BackOfficeTip([this, weak](int tag) {
    if (weak.lock()) CloseView(tag);
  }));
}

// The panel's close action closes the overlay only while the page still exists.
void MyBusinessDetailsViewController::ExpressNumberButtonDwon() {
  auto weak = std::weak_ptr<platform::ViewController>(shared_from_this());
  auto* panel = new InputExpressNumberView;
  overlay_.Show(panel);
  panel->SetBusinessID(FBusinessID, [this, weak] {
    if (weak.lock()) FillInTheFormOver();
  });
}

void MyBusinessDetailsViewController::FillInTheFormOver() { overlay_.Close(); }

// Every tag closes the tip; only kConfirmTag sends PostBackBusiness, whose keys are lowercase "id"
// and "userName".
void MyBusinessDetailsViewController::CloseView(int tag) {
  overlay_.Close();
  if (tag != BackOfficeTip::kConfirmTag) return;
  ScreenFeedback::StartLoading(QStringLiteral("正在请求数据..."));
  PostBackBusiness::Send({{QStringLiteral("id"), FBusinessID}, {QStringLiteral("userName"), MyBusinessRoad::AccountNumber()}},
                         std::static_pointer_cast<MyBusinessDetailsViewController>(shared_from_this()));
}

// A non-empty OrderNumber keeps the page, reloads it and opens the refund page for that order;
// otherwise the page pops back and the list is told to reload.
void MyBusinessDetailsViewController::PostBackBusinessFinish(const QVariantMap& reply) {
  if (!ScreenFeedback::Accepted(IsViewLoaded(), reply)) return;
  const QString order = ScreenFeedback::Text(reply, QStringLiteral("OrderNumber"));
  if (!order.isEmpty()) {
    BusinessDetails();
    MyBusinessRoad::OpenRefund(order, FBusinessID);
    return;
  }
  if (auto main = AppDelegate::SharedMainViewController()) main->Back();
  MyBusinessRoad::PostListReload();
}

void MyBusinessDetailsViewController::PostBackBusinessError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}
