/*
 * Builds a read-only page from a Page description. LoadView turns page_.fields into caption rows
 * of white-boxed, read-only fields and keeps each field under its outlet name. It then lets
 * PhotoCaptureFlow build its slots below, hides their capture controls and adds the back button.
 * viewDidLoad, which needs LoadView's layout, puts MainView into the scroll view and fills the
 * fields and photos from InfoDict. BackPersonCenter either goes back one screen or goes home and
 * opens a fresh personal centre.
 */
#include "account/binding/BindingExamineSuccessViewController.h"

#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"

namespace {

constexpr int kWidth = 320;
constexpr int kRowHeight = 44;
constexpr int kFieldLeft = 110;
constexpr int kFieldWidth = 190;

}  // namespace

BindingExamineSuccessViewController::BindingExamineSuccessViewController(const QString& nibName, const Page& page)
    : platform::ViewController(nibName), photos(page.photos), page_(page) {
  // The slots come from the page's specs; every photo may be enlarged once it has arrived.
  photos.enlargeOnArrival = true;
}

BindingExamineSuccessViewController::ShownField BindingExamineSuccessViewController::Column(const QString& outlet,
                                                                                          const QString& caption,
                                                                                          const QString& column) {
  // Width 0 lets the field run to the row's right end.
  return {outlet, caption, 0, [column](const QVariantMap& row) { return platform::TextOf(row.value(column)); }};
}

QString BindingExamineSuccessViewController::Leading(const QVariant& value, int count) {
  return platform::TextOf(value).left(count);
}

void BindingExamineSuccessViewController::LoadView() {
  ScrollView = new platform::ScrollView(QRect(0, 0, kWidth, 455));
  platform::SetBackgroundColor(ScrollView, PublicFunction::GetColorWithString(QStringLiteral("#f2f2f2")));
  SetView(ScrollView);
  MainView = new platform::View(QRect(0, 0, kWidth, 10));
  // Starts one row above, so the first captioned field lands at top 10.
  int top = 10 - kRowHeight;
  int left = kFieldLeft;
  for (const ShownField& shown : page_.fields) {
    // A null caption keeps the row: the field follows the previous one 14 points further right. An
    // empty but non-null caption still starts a new row.
    if (!shown.caption.isNull()) {
      top += kRowHeight;
      left = kFieldLeft;
      auto* caption = new platform::Label(QRect(15, top, kFieldLeft - 18, kRowHeight), MainView);
      caption->SetFont(platform::SystemFont(15));
      caption->SetTextColor(PublicFunction::GetColorWithString(QStringLiteral("#3e3a39")));
      caption->SetText(shown.caption);
    }
    // Example: a first field of width 80 moves left to 110 + 80 + 14 = 204; a following width-0
    // field then gets 110 + 190 - 204 = 96.
    const int width = shown.width > 0 ? shown.width : kFieldLeft + kFieldWidth - left;
    auto* box = new platform::View(QRect(left - 4, top + 4, width + 8, kRowHeight - 8), MainView);
    platform::SetBackgroundColor(box, Qt::white);
    platform::SetCornerRadius(box, 4);
    auto* field = new platform::TextField(QRect(left, top + 6, width, kRowHeight - 12), MainView);
    field->SetFont(platform::SystemFont(15));
    field->setReadOnly(true);
    // A repeated outlet keeps only its last field in the map, so viewDidLoad writes both values
    // into that field.
    fields_.insert(shown.outlet, field);
    left += width + 14;
  }
  top += kRowHeight + 10;
  // BuildSlots places the photos from this top and answers the top below them.
  top = photos.BuildSlots(MainView, top);
  for (const PhotoCaptureFlow::Slot& slot : photos.Slots()) {
    // The photos are only shown, so the capture and sample buttons stay hidden.
    slot.takeButton->SetHidden(true);
    slot.sampleButton->SetHidden(true);
  }
  auto* back = new platform::Button(QRect(20, top + 10, 280, 42), MainView);
  platform::SetTag(back, kBackPersonCenterTag);
  platform::SetBackgroundColor(back, PublicFunction::GetColorWithString(QStringLiteral("#fe5000")));
  platform::SetCornerRadius(back, 4);
  back->SetTitle(page_.back == BackTo::PersonalCentre ? QStringLiteral("返回个人中心") : QStringLiteral("返回"));
  back->SetTitleColor(Qt::white);
  back->SetTitleFont(platform::SystemFont(18));
  back->AddAction([this] { BackPersonCenter(); });
  // The extra 70 points cover the 42-point button at top + 10, with 18 to spare.
  MainView->resize(kWidth, top + 70);
}

void BindingExamineSuccessViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(page_.title);
  ScrollView->SetContentSize(MainView->size());
  platform::AddSubview(ScrollView, MainView);
  // Without a row the fields and photos stay empty.
  if (InfoDict.isEmpty()) return;
  // LoadView inserted every outlet of page_.fields, so the lookup is not null here.
  for (const ShownField& shown : page_.fields) fields_.value(shown.outlet)->SetText(shown.value(InfoDict));
  photos.ShowStored(InfoDict);
}

void BindingExamineSuccessViewController::BackPersonCenter() {
  auto main = AppDelegate::SharedMainViewController();
  if (!main) return;
  if (page_.back == BackTo::PreviousScreen) return main->Back();
  // The personal centre need not be under this screen (the vertical menu opens the vehicles
  // too), so go home and open it afresh.
  auto self = shared_from_this();
  main->BackRootView(false);
  // If the directory makes no controller, the user is left on the home screen.
  if (auto centre = ScreenDirectory::Shared().Make(QStringLiteral("PersonalViewController"))) main->PushViewController(centre);
}
