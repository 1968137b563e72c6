#pragma once

#include <QVariantList>

#include "platform/ui/ViewController.h"
#include "shell/MainMenuNewsView.h"

class QWidget;

namespace platform {
class ScrollView;
}  // namespace platform

// The online insurance home page: the insurer's one advert tile, a carousel tile of the home
// screen's kind whose delegate this page is; the tile and the button under it open the insurer's
// site (OnlineInsuranceNewViewController) at the configured "vovu" address.
class OnlineInsuranceHomePageViewController : public platform::ViewController, public MainMenuNewsViewDelegate {
 public:
  // Tags: the tile's picture and caption, and the button under the tile.
  enum Tags {
    kTileImageTag = MainMenuNewsView::kImageViewTag,
    kTileLabelTag = MainMenuNewsView::kTitleLabelTag,
    kFirstButtonTag = 4
  };

  explicit OnlineInsuranceHomePageViewController(const QString& nibName);
  ~OnlineInsuranceHomePageViewController() override;

  // The tile: {"picname": "vu保险新广告.jpg", "tipname": "vu保险服务在身边", "link": the insurer's address}.
  static QVariantMap Tile();

  void LoadView() override;
  void viewDidLoad() override;

  void initNewsContent();
  MainMenuNewsView* InitNewViewWithNewsID(int newsId);
  // The tile was tapped: opens its page, unless there is no network.
  void SelectItemWithNewsID(int newsId) override;
  void FirstButtonAction();

  QVariantList FNewsMutableArray;
  int FCurrentIDInteger = 0;
  MainMenuNewsView* FCurrentView = nullptr;
  QWidget* FNewView = nullptr;
  platform::ScrollView* FScrollView = nullptr;
  QWidget* FMainView = nullptr;
};
