#pragma once

#include <QPointer>

#include "api/RequestCatalogue.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class ScrollView;
}  // namespace platform

// "服务网点" as a grid of category tiles, two a row. Nothing in the app opens it; it works when
// opened like the list page.
class ServiceOutletsTypeSelectViewController : public platform::ViewController, public GetStationsCategoryDelegate {
 public:
  static constexpr int kTileSide = 105;
  static constexpr int kTileButtonTag = 1;
  static constexpr int kTileImageTag = 2;
  static constexpr int kTileLabelTag = 3;

  explicit ServiceOutletsTypeSelectViewController(const QString& nibName);

  void LoadView() override;
  void viewDidLoad() override;
  void createRequest();
  void actionBtnClicked(platform::Button* button);

  void getStationCategoryFinish(const QVariantMap& reply) override;

  QPointer<platform::ScrollView> scrollview;
};
