#pragma once

#include <QVariantList>

#include "news/HeaderNewsCell.h"
#include "shell/BaseTableView.h"

// The article list: the headline carousel as row 0, then one row per article of `data`
// (NewsModel values). Taps go to the refresh delegate: rows as article positions, carousel
// pages as page numbers.
class NewsTableView : public BaseTableView, public HeaderNewsSelectDelegate {
 public:
  NewsTableView(const QRect& frame, QWidget* parent = nullptr);

  // The headlines handed to the carousel row (NewsModel values).
  QVariantList HeaderArray;

  using BaseTableView::CellForRow;
  using BaseTableView::NumberOfRowsInSection;
  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void SelectHeaderNewIndex(int index) override;
};
