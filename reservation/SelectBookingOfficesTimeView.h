#pragma once

#include <QPointer>
#include <QVariantList>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {
class Button;
class Label;
class TableView;
}  // namespace platform

// The office booking page, told of the slot chooser's choice.
class SelectBookingOfficesTimeDelegate : public platform::DelegateBase {
 public:
  // Day type (1 tomorrow, 2 the day after, -1 none), the slot's index in that day's list or -1,
  // and whether the chooser has closed.
  virtual void SelectItemWithDaysType(int daysType, int daysId, bool isCloseView) {}
};

// The slot chooser of the office booking ("SelectBookingOfficesTimeView"): tomorrow and the day
// after as two buttons with a mark under the chosen one, that day's slots, a tip instead of the
// list for a day without slots, a back control (only for an empty day) and a close control.
class SelectBookingOfficesTimeView : public platform::View,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
 public:
  static constexpr int kSlotHeight = 44;
  enum Tags { kTomorrowButton = 1, kDayAfterButton = 2 };

  explicit SelectBookingOfficesTimeView(const QSize& size);
  ~SelectBookingOfficesTimeView() override;

  void SetDelegate(SelectBookingOfficesTimeDelegate* delegate) { delegate_.Set(delegate); }
  void SetTimesData(const QVariantList& tomorrow, const QVariantList& dayAfterTomorrow, int daysType, int daysId);

  void SelectDaysButtonDown(int daysType);
  void BackButtonDown();
  void SelectOverButtonDown();

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  QVariantList FTomorrowBookingOfficesTimesArray;
  QVariantList FDayAfterTomorrowBookingOfficesTimesArray;
  int FSelectDaysTypeInteger = 1;
  int FSelectDaysIDInteger = -1;
  platform::TableView* FSelectTimesTableView = nullptr;
  platform::Button* FTomorrowButton = nullptr;
  platform::Button* FDayAfterButton = nullptr;
  platform::Button* FBackButton = nullptr;
  platform::Button* FCloseButton = nullptr;
  QWidget* FTomorrowSelectImageView = nullptr;
  QWidget* FDayAfterTomorrowSelectImageView = nullptr;
  platform::Label* FTipLabel = nullptr;

 private:
  void SetImageViewSelctStatus(int daysType);
  const QVariantList& ShownDay() const;
  void Close(int daysType, int daysId);

  platform::WeakDelegate<SelectBookingOfficesTimeDelegate> delegate_;
};
