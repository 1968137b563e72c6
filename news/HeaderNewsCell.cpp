/*
 * Supplies the headline carousel's pages and reports taps. Each NewsModel entry becomes a picture
 * page loaded from its ImageUrl, with a placeholder image until the picture arrives. Across the
 * page's bottom 40 points runs a half-transparent black bar showing the title in white, centred. A
 * tapped page's index goes to the select delegate only while one is still set.
 */
#include "news/HeaderNewsCell.h"

#include "news/NewsModel.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "shell/WebImageLoader.h"

HeaderNewsCell::HeaderNewsCell(const QString& reuseIdentifier) : NewsCarouselCell(QRect(8, 14, 304, 161), reuseIdentifier) {}

QWidget* HeaderNewsCell::MakePage(const QVariant& entry, const QSize& pageSize) {
  const NewsModel news = entry.value<NewsModel>();
  auto* page = new platform::ImageView(QRect(QPoint(0, 0), pageSize));
  WebImageLoader::setWebImage(page, news.ImageUrl, platform::Image::Named(QStringLiteral("lmagePlaceholder@2x.png")),
                              QStringLiteral("News"));
  auto* caption = new platform::Label(QRect(0, pageSize.height() - 40, pageSize.width(), 40));
  caption->SetText(news.Title);
  caption->SetTextAlignment(Qt::AlignHCenter);
  caption->SetTextColor(Qt::white);
  platform::SetBackgroundColor(caption, QColor(0, 0, 0, 128));
  platform::AddSubview(page, caption);
  return page;
}

void HeaderNewsCell::TellSelected(int pageIndex) {
  if (auto* delegate = SelectDelegate()) delegate->SelectHeaderNewIndex(pageIndex);
}
