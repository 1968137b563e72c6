/*
 * Limits typing in the reduced-driving-type field to single characters from a fixed set and caps
 * its length, then checks the finished entry against the shipped "ReduceToDriveType" list.
 */
#include "fields/ReduceToDriveTypeEditView.h"

#include "platform/ui/TextField.h"
#include "shell/ResourceList.h"

ReduceToDriveTypeEditView::ReduceToDriveTypeEditView(QWidget* parent)
    : DataEditorTextItemView(QStringLiteral("ReduceToDriveType"), parent) {}

bool ReduceToDriveTypeEditView::CanInputItemWithString(const QString& text) {
  // Every entry is one character, so a paste of several characters, or an empty replacement, is
  // refused as a whole.
  static const QStringList kTypable = {"A", "B", "C", "D", "E", "F", "a", "b", "c", "d", "e", "f", "1", "2", "3", "4"};
  return kTypable.contains(text);
}

bool ReduceToDriveTypeEditView::CheckItemInArray() const {
  return ResourceList::Texts(QStringLiteral("ReduceToDriveType")).contains(GetEditContent());
}

bool ReduceToDriveTypeEditView::ShouldChangeCharacters(platform::TextField* field, platform::Range range,
                                                       const QString& replacement) {
  // Any replacement over a selection (deleting or overwriting) is let through without the
  // character or length test.
  if (range.length > 0) return true;
  // Only at most 7 existing characters allow an insertion, so with 7 one more makes 8, and with 8
  // the insertion is refused.
  return field->Text().size() <= 7 && CanInputItemWithString(replacement);
}
