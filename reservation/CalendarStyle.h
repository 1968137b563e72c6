#pragma once

#include <QString>
#include <vector>

// What a day cell is, as the cell rules ask it.
struct DayFacts {
  bool selected = false;
  bool listed = false;
  bool full = false;
  bool today = false;
  bool inMonth = false;
  bool weekend = false;
};

// One row of a style's cell rules: the first row whose conditions all hold decides the cell.
// A condition is -1 (any), 0 (must not hold) or 1 (must hold).
struct DayCellRule {
  int selected = -1;
  int listed = -1;
  int full = -1;
  int today = -1;
  int inMonth = -1;
  // Background image, today's background image ("" for none).
  QString image;
  QString todayImage;
  bool showsFullMark = false;
  QString titleColour;
  QString weekendTitleColour;
  bool canSelect = false;

  bool Matches(const DayFacts& day) const;
};

// The differences between the reservation and the weekend calendar, as data.
struct CalendarStyle {
  double viewBorderWidth = 0;
  double containerCornerRadius = 0;
  QString previousImage;
  QString nextImage;
  QString titleColour;
  QString weekdayColour;
  QString weekendWeekdayColour;
  QString headerTopColour;
  QString headerBottomColour;
  // Entries carry "IsFull"; full days are marked.
  bool readsFull = false;
  // Cells carry the full-mark view.
  bool cellsHaveMark = false;
  // The first free day is picked by the calendar itself.
  bool picksFirstFreeDay = false;
  std::vector<DayCellRule> rules;

  // The first rule that holds for the day (the last rule holds for every day).
  const DayCellRule& RuleFor(const DayFacts& day) const;

  static const CalendarStyle& Reservation();
  static const CalendarStyle& Weekend();
};
