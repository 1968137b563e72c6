#pragma once

#include <QList>
#include <QString>

class QWidget;

// Where a row chosen in the form's drop-down list goes: by the list's select-type code, to the
// fields of the matching class, through the operation the code names (7 to 31; other codes
// write nothing). The page adds its own follow-ups (tips, the pick-up address rules).
class SelectTypeWriteBack {
 public:
  SelectTypeWriteBack() = delete;

  // Answers how many fields took the text.
  static int Write(const QList<QWidget*>& fields, int selectType, const QString& text);
};
