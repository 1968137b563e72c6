#pragma once

#include <QRect>
#include <optional>

#include "fields/DeliveryAddressView.h"

// The pick-up address ("收件地址"), where the applicant's materials are collected. The post way
// follows from it: door pick-up (1) only inside the home city's six urban districts, self-send
// (2) anywhere else, with a notice when an address outside is chosen. The field collapses to
// nothing when the application reason or the licence-lost answer makes a pick-up needless.
class SendAddressEidtView : public DeliveryAddressView {
 public:
  static const QString kHomeProvince;
  static const QString kHomeCity;

  explicit SendAddressEidtView(QWidget* parent = nullptr);

  int GetPostWay();
  bool CanPickUpItemInArea(const QString& county) const;
  static QString GetShowTipMessage();
  bool CheckSpecification() override;
  using DeliveryAddressView::SetTipString;
  void SetTipString(const QString& note, bool approved, int postWay);

  // Collapse rules; a null text is an absent answer.
  void SetHiddenWithApplyReasonIdString(const QString& reason);
  void SetHiddenWithDriverLostString(const QString& answer);
  void SetHiddenWithApplyReasonIdString(const QString& reason, const QString& driverLost);
  void InitCheckHiddenView();
  bool IsCollapsed() const { return height() <= 0; }

  void OnDoorButton() {}
  void AutonomousButton() {}
  platform::View* FAutonomousView() const { return autonomousView_; }

  void DidEndEditing(platform::TextView* view) override;

 protected:
  void ProvinceChosen() override;
  void CityChosen() override;
  void AreaChosen() override;
  void showEvent(QShowEvent* event) override;

 private:
  void Collapse();
  void Expand();
  void ShowNotice();
  void LayOutPickUpAreas();

  platform::View* autonomousView_;
  int FPostWay = 0;
  std::optional<QStringList> FPickUpAreaArray;
  QRect FLastFram;
  QString FLastContent;
  QString FApplyReasonIdString;
  QString FDriverLostString;
};
