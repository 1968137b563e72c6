#pragma once

#include <QPointer>

#include "news/CommentModel.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}  // namespace platform

// A comment row: writer and time on one line, the text below.
class CommentTableViewCell : public platform::TableViewCell {
 public:
  explicit CommentTableViewCell(const QString& reuseIdentifier);
  void setCommentModel(const CommentModel& comment);
  platform::Label* userNameLabel() const;
  platform::Label* timeLineLabel() const;
  platform::Label* contentLabel() const;
  void LayoutSubviews() override;

 private:
  QPointer<platform::Label> userNameLabel_;
  QPointer<platform::Label> timeLineLabel_;
  QPointer<platform::Label> contentLabel_;
  QPointer<platform::Label> line_;
};
