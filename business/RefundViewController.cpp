/*
 * Refund page. SetorderNumber has to run before the view loads, because viewDidLoad requests the
 * order details with ForderNumber at once. LoadView places the method row, a hidden tips group and
 * the submit button at kOrderTop. The details reply lays out the order rows from kOrderTop, moves
 * the tips and the button below them and sets the content height. Submit posts the refund with
 * FID, and an accepted reply pushes the done page. Both request errors end the loading indicator
 * and show an alert.
 */
#include "business/RefundViewController.h"

#include "business/BusinessSections.h"
#include "business/MyBusinessRoad.h"
#include "business/RefundOverViewController.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/ScreenDirectory.h"
#include "shell/ScreenFeedback.h"

RefundViewController::RefundViewController(const QString& nibName) : platform::ViewController(nibName) {}

RefundViewController::~RefundViewController() = default;

void RefundViewController::SetorderNumber(const QString& orderNumber, const QString& businessId) {
  ForderNumber = orderNumber;
  FID = businessId;
}

void RefundViewController::LoadView() {
  FMainScrollView = BusinessSections::NewOrderPage();
  QWidget* content = FMainScrollView->ContentView();
  FPayTypeField = BusinessSections::NewMethodRow(content, QStringLiteral("退款方式"));
  // The field only displays the fixed refund method; taps are turned off.
  platform::SetUserInteractionEnabled(FPayTypeField, false);
  // The tips group and the button both start at kOrderTop; the details reply moves them below the
  // order rows.
  FWarningLabelView = new platform::View(QRect(0, kOrderTop, 320, 40), content);
  FWarningLabelView->hide();
  FWarningLabel = new platform::Label(QRect(20, 5, 280, 30), FWarningLabelView);
  FWarningLabel->SetNumberOfLines(0);
  FWarningLabel->SetFont(platform::SystemFont(13));
  FWarningLabel->SetTextColor(QColor(0xe9, 0x55, 0x13));
  FSubButton = new platform::Button(QRect(20, kOrderTop, 280, 40), content);
  BusinessSections::StyleSubmitButton(FSubButton, QStringLiteral("申请退款"));
  FSubButton->AddAction([this] { SubButtonDwon(); });
  SetView(FMainScrollView);
}

void RefundViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("办理退款"));
  FPayTypeField->SetText(QStringLiteral("退回原支付账号"));
  LoadBackBusinessOrder();
}

void RefundViewController::LoadBackBusinessOrder() {
  ScreenFeedback::StartLoading(QStringLiteral("正在请求数据..."));
  // shared_from_this requires the controller to be held by a shared_ptr by the time the view
  // loads. That pointer becomes the request's delegate.
  GetBackBusinessOrderDetails::Send({{QStringLiteral("orderNumber"), ForderNumber}, {QStringLiteral("userName"), MyBusinessRoad::AccountNumber()}},
                                    std::static_pointer_cast<RefundViewController>(shared_from_this()));
}

void RefundViewController::GetBackBusinessOrderDetailsFinish(const QVariantMap& reply) {
  // When the view is not loaded or the reply is not accepted, the page keeps its previous layout.
  if (!ScreenFeedback::Accepted(IsViewLoaded(), reply)) return;
  FOrderDict = reply;
  // Removes the rows from an earlier reply so that a repeated reply does not stack them. QPointer
  // entries that are already deleted read as null and are skipped.
  for (const QPointer<QWidget>& view : FItemViewArray) {
    if (view) platform::RemoveFromSuperview(view);
  }
  FItemViewArray.clear();
  // LayOutOrder appends the views it creates to FItemViewArray and returns the y below the last
  // row.
  int y = BusinessSections::LayOutOrder(FMainScrollView->ContentView(), reply.value(QStringLiteral("Data")).toList(), kOrderTop,
                                        &FItemViewArray);
  const QString tips = ScreenFeedback::Text(reply, QStringLiteral("Tips"));
  if (!tips.isEmpty()) {
    FWarningLabelView->move(0, y);
    FWarningLabelView->show();
    FWarningLabel->SetText(tips);
    // Only the label is fitted to the text. The group keeps its 40-pixel height, so the sum below
    // uses 40.
    FWarningLabel->resize(FWarningLabel->width(), FWarningLabel->SizeThatFits(FWarningLabel->width()).height());
    // The group's height counts twice: the button keeps its distance below the tips.
    y += 2 * FWarningLabelView->height() + 10;
  } else {
    FWarningLabelView->hide();
  }
  // For example, rows ending at y 200 with tips give y = 200 + 2·40 + 10 = 290, and the content
  // height becomes 290 + 40 + 20 = 350.
  FSubButton->move(FSubButton->x(), y);
  FMainScrollView->SetContentSize(QSize(0, y + FSubButton->height() + 20));
}

void RefundViewController::GetBackBusinessOrderDetailsError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}

void RefundViewController::SubButtonDwon() {
  ScreenFeedback::StartLoading(QStringLiteral("正在请求数据..."));
  // The refund is posted with the business id, not the order number used for the details request.
  PostRefundOrder::Send({{QStringLiteral("id"), FID}, {QStringLiteral("userName"), MyBusinessRoad::AccountNumber()}},
                        std::static_pointer_cast<RefundViewController>(shared_from_this()));
}

void RefundViewController::PostRefundOrderFinish(const QVariantMap& reply) {
  if (!ScreenFeedback::Accepted(IsViewLoaded(), reply)) return;
  // Each accepted reply pushes a new done page, whose nib name comes from the screen directory.
  ScreenFeedback::Push(std::make_shared<RefundOverViewController>(NibNameForScreen(QStringLiteral("RefundOverViewController"))));
}

void RefundViewController::PostRefundOrderError(const platform::Error& error) {
  ScreenFeedback::EndLoading();
  ScreenFeedback::ErrorAlert(error);
}
