#pragma once

#include <QList>
#include <QVariantList>
#include <memory>

#include "platform/ui/MapViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class MapView;
class PointAnnotation;
}  // namespace platform

// Every positioned station of a list on one map; tapping a marker opens that station's map.
class ServiceOutletsMapListViewController : public platform::ViewController, public platform::MapViewDelegate {
 public:
  explicit ServiceOutletsMapListViewController(const QString& nibName);
  ~ServiceOutletsMapListViewController() override;

  void LoadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Station dictionaries, as the outlets list holds them.
  void SetServiceOutletsData(const QVariantList& outlets) { FServiceOutletsArray = outlets; }
  // Fits the region to the markers; with none it stays as it was.
  void CenterMap(platform::MapView* map);
  // Opens the station map of the first station with this title; nothing when none has it.
  void SelectServiceOutletWithTip(const QString& title);
  void ClickMapListViewControllerBack();

  platform::AnnotationView* ViewForAnnotation(platform::MapView* map,
                                              const std::shared_ptr<platform::PointAnnotation>& annotation) override;
  void DidSelectAnnotationView(platform::MapView* map, platform::AnnotationView* view) override;

  QVariantList FServiceOutletsArray;
  QList<std::shared_ptr<platform::PointAnnotation>> FAnnotationsArray;
  platform::MapView* FMapView = nullptr;

 private:
  bool IsOwnAnnotation(const std::shared_ptr<platform::PointAnnotation>& annotation) const;
};
