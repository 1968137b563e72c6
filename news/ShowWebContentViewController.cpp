/*
 * Maps a type number to a titled page of the office site and loads it in a browser view that fills
 * the screen. The controller is that view's delegate and sorts each of its navigations.
 * PageForType and PageURLForType are pure lookups over kPages. ActionForNavigation decides from
 * the base address whether a link loads inside, goes to the system or is refused, and webView acts
 * on that decision. viewDidLoad depends on LoadView having created FMainWebView.
 */
#include "news/ShowWebContentViewController.h"

#include <QVBoxLayout>
#include <array>

#include "api/BaseURLObject.h"
#include "platform/core/Log.h"
#include "platform/services/System.h"
#include "platform/ui/Device.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"
#include "shell/OutsideAddress.h"

namespace {

struct PageRow {
  int type;
  const char* title;
  const char* path;
};

constexpr std::array<PageRow, 6> kPages{{
    {1, "购置税", "/WapCosting/PurchaseTax"},
    {2, "车船税", "/WapCosting/TravelTax"},
    {3, "路桥费", "/WapCosting/BridgeCosts"},
    {4, "车贷计算", "/WapCosting/CarLoan"},
    {5, "保险计算", "/WapCosting/Safety"},
    {6, "找回密码", "/Account/ForgotPassword"},
}};

int PortOf(const QUrl& url) { return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80); }

bool SameSite(const QUrl& url, const QUrl& site) {
  return platform::IsWebAddress(url) && platform::IsWebAddress(site) &&
         url.scheme().compare(site.scheme(), Qt::CaseInsensitive) == 0 &&
         url.host().compare(site.host(), Qt::CaseInsensitive) == 0 && PortOf(url) == PortOf(site);
}

QString BaseAddress() { return BaseURLObject::Current()->FBaseURLString(); }

}  // namespace

ShowWebContentViewController::ShowWebContentViewController(const QString& nibName) : ViewController(nibName) {}

ShowWebContentViewController::~ShowWebContentViewController() {
  // The view outlives this part of the screen while the base class deletes it.
  if (FMainWebView) FMainWebView->SetDelegate(nullptr);
}

std::optional<ShowWebContentViewController::Page> ShowWebContentViewController::PageForType(int type) {
  for (const PageRow& row : kPages) {
    if (row.type == type) return Page{QString::fromUtf8(row.title), QString::fromUtf8(row.path)};
  }
  return std::nullopt;
}

QUrl ShowWebContentViewController::PageURLForType(int type, const QString& baseAddress) {
  const auto page = PageForType(type);
  if (!page || baseAddress.isEmpty()) return QUrl();
  const QUrl url(baseAddress + page->path);
  return platform::IsWebAddress(url) && !url.host().isEmpty() ? url : QUrl();
}

ShowWebContentViewController::LinkAction ShowWebContentViewController::ActionForNavigation(
    const QUrl& url, platform::WebNavigationType navigationType, const QString& baseAddress) {
  // The same-site test comes first, so pages of the office site load inside however they were
  // started. Only other addresses are split by who started them: a scripted move to another site
  // loads inside, while a tap on it goes outside.
  if (SameSite(url, QUrl(baseAddress))) return LinkAction::LoadInside;
  const bool user = platform::IsUserNavigation(navigationType);
  if (platform::IsWebAddress(url) && !url.host().isEmpty()) return user ? LinkAction::OpenOutside : LinkAction::LoadInside;
  // A telephone link opens only when the user tapped it and the system can open it. Otherwise it
  // is refused.
  if (url.scheme().compare(QLatin1String("tel"), Qt::CaseInsensitive) == 0)
    return user && platform::System::IsOpenable(url) ? LinkAction::OpenOutside : LinkAction::Refuse;
  // Empty frames of the page itself; never a document of another kind.
  if (!user && url.scheme().compare(QLatin1String("about"), Qt::CaseInsensitive) == 0) return LinkAction::LoadInside;
  // Any other scheme, a mailto: link for instance, is refused.
  return LinkAction::Refuse;
}

void ShowWebContentViewController::LoadView() {
  auto* root = new platform::View(QRect(QPoint(0, 0), platform::Device::ScreenSize()));
  platform::SetBackgroundColor(root, Qt::white);
  auto* layout = new QVBoxLayout(root);
  layout->setContentsMargins(0, 0, 0, 0);
  // The zero-margin layout makes the browser follow the root's size.
  FMainWebView = new platform::BrowserView(root);
  layout->addWidget(FMainWebView);
  FMainWebView->SetDelegate(this);
  SetView(root);
}

void ShowWebContentViewController::viewDidLoad() {
  const auto page = PageForType(FTypeInteger);
  if (!page) return;
  // The title is set before the URL is built, so the bar shows the page name even when no page
  // loads.
  if (auto main = AppDelegate::SharedMainViewController()) main->SetMiddleLabelText(page->title);
  const QUrl url = PageURLForType(FTypeInteger, BaseAddress());
  // Without a configured base address there is no page; the view stays empty.
  if (!url.isEmpty() && FMainWebView) FMainWebView->LoadRequest(url);
}

bool ShowWebContentViewController::webView(platform::WebView*, const QUrl& url,
                                           platform::WebNavigationType navigationType) {
  switch (ActionForNavigation(url, navigationType, BaseAddress())) {
    case LinkAction::LoadInside:
      // Only true lets the view load. An outside link returns false because the system opens it
      // instead.
      return true;
    case LinkAction::OpenOutside:
      OutsideAddress::Open(url);
      return false;
    case LinkAction::Refuse:
      platform::Log(QStringLiteral("web content page refused %1").arg(url.toDisplayString()));
      return false;
  }
  return false;
}
