#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class PageControl;
class ScrollView;
}  // namespace platform

// The guide's user: the start page, whose hand-over the enter button starts.
class GuidePageDelegate {
 public:
  virtual ~GuidePageDelegate() = default;
  virtual void EnterButtonDown() {}
};

// The first-run guide: full-screen pictures paged horizontally, dots below, and an enter button
// on the last picture.
class GuidePageViewController : public platform::ViewController, public platform::ScrollViewDelegate {
 public:
  // The guide's list: picture base names in page order.
  static constexpr const char* kListResource = ":/resources/StartPage.plist";

  explicit GuidePageViewController(const QString& nibName);
  ~GuidePageViewController() override;

  void LoadView() override;
  void viewDidLoad() override;
  void DidEndDecelerating(platform::ScrollView* scrollView) override;
  void EnterButtonDown();

  // The resource name of the picture for a base name on this screen.
  static QString PictureNameFor(const QString& baseName);
  static QStringList GuideNames();

  void setDelegate(const std::weak_ptr<GuidePageDelegate>& value) { delegate = value; }

  platform::ScrollView* FStartScrollView = nullptr;
  platform::Button* FEnterButton = nullptr;
  platform::PageControl* FPageController = nullptr;
  // Not owned: the start page holds the guide, so a strong link back would keep both alive.
  std::weak_ptr<GuidePageDelegate> delegate;
  int FPageControllerAllIndex = 0;
};
