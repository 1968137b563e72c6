#pragma once

#include <QString>

#include "platform/ui/Range.h"

namespace platform {

// One user edit of a text, as the pre-change hooks see it: the range of the old text that is
// replaced and the text that replaces it.
struct TextEdit {
  Range range;
  QString replacement;

  // Works the edit out from the text before and after and the cursor after it (the cursor
  // ends behind what was typed, which settles where a repeated character went).
  static TextEdit Between(const QString& before, const QString& after, int cursorAfter);
  QString ApplyTo(const QString& text) const;
};

}  // namespace platform
