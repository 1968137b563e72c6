#pragma once

#include <QList>
#include <QStringList>

#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class ActionSheetDelegate;
class Button;

// Choices that slide up from the bottom of a view. Button indexes: the destructive button
// (if any) first, then the others in order, then the cancel button (if any) last.
class ActionSheet : public View {
 public:
  ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelTitle,
              const QString& destructiveTitle, const QStringList& otherTitles);
  ~ActionSheet() override;

  void ShowInView(QWidget* view);
  void DismissWithClickedButtonIndex(int index, bool animated);
  void TapButton(int index);

  const QString& Title() const { return title_; }
  const QStringList& ButtonTitles() const { return buttons_; }
  int CancelButtonIndex() const { return cancelIndex_; }
  int DestructiveButtonIndex() const { return destructiveIndex_; }
  Button* ButtonAt(int index) const;
  bool IsVisible() const { return shown_; }

  static QList<ActionSheet*> VisibleSheets();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Layout();

  QString title_;
  QStringList buttons_;
  int cancelIndex_ = -1;
  int destructiveIndex_ = -1;
  WeakDelegate<ActionSheetDelegate> delegate_;
  QWidget* panel_ = nullptr;
  QList<Button*> buttonViews_;
  bool shown_ = false;
  bool dismissed_ = false;
};

}  // namespace platform
