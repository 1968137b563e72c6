#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "api/RequestCatalogue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "shell/GuidePageViewController.h"

class AppDelegate;

namespace platform {
class Button;
class Image;
class ImageView;
class Label;
class TextView;
class View;
}  // namespace platform

// The first screen: fetches the service configuration (or falls back to the stored copy),
// checks the app's version and offers an update, shows the advertising picture, then either the
// first-run guide or a five-second pause, and hands the window over to the main view controller.
// Each step is started by the answer of the one before.
class StartPageViewController : public platform::ViewController,
                                public GetServiceConfigByTypeDelegate,
                                public GetVersionNumberDelegate,
                                public GetUpdatesDelegate,
                                public GetLastAdvertisingDelegate,
                                public platform::AlertViewDelegate,
                                public GuidePageDelegate {
 public:
  // The app's own version, shown on the start page and compared with the server's.
  static constexpr const char* kAppVersion = "2.2.0";
  static constexpr int kFatalAlertTag = 30011;
  static constexpr double kPauseSeconds = 5.0;
  // Files in Library.
  static constexpr const char* kIgnoredVersionsFile = "KIsAppUpdatefile.Plist";
  static constexpr const char* kStartFlagsFile = "LoadStartInterface.Plist";
  // An ignored version is kept, and compared, by this many characters at most: far past any real
  // one, and short enough that the kept list reads back however many "&" the office sends.
  static constexpr int kIgnoredVersionLength = 256;

  explicit StartPageViewController(const QString& nibName);
  ~StartPageViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  // Configuration.
  void GetServiceConfig();
  void GetServiceConfigByTypeFinish(const QVariantMap& reply) override;
  void GetServiceConfigByTypeError(const platform::Error& error) override;
  // Each of "base", "vovu", "fenxiang" and "zhifubao" present, not null and not empty.
  static bool CheckServiceConfigIntegrity(const QVariantMap& config);
  void GetServiceConfigError();
  void CreateData() {}

  // Version.
  void GetVersionNumber();
  void GetVersionNumberFinish(const QVariantMap& reply) override;
  void GetVersionNumberError(const platform::Error& error) override;
  void CheckTheVersion();
  void SaveVersionNumberData();
  void GetUpdatesFinish(const QVariantMap& reply) override;
  void GetUpdatesError(const platform::Error& error) override;
  // The server version texts the user chose to ignore.
  static QStringList IgnoredVersions();

  // Advertising.
  void GetLastAdvertising();
  void GetLastAdvertisingFinish(const QVariantMap& reply) override;
  void GetLastAdvertisingError(const platform::Error& error) override;
  // The picture stored in Library under a server-given name; a null image when there is none
  // or the name would leave Library.
  static platform::Image FindFileWithFileName(const QString& fileName);
  void LoadStartPageViewBack();
  void LoadAdverstsingPageViewWithImage(const platform::Image& image);

  // Guide or pause, then the hand-over.
  void JudgeIsLoadGuidePage();
  void EnterButtonDown() override;
  bool HasHandedOver() const { return handedOver_; }
  // Later starts: the five-second pause before the hand-over is running.
  bool IsPausing() const { return pause_.IsActive(); }

  // Update panel.
  void LoadUpdateView();
  void FokButton();
  void FNextPrompt();
  void FImmediatelyUpdate();

  void ClickedButtonAtIndex(platform::AlertView* alert, int index) override;

  // Outlets of the nib.
  platform::ImageView* FBackImageView = nullptr;
  platform::View* FUpdateView = nullptr;
  platform::TextView* FupdateTextView = nullptr;
  platform::Button* FOkButton = nullptr;
  platform::Button* FNextPromptButton = nullptr;
  platform::Button* FImmediatelyUpdateButton = nullptr;
  platform::Label* FTheVersionNumberLabel = nullptr;

  QString FVersionString;
  QWidget* FShadowLayerView = nullptr;
  bool FIsLoadStartInterfaceBool = false;
  // The pages shown over the start page (advertising, guide), held until the hand-over.
  std::vector<std::shared_ptr<platform::ViewController>> FShowViewControllerArray;

 private:
  std::shared_ptr<StartPageViewController> Self();
  // The advertising step runs once per start, whichever path leads to it.
  void ContinueToAdvertising();
  void SetPanelHidden(bool hidden);
  // True once the application this page started for has ended: late answers are dropped.
  bool AppEnded() const;

  std::weak_ptr<AppDelegate> app_;
  bool startedForApp_ = false;
  bool advertisingStarted_ = false;
  bool handedOver_ = false;
  platform::Timer pause_;
};
