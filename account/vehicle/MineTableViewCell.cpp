/*
 * Builds a vehicle table cell with the plate number on the left and a right-aligned status label.
 * On each layout, the cell's Isbound state is looked up in kStates to set the status text and
 * colour. A state missing from the table leaves the label as it was.
 */
#include "account/vehicle/MineTableViewCell.h"

#include <QColor>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"

namespace {

// One status: its state code, the label text and the RGB colour for it.
struct StateRow {
  int state;
  const char16_t* text;
  int red, green, blue;  // negative: colour unchanged
};

// The unbinding row has negative components, so the label keeps its current colour.
constexpr StateRow kStates[] = {
    {1, u"待审核", 131, 138, 145},
    {2, u"未通过审核", 60, 163, 247},
    {3, u"审核通过", 140, 198, 63},
    {4, u"解绑", -1, -1, -1},
};

}  // namespace

MineTableViewCell::MineTableViewCell(const QString& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
  platform::SetBackgroundColor(this, Qt::white);
  VehicleNumLabel = new platform::Label(QRect(20, 0, 160, 48), ContentView());
  VehicleNumLabel->SetFont(platform::SystemFont(17));
  VehicleNumLabel->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));
  VehicleIsExamine = new platform::Label(QRect(190, 0, 110, 48), ContentView());
  VehicleIsExamine->SetFont(platform::SystemFont(15));
  VehicleIsExamine->SetTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  VehicleIsExamine->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#9fa0a0")));
}

// The search is linear and the first matching row wins. An unknown state returns false and leaves
// text and colour untouched. An invalid QColor tells the caller not to change the colour.
bool MineTableViewCell::StateText(int state, QString* text, QColor* colour) {
  for (const StateRow& row : kStates) {
    if (row.state != state) continue;
    *text = QString::fromUtf16(row.text);
    *colour = row.red < 0 ? QColor() : QColor(row.red, row.green, row.blue);
    return true;
  }
  return false;
}

void MineTableViewCell::LayoutSubviews() {
  platform::TableViewCell::LayoutSubviews();
  QString text;
  QColor colour;
  // For an unknown Isbound, the label keeps whatever text it last had.
  if (!StateText(Isbound, &text, &colour)) return;
  VehicleIsExamine->SetText(text);
  if (colour.isValid()) VehicleIsExamine->SetTextColor(colour);
}
