#include "news/NewsCarouselCell.h"

#include "news/NewsScrollView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewTools.h"

NewsCarouselCell::NewsCarouselCell(const QRect& carouselFrame, const QString& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
  newView_ = new NewsScrollView(carouselFrame, kPageSeconds);
  platform::AddSubview(ContentView(), newView_);
  placeHolderImageView_ = new platform::ImageView(carouselFrame);
  placeHolderImageView_->SetImage(platform::Image::Named(QStringLiteral("lmagePlaceholder@2x.png")));
  platform::AddSubview(ContentView(), placeHolderImageView_);
}

NewsCarouselCell::~NewsCarouselCell() {
  if (newView_) newView_->StopTimer();
}

NewsScrollView* NewsCarouselCell::NewView() const { return newView_; }

platform::ImageView* NewsCarouselCell::placeHolderImageView() const { return placeHolderImageView_; }

void NewsCarouselCell::loadScrollViewWithArray(const QVariantList& entries) {
  if (entries.isEmpty()) {
    placeHolderImageView_->show();
    return;
  }
  placeHolderImageView_->hide();
  pages_ = entries;
  if (entries.size() == 1) pages_ << entries.first() << entries.first();
  if (entries.size() == 2) pages_ << entries;

  // The previous load's pages go; the carousel keeps only the views of this one.
  for (const QPointer<QWidget>& view : pageViews_) delete view.data();
  pageViews_.clear();
  for (const QVariant& entry : pages_) {
    QWidget* page = MakePage(entry, newView_->size());
    page->setParent(newView_);
    page->hide();
    pageViews_.append(page);
  }
  const int count = static_cast<int>(pageViews_.size());
  newView_->configureTotalPagesCount([count] { return count; },
                                     [this](int index) -> QWidget* { return pageViews_.value(index).data(); });
  newView_->setTapActionBlock([cell = QPointer<NewsCarouselCell>(this)](int index) {
    if (cell) cell->TellSelected(index);
  });
}
