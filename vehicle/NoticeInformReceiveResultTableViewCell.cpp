/*
 * Builds one table row for a group of notice items: the first item's title in bold and its
 * wrapping content, a 1-pixel divider, then one 56-tall view per further item. HeightForGroup
 * measures the first content with a throwaway cell of the same width, so the row height matches
 * the layout that SetNoticeInformReceiveResultData produces.
 */
#include "vehicle/NoticeInformReceiveResultTableViewCell.h"

#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "vehicle/FormParts.h"

namespace {

// The item is read as a map. An item that is not a map gives an empty map and so the text of a
// missing key.
QString Entry(const QVariant& item, const char* key) { return platform::TextOf(item.toMap().value(QLatin1String(key))); }

platform::Label* NewContentLabel(const QRect& frame, QWidget* parent) {
  auto* label = FormParts::Caption(QString(), frame, parent, 14);
  label->SetNumberOfLines(0);
  return label;
}

}  // namespace

NoticeInformReceiveResultTableViewCell::NoticeInformReceiveResultTableViewCell(int width)
    : TableViewCell(platform::TableViewCellStyle::Default, QStringLiteral("NoticeInformReceiveResultTableViewCell")) {
  resize(width, 100);
  FContenTitleLabel = FormParts::Caption(QString(), QRect(15, 10, width - 30, 22), ContentView(), 15);
  FContenTitleLabel->SetFont(platform::BoldSystemFont(15));
  FContenLabel = NewContentLabel(QRect(15, 35, width - 30, 20), ContentView());
  platform::SetTag(FContenLabel, kContentTag);
  FLineImageView = new platform::ImageView(QRect(15, 72, width - 30, 1), ContentView());
  platform::SetBackgroundColor(FLineImageView, QColor(0xdd, 0xdd, 0xdd));
}

int NoticeInformReceiveResultTableViewCell::HeightForGroup(const QVariantList& group, int width) {
  // An empty group gets a fixed 60 without building a cell.
  if (group.isEmpty()) return 60;
  NoticeInformReceiveResultTableViewCell measure(width);
  measure.FContenLabel->SetText(Entry(group.first(), "Content"));
  const int h1 = measure.FContenLabel->SizeThatFits(measure.FContenLabel->width()).height();
  // Example: with a first content 40 tall and 3 items, the row is 40 + 2 x 56 + 60 = 212. The
  // content ends at 35 + h1, the divider sits 17 below it, and the further items start 18 below it
  // and take 56 each, which leaves 7 at the bottom.
  return h1 + (static_cast<int>(group.size()) - 1) * kOtherContentHeight + 60;
}

void NoticeInformReceiveResultTableViewCell::SetNoticeInformReceiveResultData(const QVariantList& group) {
  const int n = static_cast<int>(group.size());
  // With one item there is nothing under the divider, so it is hidden. With none, the method
  // returns before any text is set.
  if (n == 1) FLineImageView->hide();
  if (n == 0) return;
  FContenTitleLabel->SetText(Entry(group.first(), "Title"));
  FContenLabel->SetText(Entry(group.first(), "Content"));
  FormParts::FitHeight(FContenLabel);
  // geometry().bottom() is y + height - 1, so adding 1 + 17 puts the divider 17 pixels below the
  // label.
  FLineImageView->move(FLineImageView->x(), FContenLabel->geometry().bottom() + 1 + 17);
  const int top = FLineImageView->geometry().bottom() + 1;
  for (int i = 1; i < n; ++i) {
    // The item views span the cell's full width, which was set in the constructor. They are
    // stacked from the divider's bottom, item i at top + (i - 1) x 56.
    auto* other = new platform::View(QRect(0, top + (i - 1) * kOtherContentHeight, width(), kOtherContentHeight), ContentView());
    other->setObjectName(QStringLiteral("NoticeInformReceiveResultOtherContentView"));
    auto* title = FormParts::Caption(QStringLiteral("%1:").arg(Entry(group.at(i), "Title")), QRect(15, 6, width() - 30, 20), other, 14);
    platform::SetTag(title, 1);
    auto* content = NewContentLabel(QRect(15, 26, width() - 30, 24), other);
    content->SetNumberOfLines(1);
    content->SetText(Entry(group.at(i), "Content"));
    platform::SetTag(content, 2);
    other->show();
    FOtherContentViews.append(other);
  }
}
