#pragma once

#include <QPointer>
#include <QWidget>

// A help sheet over the whole main screen: a dark-grey shade of alpha 0.6 covering the main view
// controller's view, and the sheet at its own size centred above it. The sheet holds the keys while
// it shows (platform::ModalKeys); Escape closes it unless a button of its own answers for it.
class ShadeSheet {
 public:
  ShadeSheet() = default;
  ShadeSheet(const ShadeSheet&) = delete;
  ShadeSheet& operator=(const ShadeSheet&) = delete;
  ~ShadeSheet();

  // Takes the sheet (made without parent); a sheet already shown is closed first.
  void Show(QWidget* sheet);
  // Removes the sheet and the shade; nothing when none is shown.
  void Close();
  bool IsShown() const { return !FTipView.isNull(); }

  QPointer<QWidget> FShadowLayerView;
  QPointer<QWidget> FTipView;
};
