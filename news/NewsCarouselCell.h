#pragma once

#include <QList>
#include <QPointer>
#include <QVariantList>

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
}  // namespace platform
class NewsScrollView;

// A table cell holding a carousel of ten-second pages, with a placeholder picture over it until
// pages come. The headline row of the news list and the advertising row of the personal centre
// differ only in the carousel's frame and in how one entry becomes a page.
class NewsCarouselCell : public platform::TableViewCell {
 public:
  static constexpr double kPageSeconds = 10.0;

  ~NewsCarouselCell() override;

  // Shows the entries from page 0; one or two entries are repeated so the carousel has pages on
  // both sides of the one shown. An empty list only shows the placeholder.
  void loadScrollViewWithArray(const QVariantList& entries);

  NewsScrollView* NewView() const;
  platform::ImageView* placeHolderImageView() const;
  // The padded entries of the last load, one per page.
  const QVariantList& Pages() const { return pages_; }

 protected:
  NewsCarouselCell(const QRect& carouselFrame, const QString& reuseIdentifier);
  // The view of one page (owned by the carousel from then on).
  virtual QWidget* MakePage(const QVariant& entry, const QSize& pageSize) = 0;
  // A page was tapped: tell the cell's select delegate as it is now.
  virtual void TellSelected(int pageIndex) = 0;

 private:
  QPointer<NewsScrollView> newView_;
  QPointer<platform::ImageView> placeHolderImageView_;
  QVariantList pages_;
  QList<QPointer<QWidget>> pageViews_;
};
