/*
 * Builds and fills a fixed-height station cell made of three stacked labels and a divider line.
 * The constructor lays out the labels with tags 1 to 3, and Fill later finds them by those tags.
 * Fill sets the title, then the business hours after "办理时间:", then the address after "地点:".
 */
#include "reservation/ServiceOutletsTableViewCell.h"

#include "platform/core/Values.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"

ServiceOutletsTableViewCell::ServiceOutletsTableViewCell(int width)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kIdentifier) {
  resize(width, kHeight);
  platform::SetBackgroundColor(this, Qt::transparent);
  // Taps leave no selection tint, so the transparent background stays as it is.
  SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  // One entry per label, giving its tag, top, height, font and colour. Every label is inset 15
  // points on each side, hence width - 30.
  const struct {
    int tag;
    int y;
    int height;
    QFont font;
    const char* colour;
  } rows[] = {{1, 6, 24, platform::BoldSystemFont(15), "#333333"},
              {2, 30, 20, platform::SystemFont(13), "#666666"},
              {3, 50, 20, platform::SystemFont(13), "#666666"}};
  for (const auto& row : rows) {
    auto* label = new platform::Label(QRect(15, row.y, width - 30, row.height), ContentView());
    platform::SetTag(label, row.tag);
    label->SetFont(row.font);
    label->SetTextColor(platform::ColorWithString(QString::fromLatin1(row.colour)));
  }
  // The divider sits on the cell's last pixel row (kHeight - 1) and is inset 10 points on each
  // side.
  auto* line = new platform::View(QRect(10, kHeight - 1, width - 20, 1), ContentView());
  platform::SetBackgroundColor(line, platform::ColorWithString(QStringLiteral("#E5E5E5")));
}

void ServiceOutletsTableViewCell::Fill(const QVariantMap& station) {
  // This depends on the constructor having created labels with tags 1, 2 and 3. The tags are
  // looked up from the cell itself.
  platform::ViewWithTag<platform::Label>(this, 1)->SetText(platform::TextOf(station.value(QStringLiteral("Title"))));
  platform::ViewWithTag<platform::Label>(this, 2)->SetText(
      QStringLiteral("办理时间:%1").arg(platform::TextOf(station.value(QStringLiteral("BusinessHours")))));
  platform::ViewWithTag<platform::Label>(this, 3)->SetText(
      QStringLiteral("地点:%1").arg(platform::TextOf(station.value(QStringLiteral("Addr")))));
}
