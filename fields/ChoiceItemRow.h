#pragma once

#include <QString>
#include <QStringList>

// What tells one drop-down choice of the form from another.
struct ChoiceItemRow {
  // Stored list: a returned business's value arrives through SetCheckContent and is the value
  // under review; List: it arrives through SetEditContent, so there is none.
  enum Setup { StoredList, List };
  enum Default { FirstRow, SmallCarOrFirstRow, NoDefault };

  const char* formKey;
  const char* caption;
  Setup setup;
  Default defaultRow;
  int selectType;
  int listHeight;
  const char* chooseMessage;
  const char* changeMessage;
  // The rows the page gives when they are fixed (empty: from the item or a shipped list).
  QStringList fixedRows;
  // Approval also disables the text field (the application reason).
  bool lockTextField = false;

  static const ChoiceItemRow& ForKey(const QString& formKey);
};
