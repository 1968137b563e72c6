#include "business/MyBusinessViewCell.h"

#include <QList>

#include "business/BusinessSections.h"
#include "shell/MyBusinessButton.h"
#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"

namespace {

const QColor kTextColour(0x30, 0x3c, 0x4c);
const QColor kBlue(0x3c, 0xa3, 0xf7);
const QColor kOrange(0xe9, 0x55, 0x13);

struct ButtonLook {
  QRect frame;
  const char* title;
  QColor colour;
};
// By Type: where each button sits in the strip before a state moves it.
const ButtonLook kButtons[MyBusinessViewCell::kButtonCount] = {
    {QRect(10, 10, 84, 30), "去支付", kOrange},     {QRect(102, 10, 84, 30), "撤销业务", kBlue},
    {QRect(194, 10, 84, 30), "查看详情", kBlue},    {QRect(102, 10, 84, 30), "前往修改", kOrange},
    {QRect(10, 10, 84, 30), "快递单号", kOrange},
};

// What a state offers: the button shown, and the button that takes another's frame.
struct StateButtons {
  int state;
  bool needsPostWay2;  // state 4 offers the courier number only for "PostWay" 2
  int shown;
  int moved;      // -1: nothing moves
  int frameFrom;  // whose nib frame it takes
};
const StateButtons kStateButtons[] = {
    {3, false, MyBusinessViewCell::kPay, MyBusinessViewCell::kPay, MyBusinessViewCell::kBackHandle},
    {6, false, MyBusinessViewCell::kEdit, MyBusinessViewCell::kBackHandle, MyBusinessViewCell::kPay},
    {9, false, MyBusinessViewCell::kEdit, MyBusinessViewCell::kBackHandle, MyBusinessViewCell::kPay},
    {13, false, MyBusinessViewCell::kBackHandle, -1, -1},
    {4, true, MyBusinessViewCell::kExpressNumber, MyBusinessViewCell::kExpressNumber, MyBusinessViewCell::kBackHandle},
};

const StateButtons* RuleFor(const QVariantMap& record) {
  const int state = platform::IntValue(record.value(QStringLiteral("StateId")));
  const QVariant postWay = record.value(QStringLiteral("PostWay"));
  const bool postWay2 = postWay.isValid() && !platform::IsNull(postWay) && platform::IntValue(postWay) == 2;
  for (const StateButtons& rule : kStateButtons) {
    if (rule.state == state && (!rule.needsPostWay2 || postWay2)) return &rule;
  }
  return nullptr;
}

}  // namespace

MyBusinessViewCell::MyBusinessViewCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, QStringLiteral("MyBusinessCell")) {
  resize(320, 110);
  SetSelectionStyle(platform::TableViewCellSelectionStyle::None);
  platform::SetBackgroundColor(this, Qt::white);
  QWidget* content = ContentView();
  FTipLabel = new platform::Label(QRect(20, 15, 170, 30), content);
  FTipLabel->SetFont(platform::BoldSystemFont(16));
  FTimeLabel = new platform::Label(QRect(160, 15, 140, 30), content);
  FTimeLabel->SetFont(platform::SystemFont(12));
  FTimeLabel->SetTextAlignment(Qt::AlignRight);
  auto* rule = new platform::View(QRect(20, 52, 280, 1), content);
  platform::SetBackgroundColor(rule, QColor(0xe3, 0xe6, 0xea));
  FItemView = new platform::View(QRect(20, 60, 280, 0), content);
  FButtonView = new platform::View(QRect(20, 60, 280, 50), content);
  for (int type = 0; type < kButtonCount; ++type) {
    auto* button = new MyBusinessButton(kButtons[type].frame, FButtonView);
    button->SetTitle(QString::fromUtf8(kButtons[type].title));
    button->SetTitleColor(kButtons[type].colour);
    button->SetTitleFont(platform::SystemFont(14));
    platform::SetBorder(button, 1, kButtons[type].colour);
    platform::SetCornerRadius(button, 4);
    button->Type = type;
    buttons_[static_cast<std::size_t>(type)] = button;
  }
  FPaymentButton = buttons_[kPay];
  FBackHandleButton = buttons_[kBackHandle];
  FDetailsButton = buttons_[kDetails];
  FEidtButton = buttons_[kEdit];
  FEidtExpressNumberButton = buttons_[kExpressNumber];
  auto* gap = new platform::View(QRect(0, 0, 320, 10), content);
  platform::SetBackgroundColor(gap, QColor(0xf2, 0xf4, 0xf6));
  gap->setObjectName(QStringLiteral("gap"));
}

QRect MyBusinessViewCell::NibFrame(int type) { return kButtons[type].frame; }

int MyBusinessViewCell::OfferedButton(const QVariantMap& record) {
  const StateButtons* rule = RuleFor(record);
  return rule ? rule->shown : -1;
}

int MyBusinessViewCell::HeightFor(const QVariantMap& record) {
  return 30 * static_cast<int>(record.value(QStringLiteral("UserBusinessInfos")).toList().size()) + 110;
}

void MyBusinessViewCell::SetMyBusinessData(const QVariantMap& record, int index) {
  const int stateId = platform::IntValue(record.value(QStringLiteral("StateId")));
  const StateButtons* rule = RuleFor(record);
  for (int type = 0; type < kButtonCount; ++type) {
    MyBusinessButton* button = buttons_[static_cast<std::size_t>(type)];
    button->Index = index;
    button->Type = type;
    button->setGeometry(kButtons[type].frame);
    // The details button is always there.
    if (type != kDetails) button->SetHidden(!rule || rule->shown != type);
  }
  if (rule && rule->moved >= 0) buttons_[static_cast<std::size_t>(rule->moved)]->setGeometry(kButtons[rule->frameFrom].frame);

  FTimeLabel->SetText(platform::TextOf(record.value(QStringLiteral("CreateTime"))));
  FTimeLabel->SetTextColor(kTextColour);
  FTipLabel->SetText(platform::TextOf(record.value(QStringLiteral("ParentTypeName"))));
  FTipLabel->SetTextColor(kTextColour);

  const QVariantList infos = record.value(QStringLiteral("UserBusinessInfos")).toList();
  const int n = static_cast<int>(infos.size());
  resize(width(), 30 * n + 110);
  ContentView()->resize(width(), height());
  if (QWidget* gap = ContentView()->findChild<QWidget*>(QStringLiteral("gap"))) gap->move(0, height() - 10);
  FItemView->setGeometry(20, 60, 280, 30 * n);
  FButtonView->setGeometry(20, 30 * n + 60, 280, 50);
  for (QWidget* old : FItemView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) platform::RemoveFromSuperview(old);
  for (int i = 0; i < n; ++i) {
    const QVariantMap info = infos[i].toMap();
    const QString contentText = platform::TextOf(info.value(QStringLiteral("Content")));
    QWidget* row = BusinessSections::NewRow(FItemView, platform::TextOf(info.value(QStringLiteral("Title"))), contentText);
    row->setGeometry(0, 30 * i, 280, 30);
    if (const auto colour = BusinessSections::ListContentColour(contentText, stateId))
      platform::ViewWithTag<platform::Label>(row, BusinessSections::kContentTag)->SetTextColor(*colour);
    if (i == n - 1) BusinessSections::HideSeparator(row);
  }
}
