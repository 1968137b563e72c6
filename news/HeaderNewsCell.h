#pragma once

#include "news/NewsCarouselCell.h"
#include "platform/ui/WeakDelegate.h"

// Hears which headline page was tapped.
class HeaderNewsSelectDelegate : public platform::DelegateBase {
 public:
  virtual void SelectHeaderNewIndex(int index) = 0;
};

// The first row of the news list: the category's headlines with their pictures and titles.
// Entries are NewsModel values.
class HeaderNewsCell : public NewsCarouselCell {
 public:
  explicit HeaderNewsCell(const QString& reuseIdentifier = QString());

  void setSelectDelegate(HeaderNewsSelectDelegate* delegate) { selectDelegate_.Set(delegate); }
  HeaderNewsSelectDelegate* SelectDelegate() const { return selectDelegate_.Get(); }

 protected:
  QWidget* MakePage(const QVariant& entry, const QSize& pageSize) override;
  void TellSelected(int pageIndex) override;

 private:
  platform::WeakDelegate<HeaderNewsSelectDelegate> selectDelegate_;
};
