/*
 * Shows the guide's top-level categories as a column of buttons inside a scroll view. viewDidLoad
 * asks for category 0. Each reply item becomes a 77-point row whose button carries the item's Id
 * as its tag, its Title as its text and an icon at its left. Tapping a button selects it, clears
 * the previous one, and pushes a list controller for that Id with the button's title.
 */
#include "news/LawGuideViewController.h"

#include "news/LawGuideTypeListViewController.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/WebImageLoader.h"

namespace {

// The row of one category, as its cell nib laid it out: a white button across the row.
QWidget* MakeRow(int width, platform::Button** button) {
  // The button is 63 high with 7 points above it, filling most of the 77-point row. It is handed
  // back through button so that the caller can set its title and action.
  auto* row = new platform::View(QRect(0, 0, width, LawGuideViewController::kRowHeight));
  auto* b = new platform::Button(QRect(10, 7, width - 20, 63), row);
  platform::SetTag(b, LawGuideViewController::kButtonTag);
  platform::SetBackgroundColor(b, Qt::white);
  platform::SetBorder(b, 1, platform::ColorWithString(QStringLiteral("#E1E4E8")));
  platform::SetCornerRadius(b, 6);
  *button = b;
  return row;
}

}  // namespace

LawGuideViewController::LawGuideViewController(const QString& nibName) : platform::ViewController(nibName) {}

LawGuideViewController::~LawGuideViewController() = default;

platform::ScrollView* LawGuideViewController::scrollView() const { return scrollView_; }
platform::Button* LawGuideViewController::FBtn() const { return fBtn_; }

QList<platform::Button*> LawGuideViewController::CategoryButtons() const {
  QList<platform::Button*> buttons;
  if (!scrollView_) return buttons;
  // Rows are the direct subviews of the content view, and every Button among a row's children is
  // collected in subview order.
  for (QWidget* row : platform::Subviews(scrollView_->ContentView())) {
    // Each button carries its category's Id as its tag by now.
    for (QWidget* child : platform::Subviews(row)) {
      if (auto* button = dynamic_cast<platform::Button*>(child)) buttons.append(button);
    }
  }
  return buttons;
}

void LawGuideViewController::LoadView() {
  scrollView_ = new platform::ScrollView(QRect(QPoint(0, 0), platform::Device::ScreenSize()));
  platform::SetBackgroundColor(scrollView_, platform::ColorWithString(QStringLiteral("#f5f5f5")));
  SetView(scrollView_);
}

void LawGuideViewController::viewDidLoad() {
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(QStringLiteral("办事指南"));
  createRequest();
}

void LawGuideViewController::createRequest() {
  if (auto main = AppDelegate::SharedMainViewController())
    main->StartLoadingAnimationWithTitle(QStringLiteral("提示"), QStringLiteral("正在读取数据..."));
  GetServiceguideCategory::Send({{QStringLiteral("param"), QVariantList{QStringLiteral("0")}}},
                                std::dynamic_pointer_cast<LawGuideViewController>(shared_from_this()));
}

void LawGuideViewController::getServiceguideCategoryFinish(const QVariantMap& reply) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
  // Rows take the scroll view's width, so LoadView must already have run.
  const int width = scrollView_->width();
  int bottom = 0;
  const QVariantList items = reply.value(QStringLiteral("data")).toList();
  for (qsizetype index = 0; index < items.size(); ++index) {
    const QVariantMap item = items[index].toMap();
    platform::Button* button = nullptr;
    QWidget* row = MakeRow(width, &button);
    button->SetTitle(platform::TextOf(item.value(QStringLiteral("Title"))));
    button->SetTitleColor(Qt::black);
    button->SetTitleColor(platform::ColorWithString(QStringLiteral("#3CA3F7")), platform::ControlState::Selected);
    button->SetTitleFont(platform::SystemFont(16));
    button->SetContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Insets of 40 either side, counted from the icon's edge so the title clears it.
    button->setContentsMargins(63 + 40, 0, 40, 0);
    // The Id is kept as the tag because actionBtnClicked reads it back as the category number for
    // the next screen.
    platform::SetTag(button, platform::IntValue(item.value(QStringLiteral("Id"))));
    // Capturing the button lets each row's lambda report which button was tapped.
    button->AddAction([this, button] { actionBtnClicked(button); });

    icon_ = new platform::ImageView(button);
    platform::SetTag(icon_, kIconTag);
    platform::SetUserInteractionEnabled(icon_, false);
    const QString iconPath = platform::TextOf(item.value(QStringLiteral("IconPath")));
    // Without a server icon, a bundled 63-point image sits at the button's top-left corner,
    // shifted one point left and two points up.
    if (iconPath.isEmpty()) {
      icon_->setGeometry(-1, -2, 63, 63);
      icon_->SetImage(platform::Image::Named(QStringLiteral("bizorder_icon03.png")));
    } else {
      // Centred in the button's height, so the picture stays whole inside its border.
      icon_->setGeometry(26, (button->height() - kIconSide) / 2, kIconSide, kIconSide);
      WebImageLoader::setWebImage(icon_, iconPath, platform::Image::Named(QStringLiteral("minlmagePlaceholder.png")),
                                  QStringLiteral("LawGuideImage"));
    }
    icon_->show();
    // Rows stack by index, so row 2 starts at y 154.
    row->setGeometry(0, kRowHeight * static_cast<int>(index), width, kRowHeight);
    platform::AddSubview(scrollView_, row);
    // bottom is the end of the last row: with 3 rows, QRect's bottom is 230, plus 1 gives 231.
    bottom = row->geometry().bottom() + 1;
  }
  // The content is 20 points taller than the rows, which is 251 for 3 rows and 20 with no items.
  scrollView_->SetContentSize(QSize(platform::Device::ScreenSize().width(), bottom + 20));
}

void LawGuideViewController::getServiceguideCategoryError(const platform::Error&) {
  if (auto main = AppDelegate::SharedMainViewController()) main->EndLoadingAnimation();
}

void LawGuideViewController::actionBtnClicked(platform::Button* button) {
  // Only one button stays selected, and tapping the same button again leaves it selected.
  if (fBtn_ && fBtn_ != button) fBtn_->SetSelected(false);
  button->SetSelected(true);
  fBtn_ = button;
  auto list = std::make_shared<LawGuideTypeListViewController>(AppDelegate::GetxibFileNameWithName(QStringLiteral("LawGuideTypeListViewController")));
  // The tag set from the item's Id becomes the list's category number.
  list->SetLawGuideType(platform::Tag(button));
  list->SetLawguideTypeTitle(button->Title());
  if (auto main = AppDelegate::SharedMainViewController()) main->PushViewController(list);
}
