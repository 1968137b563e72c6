#pragma once

#include <QColor>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace platform {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewSeparatorStyle { None, SingleLine };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

// Rows in sections, each section with an optional header and footer, between an optional
// table header and footer view. Only rows on screen have cells; a cell that scrolls away
// goes to the reuse pool of its identifier. A tap on a row selects it and tells the delegate.
// Given the keys (a list of a panel's own), the arrows, Home and End move the selection through
// the rows and bring the row into sight, and Return or Space chooses it as a tap does.
class TableView : public ScrollView {
 public:
  explicit TableView(TableViewStyle style = TableViewStyle::Plain, QWidget* parent = nullptr);
  TableView(const QRect& frame, TableViewStyle style, QWidget* parent = nullptr);
  ~TableView() override;

  TableViewStyle Style() const { return style_; }
  void SetDataSource(TableViewDataSource* dataSource);
  // Also the scroll-view delegate.
  void SetDelegate(TableViewDelegate* delegate);

  // Asks the data source and the delegate again for everything. The selection is cleared and
  // an offset past the new end comes back to it; otherwise the table stays where it was.
  void ReloadData();
  // The data source has more rows after the last ones it had: they are laid out, while the cells
  // on screen, the selection and the offset stay as they are.
  void AppendRows();

  // Cells for an identifier that has a factory are always available from the pool.
  void RegisterCellFactory(const QString& identifier, std::function<TableViewCell*()> factory);
  // A free cell of that identifier, or a new one from its factory, or nullptr.
  TableViewCell* DequeueReusableCell(const QString& identifier);

  int NumberOfSections() const { return static_cast<int>(sections_.size()); }
  int NumberOfRowsInSection(int section) const;
  // The cell showing the row, or nullptr when the row is not on screen.
  TableViewCell* CellForRow(IndexPath indexPath) const;
  QList<TableViewCell*> VisibleCells() const;
  std::optional<IndexPath> IndexPathForCell(const TableViewCell* cell) const;
  std::optional<IndexPath> IndexPathForRowAtPoint(const QPoint& contentPoint) const;
  // Rectangles in content points.
  QRect RectForRow(IndexPath indexPath) const;
  QRect RectForHeaderInSection(int section) const;
  QRect RectForFooterInSection(int section) const;
  QWidget* HeaderViewForSection(int section) const;
  QWidget* FooterViewForSection(int section) const;

  void SelectRow(IndexPath indexPath, bool animated, TableViewScrollPosition position = TableViewScrollPosition::None);
  void DeselectRow(IndexPath indexPath, bool animated);
  std::optional<IndexPath> IndexPathForSelectedRow() const { return selected_; }
  void ScrollToRow(IndexPath indexPath, TableViewScrollPosition position, bool animated);
  void SetAllowsSelection(bool allows) { allowsSelection_ = allows; }

  void SetRowHeight(int height) { rowHeight_ = height; }
  int RowHeight() const { return rowHeight_; }
  void SetSectionHeaderHeight(int height) { headerHeight_ = height; }
  void SetSectionFooterHeight(int height) { footerHeight_ = height; }
  // Views above the first and below the last section; the table owns them.
  void SetTableHeaderView(QWidget* view);
  void SetTableFooterView(QWidget* view);
  QWidget* TableHeaderView() const { return tableHeader_; }
  QWidget* TableFooterView() const { return tableFooter_; }
  void SetSeparatorStyle(TableViewSeparatorStyle style);
  void SetSeparatorColor(const QColor& color);
  void SetSeparatorInset(int left);

 protected:
  void LayoutSubviews() override;
  void Tapped(const QPoint& contentPoint) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  struct Section {
    int top = 0;
    int headerHeight = 0;
    std::vector<int> rowTops;
    std::vector<int> rowHeights;
    int footerTop = 0;
    int footerHeight = 0;
    QPointer<QWidget> header;
    QPointer<QWidget> footer;
  };

  void Init();
  void ComputeLayout();
  void PlaceFixedViews();
  void TileCells();
  void Enqueue(TableViewCell* cell);
  void ApplySeparator(TableViewCell* cell) const;
  TableViewDelegate* TableDelegate() const;
  // Every row in order, over the sections.
  QList<IndexPath> Rows() const;
  // Selects a row by the keys and brings it into sight, without telling the delegate.
  void Highlight(IndexPath indexPath);

  TableViewStyle style_;
  WeakDelegate<TableViewDataSource> dataSource_;
  WeakDelegate<TableViewDelegate> tableDelegate_;
  std::vector<Section> sections_;
  int contentHeight_ = 0;
  QMap<IndexPath, QPointer<TableViewCell>> visible_;
  QHash<QString, std::vector<QPointer<TableViewCell>>> pool_;
  QHash<QString, std::function<TableViewCell*()>> factories_;
  std::optional<IndexPath> selected_;
  QPointer<QWidget> tableHeader_;
  QPointer<QWidget> tableFooter_;
  bool allowsSelection_ = true;
  int rowHeight_ = 44;
  int headerHeight_;
  int footerHeight_;
  TableViewSeparatorStyle separatorStyle_ = TableViewSeparatorStyle::SingleLine;
  QColor separatorColor_{0xc8, 0xc7, 0xcc};
  int separatorInset_ = 15;
  bool tiling_ = false;
};

}  // namespace platform
