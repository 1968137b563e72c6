#include "business/PaymentViewController.h"

#include <algorithm>

#include "api/BaseURLObject.h"
#include "business/BusinessSections.h"
#include "business/MyBusinessRoad.h"
#include "business/PaymentOrder.h"
#include "platform/core/Log.h"
#include "platform/core/Values.h"
#include "platform/services/Payment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ScreenFeedback.h"

namespace {

const QColor kText(0x4b, 0x58, 0x66);
constexpr int kOrderTop = BusinessSections::kOrderTop;

}  // namespace

PaymentViewController::PaymentViewController(const QString& nibName) : platform::ViewController(nibName) {}

PaymentViewController::~PaymentViewController() = default;

void PaymentViewController::SetorderNumber(const QString& orderNumber, const QString& businessId) {
  ForderNumber = orderNumber;
  FBusinessID = businessId;
}

void PaymentViewController::LoadView() {
  FMainScrollView = BusinessSections::NewOrderPage();
  QWidget* content = FMainScrollView->ContentView();
  FPayTypeField = BusinessSections::NewMethodRow(content, QStringLiteral("付款方式"));
  FPayTypeField->SetChosen(true);
  auto* select = new platform::Button(FPayTypeField->geometry(), content);
  select->AddAction([this] { SelectPayTpyeButtonDwon(); });

  FPayButtonView = new platform::View(QRect(0, kOrderTop, 320, 150), content);
  FAgreeImageView = new platform::ImageView(QRect(20, 12, 18, 18), FPayButtonView);
  auto* agree = new platform::Button(QRect(14, 6, 30, 30), FPayButtonView);
  agree->AddAction([this] { AgreeButton(); });
  auto* terms = new platform::Label(QRect(46, 6, 254, 60), FPayButtonView);
  terms->SetNumberOfLines(0);
  terms->SetFont(platform::SystemFont(13));
  terms->SetTextColor(kText);
  terms->SetText(QStringLiteral("费用特别说明：业务费用按规定标准收取，付款后如需撤销业务，可在“我的业务”中申请退款，款项原路退回。我已阅读并同意。"));
  // The terms take the lines they need; the pay button and the group follow them.
  terms->resize(terms->width(), std::max(terms->height(), terms->SizeThatFits(terms->width()).height()));
  FSubButton = new platform::Button(QRect(20, terms->geometry().bottom() + 15, 280, 40), FPayButtonView);
  FPayButtonView->resize(FPayButtonView->width(), FSubButton->geometry().bottom() + 31);
  BusinessSections::StyleSubmitButton(FSubButton, QStringLiteral("确认付款"));
  FSubButton->AddAction([this] { SubButtonDwon(); });
  SetView(FMainScrollView);
}

void PaymentViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("付款"));
  FPayTypeArray = {QStringLiteral("支付宝")};
  FPayTypeField->SetText(FPayTypeArray.first());
  IsAgreeBool = false;
  FAgreeImageView->SetImage(platform::Image::Named(QStringLiteral("勾选框-未选.png")));
  auto* tap = new platform::TapGestureRecognizer(FMainScrollView, [this](platform::GestureRecognizer* recognizer) {
    TapOnPage(recognizer->LocationInView(FMainScrollView->ContentView()));
  });
  Q_UNUSED(tap);
  ScreenFeedback::StartLoading(QStringLiteral("正在请求数据..."));
  GetBusinessOrderDetails::Send({{QStringLiteral("orderNumber"), ForderNumber}, {QStringLiteral("userName"), MyBusinessRoad::AccountNumber()}},
                                std::static_pointer_cast<PaymentViewController>(shared_from_this()));
}

void PaymentViewController::TapOnPage(const QPointF& at) {
  // Taps on the list or on a button are theirs.
  for (QWidget* hit = FMainScrollView->ContentView()->childAt(at.toPoint()); hit; hit = hit->parentWidget()) {
    if (hit == FSelectPlateTypesTableView || dynamic_cast<platform::Button*>(hit)) return;
  }
  platform::EndEditing(FMainScrollView);
  if (FSelectPlateTypesTableView) FSelectPlateTypesTableView->hide();
}

void PaymentViewController::GetBusinessOrderDetailsFinish(const QVariantMap& reply) {
  if (!ScreenFeedback::Accepted(IsViewLoaded(), reply)) return;
  FOrderDict = reply;
  for (const QPointer<QWidget>& view : FItemViewArray) {
    if (view) platform::RemoveFromSuperview(view);
  }
  FItemViewArray.clear();
  const int y = BusinessSections::LayOutOrder(FMainScrollView->ContentView(), reply.value(QStringLiteral("Data")).toList(), kOrderTop,
                                              &FItemViewArray);
  FPayButtonView->move(FPayButtonView->x(), y);
  FMainScrollView->SetContentSize(QSize(0, y + FPayButtonView->height()));
  if (!FSelectPlateTypesTableView) {
    FSelectPlateTypesTableView = new ::VehicleSelectPullDownTableView(QRect(0, 0, 262, 200));
    FSelectPlateTypesTableView->setPullDownTableViewDelegate(this);
    platform::AddSubview(FMainScrollView, FSelectPlateTypesTableView);
    FSelectPlateTypesTableView->hide();
    FSelectPlateTypesTableView->setGeometry(21, 89, 262, 200);
  }
}

void PaymentViewController::GetBusinessOrderDetailsError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

void PaymentViewController::SelectPayTpyeButtonDwon() {
  if (!FSelectPlateTypesTableView) return;
  FSelectPlateTypesTableView->InitDataSoure(FPayTypeArray);
  FSelectPlateTypesTableView->setGeometry(FPayTypeField->x(), FPayTypeField->y() + FPayTypeField->height() - 2,
                                          FSelectPlateTypesTableView->width(), FSelectPlateTypesTableView->height());
  FSelectPlateTypesTableView->show();
  FSelectPlateTypesTableView->raise();
}

void PaymentViewController::VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) {
  if (index >= 0 && index < FPayTypeArray.size()) FPayTypeField->SetText(FPayTypeArray.at(index));
  list->hide();
}

void PaymentViewController::AgreeButton() {
  IsAgreeBool = !IsAgreeBool;
  FAgreeImageView->SetImage(platform::Image::Named(IsAgreeBool ? QStringLiteral("勾选框-已选.png") : QStringLiteral("勾选框-未选.png")));
}

void PaymentViewController::SubButtonDwon() {
  if (!IsAgreeBool) {
    ScreenFeedback::ShortMessage(QStringLiteral("需同意费用特别说明后方可付款"), 2);
    return;
  }
  // Only a laid-out order can be paid: without it the order would go out without its number.
  if (ScreenFeedback::Text(FOrderDict, QStringLiteral("OrderNumber")).isEmpty()) {
    ScreenFeedback::ShortMessage(QStringLiteral("订单信息未能读取，请返回后重试"), 2);
    return;
  }
  const PaymentOrder::Merchant merchant = PaymentOrder::MerchantFromSettings();
  if (!merchant.IsComplete()) {
    ScreenFeedback::Alert(QStringLiteral("缺少partner或者seller或者私钥。"));
    return;
  }
  QString notifyUrl;
  if (auto app = AppDelegate::Shared(); app && app->FBaseURLObject) notifyUrl = app->FBaseURLObject->FzhifubaoString();
  const QString order = PaymentOrder::OrderString(PaymentOrder::Fields(FOrderDict, merchant, notifyUrl));
  // The order names the merchant, the citizen's business and its sum: only its number is printed.
  platform::Log(QStringLiteral("orderSpec = %1").arg(ScreenFeedback::Text(FOrderDict, QStringLiteral("OrderNumber"))));
  QString failure;
  const QString signature = PaymentOrder::Sign(order, merchant.privateKey, &failure);
  if (signature.isEmpty()) {
    platform::Log(QStringLiteral("payment cannot start: the order could not be signed: %1 (setting \"RSA private key\")").arg(failure));
    ScreenFeedback::Alert(QStringLiteral("暂时无法发起付款，请稍后再试。"));
    return;
  }
  auto self = std::static_pointer_cast<PaymentViewController>(shared_from_this());
  platform::Payment::Instance().PayOrder(PaymentOrder::Signed(order, signature), PaymentOrder::UrlScheme(),
                                         [self](const QVariantMap& result) { self->PaymentResultHandler(result); });
}

void PaymentViewController::PaymentResultHandler(const QVariantMap& result) {
  // The provider's "result" repeats the whole order; the status and its note are enough.
  platform::Log(QStringLiteral("reslut221 = %1")
                    .arg(QString::fromUtf8(platform::ToJson(QVariantMap{
                        {QStringLiteral("resultStatus"), result.value(QStringLiteral("resultStatus"))},
                        {QStringLiteral("memo"), result.value(QStringLiteral("memo"))}}))));
  if (platform::TextOf(result.value(QStringLiteral("resultStatus"))) != QLatin1String(platform::Payment::kPaid)) return;
  // The state shown afterwards is the server's: both pages reload, nothing is marked paid here.
  if (auto main = AppDelegate::SharedMainViewController()) main->Back();
  MyBusinessRoad::PostReloads();
  if (FBusinessID != QLatin1String(MyBusinessRoad::kFromDetails)) MyBusinessRoad::OpenDetails(FBusinessID);
}
