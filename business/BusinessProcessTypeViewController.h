#pragma once

#include <memory>

#include "business/BusinessTypeListViewController.h"

class BusinessControlCenter;

// The numbered business types of one class. A tap hands the type to the control centre: its
// terms first, or the application at once for a type without terms. The business in progress
// lives as long as this page.
class BusinessProcessTypeViewController : public BusinessTypeListViewController {
 public:
  static constexpr int kNumberTag = 3;

  explicit BusinessProcessTypeViewController(const QString& nibName);
  ~BusinessProcessTypeViewController() override;

  void SetTypeCode(const QString& code) { FTypeCodeString = code; }
  void SetTitle(const QString& title) { FTitleString = title; }
  void viewDidLoad() override;
  void InitViewWithData(const QVariantList& rows) override;

  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

 protected:
  QString Code() const override { return FTypeCodeString; }
  QString Title() const override { return FTitleString; }

 private:
  void PaintNumber(int row);

  QString FTypeCodeString;
  QString FTitleString;
  std::weak_ptr<BusinessControlCenter> FBusinessControlCenter;
};
