#pragma once

#include <QPointer>

#include "news/NewsTitleModel.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}  // namespace platform

// A row of the category panel: the category's name over a thin rule.
class NewsTitleCell : public platform::TableViewCell {
 public:
  explicit NewsTitleCell(const QString& reuseIdentifier);

  void setNewsTitleModel(const NewsTitleModel& model);
  const NewsTitleModel& newsTitleModel() const { return newsTitleModel_; }
  void settitleColor(const QColor& color);
  platform::Label* title() const;
  void LayoutSubviews() override;

 private:
  QPointer<platform::Label> title_;
  QPointer<platform::Label> line_;
  NewsTitleModel newsTitleModel_;
};
