#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "api/RequestCatalogue.h"
#include "shell/VehicleSelectPullDownTableView.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class ImageView;
class ScrollView;
class TextField;
class View;
}  // namespace platform

// "付款": the business's fee order as the office itemises it, the payment type, the special fee
// terms, and the signed order handed to the payment app. A paid order pops the page and reloads
// the list and the details.
class PaymentViewController : public platform::ViewController,
                              public GetBusinessOrderDetailsDelegate,
                              public VehicleSelectPullDownTableViewDelegate {
 public:
  explicit PaymentViewController(const QString& nibName);
  ~PaymentViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  void SetorderNumber(const QString& orderNumber, const QString& businessId);
  void SelectPayTpyeButtonDwon();
  void AgreeButton();
  void SubButtonDwon();
  void VehicleSelectPullDownTableView(::VehicleSelectPullDownTableView* list, int index) override;
  void PaymentResultHandler(const QVariantMap& result);

  void GetBusinessOrderDetailsFinish(const QVariantMap& reply) override;
  void GetBusinessOrderDetailsError(const platform::Error& error) override;

  QString ForderNumber;
  QString FBusinessID;
  QVariantMap FOrderDict;
  QStringList FPayTypeArray;
  bool IsAgreeBool = false;
  ::VehicleSelectPullDownTableView* FSelectPlateTypesTableView = nullptr;
  platform::ScrollView* FMainScrollView = nullptr;
  platform::TextField* FPayTypeField = nullptr;
  platform::View* FPayButtonView = nullptr;
  platform::ImageView* FAgreeImageView = nullptr;
  platform::Button* FSubButton = nullptr;
  QList<QPointer<QWidget>> FItemViewArray;

 private:
  void TapOnPage(const QPointF& at);
};
