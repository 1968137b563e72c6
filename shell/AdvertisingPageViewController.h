#pragma once

#include "platform/ui/ViewController.h"

namespace platform {
class Image;
class ImageView;
}  // namespace platform

// The server's advertising picture over the start page, shown until the hand-over.
class AdvertisingPageViewController : public platform::ViewController {
 public:
  explicit AdvertisingPageViewController(const QString& nibName);
  ~AdvertisingPageViewController() override;

  void LoadView() override;
  void SetAdvertisingPageImage(const platform::Image& image);

  platform::ImageView* FAdvertisingImageView = nullptr;
};
