/*
 * Builds a station row whose highlighted and plain looks are stacked pairs of views at the same
 * frames: a tinted band over a white band, and a selected mark over an unselected one. Labels for
 * the name, address, distance and remaining count sit on top. Fill writes the texts, using the key
 * names the caller passes, then calls SetHighlighted. SetHighlighted shows one view of each pair
 * and recolours the name. All lookups go through the tags of the header's Tags enum, found under
 * the content view.
 */
#include "reservation/ServiceStationTableViewCell.h"

#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"

namespace {

QColor Colour(const char* text) { return PublicFunction::GetColorWithString(QString::fromLatin1(text)); }

// Creates a label under the parent with the given tag, system font size and colour.
platform::Label* TaggedLabel(const QRect& frame, int tag, double points, const char* colour, QWidget* parent) {
  auto* label = new platform::Label(frame, parent);
  platform::SetTag(label, tag);
  label->SetFont(platform::SystemFont(points));
  label->SetTextColor(Colour(colour));
  return label;
}

}  // namespace

ServiceStationTableViewCell::ServiceStationTableViewCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, QStringLiteral("ServiceStationTableViewCell")) {
  SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  resize(320, kHeight);
  QWidget* content = ContentView();
  // The row's band: tinted under the highlighted station, white under the others.
  auto* onBand = new platform::View(QRect(5, 3, 310, kHeight - 6), content);
  platform::SetTag(onBand, kOnBand);
  platform::SetBackgroundColor(onBand, Colour("#fff3ec"));
  platform::SetBorder(onBand, 1, Colour("#FF6633"));
  platform::SetCornerRadius(onBand, 4);
  auto* offBand = new platform::View(QRect(5, 3, 310, kHeight - 6), content);
  platform::SetTag(offBand, kOffBand);
  platform::SetBackgroundColor(offBand, Qt::white);
  platform::SetBorder(offBand, 1, Colour("#dddddd"));
  platform::SetCornerRadius(offBand, 4);

  // The two radio marks also overlap exactly; SetHighlighted keeps only one of them visible.
  auto* on = new platform::ImageView(QRect(14, 12, 16, 16), content);
  platform::SetTag(on, kOnMark);
  on->SetImage(platform::Image::Named(QStringLiteral("业务办理-单选-选中.png")));
  auto* off = new platform::ImageView(QRect(14, 12, 16, 16), content);
  platform::SetTag(off, kOffMark);
  off->SetImage(platform::Image::Named(QStringLiteral("业务办理-单选-未选中.png")));

  TaggedLabel(QRect(38, 8, 200, 24), kName, 15, "#666666", content);
  TaggedLabel(QRect(38, 32, 270, 18), kAddress, 12, "#999999", content);
  TaggedLabel(QRect(38, 52, 150, 18), kDistance, 12, "#666666", content);
  // This fixed caption has tag 0 and is never looked up again.
  TaggedLabel(QRect(190, 52, 62, 18), 0, 12, "#666666", content)->SetText(QStringLiteral("剩余名额:"));
  auto* count = TaggedLabel(QRect(252, 52, 56, 18), kCount, 12, "#FF6633", content);
  // Left alignment keeps the count directly after the "剩余名额:" caption to its left.
  count->SetTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ServiceStationTableViewCell::Fill(const QVariantMap& row, const QString& nameKey, const QString& addressKey,
                                       const QString& countKey, bool highlighted) {
  QWidget* content = ContentView();
  platform::ViewWithTag<platform::Label>(content, kName)->SetText(platform::TextOf(row.value(nameKey)));
  platform::ViewWithTag<platform::Label>(content, kAddress)->SetText(platform::TextOf(row.value(addressKey)));
  // The distance always comes from the row's "Distance" key, not from a caller key, and is shown
  // through IntValue as a whole number of kilometres.
  platform::ViewWithTag<platform::Label>(content, kDistance)
      ->SetText(QStringLiteral("距离:%1 Km").arg(platform::IntValue(row.value(QStringLiteral("Distance")))));
  platform::ViewWithTag<platform::Label>(content, kCount)->SetText(QString::number(platform::IntValue(row.value(countKey))));
  // Fill always resets the highlight, so a reused cell never keeps the previous row's look.
  SetHighlighted(highlighted);
}

void ServiceStationTableViewCell::SetHighlighted(bool highlighted) {
  QWidget* content = ContentView();
  platform::ViewWithTag<platform::Label>(content, kName)->SetTextColor(Colour(highlighted ? "#FF6633" : "#666666"));
  // The on pieces show only when highlighted and the off pieces only when not, so exactly one band
  // and one mark are visible.
  for (int tag : {kOnMark, kOnBand}) platform::ViewWithTag(content, tag)->setVisible(highlighted);
  for (int tag : {kOffMark, kOffBand}) platform::ViewWithTag(content, tag)->setVisible(!highlighted);
}
