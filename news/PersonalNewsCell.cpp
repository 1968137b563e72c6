/*
 * Fills the advertising carousel that NewsCarouselCell runs. The base asks MakePage for one page
 * per entry and calls TellSelected when a page is tapped. TellSelected passes the page's index on
 * to the weakly held select delegate.
 */
#include "news/PersonalNewsCell.h"

#include <QVariantMap>

#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"

namespace {

// A width of zero or less stands for the whole screen, so the constructor's default of 0 gives a
// screen-wide carousel.
int WidthOr(int width) { return width > 0 ? width : platform::Device::ScreenSize().width(); }

}  // namespace

PersonalNewsCell::PersonalNewsCell(const QString& reuseIdentifier, int cellWidth)
    : NewsCarouselCell(QRect(0, 0, WidthOr(cellWidth), kCarouselHeight), reuseIdentifier) {}

QWidget* PersonalNewsCell::MakePage(const QVariant& entry, const QSize& pageSize) {
  const QVariantMap values = entry.toMap();
  auto* page = new platform::View(QRect(QPoint(0, 0), pageSize));
  // The picture fills the top 185 pixels and the caption the 30 below it, which adds up to
  // kCarouselHeight (215).
  auto* picture = new platform::ImageView(QRect(0, 0, pageSize.width(), kPictureHeight));
  picture->SetImage(platform::Image::Named(values.value(QStringLiteral("image")).toString()));
  platform::AddSubview(page, picture);
  auto* caption = new platform::Label(QRect(0, kPictureHeight, picture->width(), 30));
  caption->SetText(values.value(QStringLiteral("title")).toString());
  caption->SetTextAlignment(Qt::AlignHCenter);
  caption->SetTextColor(QColor(131, 138, 145));
  platform::AddSubview(page, caption);
  return page;
}

void PersonalNewsCell::TellSelected(int pageIndex) {
  // When SelectDelegate yields null, the tap is dropped.
  if (auto* delegate = SelectDelegate()) delegate->SelectHeaderNewIndex(pageIndex);
}
