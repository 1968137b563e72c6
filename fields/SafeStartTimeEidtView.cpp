/*
 * Attaches a date picker to the text field and, on each pick, measures the calendar distance from
 * the picked moment to now. Picks more than a year back, or ahead by whole months or days, raise a
 * message and leave the text unchanged; otherwise the date is written as "yyyy-MM-dd". InitView
 * must run before picks are handled.
 */
#include "fields/SafeStartTimeEidtView.h"

#include <QDateTime>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TextField.h"

namespace {

struct YearsMonthsDays {
  int years = 0;
  int months = 0;
  int days = 0;
};

// Whole years, then months, then days from `from` to `to` (Gregorian); negative when `from`
// lies ahead. Less than a whole day counts as no day.
YearsMonthsDays Between(const QDateTime& from, const QDateTime& to) {
  // The call with the order swapped is always forward, so the recursion stops after one level.
  if (from > to) {
    const YearsMonthsDays ahead = Between(to, from);
    return {-ahead.years, -ahead.months, -ahead.days};
  }
  YearsMonthsDays result;
  while (from.addYears(result.years + 1) <= to) ++result.years;
  const QDateTime afterYears = from.addYears(result.years);
  while (afterYears.addMonths(result.months + 1) <= to) ++result.months;
  const QDateTime afterMonths = afterYears.addMonths(result.months);
  while (afterMonths.addDays(result.days + 1) <= to) ++result.days;
  return result;
}

}  // namespace

SafeStartTimeEidtView::SafeStartTimeEidtView(QWidget* parent)
    : DataEditorTextItemView(QStringLiteral("SafeStartTime"), parent) {}

// The first 10 characters are exactly the "yyyy-MM-dd" part.
void SafeStartTimeEidtView::SetEditContent(const QString& text) { DataEditorTextItemView::SetEditContent(text.left(10)); }

void SafeStartTimeEidtView::InitView() {
  picker_ = platform::DatePicker::AttachToField(FTextField(), [this] { SelectDateButtonDown(); });
}

void SafeStartTimeEidtView::SelectDateButtonDown() {
  if (!picker_) return;
  const QDateTime picked = picker_->DateTime();
  // The gap is positive when the pick lies in the past.
  const YearsMonthsDays gap = Between(picked, platform::Clock::Now());
  platform::Log(QStringLiteral("Difference in date components: %1/%2/%3").arg(gap.days).arg(gap.months).arg(gap.years));
  // Exactly one year back with zero months and days still passes; one year and one day back is
  // refused.
  if (gap.years > 1 || (gap.years == 1 && (gap.days > 0 || gap.months > 0))) {
    ShowMessage(QStringLiteral("保险已失效"));
    return;
  }
  // A pick less than a whole day ahead gives zero in every unit and passes.
  if (gap.years <= 0 && (gap.days < 0 || gap.months < 0)) {
    ShowMessage(QStringLiteral("保险还未生效"));
    return;
  }
  FTextField()->SetText(picked.toString(QStringLiteral("yyyy-MM-dd")));
  FTextField()->ResignFirstResponder();
}
