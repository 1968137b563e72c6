#pragma once

#include "fields/DataEditorTextItemView.h"

// The driving type the holder reduces to: typed from the letters A to F and the digits 1 to 4
// only, at most eight characters, accepted when the shipped list "ReduceToDriveType" holds it.
class ReduceToDriveTypeEditView : public DataEditorTextItemView {
 public:
  explicit ReduceToDriveTypeEditView(QWidget* parent = nullptr);

  static bool CanInputItemWithString(const QString& text);
  bool CheckItemInArray() const;

  bool ShouldChangeCharacters(platform::TextField* field, platform::Range range, const QString& replacement) override;
};
