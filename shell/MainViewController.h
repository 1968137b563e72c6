#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/ViewController.h"

class TitleStrip;
class QWidget;

namespace platform {
class BadgeView;
class Button;
class ImageView;
class Label;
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
//
// A pushed child is shown 0.1 s later: its view goes into FMainView (depth 1) or into the
// depth-1 child's view (deeper), so popping the first child takes every deeper view with it.
// The container calls the appear and disappear hooks of the screen it shows or hides (the home
// menu counts as the screen under the children); a child sets its title from its viewDidLoad,
// which runs when it is shown, before its will-appear.
class MainViewController : public platform::ViewController {
 public:
  // Tags of the views the container places.
  static constexpr int kLoadingOverlayTag = 98765;
  static constexpr int kSampleStripTag = 999999;
  static constexpr int kChildViewTagBase = 1000;  // + depth
  static constexpr double kPushDelaySeconds = 0.1;
  static constexpr double kTransitionSeconds = 0.5;
  static constexpr double kExitSeconds = 2.0;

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
  // The child at a depth (1 = the first pushed), nullptr when none.
  std::shared_ptr<platform::ViewController> ViewControllerAtDepth(int depth) const;

  // Tabs (sender = the tab button's tag).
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
  platform::Label* FTextLabel() const;
  QWidget* FBottonmenuView() const;
  TitleStrip* FWeatherView() const;
  platform::BadgeView* FBadgeView() const;
  platform::ImageView* FInformationInquiryUIImageView() const;
  // The home menu under every child (made by name: it stands on the floor above).
  std::shared_ptr<platform::ViewController> FMainMenuViewController() const;
  // The tabs by tag (1 home, 2 news, 3 share, 4 personal centre); nullptr for other tags.
  platform::Button* TabButton(int tag) const;
  QWidget* TabMarker(int tag) const;
  platform::Label* TabLabel(int tag) const;
  // The layers of the feedback services while one is shown.
  platform::ScrollView* FScrollView() const;
  QWidget* FShadowLayerView() const;
  QWidget* FSuccessView() const;

  std::weak_ptr<ViewControllerWillShowDeleagte> ShowDelegate;
  std::shared_ptr<BackViewControllerDeleagte> BackDelegate;
  bool IsLoginViewNeedBackRootView = false;
  int FcurrentTBoxType = -1;

 private:
  struct Private;

  void PushIntervalViewController(const std::shared_ptr<platform::ViewController>& controller, int depth);
  void RestoreHomeState();
  void CloseVerticalMenu();
  void TellShowDelegate();
  // Calls the appear and disappear hooks around `change` as a phone does: will-disappear of the
  // screen seen so far, will-appear of `showing`, the change, did-disappear, did-appear.
  void ChangeVisibleScreen(const std::shared_ptr<platform::ViewController>& showing,
                           const std::function<void()>& change);
  // The screen seen once every child from `depth` up is gone: the nearest shown child below it,
  // else the home menu.
  std::shared_ptr<platform::ViewController> ShownScreenBelow(int depth) const;
  // The depth a title set now belongs to: the child being shown, else the top.
  int TitleDepth() const;
  // Screens the tabs and the login prompt lead to.
  void ShowNewsHome();
  void ShowShare();
  void ShowPersonalCenter();
  void ShowLoginScreen(int loginViewType, bool needBackRootView);

  std::unique_ptr<Private> d;
};
