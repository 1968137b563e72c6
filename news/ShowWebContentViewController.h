#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/ui/ViewController.h"
#include "platform/web/BrowserView.h"
#include "platform/web/WebViewDelegate.h"

// One page of the office's web site, chosen by FTypeInteger before the screen is pushed: the
// fee and loan calculators (1 to 5) and the password recovery (6). The page runs as a site;
// the screen keeps its links in bounds: pages of the office's site stay in the view, other web
// addresses and telephone numbers tapped on it go to the system, anything else goes nowhere.
class ShowWebContentViewController : public platform::ViewController, public platform::WebViewDelegate {
 public:
  struct Page {
    QString title;
    QString path;  // appended directly to the base address
  };
  // What a navigation of the page leads to.
  enum class LinkAction { LoadInside, OpenOutside, Refuse };

  explicit ShowWebContentViewController(const QString& nibName);
  ~ShowWebContentViewController() override;

  // The page of a type; none for a type outside 1 to 6.
  static std::optional<Page> PageForType(int type);
  // The base address followed at once by the type's path; empty for an unknown type or
  // without a base address.
  static QUrl PageURLForType(int type, const QString& baseAddress);
  static LinkAction ActionForNavigation(const QUrl& url, platform::WebNavigationType navigationType,
                                        const QString& baseAddress);

  void LoadView() override;
  void viewDidLoad() override;

  bool webView(platform::WebView* webView, const QUrl& url, platform::WebNavigationType navigationType) override;

  int FTypeInteger = 0;
  // Inside the root view, filling it. Gone once the main view controller has cleared the
  // screen's view on its way home.
  QPointer<platform::BrowserView> FMainWebView;
};
