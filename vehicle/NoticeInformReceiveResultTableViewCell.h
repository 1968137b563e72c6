#pragma once

#include <QVariantList>

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// One group of notices: the first item's title and content, a divider, then one small view
// ("NoticeInformReceiveResultOtherContentView": title tag 1 as "Title:", content tag 2) per
// further item, stacked under the divider.
class NoticeInformReceiveResultTableViewCell : public platform::TableViewCell {
 public:
  static constexpr int kContentTag = 2;
  static constexpr int kOtherContentHeight = 56;

  explicit NoticeInformReceiveResultTableViewCell(int width);

  // The row height of a group at this width: h1 + (n - 1) x h2 + 60.
  static int HeightForGroup(const QVariantList& group, int width);

  void SetNoticeInformReceiveResultData(const QVariantList& group);

  platform::Label* FContenTitleLabel = nullptr;
  platform::Label* FContenLabel = nullptr;
  platform::ImageView* FLineImageView = nullptr;
  QList<QWidget*> FOtherContentViews;
};
