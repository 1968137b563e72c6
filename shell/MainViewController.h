#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <memory>

#include "platform/ui/ViewController.h"

class MainMenuViewController;
class WeatherView;
class QLabel;
class QWidget;

namespace platform {
class BadgeView;
class ImageView;
class ScrollView;
}  // namespace platform

// Told whenever a child becomes the top of the main view controller's stack.
class ViewControllerWillShowDeleagte {
 public:
  virtual ~ViewControllerWillShowDeleagte() = default;
  virtual void ViewControllerWillShowViewController(const std::shared_ptr<platform::ViewController>&) {}
};

// Told before the top child is popped by Back or AuditBack.
class BackViewControllerDeleagte {
 public:
  virtual ~BackViewControllerDeleagte() = default;
  virtual void BackViewControllerViewController(const std::shared_ptr<platform::ViewController>&) {}
};

// The argument of SetPromptDialogBoxType.
enum PromptDialogBoxType {
  BindingSuccessView = 0,
  WarningDialogBox = 1,
  LoginPromptView = 2,
  InspectionSuccessView = 3,
  EnvironmentalSuccessView = 4,
  PersonalInformationBindingSuccess = 5,
};

// The one visible container after the start: its own stack of child screens keyed by depth,
// the title bar with the weather strip, the bottom bar of four tabs, and the feedback services
// every screen uses (loading overlay, short messages, prompt dialogs, image zoom, unread badge,
// exit).
class MainViewController : public platform::ViewController {
 public:
  explicit MainViewController(const QString& nibName);
  ~MainViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  // Stack and title bar.
  void PushViewController(const std::shared_ptr<platform::ViewController>& controller);
  void Back();
  void AuditBack();
  void BackRootView(bool animated);
  // Pops until the top is a T (a class in the stack).
  template <class T>
  void BackBindingView() {
    BackBindingView([](const platform::ViewController* c) { return dynamic_cast<const T*>(c) != nullptr; });
  }
  void BackBindingView(const std::function<bool(const platform::ViewController*)>& isOfClass);
  void ClearDesignationView(const std::shared_ptr<platform::ViewController>& controller);
  void SetMiddleLabelText(const QString& text);
  QString GetMiddleLabelTextWithKey(int depth) const;
  void ShowWeatherView(bool showTitleItems);
  void SetTabBarFrame(bool hidden);
  void SetButtonStatusWithTag(int tag);
  int Depth() const;
  std::shared_ptr<platform::ViewController> TopViewController() const;

  // Tabs.
  void HomeBackButtonDown(int senderTag);
  void NewsButtonDown(int senderTag);
  void AgencyServicesButtonDown(int senderTag);
  void PersonalCenterButtonDown(int senderTag);

  // Feedback services.
  void StartLoadingAnimationWithTitle(const QString& title, const QString& message);
  void EndLoadingAnimation();
  void SetMessageErrorWarning(const QString& text, int seconds);
  void SetPromptDialogBoxType(int type);
  void CloseView();
  void LoginView();
  void LargerImage(const QImage& image);
  void AddTapGestureRecognizer(platform::ImageView* imageView);
  void CloseImageView();
  void SetUnreadBadge();
  void ExitApp();

  // Views screens use.
  QWidget* FMainView() const;
  QWidget* FNavigationView() const;
  QWidget* FLeftButtonView() const;
  QWidget* FRightButtonView() const;
  QLabel* FTextLabel() const;
  QWidget* FBottonmenuView() const;
  WeatherView* FWeatherView() const;
  platform::BadgeView* FBadgeView() const;

  std::weak_ptr<ViewControllerWillShowDeleagte> ShowDelegate;
  std::shared_ptr<BackViewControllerDeleagte> BackDelegate;
  bool IsLoginViewNeedBackRootView = false;
  int FcurrentTBoxType = -1;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};
