#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

#include "api/RequestCatalogue.h"
#include "news/NewsModel.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "shell/MainMenuNewsView.h"

class QWidget;

namespace platform {
class Button;
class GestureRecognizer;
class PageControl;
class ScrollView;
}  // namespace platform

// The home screen, under every child screen of the main view controller: a carousel of
// headline news that slides by itself every six seconds and follows swipes, and below it the
// tiles of the main features, the hotline and the exit.
class MainMenuViewController : public platform::ViewController,
                               public MainMenuNewsViewDelegate,
                               public platform::AlertViewDelegate,
                               public GetHomepageNewsDelegate {
 public:
  static constexpr int kHotlineAlertTag = 1;
  static constexpr int kExitAlertTag = 2;
  static constexpr double kSlideSeconds = 0.4;
  static constexpr double kTickSeconds = 1.0;
  // Ticks without a slide or swipe before the carousel slides by itself.
  static constexpr int kIdleTicks = 5;
  static constexpr int kDotWidth = 15;

  // What a tile does.
  enum class TileAct { Push, Hotline, PushWhenLoggedIn, Notice, Exit };
  struct Tile {
    const char* action;  // the tile button's object name
    const char* title;
    const char* icon;
    const char* event;   // usage event, nullptr for none
    TileAct act;
    const char* target;  // screen class name, or the notice text
  };
  static const QList<Tile>& Tiles();

  explicit MainMenuViewController(const QString& nibName = QString());
  ~MainMenuViewController() override;

  void LoadView() override;
  void viewDidLoad() override;

  void GetHomepageNewsFinish(const QVariantMap& reply) override;
  void GetHomepageNewsError(const platform::Error& error) override;

  // The carousel.
  void ClearImageData();
  void InitNewsView();
  void initNewsContent();
  MainMenuNewsView* InitNewViewWithNewsID(int newsID);
  void AutomaticSliding();
  void HandleSwipeFrom(platform::GestureRecognizer* recognizer);
  void TurnLeftOrRight(bool left);
  void animationDidStop();
  void SelectItemWithNewsID(int newsID) override;
  // The index of the item that comes in when sliding from `current` among `count` items.
  static int IncomingIndex(int count, int current, bool left);

  // A tile's action (the row of Tiles() named by the button's object name).
  void TileButtonDown(const QString& action);
  void ClickedButtonAtIndex(platform::AlertView* alert, int index) override;

  // The hotline as the confirmation shows and dials it.
  static QString HotlineNumber();

  // Views and state tests read.
  platform::ScrollView* FMainScrollView() const { return mainScrollView_; }
  QWidget* FNewView() const { return newView_; }
  QWidget* FNewImageView() const { return newImageView_; }
  QWidget* FButtonView() const { return buttonView_; }
  platform::PageControl* FPageControl() const { return pageControl_; }
  platform::Button* TileButton(const QString& action) const;
  const QList<NewsModel>& FNewsMutableArray() const { return news_; }
  int FCurrentIDInteger() const { return current_; }
  MainMenuNewsView* FCurrentView() const { return currentView_; }
  MainMenuNewsView* FPreviousView() const { return previousView_; }
  MainMenuNewsView* FAfterView() const { return afterView_; }
  bool FIsMoveingNowBool() const { return moving_; }
  int FAutoCounterInteger() const { return counter_; }
  bool HasTimer() const { return timer_.IsActive(); }

 private:
  void ShowPush(const QString& className);

  platform::ScrollView* mainScrollView_ = nullptr;
  QWidget* newView_ = nullptr;
  QWidget* newImageView_ = nullptr;
  QWidget* tipView_ = nullptr;
  QWidget* buttonView_ = nullptr;
  platform::PageControl* pageControl_ = nullptr;

  QList<NewsModel> news_;
  int current_ = 0;
  QPointer<MainMenuNewsView> currentView_;
  QPointer<MainMenuNewsView> previousView_;  // right of the middle: the next item
  QPointer<MainMenuNewsView> afterView_;     // left of the middle: the item before
  QPointer<MainMenuNewsView> addView_;
  QRect currentFrame_;
  QRect previousFrame_;
  QRect afterFrame_;
  bool moving_ = false;
  bool leftMove_ = false;
  int counter_ = 0;
  platform::Timer timer_;
};
