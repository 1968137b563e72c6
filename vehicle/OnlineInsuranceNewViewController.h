#pragma once

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include "platform/ui/ViewController.h"
#include "platform/web/WebViewDelegate.h"
#include "vehicle/OnlineInsuranceHistory.h"

namespace platform {
class ActivityIndicator;
class BrowserView;
}  // namespace platform

// The insurer's site inside the app, with its own back, forward and refresh buttons over its own
// history. A page that loads an address ending in "gobacktoIndex" returns the app to its home
// menu. Web pages load in the view, telephone numbers the citizen taps go to the system (ones a
// page dials by itself go nowhere), every other kind of address is refused and never enters the
// history.
class OnlineInsuranceNewViewController : public platform::ViewController, public platform::WebViewDelegate {
 public:
  enum class LinkAction { LoadInside, OpenOutside, Refuse };
  // Tags of the three buttons.
  enum Tags { kRetreatButtonTag = 1, kAdvanceButtonTag = 2, kRefreshButtonTag = 3 };

  explicit OnlineInsuranceNewViewController(const QString& nibName);
  ~OnlineInsuranceNewViewController() override;

  static LinkAction ActionForAddress(const QUrl& url, platform::WebNavigationType navigationType);

  // The tile ({"picname", "tipname", "link"}); before the view loads.
  void SetNewsData(const QVariantMap& tile) { FNewsDictionary = tile; }

  void LoadView() override;
  void viewDidLoad() override;

  void RetreatButtonDown();
  void AdvanceButtonDown();
  void RefreshButtonDown();

  bool webView(platform::WebView* webView, const QUrl& url, platform::WebNavigationType navigationType) override;
  void webViewDidStartLoad(platform::WebView* webView) override;
  void webViewDidFinishLoad(platform::WebView* webView) override;
  void webView(platform::WebView* webView, const platform::Error& error) override;

  QVariantMap FNewsDictionary;
  OnlineInsuranceHistory FHistory;
  // Gone once the main view controller has cleared the screen's view on its way home.
  QPointer<platform::BrowserView> FMainWebView;
  QPointer<platform::ActivityIndicator> FActivityView;

 private:
  void Load(const std::optional<QString>& address);
};
