#include "news/NewsCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTools.h"
#include "shell/WebImageLoader.h"

namespace {

platform::Label* MakeLabel(QWidget* parent, double fontSize, const char* color, Qt::Alignment alignment) {
  auto* label = new platform::Label();
  label->SetFont(platform::SystemFont(fontSize));
  label->SetTextColor(platform::ColorWithString(QString::fromLatin1(color)));
  label->SetTextAlignment(alignment);
  platform::AddSubview(parent, label);
  return label;
}

}  // namespace

NewsCell::NewsCell(const QString& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
  newsImageView_ = new platform::ImageView();
  platform::AddSubview(ContentView(), newsImageView_);
  newsTitleLabel_ = MakeLabel(ContentView(), 15, "#000000", Qt::AlignLeft);
  newsDetailLabel_ = MakeLabel(ContentView(), 12, "#999999", Qt::AlignLeft);
  newsDetailLabel_->SetNumberOfLines(0);
  replyCountLabel_ = MakeLabel(ContentView(), 12, "#999999", Qt::AlignRight);
  lineLabel_ = new platform::Label();
  platform::SetBackgroundColor(lineLabel_, platform::ColorWithString(QStringLiteral("#B3B3B3")));
  platform::AddSubview(ContentView(), lineLabel_);
}

platform::ImageView* NewsCell::newsImageView() const { return newsImageView_; }
platform::Label* NewsCell::newsTitleLabel() const { return newsTitleLabel_; }
platform::Label* NewsCell::newsDetailLabel() const { return newsDetailLabel_; }
platform::Label* NewsCell::replyCountLabel() const { return replyCountLabel_; }

void NewsCell::setNewsModel(const NewsModel& model) {
  newsModel_ = model;
  WebImageLoader::setWebImage(newsImageView_, model.MiniImageUrl,
                              platform::Image::Named(QStringLiteral("minlmagePlaceholder.png")), QStringLiteral("News"));
  newsTitleLabel_->SetText(model.Title);
  newsDetailLabel_->SetText(model.Summary);
  replyCountLabel_->SetText(QStringLiteral("%1 评").arg(model.CommentCount));
}

void NewsCell::LayoutSubviews() {
  platform::TableViewCell::LayoutSubviews();
  newsImageView_->setGeometry(10, 15, 70, 55);
  newsTitleLabel_->setGeometry(88, 12, 200, 20);
  newsDetailLabel_->setGeometry(88, 33, 212, 30);
  replyCountLabel_->setGeometry(192, 66, 108, 15);
  lineLabel_->setGeometry(0, height() - 1, width(), 1);
}
