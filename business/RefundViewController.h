/*
 * Declares the refund page controller, which is the delegate of both the order-details request and
 * the refund request; all its fields are public.
 */
#pragma once

#include "business/BusinessSections.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "api/RequestCatalogue.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Label;
class ScrollView;
class TextField;
class View;
}  // namespace platform

// "办理退款": the refund order of a paid business cancelled at the office, the tips, and the
// refund request; success opens the done page.
class RefundViewController : public platform::ViewController,
                             public GetBackBusinessOrderDetailsDelegate,
                             public PostRefundOrderDelegate {
 public:
  // Shares BusinessSections' start y, so the order rows and the placeholder tips and button begin
  // at the same place.
  static constexpr int kOrderTop = BusinessSections::kOrderTop;

  explicit RefundViewController(const QString& nibName);
  ~RefundViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  // Needed before the view loads: orderNumber feeds the details request and businessId feeds the
  // refund request.
  void SetorderNumber(const QString& orderNumber, const QString& businessId);
  void LoadBackBusinessOrder();
  void SubButtonDwon();

  void GetBackBusinessOrderDetailsFinish(const QVariantMap& reply) override;
  void GetBackBusinessOrderDetailsError(const platform::Error& error) override;
  void PostRefundOrderFinish(const QVariantMap& reply) override;
  void PostRefundOrderError(const platform::Error& error) override;

  QString ForderNumber;
  QString FID;
  QVariantMap FOrderDict;
  platform::ScrollView* FMainScrollView = nullptr;
  platform::TextField* FPayTypeField = nullptr;
  platform::View* FWarningLabelView = nullptr;
  platform::Label* FWarningLabel = nullptr;
  platform::Button* FSubButton = nullptr;
  // Guarded pointers to the current order rows, so rows deleted elsewhere read as null when they
  // are cleared.
  QList<QPointer<QWidget>> FItemViewArray;
};
