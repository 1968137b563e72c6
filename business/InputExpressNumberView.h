#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "shell/VehicleSelectPlateTypesTableView.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Error;
class TextField;
}  // namespace platform

// The courier panel ("InputExpressNumberView"): the company from the drop-down (or typed when it
// is "其它" or there is no list) and the waybill number, sent for one business. Companies are
// fetched once per process into the user record's CommonDataObject.
class InputExpressNumberView : public platform::View, public VehicleSelectPlateTypesTableViewDelegate {
 public:
  static constexpr int kSelectType = 6;
  static constexpr int kCancelTag = 111;
  static constexpr int kSubmitTag = 222;

  InputExpressNumberView();
  ~InputExpressNumberView() override;

  // The business and the owner's close action (run on the next turn); sets the panel up once.
  void SetBusinessID(const QString& businessId, std::function<void()> action);
  void FillInTheForm(int tag);
  void SelctTypeButtonDwon();
  void UnSelectButtonDwon();
  void SelectPlateTypesWithID(VehicleSelectPlateTypesTableView* list, int index) override;

  void GetExpressListFinish(const QVariantMap& reply);
  void GetExpressListError(const platform::Error& error);
  void PostExpressNumberFinish(const QVariantMap& reply);
  void PostExpressNumberError(const platform::Error& error);

  QString FBusinessID;
  QStringList FItemArray;
  VehicleSelectPlateTypesTableView* FSelectPlateTypesTableView = nullptr;
  platform::TextField* FTypeTextField = nullptr;
  platform::TextField* FContentTextField = nullptr;
  platform::TextField* FOtherTextField = nullptr;
  platform::Button* FSubmitButton = nullptr;
  platform::Button* FCancelButton = nullptr;

 private:
  struct Replies;
  void SetUp();
  void BuildCompanyList();
  void HideCompanyList();
  void Close();
  bool Refuse(const QString& message, platform::TextField* field);

  std::function<void()> action_;
  platform::Button* select_ = nullptr;
  bool setUp_ = false;
};
