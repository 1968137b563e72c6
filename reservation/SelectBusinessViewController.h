#pragma once

#include <QPointer>
#include <QVariantList>

#include "api/RequestCatalogue.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class BusinessMessageView;

// "选择业务": the services of the chosen category. One service (category "53", service "54") is
// first checked with the server: the answer may go on, stop with a message, or point to the
// user's reservations.
class SelectBusinessViewController : public platform::ViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public GetParentDelegate,
                                     public GetIsEnableBookingDelegate {
 public:
  // What a booking check's answer leads to.
  enum class CheckOutcome { OpenDescription, PanelThenDescription, PanelThenHome, PanelHomeOrReservations, Nothing };
  static CheckOutcome Outcome(bool isEnable, int code);
  // The panel's button kinds.
  enum ButtonType { kNextButtonType = 1, kHomeButtonType = 2 };

  explicit SelectBusinessViewController(const QString& nibName);
  ~SelectBusinessViewController() override;

  void InitBusinessWithID(const QString& category) { FMajorTypesBusinessString = category; }

  void LoadView() override;
  void viewDidLoad() override;

  void LoadNextView();
  void SetMessage(const QString& text, int buttonType);
  void DefineButton();
  void NextButton();
  void JumpPersonalCenter();

  void GetParentFinish(const QVariantMap& reply) override;
  void GetParentError(const platform::Error& error) override;
  void GetIsEnableBookingFinish(const QVariantMap& reply) override;
  void GetIsEnableBookingError(const platform::Error& error) override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  QString FMajorTypesBusinessString;
  QVariantList FBusinessArray;
  int FIsSelectID = 0;
  QPointer<BusinessMessageView> FTipView;
  QPointer<platform::TableView> FBusinessTableView;
};
