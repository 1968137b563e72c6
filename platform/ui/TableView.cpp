/*
 * Lays out a sectioned list of rows in a scroll view's content and keeps cells only for the rows
 * inside the visible band. ComputeLayout asks the data source and delegate for counts and heights,
 * and records each section's top, row tops, row heights and footer position. RectForRow, hit
 * testing and TileCells all read that record. TileCells returns the cells of rows that left the
 * band to the pool and asks the data source for the rows that entered it, so layout must run
 * before tiling. The selection is one optional index path; it is pushed to cells as they are
 * tiled, and keys and taps move it.
 */
#include "platform/ui/TableView.h"

#include <QKeyEvent>
#include <QSet>

#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewTools.h"

namespace platform {

TableView::TableView(TableViewStyle style, QWidget* parent) : ScrollView(parent), style_(style) { Init(); }

TableView::TableView(const QRect& frame, TableViewStyle style, QWidget* parent) : ScrollView(parent), style_(style) {
  Init();
  setGeometry(frame);
}

TableView::~TableView() = default;

// Grouped tables get 10-point section header and footer defaults, and plain tables get 0. Vertical
// bounce stays on so a short table can still be dragged.
void TableView::Init() {
  const bool grouped = style_ == TableViewStyle::Grouped;
  headerHeight_ = grouped ? 10 : 0;
  footerHeight_ = grouped ? 10 : 0;
  SetBackgroundColor(this, grouped ? ColorWithString(QStringLiteral("#EFEFF4")) : QColor(Qt::white));
  SetAlwaysBounceVertical(true);
}

void TableView::SetDataSource(TableViewDataSource* dataSource) { dataSource_.Set(dataSource); }

// The same object is stored twice, so both scroll callbacks and table callbacks reach it.
void TableView::SetDelegate(TableViewDelegate* delegate) {
  tableDelegate_.Set(delegate);
  ScrollView::SetDelegate(delegate);
}

TableViewDelegate* TableView::TableDelegate() const { return tableDelegate_.Get(); }

void TableView::RegisterCellFactory(const QString& identifier, std::function<TableViewCell*()> factory) {
  factories_.insert(identifier, std::move(factory));
}

// Free cells are taken from the end of the pool, skipping entries whose cell was deleted
// meanwhile. Only when none is left is the factory called. Its cell is tagged with the identifier
// so that Enqueue later files it under that identifier. With no free cell and no factory, the
// result is nullptr.
TableViewCell* TableView::DequeueReusableCell(const QString& identifier) {
  auto& free = pool_[identifier];
  while (!free.empty()) {
    QPointer<TableViewCell> cell = free.back();
    free.pop_back();
    if (cell) return cell;
  }
  if (auto it = factories_.constFind(identifier); it != factories_.constEnd()) {
    TableViewCell* cell = (*it)();
    if (cell) cell->SetReuseIdentifier(identifier);
    return cell;
  }
  return nullptr;
}

// Counts come from the last ComputeLayout, not from the data source.
int TableView::NumberOfRowsInSection(int section) const {
  if (section < 0 || section >= NumberOfSections()) return 0;
  return static_cast<int>(sections_[section].rowHeights.size());
}

void TableView::ReloadData() {
  // Every cell goes back to the pool; the rows on screen are asked for again. As on the phone,
  // the rows come back unselected (a selection belonged to the rows that were there), and a
  // table that shrank is not left scrolled past its end.
  for (auto it = visible_.begin(); it != visible_.end(); ++it) {
    if (*it) Enqueue(*it);
  }
  visible_.clear();
  selected_.reset();
  ComputeLayout();
  // Example: content 1000 tall in a 400-tall view gives lastTop 600; content 300 tall gives 0. A
  // drag in progress is left alone so the offset does not jump under the finger.
  const int lastTop = std::max(0, contentHeight_ - height());
  if (!IsDragging() && ContentOffset().y() > lastTop) SetContentOffset(QPoint(ContentOffset().x(), lastTop));
  TileCells();
}

void TableView::AppendRows() {
  ComputeLayout();
  TileCells();
}

void TableView::ComputeLayout() {
  auto* source = dataSource_.Get();
  auto* delegate = TableDelegate();
  QSet<QWidget*> kept;
  // The old sections are kept until the end so that header and footer views the delegate no longer
  // returns can be deleted.
  std::vector<Section> previous = std::move(sections_);
  sections_.clear();
  if (selected_ && (!source)) selected_.reset();

  int y = tableHeader_ ? tableHeader_->height() : 0;
  const int count = source ? std::max(0, source->NumberOfSections(this)) : 0;
  for (int s = 0; s < count; ++s) {
    Section section;
    section.top = y;
    QWidget* header = delegate ? delegate->ViewForHeaderInSection(this, s) : nullptr;
    int headerHeight = delegate ? delegate->HeightForHeaderInSection(this, s) : -1;
    // A negative or absent delegate height means automatic: the larger of the default and the
    // view's own height. Example: default 10 with a 28-tall header gives 28. An explicit 0 hides
    // the section header.
    if (headerHeight < 0) headerHeight = header ? std::max(headerHeight_, header->height()) : headerHeight_;
    section.header = header;
    section.headerHeight = headerHeight;
    if (header) kept.insert(header);
    y += headerHeight;
    // The source is non-null here, because count is 0 without one.
    const int rows = std::max(0, source->NumberOfRowsInSection(this, s));
    for (int r = 0; r < rows; ++r) {
      int height = delegate ? delegate->HeightForRow(this, IndexPath{s, r}) : -1;
      if (height < 0) height = rowHeight_;
      section.rowTops.push_back(y);
      section.rowHeights.push_back(height);
      y += height;
    }
    QWidget* footer = delegate ? delegate->ViewForFooterInSection(this, s) : nullptr;
    int footerHeight = delegate ? delegate->HeightForFooterInSection(this, s) : -1;
    if (footerHeight < 0) footerHeight = footer ? std::max(footerHeight_, footer->height()) : footerHeight_;
    section.footer = footer;
    section.footerTop = y;
    section.footerHeight = footerHeight;
    if (footer) kept.insert(footer);
    y += footerHeight;
    sections_.push_back(std::move(section));
  }
  // The table footer ends the content, and PlaceFixedViews sets it at contentHeight_ minus its
  // height.
  if (tableFooter_) y += tableFooter_->height();
  contentHeight_ = y;

  for (const Section& old : previous) {
    for (QWidget* view : {old.header.data(), old.footer.data()}) {
      // Deletion is deferred, and views returned again for any section are spared.
      if (view && !kept.contains(view)) view->deleteLater();
    }
  }
  // A selection whose section or row no longer exists is dropped.
  if (selected_ && (selected_->section >= NumberOfSections() || selected_->row >= NumberOfRowsInSection(selected_->section))) {
    selected_.reset();
  }
  PlaceFixedViews();
  SetContentSize(QSize(width(), contentHeight_));
}

namespace {

// Reparents only when needed, then sets the frame and shows the view.
void PlaceIn(QWidget* parent, QWidget* view, const QRect& frame) {
  if (view->parentWidget() != parent) view->setParent(parent);
  view->setGeometry(frame);
  view->show();
}

}  // namespace

void TableView::PlaceFixedViews() {
  if (tableHeader_) {
    PlaceIn(ContentView(), tableHeader_, QRect(0, 0, width(), tableHeader_->height()));
  }
  for (const Section& section : sections_) {
    if (section.header) PlaceIn(ContentView(), section.header, QRect(0, section.top, width(), section.headerHeight));
    if (section.footer) {
      PlaceIn(ContentView(), section.footer, QRect(0, section.footerTop, width(), section.footerHeight));
    }
  }
  if (tableFooter_) {
    const int top = contentHeight_ - tableFooter_->height();
    PlaceIn(ContentView(), tableFooter_, QRect(0, top, width(), tableFooter_->height()));
  }
}

// The cell stays parented to the content, hidden and deselected, and is filed under its own reuse
// identifier.
void TableView::Enqueue(TableViewCell* cell) {
  cell->hide();
  cell->SetSelected(false);
  cell->PrepareForReuse();
  pool_[cell->ReuseIdentifier()].push_back(cell);
}

void TableView::ApplySeparator(TableViewCell* cell) const {
  cell->SetSeparator(separatorStyle_ == TableViewSeparatorStyle::SingleLine, separatorInset_, separatorColor_);
}

void TableView::TileCells() {
  auto* source = dataSource_.Get();
  // tiling_ stops a nested call, for instance one reached from inside CellForRow or
  // WillDisplayCell, from tiling over a pass that is still running.
  if (tiling_ || !source) return;
  tiling_ = true;
  const int top = ContentOffset().y();
  const int bottom = top + height();
  // Rows that left the screen give their cells back.
  for (auto it = visible_.begin(); it != visible_.end();) {
    const QRect rect = RectForRow(it.key());
    // QRect bottom() is top plus height minus 1. So a row at 0 that is 44 tall leaves once top
    // reaches 44. An empty rect means the row is gone from the layout.
    if (!*it || rect.isEmpty() || rect.bottom() < top || rect.top() >= bottom) {
      if (*it) Enqueue(*it);
      it = visible_.erase(it);
    } else {
      ++it;
    }
  }
  for (int s = 0; s < NumberOfSections(); ++s) {
    const Section& section = sections_[s];
    for (int r = 0; r < static_cast<int>(section.rowTops.size()); ++r) {
      const int rowTop = section.rowTops[r];
      const int rowBottom = rowTop + section.rowHeights[r];
      if (rowBottom <= top) continue;
      // Row tops rise within a section, so the first row below the band ends this section.
      if (rowTop >= bottom) break;
      const IndexPath path{s, r};
      if (visible_.contains(path)) continue;
      TableViewCell* cell = source->CellForRow(this, path);
      if (!cell) continue;
      // A cell fresh from the pool must not be counted as free any more.
      auto& free = pool_[cell->ReuseIdentifier()];
      // Matches the pool entry by pointer.
      free.erase(std::remove(free.begin(), free.end(), QPointer<TableViewCell>(cell)), free.end());
      cell->setParent(ContentView());
      cell->setGeometry(0, rowTop, width(), section.rowHeights[r]);
      ApplySeparator(cell);
      // Cells coming back on screen pick up the selection here, including one set while the row
      // was off screen.
      cell->SetSelected(selected_ == path);
      if (auto* delegate = TableDelegate()) delegate->WillDisplayCell(this, cell, path);
      cell->show();
      visible_.insert(path, cell);
    }
  }
  tiling_ = false;
}

void TableView::LayoutSubviews() {
  ScrollView::LayoutSubviews();
  if (sections_.empty() && !tableHeader_ && !tableFooter_) return;
  // When the width changed, only the content size is updated in this pass. Fixed views and cells
  // are placed on a pass where the content width already equals the view width.
  if (ContentSize().width() != width()) {
    SetContentSize(QSize(width(), contentHeight_));
    return;
  }
  PlaceFixedViews();
  for (auto it = visible_.begin(); it != visible_.end(); ++it) {
    if (*it && (*it)->width() != width()) (*it)->resize(width(), (*it)->height());
  }
  TileCells();
}

// A row without an entry yields nullptr.
TableViewCell* TableView::CellForRow(IndexPath indexPath) const { return visible_.value(indexPath); }

QList<TableViewCell*> TableView::VisibleCells() const {
  QList<TableViewCell*> cells;
  for (const auto& cell : visible_) {
    if (cell) cells.append(cell);
  }
  return cells;
}

std::optional<IndexPath> TableView::IndexPathForCell(const TableViewCell* cell) const {
  for (auto it = visible_.begin(); it != visible_.end(); ++it) {
    if (it->data() == cell) return it.key();
  }
  return std::nullopt;
}

// Scans rows in order. Points in headers, footers or past the end give nullopt.
std::optional<IndexPath> TableView::IndexPathForRowAtPoint(const QPoint& point) const {
  for (int s = 0; s < NumberOfSections(); ++s) {
    const Section& section = sections_[s];
    for (int r = 0; r < static_cast<int>(section.rowTops.size()); ++r) {
      if (point.y() >= section.rowTops[r] && point.y() < section.rowTops[r] + section.rowHeights[r]) {
        return IndexPath{s, r};
      }
    }
  }
  return std::nullopt;
}

QRect TableView::RectForRow(IndexPath indexPath) const {
  if (indexPath.section < 0 || indexPath.section >= NumberOfSections()) return QRect();
  const Section& section = sections_[indexPath.section];
  if (indexPath.row < 0 || indexPath.row >= static_cast<int>(section.rowTops.size())) return QRect();
  return QRect(0, section.rowTops[indexPath.row], width(), section.rowHeights[indexPath.row]);
}

QRect TableView::RectForHeaderInSection(int s) const {
  if (s < 0 || s >= NumberOfSections()) return QRect();
  return QRect(0, sections_[s].top, width(), sections_[s].headerHeight);
}

QRect TableView::RectForFooterInSection(int s) const {
  if (s < 0 || s >= NumberOfSections()) return QRect();
  return QRect(0, sections_[s].footerTop, width(), sections_[s].footerHeight);
}

QWidget* TableView::HeaderViewForSection(int s) const {
  return s >= 0 && s < NumberOfSections() ? sections_[s].header.data() : nullptr;
}

QWidget* TableView::FooterViewForSection(int s) const {
  return s >= 0 && s < NumberOfSections() ? sections_[s].footer.data() : nullptr;
}

// Only on-screen cells change look now; TileCells applies the selection to the rest later.
void TableView::SelectRow(IndexPath indexPath, bool animated, TableViewScrollPosition position) {
  if (selected_ && *selected_ != indexPath) {
    if (auto* old = CellForRow(*selected_)) old->SetSelected(false);
  }
  selected_ = indexPath;
  if (auto* cell = CellForRow(indexPath)) cell->SetSelected(true, animated);
  if (position != TableViewScrollPosition::None) ScrollToRow(indexPath, position, animated);
}

void TableView::DeselectRow(IndexPath indexPath, bool animated) {
  if (selected_ == indexPath) selected_.reset();
  if (auto* cell = CellForRow(indexPath)) cell->SetSelected(false, animated);
}

// Example with a row at 440 that is 44 tall, in a 400-tall view. Middle gives 461 − 200 = 261, and
// Bottom gives 484 − 400 = 84. Both are then clamped to [0, contentHeight − height], and the
// horizontal offset returns to 0.
void TableView::ScrollToRow(IndexPath indexPath, TableViewScrollPosition position, bool animated) {
  const QRect rect = RectForRow(indexPath);
  if (rect.isEmpty()) return;
  int y = ContentOffset().y();
  switch (position) {
    case TableViewScrollPosition::Top: y = rect.top(); break;
    case TableViewScrollPosition::Middle: y = rect.center().y() - height() / 2; break;
    case TableViewScrollPosition::Bottom: y = rect.bottom() + 1 - height(); break;
    case TableViewScrollPosition::None: ScrollRectToVisible(rect, animated); return;
  }
  y = std::clamp(y, 0, std::max(0, contentHeight_ - height()));
  SetContentOffset(QPoint(0, y), animated);
}

void TableView::SetTableHeaderView(QWidget* view) {
  // Setting the same view again keeps it; a different view deletes the old one.
  if (tableHeader_ && tableHeader_ != view) tableHeader_->deleteLater();
  tableHeader_ = view;
  ComputeLayout();
  TileCells();
}

void TableView::SetTableFooterView(QWidget* view) {
  if (tableFooter_ && tableFooter_ != view) tableFooter_->deleteLater();
  tableFooter_ = view;
  ComputeLayout();
  TileCells();
}

void TableView::SetSeparatorStyle(TableViewSeparatorStyle style) {
  separatorStyle_ = style;
  // Only visible cells are restyled now; TileCells styles the rest as they appear.
  for (TableViewCell* cell : VisibleCells()) ApplySeparator(cell);
}

void TableView::SetSeparatorColor(const QColor& color) {
  separatorColor_ = color;
  for (TableViewCell* cell : VisibleCells()) ApplySeparator(cell);
}

void TableView::SetSeparatorInset(int left) {
  separatorInset_ = left;
  for (TableViewCell* cell : VisibleCells()) ApplySeparator(cell);
}

QList<IndexPath> TableView::Rows() const {
  QList<IndexPath> rows;
  for (int section = 0; section < NumberOfSections(); ++section)
    for (int row = 0; row < NumberOfRowsInSection(section); ++row) rows.append(IndexPath{section, row});
  return rows;
}

void TableView::Highlight(IndexPath indexPath) {
  SelectRow(indexPath, false);
  ScrollToRow(indexPath, TableViewScrollPosition::None, false);
}

void TableView::focusInEvent(QFocusEvent* event) {
  ScrollView::focusInEvent(event);
  // The keys show where they are: on the chosen row, else on the first.
  if (!allowsSelection_ || selected_) return;
  const QList<IndexPath> rows = Rows();
  // Without a selection, focus highlights the first row.
  if (!rows.isEmpty()) Highlight(rows.front());
}

void TableView::keyPressEvent(QKeyEvent* event) {
  // Only its own keys: one a field in a cell left unanswered (its Return) chooses nothing.
  const QList<IndexPath> rows = hasFocus() ? Rows() : QList<IndexPath>();
  // Any modifier other than the keypad one, for example Shift with Down, goes to the scroll view
  // untouched.
  if (!allowsSelection_ || rows.isEmpty() || (event->modifiers() & ~Qt::KeypadModifier)) {
    ScrollView::keyPressEvent(event);
    return;
  }
  // at is −1 when nothing is selected, and every movement key then goes to the first row. A page
  // is the count of fixed-height rows that fit, for example 400 / 44 = 9, and never less than 1.
  const qsizetype at = selected_ ? rows.indexOf(*selected_) : -1;
  const qsizetype shown = std::max(1, height() / std::max(1, rowHeight_));
  qsizetype to = -1;
  switch (event->key()) {
    case Qt::Key_Down: to = at < 0 ? 0 : std::min(at + 1, rows.size() - 1); break;
    case Qt::Key_Up: to = at < 0 ? 0 : std::max<qsizetype>(at - 1, 0); break;
    case Qt::Key_PageDown: to = at < 0 ? 0 : std::min(at + shown, rows.size() - 1); break;
    case Qt::Key_PageUp: to = at < 0 ? 0 : std::max<qsizetype>(at - shown, 0); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = rows.size() - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // With nothing selected, the key is still accepted but chooses nothing.
      if (at >= 0) {
        const IndexPath chosen = rows[at];
        if (auto* delegate = TableDelegate()) delegate->DidSelectRow(this, chosen);
      }
      event->accept();
      return;
    default:
      ScrollView::keyPressEvent(event);
      return;
  }
  Highlight(rows[to]);
  event->accept();
}

void TableView::Tapped(const QPoint& contentPoint) {
  if (!allowsSelection_) return;
  // A tap outside every row, for instance on a header, selects nothing.
  const auto path = IndexPathForRowAtPoint(contentPoint);
  if (!path) return;
  SelectRow(*path, false);
  if (auto* delegate = TableDelegate()) delegate->DidSelectRow(this, *path);
}

}  // namespace platform
