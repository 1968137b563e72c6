#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "shell/BusinessMessageView.h"
#include "business/BusinessPage.h"
#include "fields/DataEditorItemViewOwner.h"
#include "shell/VehicleSelectPlateTypesTableView.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/ViewController.h"

class DataEditorItemView;

namespace platform {
class Button;
class ScrollView;
}  // namespace platform

// Page 1 of an online business, "申请信息": one form field per configured item, stacked in a
// scroll view above the next button. A new application shows the items of the current holder
// nature; a correction shows every item with the office's verdict and sends only the rejected
// ones. The page hosts the one drop-down list its choice fields share, shows notices over the
// main view, keeps the pick-up address in step with the licence-lost answer and the reason, and
// hands the read values to the business control centre.
class DataEditorMainViewController : public platform::ViewController,
                                     public BusinessPage,
                                     public DataEditorItemViewOwner,
                                     public VehicleSelectPlateTypesTableViewDelegate,
                                     public platform::GestureRecognizerDelegate {
 public:
  // A choice of an item's "DefualtValues" with the notice it brings.
  struct ChoiceTip {
    QString DataContent;
    QString TipContent;
  };
  struct ItemKind;

  static constexpr int kFieldGap = 20;
  static constexpr int kTop = 15;

  explicit DataEditorMainViewController(const QString& nibName);
  ~DataEditorMainViewController() override;

  // BusinessPage
  void SetPostWay(int postWay) override { FPostWay = postWay; }
  void SetTitleString(const QString& title) override { FTitleString = title; }
  void setFIsAuditBool(bool audit) override { FIsAuditBool = audit; }
  void setFStep(int step) override { FStep = step; }
  void SetItemArray(const QVariantList& items) override { FItemArray = items; }

  void LoadView() override;
  void viewDidLoad() override;

  // DataEditorItemViewOwner
  void SetScrollViewOffset(double offset) override;
  void SetFSelectPlateTypesTableViewFramWithOriginX(double x, double y, double width, double height,
                                                    const QStringList& rows, int selectType) override;
  void SetMessage(const QString& text) override;
  void SetMainViewFram(int reason) override;
  void SetNatureId(int natureId) override;
  void SetSendAdressHiddenWithString(const QString& answer) override;

  void SelectPlateTypesWithID(VehicleSelectPlateTypesTableView* list, int index) override;
  bool ShouldReceiveTouch(platform::GestureRecognizer* recognizer, const platform::Touch& touch) override;

  void NextButton();
  // Reads every field into the request and hands it to the control centre; false when a field
  // or a rule across fields stopped it.
  bool LoadNextData();
  // The request read last (before the correction's choice of rejected keys).
  const QVariantMap& LastRequest() const { return lastRequest_; }

  // The choices of an item's "DefualtValues" ("choice@tip|choice|..."), tips into `tips`.
  static QStringList ChoicesOf(const QVariantMap& item, std::vector<ChoiceTip>* tips);
  // The notice a "否" to the licence-lost question brings.
  static QString MailBackNotice();

  platform::ScrollView* FMainScrollView() const { return FMainScrollView_; }
  platform::Button* FNextButton() const { return FNextButton_; }
  VehicleSelectPlateTypesTableView* FSelectPlateTypesTableView() const { return FSelectPlateTypesTableView_; }
  QList<DataEditorItemView*> Fields() const;
  BusinessMessageView* FTipView() const { return FTipView_; }
  int FStepValue() const { return FStep; }
  bool IsAudit() const { return FIsAuditBool; }

 private:
  struct Shown {
    QPointer<DataEditorItemView> view;
    const ItemKind* kind;
  };

  void AddItemViewToMainView();
  void RemoveItemViewFromMainView();
  DataEditorItemView* CreateItemView(const QVariantMap& item, const ItemKind** kind);
  void SetControlsBoolValue();
  void InitSendAdressHidden();
  void ShowTip(const std::vector<ChoiceTip>& tips, const QString& chosen);
  // Tells every pick-up address field the reason and the licence-lost answer (null: absent).
  void TellSendAddress(const QString& reason, const QString& driverLost);
  bool FillCompleted() const;
  bool AllEmpty() const;
  QString TextOfField(const char* formKey) const;
  QVariantMap RejectedOnly(const QVariantMap& request) const;
  void DefineButton();
  QList<QWidget*> FieldWidgets() const;

  platform::ScrollView* FMainScrollView_ = nullptr;
  platform::Button* FNextButton_ = nullptr;
  VehicleSelectPlateTypesTableView* FSelectPlateTypesTableView_ = nullptr;
  QPointer<BusinessMessageView> FTipView_;

  int FStep = 0;
  bool FIsAuditBool = false;
  QVariantList FItemArray;
  int FPostWay = 0;
  QString FTitleString;
  std::vector<Shown> FAddViewArray;
  QStringList FSelectDataArray;
  std::vector<ChoiceTip> FApplyReasonIdArray;
  std::vector<ChoiceTip> FRequestPlateTypeArray;

  // What the current build holds.
  bool FIsHaveAgentName = false;
  bool FIsHaveAgentNumber = false;
  bool FIsHaveAgentTelPhone = false;
  bool FIsHaveNewRecordTelephone = false;
  bool FIsHaveRecordAddress = false;
  bool FIsHaveRecordZipCode = false;
  bool FIsHaveRecordEmail = false;
  bool FIsHaveRequestToDriveType = false;
  bool FIsHavePermittedToDriveType = false;
  bool FIsHaveApplyReasonId = false;
  bool FIsHaveSendAddress = false;
  bool FIsHaveDriverLost = false;

  QString FApplyReasonIdString;
  QString FDriverLostSelectString;
  QVariantMap lastRequest_;

};
