/*
 * Shows one help sheet at a time over a shade that covers the main view controller's view. The
 * sheet and the shade are held through QPointers. Close therefore copes with widgets that were
 * already destroyed, and the destructor always runs Close.
 */
#include "shell/ShadeSheet.h"

#include "platform/ui/Device.h"
#include "platform/ui/ModalKeys.h"
#include "platform/ui/ShadedPanel.h"
#include "platform/ui/ViewTools.h"
#include "shell/AppDelegate.h"
#include "shell/MainViewController.h"

ShadeSheet::~ShadeSheet() { Close(); }

void ShadeSheet::Show(QWidget* sheet) {
  // Any earlier sheet is removed first, so two never stack.
  Close();
  auto main = AppDelegate::SharedMainViewController();
  QWidget* host = main ? main->View() : nullptr;
  if (!host) {
    // With no host, the sheet is deleted, since Show owns it.
    delete sheet;
    return;
  }
  // Escape closes it unless a button of its own answers for it.
  platform::ModalKeys* keys = platform::ModalKeys::Hold(sheet);
  // Escape calls Close on this object. The destructor's Close removes the sheet when the
  // ShadeSheet goes away.
  keys->SetClose([this] { Close(); });
  QWidget* shade = platform::ShowOverShade(host, sheet, Qt::darkGray);
  FShadowLayerView = shade;
  FTipView = sheet;
}

void ShadeSheet::Close() {
  if (FTipView) platform::RemoveFromSuperview(FTipView);
  if (FShadowLayerView) platform::RemoveFromSuperview(FShadowLayerView);
  FTipView = nullptr;
  FShadowLayerView = nullptr;
}
