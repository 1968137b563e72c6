/*
 * Hosts the insurer's site in a browser view with a bar of three buttons beneath it. Each button
 * reads an address from FHistory and asks the view to load it. The view's delegate calls then
 * decide what may load (ActionForAddress), drive the activity indicator and move FHistory's index
 * when a load actually starts. The delegate is set in viewDidLoad before the first load and
 * cleared in the destructor, and every use of the browser view or indicator goes through QPointer
 * checks.
 */
#include "vehicle/OnlineInsuranceNewViewController.h"

#include "platform/core/Log.h"
#include "platform/core/Values.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ViewTools.h"
#include "platform/web/BrowserView.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/OutsideAddress.h"
#include "shell/ScreenFeedback.h"

namespace {

constexpr int kBarHeight = 44;

// One bar button: its tag, its UTF-8 title and the member function it calls.
struct BarButton {
  int tag;
  const char* title;
  void (OnlineInsuranceNewViewController::*action)();
};

// The order of these rows sets the buttons from left to right.
const BarButton kBar[] = {
    {OnlineInsuranceNewViewController::kRetreatButtonTag, "后退", &OnlineInsuranceNewViewController::RetreatButtonDown},
    {OnlineInsuranceNewViewController::kAdvanceButtonTag, "前进", &OnlineInsuranceNewViewController::AdvanceButtonDown},
    {OnlineInsuranceNewViewController::kRefreshButtonTag, "刷新", &OnlineInsuranceNewViewController::RefreshButtonDown},
};

// Schemes are compared without regard to case, so "TEL:" matches "tel".
bool HasScheme(const QUrl& url, const char* scheme) {
  return url.scheme().compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0;
}

}  // namespace

OnlineInsuranceNewViewController::OnlineInsuranceNewViewController(const QString& nibName) : ViewController(nibName) {}

OnlineInsuranceNewViewController::~OnlineInsuranceNewViewController() {
  if (FMainWebView) FMainWebView->SetDelegate(nullptr);
}

OnlineInsuranceNewViewController::LinkAction OnlineInsuranceNewViewController::ActionForAddress(
    const QUrl& url, platform::WebNavigationType navigationType) {
  // A web address needs a non-empty host here; anything else falls through to the telephone check
  // or is refused.
  if (platform::IsWebAddress(url) && !url.host().isEmpty()) return LinkAction::LoadInside;
  // Only the citizen's own tap dials; the view reports what a page starts by itself as Other.
  if (HasScheme(url, "tel") && platform::IsUserNavigation(navigationType)) return LinkAction::OpenOutside;
  // Refused addresses never start a load, so they never reach FHistory.
  return LinkAction::Refuse;
}

void OnlineInsuranceNewViewController::LoadView() {
  QSize size = platform::Device::ScreenSize();
  if (auto main = AppDelegate::SharedMainViewController()) size = main->FMainView()->size();
  auto* root = new platform::View(QRect(QPoint(0, 0), size));
  platform::SetBackgroundColor(root, Qt::white);
  FMainWebView = new platform::BrowserView(root);
  // The browser view fills the root view except for the bar height at the bottom.
  FMainWebView->setGeometry(0, 0, size.width(), size.height() - kBarHeight);

  auto* bar = new platform::View(QRect(0, size.height() - kBarHeight, size.width(), kBarHeight), root);
  platform::SetBackgroundColor(bar, platform::ColorWithString(QStringLiteral("#f5f5f5")));
  // The bar is split evenly by integer division: for example, 375 / 3 = 125 per button, and any
  // remainder is left empty at the right edge.
  const int width = size.width() / static_cast<int>(std::size(kBar));
  int x = 0;
  for (const BarButton& entry : kBar) {
    auto* button = new platform::Button(QRect(x, 0, width, kBarHeight), bar);
    platform::SetTag(button, entry.tag);
    button->SetTitle(QString::fromUtf8(entry.title));
    button->SetTitleColor(platform::ColorWithString(QStringLiteral("#4b5866")));
    button->SetTitleFont(platform::SystemFont(15));
    const auto action = entry.action;
    // The member pointer is copied into the lambda so each button calls its own row's action on
    // this screen.
    button->AddAction([this, action] { (this->*action)(); });
    x += width;
  }
  // The indicator is created without geometry here; viewDidLoad centres it once the web view has
  // its size.
  FActivityView = new platform::ActivityIndicator(platform::ActivityIndicatorStyle::Gray, root);
  SetView(root);
}

void OnlineInsuranceNewViewController::viewDidLoad() {
  ScreenFeedback::SetTitle(QStringLiteral("网上投保"));
  const QSize page = FMainWebView->size();
  // Centres the 20 by 20 indicator over the web view area, not over the whole screen.
  FActivityView->setGeometry((page.width() - 20) / 2, (page.height() - 20) / 2, 20, 20);
  FActivityView->SetHidesWhenStopped(true);
  FActivityView->StopAnimating();
  // The delegate is set before the first LoadRequest so the first load start is recorded in
  // FHistory and shows the indicator.
  FMainWebView->SetDelegate(this);
  const QUrl first(platform::TextOf(FNewsDictionary.value(QStringLiteral("link"))));
  // The history starts from the same string form that webViewDidStartLoad will later report, so
  // that first load is found in the list and adds no new entry.
  FHistory.Start(first.toString());
  FMainWebView->LoadRequest(first);
}

// An empty optional, for example back on the first entry, does nothing. A view already cleared by
// the main view controller is also skipped.
void OnlineInsuranceNewViewController::Load(const std::optional<QString>& address) {
  if (address && FMainWebView) FMainWebView->LoadRequest(QUrl(*address));
}

// The index does not move here; when the load starts, DidStartLoad finds the address already
// listed and moves the index to it.
void OnlineInsuranceNewViewController::RetreatButtonDown() { Load(FHistory.BackEntry()); }

void OnlineInsuranceNewViewController::AdvanceButtonDown() { Load(FHistory.ForwardEntry()); }

void OnlineInsuranceNewViewController::RefreshButtonDown() { Load(FHistory.CurrentEntry()); }

bool OnlineInsuranceNewViewController::webView(platform::WebView*, const QUrl& url,
                                               platform::WebNavigationType navigationType) {
  // After the trip home, the address still goes through ActionForAddress below, so the return
  // value follows the usual rules.
  if (url.toString().endsWith(QLatin1String("gobacktoIndex"))) {
    platform::Log(QStringLiteral("跳转到主页"));
    // Going home releases this screen; stay alive until the call is over.
    auto self = shared_from_this();
    if (auto main = AppDelegate::SharedMainViewController()) main->BackRootView(true);
  }
  switch (ActionForAddress(url, navigationType)) {
    case LinkAction::LoadInside:
      return true;
    case LinkAction::OpenOutside:
      OutsideAddress::Open(url);
      return false;
    case LinkAction::Refuse:
      platform::Log(QStringLiteral("insurer page refused %1").arg(url.toDisplayString()));
      return false;
  }
  // Reached only if the action matches none of the listed cases.
  return false;
}

void OnlineInsuranceNewViewController::webViewDidStartLoad(platform::WebView* webView) {
  if (FActivityView) {
    FActivityView->show();
    FActivityView->StartAnimating();
  }
  // The history records the view's current request as text; an empty request leaves the history
  // unchanged.
  FHistory.DidStartLoad(webView->RequestUrl().toString());
}

void OnlineInsuranceNewViewController::webViewDidFinishLoad(platform::WebView*) {
  // The indicator stops both on finish and on error, and it hides because it was set to hide when
  // stopped.
  if (FActivityView) FActivityView->StopAnimating();
}

void OnlineInsuranceNewViewController::webView(platform::WebView*, const platform::Error&) {
  if (FActivityView) FActivityView->StopAnimating();
}
