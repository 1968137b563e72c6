#pragma once

#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// Hears which carousel tile was tapped.
class MainMenuNewsViewDelegate : public platform::DelegateBase {
 public:
  virtual void SelectItemWithNewsID(int newsID) = 0;
};

// One tile of a picture carousel (the home screen's news, the online-insurance page's offers):
// a picture (tag 1) with its title (tag 2) over the foot. A tap anywhere on it reports the
// tile's item number; a tap recognizer stands for the nib's button, since a button would also
// fire at the end of a swipe across the carousel.
class MainMenuNewsView : public platform::View {
 public:
  static constexpr int kImageViewTag = 1;
  static constexpr int kTitleLabelTag = 2;
  static constexpr int kTitleHeight = 30;

  // The tile as its nib ("MainMenuNews") lays it out: the screen's width, 150 points high.
  static QSize DefaultSize();

  explicit MainMenuNewsView(QWidget* parent = nullptr);

  int FNewsIDInteger() const { return newsID_; }
  void setFNewsIDInteger(int newsID) { newsID_ = newsID; }
  // Not owned: a delegate that is a shared screen (or a QObject) is watched, never called once gone.
  void setDelegate(MainMenuNewsViewDelegate* delegate) { delegate_.Set(delegate); }
  MainMenuNewsViewDelegate* delegate() const { return delegate_.Get(); }

  platform::ImageView* ImageView() const { return imageView_; }
  platform::Label* TitleLabel() const { return titleLabel_; }

  // The tile's tap: tells the delegate the item number.
  void SelectButtonDown();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  int newsID_ = 0;
  platform::WeakDelegate<MainMenuNewsViewDelegate> delegate_;
  platform::ImageView* imageView_ = nullptr;
  platform::View* titleBar_ = nullptr;
  platform::Label* titleLabel_ = nullptr;
};
