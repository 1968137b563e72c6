/*
 * Builds the pick-up address field on the shared delivery-address base. It decides door pick-up or
 * self-send from the home province, home city and district list, and shows the notice as soon as a
 * chosen part falls outside. It collapses to zero height or restores its frame when the
 * application-reason and licence-lost answers change. The district list exists only after the
 * first show, and Collapse saves the frame that Expand brings back.
 */
#include "fields/SendAddressEidtView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

const QString SendAddressEidtView::kHomeProvince = QStringLiteral("Tirranel");
const QString SendAddressEidtView::kHomeCity = QStringLiteral("Veskor");

namespace {

// Equal only when both are given: an absent answer never matches.
bool SameAnswer(const QString& a, const QString& b) { return !a.isNull() && !b.isNull() && a == b; }

// A null reason, or one that contains this character, collapses the field.
bool ReasonCollapses(const QString& reason) { return reason.isNull() || reason.contains(QStringLiteral("整")); }

}  // namespace

SendAddressEidtView::SendAddressEidtView(QWidget* parent)
    : DeliveryAddressView({"收件地址", "收件地址不能为空", "请修改收件地址内容"}, {{30, 31, 9}, 120, true}, parent),
      autonomousView_(new platform::View(QRect(0, 0, 320, 44), this)) {
  setObjectName(QStringLiteral("SendAddress"));
  auto* way = new platform::Label(QRect(100, 0, 190, 44), autonomousView_);
  way->SetText(QStringLiteral("自行寄送材料至车管所"));
  way->SetFont(platform::SystemFont(13));
  // The row stays hidden until SetTipString is given a post way other than 1.
  autonomousView_->hide();
}

void SendAddressEidtView::LayOutPickUpAreas() {
  // The districts of the home city served at the door.
  FPickUpAreaArray = QStringList{QStringLiteral("枫原区"), QStringLiteral("石苑区"), QStringLiteral("松屏区"),
                                 QStringLiteral("新桐区"), QStringLiteral("岚溪区"), QStringLiteral("澜桥区")};
}

// The district list is made when the view is first laid out on screen, as its choice rules
// expect: a stored address set before that meets no list.
void SendAddressEidtView::showEvent(QShowEvent* event) {
  LayOutPickUpAreas();
  DeliveryAddressView::showEvent(event);
}

bool SendAddressEidtView::CanPickUpItemInArea(const QString& county) const {
  // Before the first show there is no list, so any district counts as served.
  if (!FPickUpAreaArray) return true;
  return FPickUpAreaArray->contains(county);
}

int SendAddressEidtView::GetPostWay() {
  // Starts at 2 and becomes 1 only when all three parts match; for example, the home province and
  // city with "枫原区" give 1, but a district outside the list gives 2.
  FPostWay = 2;
  if (AnsweredPart(0) == kHomeProvince && AnsweredPart(1) == kHomeCity && CanPickUpItemInArea(AnsweredPart(2)))
    FPostWay = 1;
  return FPostWay;
}

QString SendAddressEidtView::GetShowTipMessage() {
  return QStringLiteral(
      "尊敬的用户，您好！\r\n"
      "您的业务地址不在Veskor市城区范围内，根据邮政公司的业务规定，无法上门收取材料。"
      "请您自行选择快递公司，将办理业务所需的材料寄送至车管所，谢谢！\r\n"
      "邮寄地址：\r\n"
      "1.收件人：Veskor市车辆管理所业务受理窗口\r\n"
      "2.联系电话：0990-86640001\r\n"
      "3.邮寄地址：Veskor枫原区檀青路二段18号");
}

void SendAddressEidtView::ShowNotice() {
  // With no owner, no notice is shown.
  if (auto* owner = Owner()) owner->SetMessage(GetShowTipMessage());
}

void SendAddressEidtView::ProvinceChosen() {
  // Each handler checks only the parts answered so far, so the notice comes at the first part that
  // leaves the home area.
  if (FProvinceTextField()->Text() != kHomeProvince) ShowNotice();
}

void SendAddressEidtView::CityChosen() {
  if (FProvinceTextField()->Text() == kHomeProvince && FCityTextField()->Text() != kHomeCity) ShowNotice();
}

void SendAddressEidtView::AreaChosen() {
  if (FProvinceTextField()->Text() == kHomeProvince && FCityTextField()->Text() == kHomeCity &&
      !CanPickUpItemInArea(FAreaTextField()->Text()))
    ShowNotice();
}

bool SendAddressEidtView::CheckSpecification() {
  // A collapsed field passes without checks.
  if (IsCollapsed()) return true;
  if (FIsOtherAddressBool && StreetText().isEmpty())
    return Fail(QString::fromUtf8(texts().emptyMessage), 2, FAddressTextView());
  // FPostWay is the value from the last GetPostWay or SetTipString call; the field holds 0 until
  // one of them runs.
  if (FIsNeedEidt && FPostWay == 1 && AllEqualStored())
    return Fail(QString::fromUtf8(texts().changeMessage), 2, FAddressTextView());
  return true;
}

void SendAddressEidtView::SetTipString(const QString& note, bool approved, int postWay) {
  // The post way is stored before the base call, so a later CheckSpecification sees it.
  FPostWay = postWay;
  DeliveryAddressView::SetTipString(note, approved);
  if (postWay != 1) {
    CaptionLabel()->hide();
    FOtherAddressView()->hide();
    autonomousView_->show();
    // The height is cut to end at the bottom of the self-send row, dropping the hidden caption and
    // address area.
    resize(width(), autonomousView_->y() + autonomousView_->height());
  }
  if (!approved) {
    // The pick-up address grows to hold its note.
    MoveNoteTo(height());
    resize(width(), height() + NoteFrame().height());
  }
}

void SendAddressEidtView::DidEndEditing(platform::TextView* view) {
  DeliveryAddressView::DidEndEditing(view);
  if (FIsNeedEidt) RefreshAuditMark();
}

void SendAddressEidtView::Collapse() {
  // Returning on an already-collapsed view keeps the saved frame from being overwritten by a zero
  // one.
  if (height() <= 0) return;
  FLastFram = geometry();
  setGeometry(0, 0, width(), 0);
  hide();
}

void SendAddressEidtView::Expand() {
  // InitCheckHiddenView hides without saving a frame, so an Expand with no earlier Collapse
  // restores FLastFram as it stands.
  if (!isHidden()) return;
  show();
  setGeometry(FLastFram);
}

void SendAddressEidtView::SetHiddenWithApplyReasonIdString(const QString& reason) {
  // FLastContent is shared by both one-argument setters, so each compares with whichever answer
  // came last; a null answer never matches and always reruns.
  if (SameAnswer(reason, FLastContent)) return;
  if (ReasonCollapses(reason))
    Collapse();
  else
    Expand();
  AskForRelayout();
  FLastContent = reason;
}

void SendAddressEidtView::SetHiddenWithDriverLostString(const QString& answer) {
  if (SameAnswer(answer, FLastContent)) return;
  if (answer == QStringLiteral("是"))
    Collapse();
  else
    Expand();
  AskForRelayout();
  FLastContent = answer;
}

void SendAddressEidtView::SetHiddenWithApplyReasonIdString(const QString& reason, const QString& driverLost) {
  if (SameAnswer(reason, FApplyReasonIdString) && SameAnswer(driverLost, FDriverLostString)) return;
  // The field collapses only when both hold: the licence-lost answer is "是" and the reason
  // collapses.
  if (driverLost == QStringLiteral("是") && ReasonCollapses(reason))
    Collapse();
  else
    Expand();
  AskForRelayout();
  // The pair is kept apart from FLastContent, so this overload does not affect the one-argument
  // setters' repeat check.
  FApplyReasonIdString = reason;
  FDriverLostString = driverLost;
}

void SendAddressEidtView::InitCheckHiddenView() {
  // Zero height makes IsCollapsed true, so CheckSpecification passes until an Expand.
  hide();
  setGeometry(0, 0, 0, 0);
  AskForRelayout();
}
