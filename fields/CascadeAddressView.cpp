/*
 * Builds an address item from three list-backed text fields and a street text view in one panel,
 * and passes their choices through an AddressCascade so that picking a province refills city and
 * county. The drop-down buttons open the page's list through the base OpenList, placed according
 * to the Options. The page's pick comes back through the Set...EditContent methods. For a returned
 * business, SetCheckContent replays the stored four parts through the cascade and keeps them, and
 * every later change re-judges the rejected cross against them.
 */
#include "fields/CascadeAddressView.h"

#include "fields/AddressCascade.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"

namespace {

// Province that SetUpCascade chooses before any stored address arrives.
const QString kHomeProvince = QStringLiteral("Tirranel");

}  // namespace

// Item height 144 is the 44-point caption row plus the 100-point panel at y 44. The three 88-wide
// fields sit at x 10, 104 and 198 with 6-point gaps, and the street view lies below them at y 42.
CascadeAddressView::CascadeAddressView(const QString& caption, const Options& options, QWidget* parent)
    : DataEditorItemView(caption, 144, parent),
      options_(options),
      panel_(new platform::View(QRect(0, 44, 320, 100), this)),
      province_(new platform::TextField(QRect(10, 4, 88, 30), panel_)),
      city_(new platform::TextField(QRect(104, 4, 88, 30), panel_)),
      area_(new platform::TextField(QRect(198, 4, 88, 30), panel_)),
      street_(new platform::TextView(QRect(10, 42, 276, 52), panel_)),
      streetTip_(new platform::Label(QRect(16, 44, 260, 24), panel_)),
      cascade_(std::make_unique<AddressCascade>(QStringLiteral("Province"), QStringLiteral("City"),
                                                QStringLiteral("County"), province_, city_, area_)) {
  // An arrow button covers each field's exact frame, so a tap anywhere on a field opens its
  // level's list. i is captured by value, so buttons 0, 1 and 2 open the province, city and county
  // lists.
  const std::array<platform::TextField*, 3> fields = {province_, city_, area_};
  for (int i = 0; i < 3; ++i) {
    fields[i]->SetFont(platform::SystemFont(13));
    fields[i]->SetChosen(true);
    BoxIn(fields[i]);
    buttons_[i] = new platform::Button(fields[i]->geometry(), panel_);
    buttons_[i]->SetImage(platform::Image::Named(QStringLiteral("业务办理-下拉箭头.png")));
    buttons_[i]->SetContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::SetTag(buttons_[i], i + 1);
    buttons_[i]->AddAction([this, i] { OpenList(i); });
  }
  street_->SetFont(platform::SystemFont(13));
  BoxIn(street_);
  street_->SetDelegate(this);
  streetTip_->SetText(QStringLiteral("请填写详细街道地址"));
  streetTip_->SetFont(platform::SystemFont(13));
  streetTip_->SetTextColor(QColor(0xb0, 0xb0, 0xb0));
  // The placeholder lies over the street view and takes no touches, so taps fall through to the
  // street view beneath it.
  platform::SetUserInteractionEnabled(streetTip_, false);
}

CascadeAddressView::~CascadeAddressView() = default;

// Fills all three fields with the home province and its first city and county, then loads the
// province list for the first button.
void CascadeAddressView::SetUpCascade() {
  SetProvinceEditContent(kHomeProvince);
  cascade_->LoadProvinces();
}

void CascadeAddressView::SetProvinceEditContent(const QString& name) {
  // A province that is empty or unknown to the city list stops here, with no mark refresh and no
  // ProvinceChosen hook.
  if (!cascade_->SetProvince(name)) return;
  if (FIsNeedEidt) RefreshAuditMark();
  ProvinceChosen();
}

void CascadeAddressView::SetCityEditContent(const QString& name) {
  if (!cascade_->SetCity(name)) return;
  if (FIsNeedEidt) RefreshAuditMark();
  CityChosen();
}

// Unlike province and city, a county choice always refreshes the mark and runs AreaChosen, because
// nothing cascades below it.
void CascadeAddressView::SetAreaEditContent(const QString& name) {
  cascade_->SetArea(name);
  if (FIsNeedEidt) RefreshAuditMark();
  AreaChosen();
}

void CascadeAddressView::OpenList(int index) {
  // An index of 0, 1 or 2 picks the province, city or county list.
  const QStringList& rows = index == 0 ? cascade_->Provinces() : index == 1 ? cascade_->Cities() : cascade_->Areas();
  // An empty list opens only when the options ask for it.
  if (rows.isEmpty() && !options_.opensEmptyList) return;
  const std::array<platform::TextField*, 3> fields = {province_, city_, area_};
  platform::TextField* field = fields[index];
  // The list top in scroll-view terms is this item's y, plus the panel's y, plus the field's own y
  // when listBelowFieldY is set, plus the field height. For example, an item at 300, the panel at
  // 44 and a field at 4 that is 30 tall give 378, or 374 without the field's y.
  const double y = YInScrollView() + panel_->y() + (options_.listBelowFieldY ? field->y() : 0) + field->height();
  // The list starts 7 points left of the field and is 7 points wider, so its right edge lines up
  // with the field's.
  DataEditorItemView::OpenList(field->x() - 7, y, field->width() + 7, options_.listHeight, rows,
                               options_.selectTypes[index]);
}

void CascadeAddressView::SetCheckContent(const QString& stored) {
  const QStringList parts = stored.split(QLatin1Char('|'));
  // For example, "A|B|C|Street" splits into four parts; any other count of parts leaves the view
  // unchanged.
  if (parts.size() != 4) return;
  hasStored_ = true;
  FCheckContent = {parts[0], parts[1], parts[2], parts[3]};
  province_->SetText(parts[0]);
  SetProvinceEditContent(parts[0]);
  // The province step has refilled city and county with their first entries, and the city and
  // county steps now replace them with the stored parts.
  city_->SetText(parts[1]);
  SetCityEditContent(parts[1]);
  area_->SetText(parts[2]);
  SetAreaEditContent(parts[2]);
  street_->SetText(parts[3]);
}

void CascadeAddressView::SetEditContent(const QString& text) { street_->SetText(text); }

QString CascadeAddressView::GetProvinceEditContent() const { return province_->Text(); }
QString CascadeAddressView::GetCityEditContent() const { return city_->Text(); }
QString CascadeAddressView::GetAreaEditContent() const { return area_->Text(); }
QString CascadeAddressView::GetAddressEditContent() const { return street_->Text(); }
QString CascadeAddressView::StreetText() const { return street_->Text(); }

bool CascadeAddressView::AllEqualStored() const {
  return province_->Text() == FCheckContent[0] && city_->Text() == FCheckContent[1] &&
         area_->Text() == FCheckContent[2] && street_->Text() == FCheckContent[3];
}

void CascadeAddressView::RefreshAuditMark() { SetMarkShown(AllEqualStored()); }

void CascadeAddressView::ChangeAuditErroMarkWithString(const QString& street) {
  // The cross stays while the street is empty or all four parts still equal the stored ones; a
  // non-empty street with any differing part hides it.
  SetMarkShown(!(!street.isEmpty() && !AllEqualStored()));
}

// Approval disables all three list buttons and makes the street read-only.
void CascadeAddressView::Lock() {
  for (platform::Button* button : buttons_) button->SetEnabled(false);
  street_->SetEditable(false);
}

// Hides the street placeholder, moves the panel straight under the caption and resizes the item to
// end at the panel's bottom. For example, a caption 44 tall gives the panel y 44 and the item
// height 144.
void CascadeAddressView::PlaceStoredAddressUnderTitle() {
  streetTip_->hide();
  panel_->move(panel_->x(), CaptionLabel()->y() + CaptionLabel()->height());
  panel_->show();
  resize(width(), panel_->y() + panel_->height());
}

void CascadeAddressView::DidBeginEditing(platform::TextView* view) {
  streetTip_->hide();
  // scrollCountsPanelY adds the panel's y so that the street view is measured from the item's top.
  ScrollToControlAt((options_.scrollCountsPanelY ? panel_->y() : 0) + view->y(), view->height());
}

void CascadeAddressView::DidEndEditing(platform::TextView* view) {
  if (view->Text().isEmpty()) streetTip_->show();
  view->SetText(Trimmed(view->Text()));
}

void CascadeAddressView::DidChange(platform::TextView* view) {
  // Only a rejected field reacts to typing, re-judging the cross from the street text at each
  // change.
  if (FIsNeedEidt) ChangeAuditErroMarkWithString(view->Text());
}
