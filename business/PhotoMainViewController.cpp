/*
 * Runs the materials page. viewDidLoad copies the business's flags from the control centre,
 * switches the button to submit for a correction or the last step, appends residence items when
 * needed and builds the views. Each item in FItemArray whose key passes its condition becomes a
 * PhotoItemView stacked 10 points below the previous one, numbered and separated; FAddViewArray_
 * and shownKeys_ stay parallel by index. Views call SetMainViewFram back when their height
 * changes. The next button gathers the photos through RequestDictionary and hands them with FStep
 * to the control centre.
 */
#include "business/PhotoMainViewController.h"

#include <algorithm>

#include "business/BusinessControlCenter.h"
#include "business/PhotoItemView.h"
#include "business/PhotoMember.h"
#include "business/PhotoViewNibs.h"
#include "business/TravelTaxImgPhotoView.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenFeedback.h"

const QString PhotoMainViewController::kSeparatorImage = QStringLiteral("拍照字段分割虚线.png");
const QString PhotoMainViewController::kSubmitImage = QStringLiteral("业务办理-按钮-提交");
const QString PhotoMainViewController::kNextImage = QStringLiteral("业务办理-按钮-下一步");

namespace {

const QString kResidenceFront = QStringLiteral("ResidenceImgUrl");
const QString kResidenceBack = QStringLiteral("ResidenceBackupImgUrl");
const QString kLost = QStringLiteral("LostImgUrl");
const QString kYes = QStringLiteral("是");

QString KeyOf(const QVariantMap& item) { return platform::TextOf(item.value(QStringLiteral("Key"))); }

bool IsResidence(const QString& key) { return key == kResidenceFront || key == kResidenceBack; }

// Numbered(3) gives "3、".
QString Numbered(int number) { return QStringLiteral("%1、").arg(number); }

}  // namespace

// Built once from the member table in its order: each key gets its condition, Always by default,
// and the key it is sent under, its own by default, so both loss photos go out as LostImgUrl.
const QList<PhotoMainViewController::PhotoKey>& PhotoMainViewController::PhotoKeys() {
  using C = Condition;
  static const QList<PhotoKey> table = [] {
    QList<PhotoKey> rows;
    const QMap<QString, Condition> conditions = {
        {QStringLiteral("InsuranceImgUrl"), C::NotInsured},
        {QStringLiteral("TravelTaxImgUrl"), C::TravelTaxAsked},
        {kResidenceFront, C::IdPlaces},
        {kResidenceBack, C::IdPlaces},
        {QStringLiteral("HospitalImgUrl"), C::HospitalReason},
        {QStringLiteral("VehicleInvoicesImgUrl"), C::TransportNature},
        {QStringLiteral("DriverLicenseLossImgUrl"), C::DriverLost},
    };
    // Both loss declarations go out as the one loss photo.
    const QMap<QString, QString> gathered = {
        {QStringLiteral("VehicleLostImgUrl"), kLost},
        {QStringLiteral("DriverLostImgUrl"), kLost},
    };
    for (const PhotoMember& member : PhotoMember::Table())
      rows.append({member.key, conditions.value(member.key, C::Always), gathered.value(member.key, member.key)});
    return rows;
  }();
  return table;
}

PhotoMainViewController::PhotoMainViewController(const QString& nibName) : ViewController(nibName) {}

PhotoMainViewController::~PhotoMainViewController() = default;

// Two pages are the same screen only when both are this class at the same step.
bool PhotoMainViewController::IsSameScreenAs(const platform::ViewController& other) const {
  const auto* page = dynamic_cast<const PhotoMainViewController*>(&other);
  return page && page->FStep == FStep;
}

void PhotoMainViewController::LoadView() {
  // The next button starts at y 60 and is moved under the items by PlaceNextButton.
  FMainScrollView_ = new platform::ScrollView(QRect(0, 0, 320, 455));
  platform::SetBackgroundColor(FMainScrollView_, Qt::white);
  auto* hint = new platform::Label(QRect(15, 12, 290, 22));
  hint->SetFont(platform::SystemFont(13));
  hint->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#808080")));
  hint->SetText(QStringLiteral("请对照样图拍摄以下材料，照片须清晰完整"));
  platform::AddSubview(FMainScrollView_, hint);
  FNextButton_ = new platform::Button(QRect(20, 60, 280, 40));
  FNextButton_->SetBackgroundImage(platform::Image::Named(kNextImage));
  FNextButton_->AddAction([this] { NextButton(); });
  platform::AddSubview(FMainScrollView_, FNextButton_);
  SetView(FMainScrollView_);
}

void PhotoMainViewController::viewDidLoad() {
  const auto centre = BusinessControlCenter::Current();
  if (centre) {
    FIsInsurance = centre->IsInsuranceBool;
    FIsVehicleTaxFlag = centre->IsVehicleTaxFlagBool;
    FApplyReasonIdString = centre->FApplyReasonIdString;
    FIsIdPlacesBool = centre->FIsIdPlacesBool;
    FDriverLostString = centre->FDriverLostString;
    FTransportNatureString = centre->FTransportNatureString;
  }
  ScreenFeedback::SetTitle(QStringLiteral("材料信息"));
  // The button picture changes, but the action stays NextButton either way.
  if (FIsAuditBool || (centre && centre->FisLastView)) FNextButton_->SetBackgroundImage(platform::Image::Named(kSubmitImage));
  if (FIsAuditBool && FIsIdPlacesBool) {
    FIsResidenceHaveAuditDataBool = std::any_of(FItemArray.begin(), FItemArray.end(),
                                                [](const QVariant& item) { return IsResidence(KeyOf(item.toMap())); });
    // A returned business whose page has no residence items of its own still asks for both.
    if (!FIsResidenceHaveAuditDataBool) {
      // Appended items carry IsYes "0", so RequestDictionary treats them as rejected and sends
      // them; correction mode skips the nature filter, so they are shown.
      FItemArray.append(QVariantMap{{"Key", kResidenceFront}, {"IsYes", "0"}});
      FItemArray.append(QVariantMap{{"Key", kResidenceBack}, {"IsYes", "0"}});
    }
  }
  AddItemViewToMainView();
}

// During a correction the insurance and travel tax photos always hold; outside it, travel tax
// drops out only when both flags are nonzero.
bool PhotoMainViewController::Holds(Condition condition) const {
  switch (condition) {
    case Condition::Always: return true;
    case Condition::NotInsured: return FIsInsurance == 0 || FIsAuditBool;
    case Condition::TravelTaxAsked: return !(FIsInsurance != 0 && FIsVehicleTaxFlag != 0) || FIsAuditBool;
    case Condition::IdPlaces: return FIsIdPlacesBool;
    case Condition::HospitalReason: return FApplyReasonIdString == QStringLiteral("身体条件发生变化");
    case Condition::TransportNature: return FTransportNatureString == kYes;
    case Condition::DriverLost: return FDriverLostString == kYes;
  }
  return false;
}

// Returns nullptr for an unknown key, an unmet condition or a nib that fails to load, and the
// caller skips that item.
PhotoItemView* PhotoMainViewController::CreateItemView(const QVariantMap& item) {
  const QString key = KeyOf(item);
  const auto row = std::find_if(PhotoKeys().begin(), PhotoKeys().end(), [&key](const PhotoKey& r) { return r.key == key; });
  if (row == PhotoKeys().end() || !Holds(row->condition)) return nullptr;
  const PhotoMember* member = PhotoMember::ForKey(key);
  PhotoItemView* view = LoadPhotoViewNib(member->className);
  if (!view) return nullptr;
  if (member->HasNature()) {
    const int nature = platform::IntValue(item.value(QStringLiteral("NatureId")));
    // Owner is set before any earlier upload is loaded, since setting it resets the view's loaded
    // flag.
    view->SetMainViewController(this, nature);
    if (auto* caption = platform::ViewWithTag<platform::Label>(view, PhotoItemView::kCaptionTag))
      caption->SetText(nature == 1 ? member->ownCaption : member->agentCaption);
  } else {
    view->SetMainViewController(this);
  }
  // Outside a correction the travel tax view gets the insurance flag to hide its choice and loads
  // nothing earlier.
  if (auto* travelTax = dynamic_cast<TravelTaxImgPhotoView*>(view); travelTax && !FIsAuditBool) {
    travelTax->SetSelectViewHidden(FIsInsurance);
    return view;
  }
  // Residence items this page appended itself have no earlier photo.
  if (!FIsAuditBool || (IsResidence(key) && !FIsResidenceHaveAuditDataBool)) return view;
  // LoadImageWithUrl runs before SetTipString, so the verdict's border and mark apply to the shown
  // upload.
  view->LoadImageWithUrl(platform::TextOf(item.value(QStringLiteral("Value"))));
  view->SetTipString(platform::TextOf(item.value(QStringLiteral("Reason"))), platform::BoolValue(item.value(QStringLiteral("IsYes"))));
  return view;
}

void PhotoMainViewController::AddItemViewToMainView() {
  const auto centre = BusinessControlCenter::Current();
  // Without a control centre the business counts as the user's own, nature 1.
  const int natureId = centre ? centre->FNatureId : 1;
  int y = kFirstY;
  int number = 1;
  for (const QVariant& entry : FItemArray) {
    const QVariantMap item = entry.toMap();
    // Outside a correction only items of the business's nature are shown; a correction shows every
    // item.
    if (!FIsAuditBool && platform::IntValue(item.value(QStringLiteral("NatureId"))) != natureId) continue;
    PhotoItemView* view = CreateItemView(item);
    if (!view) continue;
    view->setGeometry(0, y, view->width(), view->height());
    // Numbers count created views only: if items one and three are shown they read 1、 and 2、.
    if (auto* label = platform::ViewWithTag<platform::Label>(view, PhotoItemView::kNumberTag)) label->SetText(Numbered(number++));
    platform::AddSubview(FMainScrollView_, view);
    view->show();
    FAddViewArray_.append(view);
    shownKeys_.append(KeyOf(item));
    // Two 176-point views put the second at kFirstY+186 and the button at kFirstY+387.
    y += view->height() + 10;
  }
  PlaceNextButton(y + 15);
  const int width = View()->width();
  // One separator fewer than views, centred 5 points under each view but the last, tagged from
  // kSeparatorTagBase so SetMainViewFram can find it again.
  for (int i = 0; i + 1 < FAddViewArray_.size(); ++i) {
    auto* separator = new platform::ImageView(
        QRect(static_cast<int>((width - kSeparatorWidth) * 0.5), FAddViewArray_[i]->y() + FAddViewArray_[i]->height() + 5, kSeparatorWidth, 1));
    separator->SetImage(platform::Image::Named(kSeparatorImage));
    platform::SetTag(separator, kSeparatorTagBase + i);
    platform::AddSubview(FMainScrollView_, separator);
    separator->show();
  }
}

// Restacks the views at their current heights and refreshes FIsContainBool from the travel tax
// view for RequestDictionary.
void PhotoMainViewController::SetMainViewFram() {
  int y = kFirstY;
  int number = 1;
  for (PhotoItemView* view : FAddViewArray_) {
    if (auto* travelTax = dynamic_cast<TravelTaxImgPhotoView*>(view)) FIsContainBool = travelTax->GetIsContainBool();
    view->setGeometry(0, y, view->width(), view->height());
    // A view folded to its choice shows no photo and takes no number.
    if (view->height() > 80) {
      if (auto* label = platform::ViewWithTag<platform::Label>(view, PhotoItemView::kNumberTag)) label->SetText(Numbered(number++));
    }
    y += view->height() + 10;
  }
  PlaceNextButton(y + 15);
  const int width = View()->width();
  for (int i = 0; i + 1 < FAddViewArray_.size(); ++i) {
    // A tag with no separator behind it is skipped.
    if (QWidget* separator = platform::ViewWithTag(FMainScrollView_, kSeparatorTagBase + i))
      separator->setGeometry(static_cast<int>((width - kSeparatorWidth) * 0.5), FAddViewArray_[i]->y() + FAddViewArray_[i]->height() + 5,
                             kSeparatorWidth, 1);
  }
}

void PhotoMainViewController::PlaceNextButton(int y) {
  FNextButton_->setGeometry(FNextButton_->x(), y, FNextButton_->width(), FNextButton_->height());
  // The content height covers the button plus a 15-point bottom margin.
  FMainScrollView_->SetContentSize(QSize(0, y + FNextButton_->height() + 15));
}

PhotoItemView* PhotoMainViewController::ViewForKey(const QString& key) const {
  const qsizetype index = shownKeys_.indexOf(key);
  // Valid because shownKeys_ and FAddViewArray_ are appended together.
  return index < 0 ? nullptr : FAddViewArray_.at(index);
}

// Stops at the first view failing ImageIsLoad, which has already shown its message; null images
// and a travel tax view with FIsContainBool are left out, and a later view with the same sent key
// replaces an earlier one.
std::optional<QVariantMap> PhotoMainViewController::RequestDictionary() {
  QVariantMap gathered;
  for (qsizetype i = 0; i < FAddViewArray_.size(); ++i) {
    PhotoItemView* view = FAddViewArray_.at(i);
    if (!view->ImageIsLoad()) return std::nullopt;
    const QImage image = view->GetImage();
    if (image.isNull()) continue;
    if (dynamic_cast<TravelTaxImgPhotoView*>(view) && FIsContainBool) continue;
    const QString key = shownKeys_.at(i);
    const auto row = std::find_if(PhotoKeys().begin(), PhotoKeys().end(), [&key](const PhotoKey& r) { return r.key == key; });
    gathered.insert(row->gatheredKey, image);
  }
  // Outside a correction everything gathered is sent.
  if (!FIsAuditBool) return gathered;
  // A correction sends the rejected photos only; one whose view is no longer shown has nothing
  // gathered and is left out.
  QVariantMap request;
  for (const QVariant& entry : FItemArray) {
    const QVariantMap item = entry.toMap();
    // Items with a nonzero IsYes were approved and are not sent again.
    if (platform::IntValue(item.value(QStringLiteral("IsYes"))) != 0) continue;
    const QString key = KeyOf(item);
    // Residence photos are left out when the business has no id places.
    if (IsResidence(key) && !FIsIdPlacesBool) continue;
    const auto row = std::find_if(PhotoKeys().begin(), PhotoKeys().end(), [&key](const PhotoKey& r) { return r.key == key; });
    if (row == PhotoKeys().end() || !gathered.contains(row->gatheredKey)) continue;
    request.insert(row->gatheredKey, gathered.value(row->gatheredKey));
  }
  return request;
}

void PhotoMainViewController::NextButton() {
  const std::optional<QVariantMap> request = RequestDictionary();
  if (!request) return;
  // Without a control centre the gathered request is dropped.
  if (auto centre = BusinessControlCenter::Current()) centre->StarGetNextBusinessConfig(*request, FStep);
}
