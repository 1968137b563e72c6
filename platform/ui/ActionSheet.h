#pragma once

#include <QList>
#include <QStringList>

#include "platform/ui/ModalButtonsView.h"
#include "platform/ui/WeakDelegate.h"

namespace platform {

class ActionSheetDelegate;

// Choices that slide up from the bottom of a view. Button indexes: the destructive button
// (if any) first, then the others in order, then the cancel button (if any) last.
class ActionSheet : public ModalButtonsView {
 public:
  ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelTitle,
              const QString& destructiveTitle, const QStringList& otherTitles);
  ~ActionSheet() override;

  void ShowInView(QWidget* view);

  const QString& Title() const { return title_; }
  const QStringList& ButtonTitles() const { return buttons_; }
  int CancelButtonIndex() const { return cancelIndex_; }
  int DestructiveButtonIndex() const { return destructiveIndex_; }

  static QList<ActionSheet*> VisibleSheets();

 protected:
  void Layout() override;
  void TellClicked(int index) override;
  void TellDismissed(int index) override;
  void SetListed(bool listed) override;
  int CancelIndex() const override { return cancelIndex_; }

 private:
  QString title_;
  QStringList buttons_;
  int cancelIndex_ = -1;
  int destructiveIndex_ = -1;
  WeakDelegate<ActionSheetDelegate> delegate_;
  QWidget* panel_ = nullptr;
};

}  // namespace platform
