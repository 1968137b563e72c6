/*
 * Supplies the rows of the article list. Row 0 is the headline carousel cell, and each later row
 * shows one entry of data, shifted down by one. Taps on article rows and on carousel pages go to
 * the refresh delegate, with the carousel row taken out of the row numbers.
 */
#include "news/NewsTableView.h"

#include "news/NewsCell.h"
#include "platform/ui/ViewTools.h"

namespace {

const char kHeaderIdentifier[] = "MyHeader";
const char kNewsIdentifier[] = "MyNews";

}  // namespace

NewsTableView::NewsTableView(const QRect& frame, QWidget* parent)
    : BaseTableView(frame, platform::TableViewStyle::Plain, parent) {
  platform::SetBackgroundColor(this, Qt::white);
}

// One row more than the number of articles, for the carousel, so an empty list still has one row.
int NewsTableView::NumberOfRowsInSection(platform::TableView*, int) { return static_cast<int>(data.size()) + 1; }

// The carousel row is 183 high and each article row is 91.
int NewsTableView::HeightForRow(platform::TableView*, platform::IndexPath indexPath) { return indexPath.row == 0 ? 183 : 91; }

platform::TableViewCell* NewsTableView::CellForRow(platform::TableView* table, platform::IndexPath indexPath) {
  if (indexPath.row == 0) {
    auto* header = dynamic_cast<HeaderNewsCell*>(table->DequeueReusableCell(QString::fromLatin1(kHeaderIdentifier)));
    if (!header) {
      header = new HeaderNewsCell(QString::fromLatin1(kHeaderIdentifier));
      // The select delegate is set only when a new header cell is built; a dequeued cell keeps the
      // delegate it already has.
      header->setSelectDelegate(this);
    }
    header->loadScrollViewWithArray(HeaderArray);
    return header;
  }
  auto* cell = dynamic_cast<NewsCell*>(table->DequeueReusableCell(QString::fromLatin1(kNewsIdentifier)));
  if (!cell) cell = new NewsCell(QString::fromLatin1(kNewsIdentifier));
  // row - 1 maps back to the article's index in data. Past the end, value() gives an empty
  // QVariant and so a default record.
  cell->setNewsModel(data.value(indexPath.row - 1).value<NewsModel>());
  return cell;
}

void NewsTableView::DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) {
  DeselectRow(indexPath, true);
  if (indexPath.row == 0) return;
  // The delegate gets the article index, so row 3 arrives as 2. Taps on the carousel row stop
  // above and come through SelectHeaderNewIndex instead.
  if (auto* delegate = RefreshDelegate()) delegate->tabelView(table, platform::IndexPath{indexPath.section, indexPath.row - 1});
}

void NewsTableView::SelectHeaderNewIndex(int index) {
  if (auto* delegate = RefreshDelegate()) delegate->tableView(this, index);
}
