#pragma once

#include <QColor>
#include <functional>

#include "platform/ui/View.h"

namespace platform {

// A row of page dots. A tap on the right or left half moves one page when touches are on,
// and tells the value-changed action.
class PageControl : public View {
 public:
  explicit PageControl(QWidget* parent = nullptr);
  explicit PageControl(const QRect& frame, QWidget* parent = nullptr);

  void SetNumberOfPages(int pages);
  int NumberOfPages() const { return pages_; }
  void SetCurrentPage(int page);
  int CurrentPage() const { return current_; }
  void SetPageIndicatorTintColor(const QColor& color);
  void SetCurrentPageIndicatorTintColor(const QColor& color);
  void SetHidesForSinglePage(bool hides);
  void SetValueChangedAction(std::function<void()> action) { changed_ = std::move(action); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Init();
  void UpdateVisibility();

  int pages_ = 0;
  int current_ = 0;
  QColor tint_{255, 255, 255, 90};
  QColor currentTint_{Qt::white};
  bool hidesForSinglePage_ = false;
  std::function<void()> changed_;
};

}  // namespace platform
