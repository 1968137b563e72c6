#pragma once

#include <QVariantMap>
#include <memory>

#include "platform/ui/MapViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Label;
class MapView;
class PointAnnotation;
}  // namespace platform

class QWidget;

// One service station on the map with its telephone, address, opening hours and bus lines; the
// user calls it or opens the driving route to it. A station without a position shows no marker
// and the map centres on the default position.
class ServiceStationMapViewController : public platform::ViewController, public platform::MapViewDelegate {
 public:
  explicit ServiceStationMapViewController(const QString& nibName);
  ~ServiceStationMapViewController() override;

  void LoadView() override;
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // Station dictionary {"Title", "Tel", "Addr", "BusinessHours", "Traffic", "Latitude", "Longitude"}.
  void SetServiceStationDictionary(const QVariantMap& station) { FServiceStationDictionary = station; }
  // Only before the view loads.
  void SetShowBespeak() { FIsShowBespeak = true; }

  void ButtonDown();
  void CallButtonDown();
  void ShowBespeakButtonDown() {}

  platform::AnnotationView* ViewForAnnotation(platform::MapView* map,
                                              const std::shared_ptr<platform::PointAnnotation>& annotation) override;

  QVariantMap FServiceStationDictionary;
  std::shared_ptr<platform::PointAnnotation> FPointAnnotation;
  bool FIsShowBespeak = false;
  platform::MapView* FMapView = nullptr;
  platform::Label* FTepLabel = nullptr;
  platform::Label* FAddressLabel = nullptr;
  platform::Label* FOfficeTimeLabel = nullptr;
  platform::Label* FBusLinesLabel = nullptr;
  platform::Button* FRouteButton = nullptr;
  platform::Button* FCallButton = nullptr;
  QWidget* FShowBespeakView = nullptr;
};
