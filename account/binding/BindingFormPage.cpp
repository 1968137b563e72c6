/*
 * Provides what the licence and vehicle data pages share. A subclass calls MakeForm, then places
 * its rows on MainView with the Add helpers. AddNextButton comes last because it sets MainView's
 * height, which viewDidLoad copies into the scroll view's content size. viewDidLoad also adds the
 * tap recognizer and creates the hidden pull-down list on top of the content. ShowList and
 * FadeOutList show and dismiss that list, and any tap on the form hides it. The next button
 * validates through RunChecks, correction pages mark their groups with ShowExamination, and static
 * helpers read stored rows and dates.
 */
#include "account/binding/BindingFormPage.h"

#include <QDateTime>
#include <QPointer>

#include "platform/core/RunLoop.h"
#include "platform/core/Values.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/WebImageLoader.h"

namespace {

constexpr int kWidth = 320;
constexpr int kKeyboardHeight = 216;
// A rejected group's note is right-aligned in a 153 by 15 strip that ends at x 293, directly above
// its mark.
constexpr int kNoteLeft = 140;
constexpr int kNoteWidth = 153;
constexpr int kNoteHeight = 15;

QColor Ink() { return PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")); }

}  // namespace

BindingFormPage::BindingFormPage(const QString& nibName, QString title, QSize listSize)
    : platform::ViewController(nibName), title_(std::move(title)), listSize_(listSize) {}

void BindingFormPage::MakeForm() {
  ScrollView = new platform::ScrollView(QRect(0, 0, kWidth, 455));
  platform::SetBackgroundColor(ScrollView, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(ScrollView);
  MainView = new platform::View(QRect(0, 0, kWidth, 10));
}

platform::Label* BindingFormPage::AddCaption(int top, int height, const QString& text) {
  auto* caption = new platform::Label(QRect(15, top, 86, height), MainView);
  // Long captions ("车辆识别代号", "有效起始日期") shrink to stay clear of the field.
  caption->SetFont(platform::SystemFont(text.size() > 5 ? 14 : 15));
  caption->SetTextColor(Ink());
  caption->SetText(text);
  return caption;
}

platform::TextField* BindingFormPage::AddField(const QRect& frame, const QString& placeholder) {
  // The box reaches 4 points past the field on each side and 2 above and below. It takes no
  // touches, so taps reach the field.
  auto* box = new platform::View(frame.adjusted(-4, -2, 4, 2), MainView);
  platform::SetBackgroundColor(box, Qt::white);
  platform::SetCornerRadius(box, 4);
  platform::SetUserInteractionEnabled(box, false);
  auto* field = new platform::TextField(frame, MainView);
  field->SetFont(platform::SystemFont(15));
  field->SetPlaceholder(placeholder);
  field->SetDelegate(this);
  return field;
}

platform::Button* BindingFormPage::AddChoiceButton(platform::TextField* field) {
  // The field takes no touches, so taps reach the button laid exactly over it.
  platform::SetUserInteractionEnabled(field, false);
  field->SetChosen(true);
  auto* button = new platform::Button(field->geometry(), MainView);
  auto* arrow = new platform::Label(QRect(field->width() - 16, 0, 14, field->height()), button);
  arrow->SetText(QStringLiteral("▾"));
  arrow->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#9fa0a0")));
  return button;
}

platform::ImageView* BindingFormPage::AddMark(const QRect& frame) {
  auto* mark = new platform::ImageView(frame, MainView);
  platform::SetUserInteractionEnabled(mark, false);
  return mark;
}

platform::Button* BindingFormPage::AddNextButton(int top, int tag, std::function<void()> action) {
  auto* next = new platform::Button(QRect(20, top, 280, 42), MainView);
  platform::SetTag(next, tag);
  platform::SetBackgroundColor(next, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(next, 4);
  next->SetTitle(QStringLiteral("下一步"));
  next->SetTitleColor(Qt::white);
  next->SetTitleFont(platform::SystemFont(18));
  next->AddAction(std::move(action));
  // MainView ends 20 points below the button; rows added after this call lie outside that height.
  MainView->resize(kWidth, top + 42 + 20);
  return next;
}

void BindingFormPage::AttachDatePicker(platform::TextField* field) {
  dateField_ = field;
  // Only one date field is tracked; a second call replaces the first.
  datePicker_ = platform::DatePicker::AttachToField(field, [this] { SelectDateButtonDown(); });
}

void BindingFormPage::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(title_);
  // The content size is taken once here, so the form must be complete before the view loads.
  ScrollView->SetContentSize(MainView->size());
  platform::AddSubview(ScrollView, MainView);
  auto* tap = new platform::TapGestureRecognizer(ScrollView);
  tap->SetDelegate(this);
  // The list hangs below its field, past the form's bottom edge under the lowest ones: it lies
  // over the whole content, so that it shows whole.
  FSelectPlateTypesTableView = new ::VehicleSelectPullDownTableView(QRect(QPoint(0, 0), listSize_));
  platform::AddSubview(ScrollView, FSelectPlateTypesTableView);
  FSelectPlateTypesTableView->setPullDownTableViewDelegate(this);
  platform::SetBackgroundColor(FSelectPlateTypesTableView, Qt::white);
  FSelectPlateTypesTableView->setVisible(false);
}

void BindingFormPage::SelectDateButtonDown() {
  if (!datePicker_ || !dateField_) return;
  dateField_->SetText(datePicker_->Date().toString(QStringLiteral("yyyy-MM-dd")));
  dateField_->ResignFirstResponder();
}

bool BindingFormPage::ShouldReceiveTouch(platform::GestureRecognizer*, const platform::Touch& touch) {
  QWidget* list = FSelectPlateTypesTableView;
  QWidget* view = touch.view.data();
  // Refusing touches inside the visible list lets its rows take the selection.
  if (list && list->isVisible() && view && (view == list || list->isAncestorOf(view))) return false;
  if (view && (view == MainView || MainView->isAncestorOf(view))) {
    // A tap on a text field keeps editing; a tap anywhere else on the form ends it.
    if (!dynamic_cast<platform::TextField*>(view)) platform::EndEditing(MainView);
    // Hidden at once, without the fade.
    if (list) list->setVisible(false);
  }
  return true;
}

bool BindingFormPage::ShouldBeginEditing(platform::TextField* field) {
  // The keyboard is taken as 216 points high; a field it would cover scrolls up.
  const int screen = ScrollView->height();
  const int top = field->geometry().y();
  // The test amounts to top + 4h > screen - 216. With a 455-point screen and 32-point fields it
  // holds when top exceeds 111, and a field at 200 scrolls the content to offset 136.
  if (top + field->height() + field->height() > screen - kKeyboardHeight - 2 * field->height())
    ScrollView->SetContentOffset(QPoint(0, top - 2 * field->height()), true);
  return true;
}

void BindingFormPage::ShowList(const QStringList& rows, const QRect& frame) {
  FSelectPlateTypesTableView->setVisible(true);
  FSelectPlateTypesTableView->InitDataSoure(rows);
  // The form may be offset inside the content view, so the frame is moved by MainView's origin
  // there.
  FSelectPlateTypesTableView->setGeometry(frame.translated(MainView->mapTo(ScrollView->ContentView(), QPoint(0, 0))));
  // Raised above MainView, which was added to the scroll view earlier.
  FSelectPlateTypesTableView->raise();
}

void BindingFormPage::FadeOutList() {
  // The QPointer makes both closures do nothing if the list is destroyed during the fade.
  QPointer<QWidget> fading = FSelectPlateTypesTableView;
  platform::Animation::Animate(0.5, [fading] { if (fading) platform::SetAlpha(fading, 0); },
                               [fading](bool) {
                                 if (!fading) return;
                                 fading->setVisible(false);
                                 // ShowList does not reset the alpha, so it is restored here for
                                 // the next showing.
                                 platform::SetAlpha(fading, 1);
                               });
}

QString BindingFormPage::FirstFailure(const QList<Check>& checks, platform::TextField** field) {
  for (const Check& check : checks) {
    // The first failure stops the loop, so later checks' `passed` callbacks do not run.
    if (check.fails) {
      *field = check.field;
      return check.message;
    }
    if (check.passed) check.passed();
  }
  *field = nullptr;
  return {};
}

bool BindingFormPage::RunChecks(const QList<Check>& checks) {
  platform::TextField* field = nullptr;
  const QString failure = FirstFailure(checks, &field);
  if (failure.isEmpty()) return true;
  // A failure without a field only shows its message.
  if (field) {
    // The field may have been scrolled out of sight since it was filled in.
    ScrollView->ScrollViewToVisible(field, false);
    field->BecomeFirstResponder();
  }
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMessageErrorWarning(failure, 2);
  return false;
}

bool BindingFormPage::Accepted(const QVariantMap& examination, const QString& flag) {
  // For example, "1" or 2 reads as accepted, while 0, absent or null reads as rejected.
  return platform::IntValue(examination.value(flag)) != 0;
}

QString BindingFormPage::Stored(const QVariantMap& row, const char* key) {
  return platform::TextOf(row.value(QString::fromLatin1(key)));
}

// For a stored date-time, only its first 10 characters (the date) are kept.
QString BindingFormPage::StoredDate(const QVariantMap& row, const char* key) { return Stored(row, key).left(10); }

QString BindingFormPage::EntryAt(const QStringList& list, int code) {
  // Code 1 gives the first entry; 0, a negative code or one past the end gives an empty string.
  return code >= 1 && code <= list.size() ? list.at(code - 1) : QString();
}

bool BindingFormPage::AfterNow(const QString& date) {
  // Midnight at the start of the date is compared, so today's date never lies after now; BeforeNow
  // is true for it except exactly at midnight.
  return QDateTime(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")), QTime(0, 0)) > platform::Clock::Now();
}

bool BindingFormPage::BeforeNow(const QString& date) {
  return QDateTime(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")), QTime(0, 0)) < platform::Clock::Now();
}

void BindingFormPage::ShowExamination(const QVariantMap& examination, const QList<ExaminedGroup>& groups) {
  for (const ExaminedGroup& group : groups) {
    const bool accepted = Accepted(examination, group.flag);
    WebImageLoader::InitImageRightOrError(group.mark, accepted ? group.acceptedMark : group.rejectedMark);
    // Accepted groups disable their controls, and rejected ones enable them again.
    for (QWidget* widget : group.locked) widget->setEnabled(!accepted);
    // Accepted groups and groups without a mark get no note label.
    if (accepted || !group.mark) continue;
    const QVariant note = examination.value(group.note);
    const QRect mark = group.mark->geometry();
    auto* label = new platform::Label(QRect(kNoteLeft, mark.y() - kNoteHeight, kNoteWidth, kNoteHeight), MainView);
    label->SetFont(platform::SystemFont(13));
    label->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#9fa0a0")));
    label->SetTextAlignment(Qt::AlignRight);
    label->SetText(note.isValid() && !platform::IsNull(note) ? platform::TextOf(note) : QString());
    // A later call with the same flag adds a new label, and the map keeps only the newest one.
    NoteLabels.insert(group.flag, label);
  }
}
