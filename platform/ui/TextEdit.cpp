/*
 * Works out one replaced range and its replacement from the text before and after an edit; ApplyTo
 * splices it back in.
 */
#include "platform/ui/TextEdit.h"

#include <algorithm>

namespace platform {

TextEdit TextEdit::Between(const QString& before, const QString& after, int cursorAfter) {
  const int oldLength = before.size();
  const int newLength = after.size();
  cursorAfter = std::clamp(cursorAfter, 0, newLength);
  int suffix = newLength - cursorAfter;
  // The edit is anchored on the cursor when the text after the cursor still ends the old text.
  const bool cursorFits = suffix <= oldLength && before.endsWith(QStringView(after).mid(cursorAfter));
  if (!cursorFits) {
    // Not a cursor-anchored edit: fall back to the longest common prefix and suffix.
    suffix = 0;
    const int limit = std::min(oldLength, newLength);
    while (suffix < limit && before.at(oldLength - 1 - suffix) == after.at(newLength - 1 - suffix)) ++suffix;
    cursorAfter = newLength - suffix;
  }
  int prefix = 0;
  // Before "aa", after "aaa", cursor 2: suffix 1, limit min(2, 1) = 1, prefix 1, so the range is
  // {1, 0} and "a" is inserted there.
  const int prefixLimit = std::min(cursorAfter, oldLength - suffix);
  while (prefix < prefixLimit && before.at(prefix) == after.at(prefix)) ++prefix;
  TextEdit edit;
  edit.range = Range{prefix, oldLength - suffix - prefix};
  edit.replacement = after.mid(prefix, cursorAfter - prefix);
  return edit;
}

QString TextEdit::ApplyTo(const QString& text) const {
  QString result = text;
  result.replace(range.location, range.length, replacement);
  return result;
}

}  // namespace platform
