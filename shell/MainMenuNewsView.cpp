/*
 * Builds one carousel tile. An aspect-filled picture fills the view, and a half-transparent black
 * strip kTitleHeight high along the foot holds a white 14-point title. A tap recognizer over the
 * whole tile reports the stored item number to the delegate. Layout runs at construction and on
 * every resize, so the parts follow whatever size the owner gives the tile.
 */
#include "shell/MainMenuNewsView.h"

#include <QColor>

#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewTools.h"

namespace {

constexpr int kDefaultHeight = 150;
constexpr int kTitleInset = 10;

}  // namespace

QSize MainMenuNewsView::DefaultSize() { return QSize(platform::Device::ScreenSize().width(), kDefaultHeight); }

MainMenuNewsView::MainMenuNewsView(QWidget* parent) : platform::View(QRect(QPoint(0, 0), DefaultSize()), parent) {
  platform::SetBackgroundColor(this, QColor(0xDD, 0xE1, 0xE6));
  imageView_ = new platform::ImageView(this);
  imageView_->SetContentMode(platform::ContentMode::ScaleAspectFill);
  platform::SetTag(imageView_, kImageViewTag);

  titleBar_ = new platform::View(this);
  platform::SetBackgroundColor(titleBar_, QColor(0, 0, 0, 128));
  titleLabel_ = new platform::Label(titleBar_);
  titleLabel_->SetFont(platform::SystemFont(14));
  titleLabel_->SetTextColor(Qt::white);
  platform::SetTag(titleLabel_, kTitleLabelTag);

  // The tap goes to SelectButtonDown, which does nothing when no delegate is set or it is gone.
  new platform::TapGestureRecognizer(this, [this](platform::GestureRecognizer*) { SelectButtonDown(); });
  Layout();
}

void MainMenuNewsView::SelectButtonDown() {
  if (auto* target = delegate_.Get()) target->SelectItemWithNewsID(newsID_);
}

void MainMenuNewsView::resizeEvent(QResizeEvent* event) {
  platform::View::resizeEvent(event);
  Layout();
}

void MainMenuNewsView::Layout() {
  const int w = width();
  const int h = height();
  imageView_->setGeometry(0, 0, w, h);
  titleBar_->setGeometry(0, h - kTitleHeight, w, kTitleHeight);
  // The title is inset 10 points at each side, so a 320-wide tile gives a 300-wide label. Tiles
  // under 20 points wide clamp the width to 0.
  titleLabel_->setGeometry(kTitleInset, 0, std::max(0, w - 2 * kTitleInset), kTitleHeight);
}
