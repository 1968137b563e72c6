#pragma once

#include <QPointer>

#include "news/NewsModel.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// An article row: small picture, title, summary and comment count.
class NewsCell : public platform::TableViewCell {
 public:
  explicit NewsCell(const QString& reuseIdentifier);

  void setNewsModel(const NewsModel& model);
  const NewsModel& newsModel() const { return newsModel_; }
  platform::ImageView* newsImageView() const;
  platform::Label* newsTitleLabel() const;
  platform::Label* newsDetailLabel() const;
  platform::Label* replyCountLabel() const;
  void LayoutSubviews() override;

 private:
  QPointer<platform::ImageView> newsImageView_;
  QPointer<platform::Label> newsTitleLabel_;
  QPointer<platform::Label> newsDetailLabel_;
  QPointer<platform::Label> replyCountLabel_;
  QPointer<platform::Label> lineLabel_;
  NewsModel newsModel_;
};
