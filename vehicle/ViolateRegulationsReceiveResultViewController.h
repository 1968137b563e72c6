#pragma once

#include <QVariantList>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ImageView;
class Label;
class TableView;
}  // namespace platform

// The violation result: 20 sample rows under two tabs (untreated, processed) that change only
// their look.
class ViolateRegulationsReceiveResultViewController : public platform::ViewController,
                                                      public platform::TableViewDataSource,
                                                      public platform::TableViewDelegate {
 public:
  static constexpr int kRowHeight = 44;
  static constexpr int kSampleRows = 20;
  // Tags of the tab buttons.
  enum Tags { kUntreatedTag = 11, kProcessedTag = 12 };

  explicit ViolateRegulationsReceiveResultViewController(const QString& nibName);
  ~ViolateRegulationsReceiveResultViewController() override;

  // Row i: "Num" i, "Date" "2015-10-0" i, "Fine" "20" i, "Deduction" i.
  static QVariantList SampleRows();

  void LoadView() override;
  void viewDidLoad() override;

  void UntreatedButton();
  void ProcessedButton();

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;

  QVariantList FArray;
  platform::TableView* FTableView = nullptr;
  platform::ImageView* FUntreatedImageView = nullptr;
  platform::Label* FUntreatedLabel = nullptr;
  platform::ImageView* FProcessedImageView = nullptr;
  platform::Label* FProcessedLabel = nullptr;

 private:
  void ShowTab(bool untreated);
};
