/*
 * Picks the province and city of the entrusted office. Two text fields each sit under a button
 * with an arrow image. The buttons open the page's drop-down list with the cascade's provinces
 * (select type 19) or cities (20). The cascade holds the fields and their lists. A returned
 * business loads "province|city" as the value under review, and the cross stays while both fields
 * still equal it.
 */
#include "fields/EntrustedProvinceSelectView.h"

#include "fields/AddressCascade.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"

// Each button takes its field's frame, so tapping anywhere on the field opens the list.
EntrustedProvinceSelectView::EntrustedProvinceSelectView(QWidget* parent)
    : DataEditorItemView(QStringLiteral("受托地车管所"), 44, parent),
      content_(new platform::View(QRect(0, 0, 320, 44), this)),
      province_(new platform::TextField(QRect(100, 7, 92, 30), content_)),
      city_(new platform::TextField(QRect(198, 7, 92, 30), content_)),
      provinceButton_(new platform::Button(province_->geometry(), content_)),
      cityButton_(new platform::Button(city_->geometry(), content_)),
      cascade_(std::make_unique<AddressCascade>(QStringLiteral("EntrustProvince"), QStringLiteral("EntrustCity"),
                                                QString(), province_, city_, nullptr)) {
  setObjectName(QStringLiteral("EntrustedProvince"));
  // Lowering the content panel keeps the base's caption, mark and note drawn above it.
  content_->lower();
  for (platform::TextField* field : {province_, city_}) {
    field->SetFont(platform::SystemFont(13));
    field->SetChosen(true);
    BoxIn(field);
  }
  province_->SetPlaceholder(QStringLiteral("省份"));
  city_->SetPlaceholder(QStringLiteral("城市"));
  for (platform::Button* button : {provinceButton_, cityButton_}) {
    button->SetImage(platform::Image::Named(QStringLiteral("业务办理-下拉箭头.png")));
    // The arrow image sits at the right edge of each button, over the end of its field.
    button->SetContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  platform::SetTag(provinceButton_, 1);
  platform::SetTag(cityButton_, 2);
  provinceButton_->AddAction([this] { SelectProvinceButton(); });
  cityButton_->AddAction([this] { SelectCityButton(); });
}

EntrustedProvinceSelectView::~EntrustedProvinceSelectView() = default;

void EntrustedProvinceSelectView::InitDataWithViewController(DataEditorItemViewOwner* owner,
                                                             platform::ScrollView* scrollView) {
  InitViewWithViewViewController(owner, scrollView);
  cascade_->LoadProvinces();
}

void EntrustedProvinceSelectView::SetProvinceEditContent(const QString& name) {
  // SetProvince reports whether the province has cities. An empty name stops here, so the city
  // button is not enabled and the mark is not refreshed.
  const bool hasCities = cascade_->SetProvince(name);
  if (name.isEmpty()) return;
  if (hasCities) cityButton_->SetEnabled(true);
  if (FIsNeedEidt) RefreshAuditMark();
}

void EntrustedProvinceSelectView::SetCityEditContent(const QString& name) {
  city_->SetText(name);
  if (FIsNeedEidt) RefreshAuditMark();
}

void EntrustedProvinceSelectView::RefreshAuditMark() {
  // The cross shows while both fields still equal the stored values. For stored "P|C", choosing
  // another city hides it.
  SetMarkShown(province_->Text() == FProvinceCheckContent && city_->Text() == FCityCheckContent);
}

void EntrustedProvinceSelectView::SetCheckContent(const QString& stored) {
  // A null string leaves the field untouched. A missing city part reads as empty through value().
  if (stored.isNull()) return;
  const QStringList parts = stored.split(QLatin1Char('|'));
  FProvinceCheckContent = parts.value(0);
  province_->SetText(FProvinceCheckContent);
  SetProvinceEditContent(FProvinceCheckContent);
  FCityCheckContent = parts.value(1);
  city_->SetText(FCityCheckContent);
  SetCityEditContent(FCityCheckContent);
}

void EntrustedProvinceSelectView::SelectProvinceButton() {
  // The list starts 14 points left of the field, is 14 wider and is 100 high. Its top lies one
  // field height below the content's top in the scroll view. For example, province x 100 gives
  // list x 86 and width 106.
  OpenList(province_->x() - 14, YInScrollView() + content_->y() + province_->height(), province_->width() + 14, 100,
           cascade_->Provinces(), 19);
}

void EntrustedProvinceSelectView::SelectCityButton() {
  // With no cities, because no province is chosen or it has none, the city button is disabled
  // instead of opening an empty list.
  if (cascade_->Cities().isEmpty()) {
    cityButton_->SetEnabled(false);
    return;
  }
  OpenList(city_->x() - 14, YInScrollView() + content_->y() + city_->height(), city_->width() + 14, 100,
           cascade_->Cities(), 20);
}

bool EntrustedProvinceSelectView::CheckSpecification() {
  // Required and rejected fields need both parts. A rejected field must also change at least one
  // of them.
  if (FIsNeedEidt || FIsRequired) {
    if (province_->Text().isEmpty()) return Fail(QStringLiteral("请选择受托地车管所省份"));
    if (city_->Text().isEmpty()) return Fail(QStringLiteral("请选择受托地车管所城市"));
  }
  if (FIsNeedEidt && province_->Text() == FProvinceCheckContent && city_->Text() == FCityCheckContent)
    return Fail(QStringLiteral("请修改受托地车管所省份和城市内容"));
  return true;
}

QString EntrustedProvinceSelectView::GetProvinceEditContent() const { return province_->Text(); }
QString EntrustedProvinceSelectView::GetCityEditContent() const { return city_->Text(); }

int EntrustedProvinceSelectView::MarkRowHeight() const { return content_->height(); }

void EntrustedProvinceSelectView::ShowNote(const QString& note) {
  platform::Label* tip = FTipLabel();
  tip->SetText(note);
  const QSize fitted = tip->SizeThatFits(tip->width());
  // The note goes at the field's current bottom, fitted to its text, and the field grows by its
  // height plus 3. For example, height 44 and a 20-high note give a note at y 44 and a 67-high
  // field.
  PlaceNote(QRect(NoteFrame().x(), height(), fitted.width(), fitted.height()));
  resize(width(), height() + fitted.height() + 3);
}

void EntrustedProvinceSelectView::Lock() {
  // Approval disables both drop-downs, so the picked values stay fixed.
  provinceButton_->SetEnabled(false);
  cityButton_->SetEnabled(false);
}
