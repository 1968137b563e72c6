#pragma once

#include <QVariantList>

#include "api/RequestCatalogue.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "shell/RowHighlight.h"

namespace platform {
class TableView;
}  // namespace platform

// A list of business rows from "BusinessApi/GetType" for one code, 78 points a row, the chosen
// row's name in blue. The class page and the type page differ in their code, title, cells and
// what a tap does.
class BusinessTypeListViewController : public platform::ViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public GetTypeDelegate {
 public:
  static constexpr int kRowHeight = 78;
  static constexpr int kNameTag = 1;
  static constexpr int kImageTag = 2;

  explicit BusinessTypeListViewController(const QString& nibName);
  ~BusinessTypeListViewController() override;

  void LoadView() override;
  void viewDidLoad() override;
  void GetTypeFinish(const QVariantMap& reply) override;
  void GetTypeError(const platform::Error& error) override;
  virtual void InitViewWithData(const QVariantList& rows);

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;

  platform::TableView* FTableView() const { return FTableView_; }
  const QVariantList& Rows() const { return FArray; }
  int FLastIndexInteger() const { return highlight_.FLastIndexInteger; }

 protected:
  virtual QString Code() const = 0;
  virtual QString Title() const = 0;
  // Paints the chosen row and lets go of the earlier one.
  void Highlight(int row);
  QColor NameColor(int row) const { return highlight_.ColorFor(row); }
  bool IsHighlighted(int row) const { return highlight_.IsChosen(row); }

  QVariantList FArray;
  RowHighlight highlight_;

 private:
  platform::TableView* FTableView_ = nullptr;
};
