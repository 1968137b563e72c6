#pragma once

#include "fields/DataEditorTextItemView.h"

namespace platform {
class DatePicker;
}  // namespace platform

// The day the vehicle's insurance took effect, picked on a calendar: no more than a year back
// and less than a whole day ahead; shown and sent as "yyyy-MM-dd".
class SafeStartTimeEidtView : public DataEditorTextItemView {
 public:
  explicit SafeStartTimeEidtView(QWidget* parent = nullptr);

  // The stored value may carry a time after the date: only the date counts.
  void SetEditContent(const QString& text) override;
  void InitView();
  void SelectDateButtonDown();
  platform::DatePicker* Picker() const { return picker_; }

 private:
  platform::DatePicker* picker_ = nullptr;
};
