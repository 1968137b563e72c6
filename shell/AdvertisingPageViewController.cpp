/*
 * Builds the advertising screen in code: a black full-screen root view with one image view on top
 * that covers the whole screen, scaled to fill with its aspect kept.
 */
#include "shell/AdvertisingPageViewController.h"

#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTools.h"

AdvertisingPageViewController::AdvertisingPageViewController(const QString& nibName) : ViewController(nibName) {}

AdvertisingPageViewController::~AdvertisingPageViewController() = default;

// What the nib held: one full-screen image view.
void AdvertisingPageViewController::LoadView() {
  const QRect screen(QPoint(0, 0), platform::Device::ScreenSize());
  auto* root = new platform::View(screen);
  platform::SetBackgroundColor(root, Qt::black);
  SetView(root);
  FAdvertisingImageView = new platform::ImageView(screen, root);
  FAdvertisingImageView->setObjectName(QStringLiteral("FAdvertisingImageView"));
  FAdvertisingImageView->SetContentMode(platform::ContentMode::ScaleAspectFill);
}

void AdvertisingPageViewController::SetAdvertisingPageImage(const platform::Image& image) {
  // Asking for the view first makes LoadView run if it has not, so FAdvertisingImageView exists
  // before the image is set.
  View();
  FAdvertisingImageView->SetImage(image);
}
