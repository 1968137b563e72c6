/*
 * Runs the main screen: a title bar, a content area and a four-tab bar, with a stack of child
 * screens shown in the content area. Children sit in a depth-keyed map (1 is the first pushed,
 * Depth() the top) next to per-depth titles. A push records the child at once and shows it after
 * kPushDelaySeconds; the back methods pop and hand the popped children to the run loop for
 * release. Every change of shown screen goes through ChangeVisibleScreen, so the screens going out
 * and coming in get their will/did appear calls in order. Other screens also get feedback services
 * here: loading overlay, toast, prompt dialog, picture viewers, unread badge and an animated exit.
 */
#include "shell/MainViewController.h"

#include <QPointer>
#include <iterator>
#include <map>
#include <optional>
#include <typeinfo>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/services/System.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingOverlay.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShadedPanel.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/FeatureHooks.h"
#include "shell/FoundationCommon.h"
#include "shell/PromptDialogView.h"
#include "shell/PublicFunction.h"
#include "shell/ScreenDirectory.h"
#include "shell/ShareViewController.h"
#include "shell/TitleStrip.h"
#include "shell/ZoozScrollView.h"
#include "store/NewPushMessageTableObject.h"

namespace {

// The bar row lies at the foot of the title bar: with a 64-point bar it starts at y 20, with a
// 44-point bar at 0.
constexpr int kBarRowHeight = 44;
constexpr int kSideAreaWidth = 60;
constexpr int kBottomBarHeight = 49;
constexpr int kSampleStripHeight = 220;
constexpr int kCloseButtonSide = 40;
const char kBackArrow[] = "新个人中心_返回箭头.png";
const char kTitleBarColor[] = "#1F2D3D";
const char kTabColor[] = "#5D646E";
const char kSelectedTabColor[] = "#FE5000";

// One row per tab; the action is a member pointer, called with the tab's own tag.
struct TabRow {
  int tag;
  const char* title;
  const char* icon;
  void (MainViewController::*action)(int senderTag);
};

// Each tag must equal its index plus one, because TabWithTag indexes tabs[tag - 1].
const TabRow kTabs[] = {
    {1, "首页", "tabbar_home", &MainViewController::HomeBackButtonDown},
    {2, "资讯", "tabbar_news", &MainViewController::NewsButtonDown},
    {3, "分享", "tabbar_share", &MainViewController::AgencyServicesButtonDown},
    {4, "个人中心", "tabbar_personal", &MainViewController::PersonalCenterButtonDown},
};
constexpr int kTabCount = static_cast<int>(std::size(kTabs));
// The personal centre's icon carries the unread badge: messages live there.
constexpr int kBadgeTab = 4;

// The views of one tab, made in LoadView.
struct Tab {
  platform::Button* button = nullptr;
  QWidget* marker = nullptr;
  platform::ImageView* icon = nullptr;
  platform::Label* label = nullptr;
};

// Popped children go at the end of the current turn, as released objects did on the phone: the
// tap that popped a screen may still be running inside that screen's own view.
void ReleaseLater(std::vector<std::shared_ptr<platform::ViewController>> children) {
  if (children.empty()) return;
  // The task owns the vector, so the children stay alive until it runs.
  platform::RunLoop::Post(platform::Guard(), [children = std::move(children)]() mutable {
    // From the top down: deeper children's views lie inside the first child's view.
    while (!children.empty()) children.pop_back();
  });
}

// False when no login hook is installed.
bool IsLoggedIn() {
  const FeatureHooks& hooks = FeatureHooks::Shared();
  return hooks.IsLoggedIn && hooks.IsLoggedIn();
}

}  // namespace

struct MainViewController::Private {
  // Depth -> child (the stack) and depth -> title; depth 0 is the home state.
  std::map<int, std::shared_ptr<platform::ViewController>> FChildViewControllerMutableDictionary;
  // Titles keyed by depth; GetMiddleLabelTextWithKey falls back to the nearest lower depth that
  // has one.
  std::map<int, QString> FMiddleLabelDictionary;
  // Made in viewDidLoad; it is the screen shown when the stack is empty.
  std::shared_ptr<platform::ViewController> menu;
  // The screen the user sees in the content area: the top child once shown, else the home menu.
  std::weak_ptr<platform::ViewController> visible;

  platform::View* root = nullptr;
  platform::View* mainView = nullptr;
  platform::View* navigationView = nullptr;
  platform::View* leftButtonView = nullptr;
  platform::View* rightButtonView = nullptr;
  platform::Label* textLabel = nullptr;
  platform::View* bottomMenuView = nullptr;
  // In kTabs order, so tabs[i] belongs to tag i + 1.
  Tab tabs[kTabCount];
  // Null when no title-strip hook is installed, so every use checks it.
  QPointer<TitleStrip> weather;
  platform::BadgeView* badge = nullptr;

  // QPointers, so views deleted elsewhere read as null rather than dangling.
  QPointer<platform::ScrollView> scrollView;
  QPointer<QWidget> shadowLayerView;
  QPointer<QWidget> successView;

  // Mirrors the tab bar's visibility, so SetTabBarFrame skips repeated requests.
  bool tabBarHidden = false;
  // The depth of the child being shown by a push, while its view loads.
  int showingDepth = -1;

  // Null when there is no child at that depth or its view has not loaded, so a caller never loads
  // a view only to use it as a container.
  QWidget* ChildView(int depth) {
    auto it = FChildViewControllerMutableDictionary.find(depth);
    return it != FChildViewControllerMutableDictionary.end() && it->second->IsViewLoaded() ? it->second->View() : nullptr;
  }
  // Tags outside 1..kTabCount give null.
  const Tab* TabWithTag(int tag) const { return tag >= 1 && tag <= kTabCount ? &tabs[tag - 1] : nullptr; }
};

MainViewController::MainViewController(const QString& nibName)
    : platform::ViewController(nibName), d(std::make_unique<Private>()) {}

MainViewController::~MainViewController() {
  // Deeper children's views lie inside the first child's view: let go from the top down.
  auto& stack = d->FChildViewControllerMutableDictionary;
  while (!stack.empty()) stack.erase(std::prev(stack.end()));
}

// With a 64-point bar, the button row starts at y 20 and the content area runs from y 64 to the
// bottom of the screen. The tab bar is created later, so it lies over the content area's foot.
void MainViewController::LoadView() {
  const QSize screen = platform::Device::ScreenSize();
  const int barHeight = static_cast<int>(FoundationCommon::getNavBarHeight());
  const int rowTop = barHeight - kBarRowHeight;

  d->root = new platform::View(QRect(QPoint(0, 0), screen));
  platform::SetBackgroundColor(d->root, Qt::white);

  d->mainView = new platform::View(QRect(0, barHeight, screen.width(), screen.height() - barHeight), d->root);
  d->mainView->setObjectName(QStringLiteral("FMainView"));

  d->navigationView = new platform::View(QRect(0, 0, screen.width(), barHeight), d->root);
  d->navigationView->setObjectName(QStringLiteral("FNavigationView"));
  platform::SetBackgroundColor(d->navigationView, PublicFunction::GetColorWithString(QString::fromLatin1(kTitleBarColor)));
  d->leftButtonView = new platform::View(QRect(0, rowTop, kSideAreaWidth, kBarRowHeight), d->navigationView);
  d->rightButtonView =
      new platform::View(QRect(screen.width() - kSideAreaWidth, rowTop, kSideAreaWidth, kBarRowHeight), d->navigationView);
  d->textLabel = new platform::Label(QRect(kSideAreaWidth, rowTop, screen.width() - 2 * kSideAreaWidth, kBarRowHeight),
                                     d->navigationView);
  d->textLabel->SetTextColor(Qt::white);
  d->textLabel->SetTextAlignment(Qt::AlignHCenter);
  d->textLabel->SetNumberOfLines(0);
  d->textLabel->SetFont(platform::SystemFont(18));

  d->bottomMenuView =
      new platform::View(QRect(0, screen.height() - kBottomBarHeight, screen.width(), kBottomBarHeight), d->root);
  d->bottomMenuView->setObjectName(QStringLiteral("FBottonmenuView"));
  platform::SetBackgroundColor(d->bottomMenuView, PublicFunction::GetColorWithString(QStringLiteral("#FAFAFA")));
  auto* hairline = new platform::View(QRect(0, 0, screen.width(), 1), d->bottomMenuView);
  platform::SetBackgroundColor(hairline, PublicFunction::GetColorWithString(QStringLiteral("#DADDE2")));
  // On a 320-point screen each tab is 80 wide, and its 56-wide icon sits at x 12.
  const int tabWidth = screen.width() / kTabCount;
  for (int i = 0; i < kTabCount; ++i) {
    const TabRow& row = kTabs[i];
    Tab& tab = d->tabs[i];
    auto* cell = new platform::View(QRect(i * tabWidth, 1, tabWidth, kBottomBarHeight - 1), d->bottomMenuView);
    // The marker fills the cell and carries the 2-point line in the selected colour along its top.
    // SetButtonStatusWithTag shows only the selected tab's marker.
    tab.marker = new platform::View(QRect(0, 0, tabWidth, kBottomBarHeight - 1), cell);
    platform::SetBackgroundColor(tab.marker, PublicFunction::GetColorWithString(QStringLiteral("#FFF4EE")));
    auto* line = new platform::View(QRect(0, 0, tabWidth, 2), tab.marker);
    platform::SetBackgroundColor(line, PublicFunction::GetColorWithString(QString::fromLatin1(kSelectedTabColor)));
    tab.icon = new platform::ImageView(QRect((tabWidth - 56) / 2, 3, 56, 28), cell);
    tab.icon->SetContentMode(platform::ContentMode::Center);
    tab.icon->SetImage(platform::Image::Named(QString::fromLatin1(row.icon)));
    tab.label = new platform::Label(QRect(0, 31, tabWidth, 15), cell);
    tab.label->SetFont(platform::SystemFont(11));
    tab.label->SetTextAlignment(Qt::AlignHCenter);
    tab.label->SetText(QString::fromUtf8(row.title));
    // Created last, so the button lies over the icon and the label and takes the taps.
    tab.button = new platform::Button(QRect(0, 0, tabWidth, kBottomBarHeight - 1), cell);
    platform::SetTag(tab.button, row.tag);
    // row is captured by value, so each action keeps its own tag and member pointer.
    tab.button->AddAction([this, row] { (this->*row.action)(row.tag); });
  }
  SetView(d->root);
}

void MainViewController::viewDidLoad() {
  // The home menu stands on the top floor; without it (a bare shell) the content area stays plain.
  d->menu = ScreenDirectory::Shared().Make(QStringLiteral("MainMenuViewController"));
  if (!d->menu) d->menu = std::make_shared<platform::ViewController>(AppDelegate::GetxibFileNameWithName(QStringLiteral("MainMenuViewController")));
  // The home state begins with no show or back delegate and no pending return to the root.
  ShowDelegate.reset();
  BackDelegate.reset();
  IsLoginViewNeedBackRootView = false;

  if (const auto& make = FeatureHooks::Shared().MakeTitleStrip) d->weather = make(d->navigationView);
  if (d->weather) {
    // From version 7 on, the strip is moved down 20 points, below the status area.
    if (platform::Device::SystemVersionNumber() >= 7.0) d->weather->move(0, 20);
    d->weather->show();
  }
  // false shows the weather strip and hides the back area, the right area and the title.
  ShowWeatherView(false);
  if (d->weather) d->weather->GetWeather();

  // Calling View() loads the menu's view, which is then stretched to fill the content area.
  QWidget* menuView = d->menu->View();
  menuView->setGeometry(QRect(menuView->pos(), d->mainView->size()));
  // Nothing is visible yet, so only the menu gets its appear calls.
  ChangeVisibleScreen(d->menu, [&] { platform::AddSubview(d->mainView, menuView); });

  SetButtonStatusWithTag(1);

  // The badge sits on tab 4's icon.
  d->badge = new platform::BadgeView(FInformationInquiryUIImageView());
  d->badge->SetPositionAdjustment(QPoint(-10, 9));
  SetUnreadBadge();

  // Messages a push announced before the main screen was up are fetched now.
  auto app = AppDelegate::Shared();
  // Each link is checked in turn: no delegate, no handler or no hook means nothing is fetched
  // here.
  if (auto handler = app ? app->FMessageHandleObject : nullptr; handler && FeatureHooks::Shared().MainViewEntered)
    FeatureHooks::Shared().MainViewEntered(*handler);
}

// Stack and title bar.

int MainViewController::Depth() const { return static_cast<int>(d->FChildViewControllerMutableDictionary.size()); }

// Null for a depth with no child, including 0.
std::shared_ptr<platform::ViewController> MainViewController::ViewControllerAtDepth(int depth) const {
  auto it = d->FChildViewControllerMutableDictionary.find(depth);
  return it != d->FChildViewControllerMutableDictionary.end() ? it->second : nullptr;
}

std::shared_ptr<platform::ViewController> MainViewController::TopViewController() const {
  // Pushes add at Depth() + 1 and pops remove from the top, so the top child is under key Depth().
  return ViewControllerAtDepth(Depth());
}

// While a pushed child's view loads, titles it sets are stored under that child's depth.
int MainViewController::TitleDepth() const { return d->showingDepth >= 0 ? d->showingDepth : Depth(); }

void MainViewController::PushViewController(const std::shared_ptr<platform::ViewController>& controller) {
  if (!controller) return;
  // Loads this screen's view first, so the content area and title bar exist when the delayed show
  // runs.
  View();
  const int depth = Depth();
  // A second tap cannot stack the same screen twice.
  if (auto top = TopViewController(); top && top->IsSameScreenAs(*controller)) return;
  const int newDepth = depth + 1;
  // Recorded before the delay, so Depth() already counts it. A second push during the delay stacks
  // at the next depth: push A then B quickly, and A is at 1, B at 2.
  d->FChildViewControllerMutableDictionary[newDepth] = controller;
  // Each push shows its own controller when its delay ends, so two quick pushes both show, in
  // order; a controller popped before its turn is not shown.
  std::weak_ptr<platform::ViewController> weak = controller;
  platform::RunLoop::After(kPushDelaySeconds, platform::Guard(weak_from_this()), [this, weak, newDepth] {
    if (auto shown = weak.lock()) PushIntervalViewController(shown, newDepth);
  });
}

void MainViewController::PushIntervalViewController(const std::shared_ptr<platform::ViewController>& controller,
                                                    int depth) {
  // The depth check skips a controller that was popped or replaced during the delay.
  if (ViewControllerAtDepth(depth) != controller) return;
  // The back area is cleared first, so arrows and buttons do not pile up across pushes.
  platform::RemoveAllSubviews(d->leftButtonView);
  SetTabBarFrame(true);

  const platform::Image arrow = platform::Image::Named(QString::fromUtf8(kBackArrow));
  // The arrow is drawn at half its pixel size and centred in the 60×44 back area.
  const QSize arrowSize = arrow.Pixels().size() / 2;
  auto* arrowView = new platform::ImageView(
      QRect((d->leftButtonView->width() - arrowSize.width()) / 2, (d->leftButtonView->height() - arrowSize.height()) / 2,
            arrowSize.width(), arrowSize.height()));
  arrowView->SetImage(arrow);
  platform::AddSubview(d->leftButtonView, arrowView);
  auto* backButton = new platform::Button(d->leftButtonView->rect());
  backButton->setObjectName(QStringLiteral("BackButton"));
  backButton->AddAction([this] { Back(); });
  platform::AddSubview(d->leftButtonView, backButton);

  // The first child goes into the content area; deeper children go inside the first child's view,
  // which is why they are let go from the top down.
  QWidget* container = depth == 1 ? d->mainView : ViewControllerAtDepth(1)->View();
  // The transition is set up on the container before the view is added, then run inside the
  // change.
  platform::Transition transition(container, platform::TransitionType::Push, platform::TransitionSubtype::FromRight,
                                  kTransitionSeconds);
  // The child's viewDidLoad runs here and sets its title for its own depth.
  d->showingDepth = depth;
  QWidget* view = controller->View();
  d->showingDepth = -1;
  // Each child's view is tagged kChildViewTagBase plus its depth.
  platform::SetTag(view, kChildViewTagBase + depth);
  view->setGeometry(QRect(view->pos(), d->mainView->size()));
  ChangeVisibleScreen(controller, [&] {
    platform::AddSubview(container, view);
    transition.Run();
  });

  // A pushed screen shows the back arrow and title in place of the weather strip, and the home
  // menu is hidden under it.
  ShowWeatherView(true);
  d->menu->View()->hide();
  if (auto delegate = ShowDelegate.lock()) delegate->ViewControllerWillShowViewController(controller);
}

void MainViewController::SetMiddleLabelText(const QString& text) {
  View();
  QFont font = platform::SystemFont(18);
  // Falls back to 14 points when 18-point text would need more height than the label has.
  if (platform::TextSize(text, font, d->textLabel->width()).height() > d->textLabel->height()) font = platform::SystemFont(14);
  d->textLabel->SetFont(font);
  d->textLabel->SetText(text);
  d->FMiddleLabelDictionary[TitleDepth()] = text;
}

// Walks down from the given depth. With titles at depths 1 and 3, asking for 2 gives depth 1's
// title; if none is found the result is an empty, non-null string.
QString MainViewController::GetMiddleLabelTextWithKey(int depth) const {
  for (int key = depth; key >= 0; --key) {
    auto it = d->FMiddleLabelDictionary.find(key);
    if (it != d->FMiddleLabelDictionary.end()) return it->second;
  }
  return QString(QLatin1String(""));
}

void MainViewController::Back() {
  View();
  const int depth = Depth();
  const auto popped = TopViewController();
  if (auto delegate = BackDelegate; delegate && depth > 0) delegate->BackViewControllerViewController(popped);
  // Shows the nearest title below the popped depth.
  SetMiddleLabelText(GetMiddleLabelTextWithKey(depth - 1));

  // A login that asked to return to the root empties the whole stack first.
  const bool toRoot = IsLoginViewNeedBackRootView;
  // The container is the content area, or the first child's view for deeper pops; when that view
  // is not loaded, the transition falls back to the content area.
  QWidget* container = (toRoot || depth <= 1) ? d->mainView : d->ChildView(1);
  platform::Transition transition(container ? container : d->mainView, platform::TransitionType::Push,
                                  platform::TransitionSubtype::FromLeft, kTransitionSeconds);
  if (toRoot) {
    IsLoginViewNeedBackRootView = false;
    // After BackRootView the stack is empty. ShownScreenBelow then gives the menu, which is
    // already visible, and the check inside the change finds no child at this depth, so only the
    // transition runs.
    BackRootView(true);
  }
  // The screen below is worked out before the pop. Removing the view inside the change keeps the
  // will/did hooks around it.
  ChangeVisibleScreen(ShownScreenBelow(depth), [&] {
    if (popped && ViewControllerAtDepth(depth) == popped) {
      if (popped->IsViewLoaded()) platform::RemoveFromSuperview(popped->View());
      d->FChildViewControllerMutableDictionary.erase(depth);
      ReleaseLater({popped});
    }
    transition.Run();
  });

  // An empty stack brings back the home state; otherwise the show delegate hears about the new
  // top.
  if (Depth() == 0) RestoreHomeState();
  else TellShowDelegate();
  // Posted after every Back, including one that found nothing to pop.
  platform::NotificationCenter::Default().Post(QStringLiteral("BackNofication"));
}

// The same pop as Back, but without a transition, the return to the root or the notification. Here
// the title changes before the back delegate is told.
void MainViewController::AuditBack() {
  View();
  const int depth = Depth();
  const auto popped = TopViewController();
  SetMiddleLabelText(GetMiddleLabelTextWithKey(depth - 1));
  if (auto delegate = BackDelegate; delegate && depth > 0) delegate->BackViewControllerViewController(popped);
  ChangeVisibleScreen(ShownScreenBelow(depth), [&] {
    if (popped && ViewControllerAtDepth(depth) == popped) {
      if (popped->IsViewLoaded()) platform::RemoveFromSuperview(popped->View());
      d->FChildViewControllerMutableDictionary.erase(depth);
      ReleaseLater({popped});
    }
  });
  if (Depth() == 0) RestoreHomeState();
  else TellShowDelegate();
}

// The first loaded child below the depth, else the home menu. At depth 3 with child 2 loaded, that
// is child 2.
std::shared_ptr<platform::ViewController> MainViewController::ShownScreenBelow(int depth) const {
  for (int below = depth - 1; below >= 1; --below) {
    if (auto child = ViewControllerAtDepth(below); child && child->IsViewLoaded()) return child;
  }
  return d->menu;
}

void MainViewController::ChangeVisibleScreen(const std::shared_ptr<platform::ViewController>& showing,
                                             const std::function<void()>& change) {
  // The hooks may pop or push; both screens stay alive until their did-hooks have run.
  const auto hiding = d->visible.lock();
  // Showing the screen already visible makes no appear or disappear calls.
  if (hiding == showing) {
    change();
    return;
  }
  if (hiding) hiding->viewWillDisappear(true);
  // A field left typing on a screen that goes out of sight gives the keyboard up, as a field
  // taken out of the window does on the phone: its bar would otherwise stay over the next screen.
  if (hiding && hiding->IsViewLoaded()) {
    if (platform::Responder* typing = platform::Responder::Current();
        typing && hiding->View()->isAncestorOf(typing->ResponderWidget())) {
      typing->ResignFirstResponder();
    }
  }
  // visible is updated before the change runs, so hooks that push or pop inside it see the new
  // screen.
  if (showing) showing->viewWillAppear(true);
  d->visible = showing;
  change();
  if (hiding) hiding->viewDidDisappear(true);
  if (showing) showing->viewDidAppear(true);
}

void MainViewController::TellShowDelegate() {
  if (Depth() == 0) return;
  if (auto delegate = ShowDelegate.lock()) delegate->ViewControllerWillShowViewController(TopViewController());
}

// Puts the title bar, delegates, weather strip, menu, titles and tab bar back as viewDidLoad left
// them, with tab 1 selected.
void MainViewController::RestoreHomeState() {
  platform::RemoveAllSubviews(d->leftButtonView);
  platform::RemoveAllSubviews(d->rightButtonView);
  ShowDelegate.reset();
  BackDelegate.reset();
  ShowWeatherView(false);
  if (d->weather) d->weather->GetWeather();
  d->menu->View()->show();
  d->FMiddleLabelDictionary.clear();
  d->textLabel->SetText(QString());
  SetTabBarFrame(false);
  SetButtonStatusWithTag(1);
}

// The tab selection is left as it is; callers pick the tab.
void MainViewController::BackRootView(bool animated) {
  View();
  platform::RemoveAllSubviews(d->leftButtonView);
  platform::RemoveAllSubviews(d->rightButtonView);
  d->FMiddleLabelDictionary.clear();
  ShowDelegate.reset();
  BackDelegate.reset();

  std::optional<platform::Transition> transition;
  if (animated) {
    transition.emplace(d->menu->View(), platform::TransitionType::Push, platform::TransitionSubtype::FromRight,
                       kTransitionSeconds);
  }
  ChangeVisibleScreen(d->menu, [&] {
    // Only the first child's view is removed, since deeper views lie inside it; ClearView runs on
    // it first.
    if (auto first = ViewControllerAtDepth(1)) {
      ClearDesignationView(first);
      if (first->IsViewLoaded()) platform::RemoveFromSuperview(first->View());
    }
    std::vector<std::shared_ptr<platform::ViewController>> children;
    // Children move out in ascending depth, so ReleaseLater, popping from the back, lets the
    // deepest go first.
    for (auto& [depth, child] : d->FChildViewControllerMutableDictionary) children.push_back(std::move(child));
    d->FChildViewControllerMutableDictionary.clear();
    ReleaseLater(std::move(children));

    ShowWeatherView(false);
    SetTabBarFrame(false);
    d->menu->View()->show();
    if (transition) transition->Run();
  });
}

// Pops down to the topmost child that isOfClass accepts; target stays 0 when no child matches, and
// then the whole stack goes.
void MainViewController::BackBindingView(const std::function<bool(const platform::ViewController*)>& isOfClass) {
  View();
  int target = 0;
  for (int depth = Depth(); depth >= 1; --depth) {
    if (isOfClass(ViewControllerAtDepth(depth).get())) {
      target = depth;
      break;
    }
  }
  // Animates on the target's view only when it is loaded.
  QWidget* targetView = target > 0 ? d->ChildView(target) : nullptr;
  std::optional<platform::Transition> transition;
  if (targetView) {
    transition.emplace(targetView, platform::TransitionType::Push, platform::TransitionSubtype::FromLeft,
                       kTransitionSeconds);
  }
  // ShownScreenBelow(target + 1) is the target itself when its view is loaded.
  ChangeVisibleScreen(ShownScreenBelow(target + 1), [&] {
    std::vector<std::shared_ptr<platform::ViewController>> popped;
    for (int depth = Depth(); depth > target; --depth) {
      // The title steps down with each pop. From depth 4 to target 2, the loop sets depth 3's
      // title and then depth 2's.
      SetMiddleLabelText(GetMiddleLabelTextWithKey(depth - 1));
      auto child = ViewControllerAtDepth(depth);
      if (child->IsViewLoaded()) platform::RemoveFromSuperview(child->View());
      d->FChildViewControllerMutableDictionary.erase(depth);
      // Inserting at the front keeps ascending depth order, so release still runs from the deepest
      // child up.
      popped.insert(popped.begin(), child);
    }
    ReleaseLater(std::move(popped));
    if (transition) transition->Run();
  });
  // Asked for a class no child has: the stack is empty, so show the home screen rather than
  // leave an empty content area under a back arrow.
  if (target == 0) RestoreHomeState();
}

void MainViewController::ClearDesignationView(const std::shared_ptr<platform::ViewController>& controller) {
  // Skips an unloaded view rather than loading it only to clear it.
  if (controller && controller->IsViewLoaded()) controller->ClearView();
}

void MainViewController::ShowWeatherView(bool showTitleItems) {
  View();
  // true hides the weather strip and shows the back area, the right area and the title; false does
  // the reverse.
  if (d->weather) d->weather->setVisible(!showTitleItems);
  d->leftButtonView->setVisible(showTitleItems);
  d->rightButtonView->setVisible(showTitleItems);
  d->textLabel->setVisible(showTitleItems);
}

void MainViewController::SetTabBarFrame(bool hidden) {
  View();
  if (hidden == d->tabBarHidden) return;
  d->tabBarHidden = hidden;
  d->bottomMenuView->setVisible(!hidden);
}

void MainViewController::SetButtonStatusWithTag(int tag) {
  View();
  // Every tab is reset, then only the tab with the given tag is marked; a tag outside 1..4 leaves
  // none selected.
  for (const Tab& tab : d->tabs) {
    tab.marker->hide();
    tab.label->SetTextColor(PublicFunction::GetColorWithString(QString::fromLatin1(kTabColor)));
  }
  if (const Tab* tab = d->TabWithTag(tag)) {
    tab->marker->show();
    tab->label->SetTextColor(PublicFunction::GetColorWithString(QString::fromLatin1(kSelectedTabColor)));
  }
}

// Tabs.

void MainViewController::CloseVerticalMenu() {
  // Acts only when the strip reports its vertical menu as shown.
  if (d->weather && d->weather->IsShowVerticalMenuViewBool) d->weather->ShowVerticalMenuView();
}

// Home selects tab 1 and empties the stack without animation.
void MainViewController::HomeBackButtonDown(int senderTag) {
  CloseVerticalMenu();
  SetButtonStatusWithTag(senderTag);
  BackRootView(false);
}

// The news tab leaves the current tab selection as it is.
void MainViewController::NewsButtonDown(int) {
  CloseVerticalMenu();
  platform::Analytics::Instance().Event(QStringLiteral("NewsInformationID"));
  ShowNewsHome();
}

void MainViewController::AgencyServicesButtonDown(int senderTag) {
  CloseVerticalMenu();
  platform::Analytics::Instance().Event(QStringLiteral("QrCodesSharingID"));
  SetButtonStatusWithTag(senderTag);
  ShowShare();
}

void MainViewController::PersonalCenterButtonDown(int senderTag) {
  CloseVerticalMenu();
  platform::Analytics::Instance().Event(QStringLiteral("IndividualCenterID"));
  SetButtonStatusWithTag(senderTag);
  // The stack is emptied first, then the personal centre is pushed, or login type 0 opens when
  // nobody is logged in.
  BackRootView(false);
  if (IsLoggedIn()) ShowPersonalCenter();
  else ShowLoginScreen(0, false);
}

// The news page and the personal centre open by name: the core includes no feature header.
void MainViewController::ShowNewsHome() {
  // Does nothing when no screen is registered under that name.
  if (auto screen = ScreenDirectory::Shared().Make(QStringLiteral("NewsHomeViewController"))) PushViewController(screen);
}

void MainViewController::ShowPersonalCenter() {
  if (auto screen = ScreenDirectory::Shared().Make(QStringLiteral("PersonalViewController"))) PushViewController(screen);
}

void MainViewController::ShowShare() {
  PushViewController(std::make_shared<ShareViewController>(AppDelegate::GetxibFileNameWithName(QStringLiteral("ShareViewController"))));
}

void MainViewController::ShowLoginScreen(int loginViewType, bool needBackRootView) {
  // Does nothing when no login hook is installed.
  if (const auto& show = FeatureHooks::Shared().ShowLoginView) show(loginViewType, needBackRootView);
}

// Feedback services.

void MainViewController::StartLoadingAnimationWithTitle(const QString& title, const QString& message) {
  auto* overlay = new platform::LoadingOverlay(title, message);
  // Tagged so EndLoadingAnimation can find it in the view.
  platform::SetTag(overlay, kLoadingOverlayTag);
  overlay->ShowIn(View());
}

void MainViewController::EndLoadingAnimation() {
  // Does not load the view only to find no overlay.
  if (!IsViewLoaded()) return;
  if (auto* overlay = platform::ViewWithTag<platform::LoadingOverlay>(View(), kLoadingOverlayTag)) overlay->Dismiss();
}

void MainViewController::SetMessageErrorWarning(const QString& text, int seconds) { platform::Toast::Show(text, seconds); }

void MainViewController::SetPromptDialogBoxType(int type) {
  // One prompt at a time: asked for again while it shows, it stays as it is; another replaces it,
  // shade and all.
  if (d->successView && d->successView->isVisible() && FcurrentTBoxType == type) return;
  PromptDialogView* dialog = PromptDialogView::Create(type);
  // A type that makes no dialog changes nothing; the current prompt stays.
  if (!dialog) return;
  // Any earlier prompt and its shade are removed before the new one is shown.
  CloseView();
  FcurrentTBoxType = type;
  d->successView = dialog;
  dialog->CloseButton()->AddAction([this] { CloseView(); });
  dialog->ActButton()->AddAction([this] { LoginView(); });
  d->shadowLayerView = platform::ShowOverShade(View(), dialog, QColor(85, 85, 85));
}

void MainViewController::CloseView() {
  if (d->successView) platform::RemoveFromSuperview(d->successView);
  if (d->shadowLayerView) platform::RemoveFromSuperview(d->shadowLayerView);
}

void MainViewController::LoginView() {
  // A login prompt opens login type 1, which returns to the asking screen; every other prompt goes
  // back to the home screen animated.
  if (FcurrentTBoxType == LoginPromptView) ShowLoginScreen(1, false);
  else BackRootView(true);
  CloseView();
}

// Shows the picture zoomable over a half-transparent black layer; a tap anywhere on the layer
// closes it.
void MainViewController::LargerImage(const QImage& image) {
  const QRect screen(QPoint(0, 0), platform::Device::ScreenSize());
  auto* zoom = new ZoozScrollView(image);
  platform::SetBackgroundColor(zoom, Qt::transparent);
  zoom->SetShowsHorizontalScrollIndicator(false);
  zoom->SetShowsVerticalScrollIndicator(false);
  zoom->setGeometry(screen);
  zoom->displayImage();

  auto* layer = new platform::ScrollView(screen);
  platform::SetBackgroundColor(layer, QColor(0, 0, 0, 128));
  platform::AddSubview(layer, zoom);
  layer->SetContentOffset(QPoint(0, 0));
  new platform::TapGestureRecognizer(layer, [this](platform::GestureRecognizer*) { CloseImageView(); });
  // It only shows: Escape puts it away as a tap does.
  platform::ModalKeys::Hold(layer)->SetClose([this] { CloseImageView(); });
  platform::AddSubview(View(), layer);
  // Kept so CloseImageView can remove whichever picture layer was shown last.
  d->scrollView = layer;
}

void MainViewController::AddTapGestureRecognizer(platform::ImageView* imageView) {
  const QSize screen = platform::Device::ScreenSize();
  // Centres a 220-point strip: a 568-high screen puts it at y 174 and the 40-point close button
  // above it at y 134, 50 points from the right edge.
  const int stripTop = (screen.height() - kSampleStripHeight) / 2;
  auto* strip = new platform::ImageView(QRect(0, stripTop, screen.width(), kSampleStripHeight));
  platform::SetBackgroundColor(strip, QColor(0, 0, 0, 128));
  platform::SetUserInteractionEnabled(strip, true);
  strip->SetContentMode(platform::ContentMode::ScaleAspectFit);
  // A null image view leaves the strip empty.
  if (imageView) strip->SetImage(imageView->GetImage());
  platform::SetTag(strip, kSampleStripTag);

  auto* close = new platform::Button(QRect(screen.width() - 50, stripTop - kCloseButtonSide, kCloseButtonSide, kCloseButtonSide));
  close->setObjectName(QStringLiteral("CloseImageButton"));
  close->SetBackgroundImage(platform::Image::Named(QStringLiteral("close")));
  close->AddAction([this] { CloseImageView(); });

  auto* layer = new platform::ScrollView(QRect(QPoint(0, 0), screen));
  platform::SetBackgroundColor(layer, QColor(0, 0, 0, 128));
  platform::AddSubview(layer, close);
  platform::AddSubview(layer, strip);
  platform::ModalKeys::Hold(layer, {close});
  platform::AddSubview(View(), layer);
  d->scrollView = layer;
}

void MainViewController::CloseImageView() {
  if (d->scrollView) platform::RemoveFromSuperview(d->scrollView);
}

void MainViewController::SetUnreadBadge() {
  if (!d->badge) return;
  const QString account = IsLoggedIn() && FeatureHooks::Shared().LoggedInAccount ? FeatureHooks::Shared().LoggedInAccount() : QString();
  // No account known means 0 without reading the table; a count of 0 hides the badge.
  const int unread = !account.isEmpty() ? NewPushMessageTableObject::CountUnreadFromNewPushMessageTable(account) : 0;
  d->badge->SetText(QString::number(unread));
  d->badge->setVisible(unread > 0);
}

void MainViewController::ExitApp() {
  QWidget* view = View();
  const QRect frame = view->geometry();
  // Shrinks the view to a zero-size rectangle at its centre over kExitSeconds, then exits the
  // process with code 0.
  platform::Animation::Animate(
      kExitSeconds, [view, frame] { view->setGeometry(QRect(frame.center(), QSize(0, 0))); },
      [](bool) { platform::System::Instance().Exit(0); }, platform::AnimationCurve::EaseOut);
}

// Views.

QWidget* MainViewController::FMainView() const { return d->mainView; }
QWidget* MainViewController::FNavigationView() const { return d->navigationView; }
QWidget* MainViewController::FLeftButtonView() const { return d->leftButtonView; }
QWidget* MainViewController::FRightButtonView() const { return d->rightButtonView; }
platform::Label* MainViewController::FTextLabel() const { return d->textLabel; }
QWidget* MainViewController::FBottonmenuView() const { return d->bottomMenuView; }
TitleStrip* MainViewController::FWeatherView() const { return d->weather; }
platform::BadgeView* MainViewController::FBadgeView() const { return d->badge; }
// The badge's icon is tab 4's, so this is null only if the tabs have not been made.
platform::ImageView* MainViewController::FInformationInquiryUIImageView() const {
  const Tab* tab = d->TabWithTag(kBadgeTab);
  return tab ? tab->icon : nullptr;
}
std::shared_ptr<platform::ViewController> MainViewController::FMainMenuViewController() const { return d->menu; }
platform::Button* MainViewController::TabButton(int tag) const {
  const Tab* tab = d->TabWithTag(tag);
  return tab ? tab->button : nullptr;
}
QWidget* MainViewController::TabMarker(int tag) const {
  const Tab* tab = d->TabWithTag(tag);
  return tab ? tab->marker : nullptr;
}
platform::Label* MainViewController::TabLabel(int tag) const {
  const Tab* tab = d->TabWithTag(tag);
  return tab ? tab->label : nullptr;
}
platform::ScrollView* MainViewController::FScrollView() const { return d->scrollView; }
QWidget* MainViewController::FShadowLayerView() const { return d->shadowLayerView; }
QWidget* MainViewController::FSuccessView() const { return d->successView; }
