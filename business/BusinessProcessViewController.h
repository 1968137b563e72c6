#pragma once

#include "business/BusinessTypeListViewController.h"

// "业务办理": the business classes the server lists, each with its icon. A logged-in user's tap
// opens the class's types; anybody else gets the login prompt.
class BusinessProcessViewController : public BusinessTypeListViewController {
 public:
  explicit BusinessProcessViewController(const QString& nibName);

  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

 protected:
  QString Code() const override { return QStringLiteral("0"); }
  QString Title() const override { return QStringLiteral("业务办理"); }
};
