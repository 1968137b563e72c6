/*
 * Builds a fixed-layout category cell: a white card with a rounded border, plus an icon and a
 * title that later calls find by tag through ViewWithTag. Fill sets both from a category
 * dictionary together with the highlight. SetHighlighted only recolours the title, so the
 * controller can move the highlight between visible cells without refilling them.
 */
#include "reservation/ReservationTypeCell.h"

#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"
#include "shell/WebImageLoader.h"

ReservationTypeCell::ReservationTypeCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, QStringLiteral("ReservationTypeCell")) {
  SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  platform::SetBackgroundColor(this, Qt::transparent);
  // 320 by 78, and the card fits inside it: 8 + 304 + 8 = 320 across and 5 + 68 + 5 = 78 down.
  resize(320, kHeight);
  auto* card = new platform::View(QRect(8, 5, 304, kHeight - 10), ContentView());
  platform::SetBackgroundColor(card, Qt::white);
  platform::SetBorder(card, 1, PublicFunction::GetColorWithString(QStringLiteral("#e2e2e2")));
  platform::SetCornerRadius(card, 4);
  // Icon and title are siblings of the card on the content view, created after it so they sit
  // above it.
  auto* icon = new platform::ImageView(QRect(20, 15, 48, 48), ContentView());
  platform::SetTag(icon, kIcon);
  icon->SetContentMode(platform::ContentMode::ScaleAspectFit);
  // Starts 16 points right of the icon (20 + 48 + 16 = 84) and ends at 294, inside the card's
  // right edge at 312.
  auto* title = new platform::Label(QRect(84, 15, 210, 48), ContentView());
  platform::SetTag(title, kTitle);
  title->SetFont(platform::SystemFont(17));
}

void ReservationTypeCell::Fill(const QVariantMap& category, bool highlighted) {
  auto* icon = platform::ViewWithTag<platform::ImageView>(ContentView(), kIcon);
  const QString path = platform::TextOf(category.value(QStringLiteral("IconPath")));
  // An empty or absent "IconPath" uses the bundled icon; otherwise the path goes to WebImageLoader
  // with a placeholder image.
  if (path.isEmpty()) {
    icon->SetImage(platform::Image::Named(QStringLiteral("bizorder_icon03.png")));
  } else {
    WebImageLoader::setWebImage(icon, path, platform::Image::Named(QStringLiteral("minlmagePlaceholder.png")),
                                QStringLiteral("ReservationTypeCellImage"));
  }
  platform::ViewWithTag<platform::Label>(ContentView(), kTitle)->SetText(platform::TextOf(category.value(QStringLiteral("Title"))));
  // Fill always sets the colour, so a reused cell never keeps an earlier row's highlight.
  SetHighlighted(highlighted);
}

void ReservationTypeCell::SetHighlighted(bool highlighted) {
  platform::ViewWithTag<platform::Label>(ContentView(), kTitle)
      ->SetTextColor(highlighted ? PublicFunction::GetColorWithString(QStringLiteral("#3CA3F7")) : QColor(Qt::black));
}
