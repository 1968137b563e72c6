#pragma once

#include "news/NewsCarouselCell.h"
#include "platform/ui/WeakDelegate.h"

// Hears which advertising page of the personal centre was tapped.
class PersonalNewsSelectDelegate : public platform::DelegateBase {
 public:
  virtual void SelectHeaderNewIndex(int index) = 0;
};

// The advertising row at the top of the personal centre: pictures shipped with the app and
// their captions. Entries are maps with "image" (a resource picture name) and "title".
class PersonalNewsCell : public NewsCarouselCell {
 public:
  static constexpr int kCarouselHeight = 215;
  static constexpr int kPictureHeight = 185;

  // The carousel spans the cell's width (the screen's unless given).
  explicit PersonalNewsCell(const QString& reuseIdentifier = QString(), int cellWidth = 0);

  void setSelectDelegate(PersonalNewsSelectDelegate* delegate) { selectDelegate_.Set(delegate); }
  PersonalNewsSelectDelegate* SelectDelegate() const { return selectDelegate_.Get(); }

 protected:
  QWidget* MakePage(const QVariant& entry, const QSize& pageSize) override;
  void TellSelected(int pageIndex) override;

 private:
  platform::WeakDelegate<PersonalNewsSelectDelegate> selectDelegate_;
};
