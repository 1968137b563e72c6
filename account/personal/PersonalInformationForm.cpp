/*
 * Builds the personal-information form from platform views and lays out its three stacked parts.
 * Build creates every view at fixed coordinates on a column 320 wide, moving a running top down
 * row by row. Examined rows get a mark view behind the field and a hidden red note below it;
 * choice rows get a button laid over a disabled field. Only UnfoldButton positions FOtherView and
 * FNextButtonView, sizes FMainView and adds it to the scroll view, so it must run once after Build
 * before the form appears.
 */
#include "account/personal/PersonalInformationForm.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "shell/PublicFunction.h"
#include "shell/ResourceList.h"

namespace {

// Fields start at x 100 and are 200 wide, ending 20 short of the 320 width. An examined row takes
// 44 plus 18 for its note, while a plain row takes 44.
constexpr int kWidth = 320;
constexpr int kFieldLeft = 100;
constexpr int kFieldWidth = 200;
constexpr int kRowHeight = 44;
constexpr int kNoteHeight = 18;

QColor Ink() { return PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")); }

// Captions sit at x 15 and are 82 wide, so they end at 97, just left of the fields.
platform::Label* Caption(QWidget* parent, int top, const QString& text, int height = kRowHeight) {
  auto* label = new platform::Label(QRect(15, top, 82, height), parent);
  label->SetFont(platform::SystemFont(15));
  label->SetTextColor(Ink());
  label->SetText(text);
  return label;
}

platform::TextField* Field(QWidget* parent, int top, const QString& placeholder) {
  // The white rounded box reaches 4 beyond the field on each side. It is created first, so it lies
  // behind the field, and it takes no touches.
  auto* box = new platform::View(QRect(kFieldLeft - 4, top + 4, kFieldWidth + 8, kRowHeight - 8), parent);
  platform::SetBackgroundColor(box, Qt::white);
  platform::SetCornerRadius(box, 4);
  platform::SetUserInteractionEnabled(box, false);
  auto* field = new platform::TextField(QRect(kFieldLeft, top + 6, kFieldWidth, kRowHeight - 12), parent);
  field->SetFont(platform::SystemFont(15));
  field->SetPlaceholder(placeholder);
  return field;
}

platform::ImageView* MarkView(QWidget* parent, const QRect& frame) {
  auto* mark = new platform::ImageView(frame, parent);
  // The mark takes no touches, so taps reach the field that is created above it.
  platform::SetUserInteractionEnabled(mark, false);
  return mark;
}

platform::Label* NoteLabel(QWidget* parent, int top) {
  auto* note = new platform::Label(QRect(kFieldLeft, top, kFieldWidth, kNoteHeight), parent);
  note->SetFont(platform::SystemFont(12));
  note->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#e60012")));
  // Hidden until the input screen shows a rejected group's note in it.
  note->setVisible(false);
  return note;
}

// A field that opens a choice list: the button lies over the field.
platform::Button* ChoiceButton(QWidget* parent, platform::TextField* field) {
  // The field itself takes no touches and is marked as chosen. The button copies its geometry and
  // lies on top, so a tap opens the list instead of editing the text.
  platform::SetUserInteractionEnabled(field, false);
  field->SetChosen(true);
  auto* button = new platform::Button(field->geometry(), parent);
  auto* arrow = new platform::Label(QRect(field->width() - 18, 0, 16, field->height()), button);
  arrow->SetText(QStringLiteral("▾"));
  arrow->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#9fa0a0")));
  return button;
}

}  // namespace

QStringList PersonalInformationForm::CredentialsNames() { return ResourceList::Texts(QStringLiteral("Credentials")); }

QString PersonalInformationForm::CredentialsName(int type) {
  const QStringList names = CredentialsNames();
  if (names.isEmpty()) return QString();
  // An empty list gives an empty string. Otherwise types outside 1 to size, including the default
  // 0, give the first name; for example, with two names, type 2 gives the second and type 3 the
  // first.
  return type >= 1 && type <= names.size() ? names.at(type - 1) : names.first();
}

void PersonalInformationForm::Build(platform::ScrollView* scrollView, const QString& nextTitle) {
  FScrollView = scrollView;
  // FMainView is created without a parent; it only enters the scroll view in UnfoldButton.
  FMainView = new platform::View(QRect(0, 0, kWidth, 10));
  platform::SetBackgroundColor(FMainView, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));

  FRequiredInfoView = new platform::View(QRect(0, 0, kWidth, 10), FMainView);
  int top = 8;
  // The mark is created before the caption and field so the field lies above it, and the row then
  // advances by 44 + 18 = 62.
  auto examinedRow = [&](const QString& caption, const QString& placeholder, platform::TextField*& field,
                         platform::ImageView*& mark, platform::Label*& note) {
    mark = MarkView(FRequiredInfoView, QRect(kFieldLeft - 6, top + 2, kFieldWidth + 12, kRowHeight - 4));
    Caption(FRequiredInfoView, top, caption);
    field = Field(FRequiredInfoView, top, placeholder);
    note = NoteLabel(FRequiredInfoView, top + kRowHeight - 2);
    top += kRowHeight + kNoteHeight;
  };
  auto plainRow = [&](const QString& caption, const QString& placeholder) {
    Caption(FRequiredInfoView, top, caption);
    platform::TextField* field = Field(FRequiredInfoView, top, placeholder);
    top += kRowHeight;
    return field;
  };
  examinedRow(QStringLiteral("姓名"), QStringLiteral("与证件一致的姓名"), FNameTextField, FNameImageView, FNameErrorMessagesLabel);
  // The type row has no mark or note because it belongs to the IsNationalId group, whose mark and
  // note sit on the number row.
  FCredentialsTypeTextField = plainRow(QStringLiteral("证件类型"), QString());
  FCredentialsTypeButton = ChoiceButton(FRequiredInfoView, FCredentialsTypeTextField);
  examinedRow(QStringLiteral("证件号码"), QStringLiteral("请输入证件号码"), FCredentialsNumberTextField,
              FCredentialsNumberImageView, FCredentialsNumberErrorMessagesLabel);
  examinedRow(QStringLiteral("手机号码"), QStringLiteral("请输入手机号码"), FPhoneTextField, FPhoneImageView, FPhoneErrorMessagesLabel);
  FProvincesTextField = plainRow(QStringLiteral("省份"), QStringLiteral("请选择省份"));
  FProvincesButton = ChoiceButton(FRequiredInfoView, FProvincesTextField);
  FCityTextField = plainRow(QStringLiteral("城市"), QStringLiteral("请选择城市"));
  FCityButton = ChoiceButton(FRequiredInfoView, FCityTextField);

  // The address row is taller: the mark is 66 high and the text view 58, and the row advances 70
  // before its note.
  FAddressImageView = MarkView(FRequiredInfoView, QRect(kFieldLeft - 6, top + 2, kFieldWidth + 12, 66));
  Caption(FRequiredInfoView, top, QStringLiteral("联系地址"));
  auto* addressBox = new platform::View(QRect(kFieldLeft - 4, top + 4, kFieldWidth + 8, 62), FRequiredInfoView);
  platform::SetBackgroundColor(addressBox, Qt::white);
  platform::SetCornerRadius(addressBox, 4);
  platform::SetUserInteractionEnabled(addressBox, false);
  FAddressTextView = new platform::TextView(QRect(kFieldLeft, top + 6, kFieldWidth, 58), FRequiredInfoView);
  FAddressTextView->setFont(platform::SystemFont(15));
  top += 70;
  FAddresMessagesLabel = NoteLabel(FRequiredInfoView, top);
  top += kNoteHeight;

  // The label and a full-width button share one strip 36 high. The button is created later, so it
  // lies over the label and takes the taps.
  FUnfolLabel = new platform::Label(QRect(15, top, 200, 36), FRequiredInfoView);
  FUnfolLabel->SetFont(platform::SystemFont(14));
  FUnfolLabel->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  FUnfolButton = new platform::Button(QRect(0, top, kWidth, 36), FRequiredInfoView);
  top += 40;
  // The required part reaches its final height here: 8 + 62 + 44 + 62 + 62 + 44 + 44 + 70 + 18 +
  // 40 = 454.
  FRequiredInfoView->resize(kWidth, top);

  FOtherView = new platform::View(QRect(0, top, kWidth, 10), FMainView);
  int other = 0;
  const std::pair<const char*, platform::TextField* PersonalInformationForm::*> optional[] = {
      {"紧急联系人", &PersonalInformationForm::FUrgentNameTextField},
      {"联系人电话", &PersonalInformationForm::FUrgentPhoneTextField},
      {"与本人关系", &PersonalInformationForm::FUrgentRelationsTextField},
      {"血型", &PersonalInformationForm::FUrgentBloodTypeTextField},
  };
  // Each optional field is stored through a member pointer. The four rows advance 44 each with no
  // notes, and 6 is added at the bottom, giving a height of 182.
  for (const auto& [caption, member] : optional) {
    Caption(FOtherView, other, QString::fromUtf8(caption));
    this->*member = Field(FOtherView, other, QStringLiteral("选填"));
    other += kRowHeight;
  }
  FOtherView->resize(kWidth, other + 6);

  // Placed at 0 for now; UnfoldButton moves it below whichever parts are visible.
  FNextButtonView = new platform::View(QRect(0, 0, kWidth, 70), FMainView);
  // With an empty title the part keeps its 70 height but has no button, and FNextButton stays
  // null.
  if (!nextTitle.isEmpty()) {
    FNextButton = new platform::Button(QRect(20, 14, 280, 42), FNextButtonView);
    platform::SetBackgroundColor(FNextButton, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
    platform::SetCornerRadius(FNextButton, 4);
    FNextButton->SetTitle(nextTitle);
    FNextButton->SetTitleColor(Qt::white);
    FNextButton->SetTitleFont(platform::SystemFont(18));
  }
}

bool PersonalInformationForm::UnfoldButton() {
  // IsUnfoldBool is read before it flips, so true means unfold now and the next call folds. After
  // Build it is false, so a first call folds and leaves it true. The label and arrow then offer
  // the opposite action.
  const bool unfold = IsUnfoldBool;
  IsUnfoldBool = !unfold;
  FUnfolLabel->SetText(unfold ? QStringLiteral("点击折叠") : QStringLiteral("点击展开"));
  // The arrow is created on the first call and found again afterwards by tag 901, so repeated
  // toggles reuse one view.
  auto* arrow = platform::ViewWithTag(FRequiredInfoView, 901);
  if (!arrow) {
    arrow = new platform::ImageView(QRect(kWidth - 50, FUnfolButton->y() + 6, 40, 24), FRequiredInfoView);
    platform::SetTag(arrow, 901);
  }
  static_cast<platform::ImageView*>(arrow)->SetImage(platform::Image::Named(
      unfold ? QStringLiteral("业务办理-按钮背景-点击折叠") : QStringLiteral("业务办理-按钮背景-点击展开")));
  // Heights stack from the required part: unfolded gives 454 + 182 + 70 = 706, and folded gives
  // 454 + 70 = 524.
  int height = FRequiredInfoView->height();
  FOtherView->setVisible(unfold);
  if (unfold) {
    FOtherView->move(0, height);
    height += FOtherView->height();
  }
  FNextButtonView->move(0, height);
  height += FNextButtonView->height();
  FMainView->setGeometry(0, 0, FMainView->width(), height);
  // The content size follows FMainView on every toggle, and the AddSubview call is also what first
  // places FMainView in the scroll view.
  FScrollView->SetContentSize(FMainView->size());
  platform::AddSubview(FScrollView, FMainView);
  return unfold;
}
