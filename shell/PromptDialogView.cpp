/*
 * Builds the fixed 270 by 250 prompt dialog. Its picture, title, message and two button titles all
 * come from one row of kKinds, chosen by prompt type. Create checks the type before calling the
 * private constructor, so the constructor can rely on the row existing. The buttons are found
 * again by their tags, while the title and message labels are kept in fields so their texts can be
 * read back.
 */
#include "shell/PromptDialogView.h"

#include <iterator>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/PublicFunction.h"

namespace {

// One row per prompt type: a nib name used only through NibNameOfType, a picture resource name,
// and the five texts.
struct PromptKind {
  const char* nib;
  const char* picture;
  const char* title;
  const char* message;
  const char* closeTitle;
  const char* actTitle;
};

// Indexed by prompt type.
const PromptKind kKinds[] = {
    {"BindingSuccessView", "prompt_success", "提交成功", "您提交的信息已收到，我们将尽快办理，请留意处理结果。", "关闭", "返回首页"},
    {"WarningDialogBox", "prompt_warning", "温馨提示", "当前操作未能完成，请返回首页后重试。", "关闭", "返回首页"},
    {"LoginPromptView", "prompt_login", "您还没有登录", "该功能需要登录后使用，请先登录。", "取消", "立即登录"},
    {"InspectionSuccessView", "prompt_success", "提交成功", "您的机动车检验申请已提交，请留意审核结果。", "关闭", "返回首页"},
    {"EnvironmentalSuccessView", "prompt_success", "提交成功", "您的环保标志申请已提交，请留意审核结果。", "关闭", "返回首页"},
    {"PersonalInformationBindingSuccess", "prompt_success", "提交成功", "您的个人信息已提交，我们将尽快审核，请留意审核结果。", "关闭",
     "返回首页"},
};

// Dialog size. All positions below are computed from these numbers.
constexpr int kWidth = 270;
constexpr int kHeight = 250;
constexpr int kPadding = 20;
constexpr int kButtonHeight = 44;

// The bound comes from the table's size, so adding a row to kKinds makes one more type valid
// without any other change.
const PromptKind* KindOf(int type) {
  if (type < 0 || type >= static_cast<int>(std::size(kKinds))) return nullptr;
  return &kKinds[type];
}

}  // namespace

PromptDialogView* PromptDialogView::Create(int type) {
  // For an unknown type no view is made.
  return KindOf(type) ? new PromptDialogView(type) : nullptr;
}

QString PromptDialogView::NibNameOfType(int type) {
  const PromptKind* kind = KindOf(type);
  return kind ? AppDelegate::GetxibFileNameWithName(QString::fromUtf8(kind->nib)) : QString();
}

PromptDialogView::PromptDialogView(int type) : platform::View(QRect(0, 0, kWidth, kHeight)), type_(type) {
  // KindOf cannot be null here, because only Create calls this constructor and only for a known
  // type.
  const PromptKind& kind = *KindOf(type);
  setObjectName(NibNameOfType(type));
  platform::SetBackgroundColor(this, Qt::white);
  platform::SetCornerRadius(this, 10);

  // The 56-point picture is centred: (270 - 56) / 2 = 107, and it spans y 22 to 78, above the
  // title at 90.
  auto* picture = new platform::ImageView(QRect((kWidth - 56) / 2, 22, 56, 56), this);
  picture->SetContentMode(platform::ContentMode::ScaleAspectFit);
  picture->SetImage(platform::Image::Named(QString::fromUtf8(kind.picture)));

  // Both labels span 270 - 2 * 20 = 230 points. The message runs from 118 to 182, above the
  // buttons.
  auto* title = title_ = new platform::Label(QRect(kPadding, 90, kWidth - 2 * kPadding, 26), this);
  title->SetFont(platform::BoldSystemFont(17));
  title->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#2B3440")));
  title->SetTextAlignment(Qt::AlignHCenter);
  title->SetText(QString::fromUtf8(kind.title));

  auto* message = message_ = new platform::Label(QRect(kPadding, 118, kWidth - 2 * kPadding, 64), this);
  message->SetFont(platform::SystemFont(14));
  message->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#5D646E")));
  message->SetTextAlignment(Qt::AlignHCenter);
  message->SetNumberOfLines(0);
  message->SetText(QString::fromUtf8(kind.message));

  // buttonY is 250 - 44 - 14 = 192, and buttonWidth is (270 - 40 - 12) / 2 = 109. Close sits at x
  // 20 and act at 270 - 20 - 109 = 141, which leaves a 12-point gap between them.
  const int buttonY = kHeight - kButtonHeight - 14;
  const int buttonWidth = (kWidth - 2 * kPadding - 12) / 2;
  auto* close = new platform::Button(QRect(kPadding, buttonY, buttonWidth, kButtonHeight), this);
  // The tag is how CloseButton finds this button later, since no field keeps it.
  platform::SetTag(close, kCloseButtonTag);
  close->SetTitle(QString::fromUtf8(kind.closeTitle));
  close->SetTitleColor(PublicFunction::GetColorWithString(QStringLiteral("#5D646E")));
  close->SetTitleFont(platform::SystemFont(16));
  platform::SetBackgroundColor(close, PublicFunction::GetColorWithString(QStringLiteral("#EEF1F5")));
  platform::SetCornerRadius(close, 6);

  auto* act = new platform::Button(QRect(kWidth - kPadding - buttonWidth, buttonY, buttonWidth, kButtonHeight), this);
  platform::SetTag(act, kActButtonTag);
  act->SetTitle(QString::fromUtf8(kind.actTitle));
  act->SetTitleColor(Qt::white);
  act->SetTitleFont(platform::BoldSystemFont(16));
  platform::SetBackgroundColor(act, PublicFunction::GetColorWithString(QStringLiteral("#FE5000")));
  platform::SetCornerRadius(act, 6);
  // This comes last, after both buttons exist, because both are handed over to the key holder.
  platform::ModalKeys::Hold(this, {close, act}, close);
}

// title_ and message_ are set in the constructor, and Create returns no dialog without them.
QString PromptDialogView::Title() const { return title_->Text(); }

QString PromptDialogView::Message() const { return message_->Text(); }

platform::Button* PromptDialogView::CloseButton() const {
  // The const_cast exists because ViewWithTag takes a non-const view. Only a lookup happens.
  return platform::ViewWithTag<platform::Button>(const_cast<PromptDialogView*>(this), kCloseButtonTag);
}

platform::Button* PromptDialogView::ActButton() const {
  return platform::ViewWithTag<platform::Button>(const_cast<PromptDialogView*>(this), kActButtonTag);
}
