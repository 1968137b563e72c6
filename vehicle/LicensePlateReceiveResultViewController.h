#pragma once

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include "api/RequestCatalogue.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebViewDelegate.h"

namespace platform {
class HtmlView;
class Label;
class ScrollView;
class TableView;
}  // namespace platform

// The plate pickup answer: the progress of the business, the materials to bring (a page of the
// office) and the service sites where the plates can be picked up, each leading to its map.
// The page stays under a white cover until the materials page is in and laid out.
class LicensePlateReceiveResultViewController : public platform::ViewController,
                                                public GetStationByIdDelegate,
                                                public platform::WebViewDelegate,
                                                public platform::TableViewDataSource,
                                                public platform::TableViewDelegate {
 public:
  static constexpr int kSiteRowHeight = 152;
  static constexpr const char* kReadyColor = "#8ec644";
  static constexpr const char* kPendingColor = "#eb6100";
  // Tags inside a site cell.
  enum Tags { kSiteTitleTag = 1, kSiteHoursTag = 2, kSiteAddressTag = 3 };

  explicit LicensePlateReceiveResultViewController(const QString& nibName);
  ~LicensePlateReceiveResultViewController() override;

  // The query reply's "Data"; before the push.
  void SetFDictionary(const QVariantMap& data) { FDictionary = data; }

  void LoadView() override;
  void viewDidLoad() override;

  void webViewDidFinishLoad(platform::WebView* webView) override;

  int NumberOfRowsInSection(platform::TableView* table, int section) override;
  platform::TableViewCell* CellForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  int HeightForRow(platform::TableView* table, platform::IndexPath indexPath) override;
  void DidSelectRow(platform::TableView* table, platform::IndexPath indexPath) override;

  void GetStationByIdFinish(const QVariantMap& reply) override;
  void GetStationByIdError(const platform::Error& error) override;

  bool IsCovered() const { return !FShadowLayerView.isNull(); }

  QVariantMap FDictionary;
  QVariantList FDataArray;

  platform::ScrollView* FScrollView = nullptr;
  QWidget* FMainView = nullptr;
  platform::Label* FResultLabel = nullptr;
  platform::Label* FMaterialsLabel = nullptr;
  platform::HtmlView* FContenWebView = nullptr;
  platform::Label* FServiceSiteLabel = nullptr;
  platform::TableView* FTableView = nullptr;
  QPointer<QWidget> FShadowLayerView;
};
