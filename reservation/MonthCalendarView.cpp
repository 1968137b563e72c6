/*
 * Lays out a month title between previous and next buttons, a gradient weekday header and 42 date
 * buttons covering six weeks. Changes to the month, the entries, the selection or the frame only
 * request a layout. Requests are merged into one run-loop pass, which derives the cell width from
 * the view's width, sets the view's own height and restyles each cell from the style's rule for
 * that day. A press on a selectable cell stores its date, tells the delegate and requests a new
 * pass.
 */
#include "reservation/MonthCalendarView.h"

#include <cmath>

#include "reservation/CalendarStyle.h"
#include "reservation/DateButton.h"
#include "reservation/GradientView.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"

namespace {

// Entries' "Date" values are compared as text in this form; other spellings never match.
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
constexpr int kHeaderHeight = 18;
constexpr int kTitleHeight = 35;
constexpr int kMarkSide = 15;

// Rounds each value on its own, so neighbouring cells may differ by a point.
QRect Rounded(double x, double y, double width, double height) {
  return QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(width)),
               static_cast<int>(std::lround(height)));
}

QColor Colour(const QString& hex) { return platform::ColorWithString(hex); }

}  // namespace

MonthCalendarView::MonthCalendarView(const CalendarStyle& style, int startDay, const QRect& frame, QWidget* parent)
    : platform::View(frame, parent), style_(style), startDay_(startDay) {
  platform::SetBorder(this, style_.viewBorderWidth, QColor(Qt::lightGray));
  titleLabel = new platform::Label(this);
  titleLabel->SetTextAlignment(Qt::AlignCenter);
  prevButton = new platform::Button(this);
  prevButton->SetBackgroundImage(platform::Image::Named(style_.previousImage));
  prevButton->AddAction([this] { moveCalendarToPreviousMonth(); });
  nextButton = new platform::Button(this);
  nextButton->SetBackgroundImage(platform::Image::Named(style_.nextImage));
  nextButton->AddAction([this] { moveCalendarToNextMonth(); });
  calendarContainer = new platform::View(this);
  platform::SetBorder(calendarContainer, 1, Qt::transparent);
  platform::SetCornerRadius(calendarContainer, style_.containerCornerRadius);
  daysHeader = new GradientView(calendarContainer);
  for (const QString& name : getDaysOfTheWeek()) {
    auto* label = new platform::Label(calendarContainer);
    label->SetText(name.toUpper());
    label->SetTextAlignment(Qt::AlignCenter);
    dayOfWeekLabels.append(label);
  }
  for (int i = 0; i < kCellCount; ++i) {
    auto* cell = new DateButton(style_.cellsHaveMark, calendarContainer);
    cell->AddAction([this, cell] { dateButtonPressed(cell); });
    dateButtons.append(cell);
  }
  // setMonthShowing only posts a pass; the direct call below runs it at once, after the default
  // style, and cancels the posted one.
  setMonthShowing(platform::Clock::Now().date());
  setDefaultStyle();
  layoutSubviews();
}

MonthCalendarView::~MonthCalendarView() { pendingLayout_.Cancel(); }

void MonthCalendarView::setFCanSelectItemArray(const QVariantList& entries) {
  canSelect_ = entries;
  setNeedsLayout();
}

void MonthCalendarView::setFrame(const QRect& frame) {
  setGeometry(frame);
  setNeedsLayout();
}

void MonthCalendarView::setMonthShowing(const QDate& date) {
  monthShowing_ = date;
  titleLabel->SetText(date.toString(QStringLiteral("yyyy年MM月")));
  setNeedsLayout();
}

void MonthCalendarView::moveCalendarToNextMonth() { setMonthShowing(monthShowing_.addMonths(1)); }

void MonthCalendarView::moveCalendarToPreviousMonth() { setMonthShowing(monthShowing_.addMonths(-1)); }

void MonthCalendarView::dateButtonPressed(DateButton* cell) {
  // The previous layout pass set this flag from the day's rule; unselectable cells ignore presses.
  if (!cell->isCanSelect) return;
  selectedDate_ = cell->date();
  // A delegate that is gone is simply not told; the date still counts as picked.
  if (MonthCalendarDelegate* delegate = delegate_.Get()) delegate->calendar(this, selectedDate_);
  setNeedsLayout();
}

QDate MonthCalendarView::firstDayOfMonthContainingDate(const QDate& date) { return QDate(date.year(), date.month(), 1); }

// Qt's Monday 1 … Sunday 7 becomes Sunday 1, Monday 2 … Saturday 7.
int MonthCalendarView::dayOfWeekForDate(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

bool MonthCalendarView::dateIsToday(const QDate& date) { return date == platform::Clock::Now().date(); }

bool MonthCalendarView::dateIsInMonthShowing(const QDate& date) const { return date.month() == monthShowing_.month(); }

// Linear scan; the first entry whose "Date" text matches wins, and later duplicates are never
// seen.
QVariantMap MonthCalendarView::EntryFor(const QDate& date) const {
  const QString text = date.toString(kDayFormat);
  for (const QVariant& item : canSelect_) {
    const QVariantMap entry = item.toMap();
    if (platform::TextOf(entry.value(QStringLiteral("Date"))) == text) return entry;
  }
  return {};
}

bool MonthCalendarView::dateIsInCanSelect(const QDate& date) const { return !EntryFor(date).isEmpty(); }

bool MonthCalendarView::dateIsFull(const QDate& date) const {
  return platform::BoolValue(EntryFor(date).value(QStringLiteral("IsFull")));
}

QStringList MonthCalendarView::getDaysOfTheWeek() const {
  QStringList names{QStringLiteral("周日"), QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                    QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六")};
  // Rotates the Sunday-first names so the start day leads: startDay 2 gives shift 1, Monday first;
  // the outer modulo keeps the shift in 0–6.
  const int shift = ((startDay_ - 1) % 7 + 7) % 7;
  return names.mid(shift) + names.mid(0, shift);
}

QDate MonthCalendarView::GridStart() const {
  const QDate first = firstDayOfMonthContainingDate(monthShowing_);
  // With startDay 1, a month opening on Wednesday (4) needs 3 earlier days; one opening on Sunday
  // gives 0, made 7 so a full week precedes it.
  int before = (dayOfWeekForDate(first) - startDay_ + 7) % 7;
  if (before == 0) before = 7;
  return first.addDays(-before);
}

QRect MonthCalendarView::calculateDayCellFrame(const QDate& date, int index) const {
  // Column is the weekday's distance from the start day, and row is index / 7; at cell width
  // 36.43, row 1 column 2 lands at about (88, 56).
  const int column = (dayOfWeekForDate(date) - startDay_ + 7) % 7;
  return Rounded((cellWidth_ + 5) * column + 5, (index / 7) * (cellWidth_ + 1) + kHeaderHeight + 1, cellWidth_, cellWidth_);
}

// Six rows of cell plus 1, the header, 5 and 15 of spacing and the title: width 320 gives about
// 297.57.
double MonthCalendarView::ExactHeight() const { return (cellWidth_ + 1) * 6 + kHeaderHeight + 5 + 15 + kTitleHeight; }

void MonthCalendarView::setNeedsLayout() {
  // A request made while a pass is already posted joins that pass.
  if (pendingLayout_.IsActive()) return;
  pendingLayout_ = platform::RunLoop::Post(platform::Guard(this), [this] { layoutSubviews(); });
}

void MonthCalendarView::resizeEvent(QResizeEvent* event) {
  platform::View::resizeEvent(event);
  // The layout pass resizes this view itself; the flag keeps a resize arriving during that call
  // from posting yet another pass.
  if (!laying_) setNeedsLayout();
}

void MonthCalendarView::layoutSubviews() {
  pendingLayout_.Cancel();
  laying_ = true;
  const int width = this->width();
  // Seven columns share the width less 15 on each side, minus 5 per cell: width 320 gives 290 / 7
  // − 5 ≈ 36.43.
  cellWidth_ = (width - 30) / 7.0 - 5;
  const double gridHeight = (cellWidth_ + 1) * 6 + kHeaderHeight + 5;
  setGeometry(x(), y(), width, static_cast<int>(std::lround(ExactHeight())));
  laying_ = false;

  titleLabel->setGeometry(0, 0, width, kTitleHeight);
  prevButton->setGeometry(10, 0, 50, kTitleHeight);
  nextButton->setGeometry(width - 60, 0, 50, kTitleHeight);
  calendarContainer->setGeometry(Rounded(15, kTitleHeight, width - 30, gridHeight));
  daysHeader->setGeometry(0, 0, calendarContainer->width(), kHeaderHeight);
  for (int i = 0; i < dayOfWeekLabels.size(); ++i)
    dayOfWeekLabels[i]->setGeometry(Rounded(5 + i * (cellWidth_ + 5), 0, cellWidth_, kHeaderHeight));

  // Cells take consecutive dates from the grid start and are re-dated, restyled and placed on
  // every pass.
  QDate day = GridStart();
  for (int k = 0; k < kCellCount; ++k, day = nextDay(day)) {
    DateButton* cell = dateButtons[k];
    cell->setDate(day);
    ApplyRule(cell, day);
    cell->setGeometry(calculateDayCellFrame(day, k));
    if (cell->FImageView) cell->FImageView->setGeometry(cell->width() - kMarkSide, -2, kMarkSide, kMarkSide);
    cell->show();
  }
  if (style_.picksFirstFreeDay) PickFirstFreeDay();
}

void MonthCalendarView::ApplyRule(DateButton* cell, const QDate& date) {
  // The day's facts select the style's rule; IsFull counts only when the style reads it, and
  // weekend means Sunday (1) or Saturday (7).
  DayFacts facts;
  facts.selected = selectedDate_.isValid() && date == selectedDate_;
  facts.listed = dateIsInCanSelect(date);
  facts.full = style_.readsFull && dateIsFull(date);
  facts.today = dateIsToday(date);
  facts.inMonth = dateIsInMonthShowing(date);
  const int weekday = dayOfWeekForDate(date);
  facts.weekend = weekday == 1 || weekday == 7;
  const DayCellRule& rule = style_.RuleFor(facts);
  platform::SetBackgroundColor(cell, Qt::transparent);
  const QString image = facts.today ? rule.todayImage : rule.image;
  cell->SetBackgroundImage(image.isEmpty() ? platform::Image() : platform::Image::Named(image));
  cell->SetTitleColor(Colour(facts.weekend ? rule.weekendTitleColour : rule.titleColour));
  cell->isCanSelect = rule.canSelect;
  if (cell->FImageView) {
    // Cells without a mark view skip this; otherwise the rule both sets the full mark and shows or
    // hides it.
    cell->FImageView->SetImage(rule.showsFullMark ? platform::Image::Named(QStringLiteral("日期-已满.png")) : platform::Image());
    cell->FImageView->setVisible(rule.showsFullMark);
  }
}

void MonthCalendarView::PickFirstFreeDay() {
  // Nothing is picked without entries, or while the picked day is still in the grid, so the pass
  // this pick requests stops here.
  if (canSelect_.isEmpty()) return;
  if (selectedDate_.isValid()) {
    for (DateButton* cell : dateButtons) {
      if (cell->date() == selectedDate_) return;
    }
  }
  QString firstFree;
  // Takes the first entry in list order that is not marked IsFull, which need not be the earliest
  // date.
  for (const QVariant& item : canSelect_) {
    const QVariantMap entry = item.toMap();
    if (!platform::BoolValue(entry.value(QStringLiteral("IsFull")))) {
      firstFree = platform::TextOf(entry.value(QStringLiteral("Date")));
      break;
    }
  }
  if (firstFree.isEmpty()) return;
  // A day outside the grid stays unpicked, and a cell whose rule forbids selection ignores the
  // press.
  for (DateButton* cell : dateButtons) {
    if (cell->date().toString(kDayFormat) == firstFree) {
      dateButtonPressed(cell);
      return;
    }
  }
}

void MonthCalendarView::setDefaultStyle() {
  platform::SetBackgroundColor(this, Qt::white);
  setTitleFont(platform::BoldSystemFont(17));
  setTitleColor(Colour(style_.titleColour));
  setDayOfWeekFont(platform::BoldSystemFont(12));
  setDayOfWeekTextColor(Colour(style_.weekdayColour));
  const QStringList names = getDaysOfTheWeek();
  for (int i = 0; i < dayOfWeekLabels.size(); ++i) {
    // Weekend headers are found by name, so they keep their colour under any start day.
    if (names[i] == QStringLiteral("周六") || names[i] == QStringLiteral("周日"))
      dayOfWeekLabels[i]->SetTextColor(Colour(style_.weekendWeekdayColour));
  }
  setDayOfWeekBottomColor(Colour(style_.headerBottomColour), Colour(style_.headerTopColour));
  setDateFont(platform::BoldSystemFont(16));
  setDateBackgroundColor(Qt::transparent);
  setDateBorderColor(Qt::transparent);
}

void MonthCalendarView::setTitleFont(const QFont& font) { titleLabel->SetFont(font); }

void MonthCalendarView::setTitleColor(const QColor& color) { titleLabel->SetTextColor(color); }

void MonthCalendarView::setDayOfWeekFont(const QFont& font) {
  for (platform::Label* label : dayOfWeekLabels) label->SetFont(font);
}

void MonthCalendarView::setDayOfWeekTextColor(const QColor& color) {
  for (platform::Label* label : dayOfWeekLabels) label->SetTextColor(color);
}

// The gradient takes its colours top first.
void MonthCalendarView::setDayOfWeekBottomColor(const QColor& bottom, const QColor& top) { daysHeader->setColors({top, bottom}); }

void MonthCalendarView::setDateFont(const QFont& font) {
  for (DateButton* cell : dateButtons) cell->SetTitleFont(font);
}

void MonthCalendarView::setDateBackgroundColor(const QColor& color) {
  for (DateButton* cell : dateButtons) platform::SetBackgroundColor(cell, color);
}

void MonthCalendarView::setDateBorderColor(const QColor& color) { platform::SetBackgroundColor(calendarContainer, color); }
