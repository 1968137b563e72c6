#pragma once

#include <QPointer>
#include <QVariantList>
#include <memory>

#include "api/RequestCatalogue.h"
#include "platform/ui/ViewController.h"
#include "shell/BaseTableView.h"
#include "shell/ShadeSheet.h"

class BusinessControlCenter;
class InputExpressNumberView;
class MyBusinessButton;

namespace platform {
class Button;
class TableView;
class TableViewCell;
}  // namespace platform

// "我的业务": the user's businesses five at a time, the open ones or all of them, each offering
// the action its state allows; reloads on "Notification_BusinessList".
class MyBusinessViewController : public platform::ViewController,
                                 public GetBusinessDelegate,
                                 public PostBackBusinessDelegate,
                                 public FRefreshTableHeaderDelegate {
 public:
  static constexpr int kPageSize = 5;

  explicit MyBusinessViewController(const QString& nibName);
  ~MyBusinessViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  void ClearBusinessList();
  void LoadNextData();
  void NoHandleButtonDwon();
  void AllButtonDwon();
  void CellButtonDwon(MyBusinessButton* button);
  void CloseView(int tag);
  void FillInTheFormOver();

  void GetBusinessFinish(const QVariantMap& reply) override;
  void GetBusinessError(const platform::Error& error) override;
  void PostBackBusinessFinish(const QVariantMap& reply) override;
  void PostBackBusinessError(const platform::Error& error) override;
  // The footer's button and a drag past the end.
  void UpDownRefresh(platform::TableView* table) override;

  // The list on show.
  const QVariantList& Shown() const { return LoadTypeBool ? FAllBusinessArray : FNoHandleBusinessArray; }
  BaseTableView* Table() const { return FMainTableView; }
  platform::TableViewCell* CellAt(int row) const;
  InputExpressNumberView* ExpressPanel() const;
  QWidget* TipView() const { return overlay_.FTipView; }

  int FNoHandlePageIndex = 0;
  int FAllPageIndex = 0;
  bool LoadTypeBool = false;
  QVariantList FAllBusinessArray;
  QVariantList FNoHandleBusinessArray;
  int FAllBusinessIndex = 0;
  int FNoHandleBusinessIndex = 0;
  int FSelectIndex = 0;
  BaseTableView* FMainTableView = nullptr;
  platform::Button* FNoHandleButton = nullptr;
  platform::Button* FAllButton = nullptr;

 private:
  class ListTable;
  void PaintFilters();
  // Gives the table the list on show and brings the footer up to date.
  void ShowList();
  void OfferFooter();

  std::weak_ptr<BusinessControlCenter> centre_;
  ShadeSheet overlay_;
  bool footerGone_ = false;
};
